// An option button: selecting it deselects the other option buttons of the same container
// (frame, or the form itself) and runs its Click handler, from code as from a click, also when
// it was selected already. Deselecting from code runs nothing.
#pragma once

#include "forms/Control.h"

namespace zqf {

class OptionButton : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::OptionButton; }
    bool CanTakeFocus() const override { return true; }

    bool Value() const { return value_; }
    void SetValue(bool value);
    void ClickFromUser() override { SetValue(true); }

  private:
    void SetValueQuietly(bool value);
    bool value_ = false;
};

}  // namespace zqf
