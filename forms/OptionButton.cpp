// Option-button selection within its group.
#include "forms/OptionButton.h"

#include "forms/Form.h"

namespace zqf {

// Selecting a button clears the others in its container through the quiet setter, which reports
// real changes only and runs no Click; the button's own Click runs last, when the group is already
// settled.
void OptionButton::SetValueQuietly(bool value) {
    if (value == value_) return;
    value_ = value;
    Changed(ControlProperty::Value);
}

void OptionButton::SetValue(bool value) {
    if (!value) {
        SetValueQuietly(false);
        return;
    }
    for (Control* control : Owner().Controls()) {
        if (control == this || control->Kind() != ControlKind::OptionButton) continue;
        if (control->Container() != Container()) continue;
        static_cast<OptionButton*>(control)->SetValueQuietly(false);
    }
    SetValueQuietly(true);
    RunClick();
}

}  // namespace zqf
