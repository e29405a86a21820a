// Check-box value changes and the Click they run.
#include "forms/CheckBox.h"

namespace zqf {

void CheckBox::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    Changed(ControlProperty::Value);
    RunClick();
}

void CheckBox::ClickFromUser() { SetValue(value_ == 1 ? 0 : 1); }

}  // namespace zqf
