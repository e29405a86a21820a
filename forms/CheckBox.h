// A check box with the value 0 (off) or 1 (on). Setting the value from code to a different value
// runs the Click handler inside the setter, exactly as a click does; setting the value it already
// has runs nothing. Handlers that set values guard themselves with flags of their own.
#pragma once

#include "forms/Control.h"

namespace zqf {

class CheckBox : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::CheckBox; }
    bool CanTakeFocus() const override { return true; }

    int Value() const { return value_; }
    void SetValue(int value);
    // A click toggles: 1 becomes 0, anything else 1.
    void ClickFromUser() override;

  private:
    int value_ = 0;
};

}  // namespace zqf
