// A command button: takes the focus when clicked, then runs its Click handler.
#pragma once

#include "forms/Control.h"

namespace zqf {

class CommandButton : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::CommandButton; }
    bool CanTakeFocus() const override { return true; }
};

}  // namespace zqf
