// A label: a caption that cannot take the focus; a click on it runs its Click handler.
#pragma once

#include "forms/Control.h"

namespace zqf {

class Label : public CaptionedControl {
public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::Label; }
};

}  // namespace zqf
