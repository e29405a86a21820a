// A frame: a captioned border that groups controls; option buttons inside one frame form a group.
#pragma once

#include "forms/Control.h"

namespace zqf {

class Frame : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::Frame; }
};

}  // namespace zqf
