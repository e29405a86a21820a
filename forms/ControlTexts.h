// The texts of a form's controls as one table per form: each row gives a control its caption,
// its access key, the name a screen reader announces and, for a label, the control it labels.
// AccessKeyFaults lists what keeps a form's access keys from working: two controls with one key,
// or a key that is not a letter of the caption it is to be underlined in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zqf {

class Control;
class Form;

struct ControlText {
    Control& control;
    // The caption of a control that shows one; empty: the caption stays as it is (one the
    // program sets at run time, or a control without a caption).
    std::u16string_view caption = {};
    // Alt and this letter (or digit); 0: no access key.
    char16_t accessKey = 0;
    // What a screen reader announces; empty: the caption.
    std::u16string_view accessibleName = {};
    // For a label: the control its access key gives the focus to.
    Control* labelFor = nullptr;
};

void SetControlTexts(std::initializer_list<ControlText> texts);

// One line per fault: "Alt+X: A and B" for a shared key, "Alt+X: not in the caption of A".
// A control whose caption the program sets later is checked against its caption now.
std::vector<std::u16string> AccessKeyFaults(const Form& form);

// The caption's place of the access key (the first letter that matches it, in either case);
// npos when it has none there.
size_t AccessKeyPosition(std::u16string_view caption, char16_t key);

}  // namespace zqf
