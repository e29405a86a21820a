// Setting a form's control texts from its table, and checking its access keys.
#include "forms/ControlTexts.h"

#include <map>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Label.h"

namespace zqf {

namespace {

char16_t FoldedKey(char16_t key) {
    return key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
}

std::u16string ControlName(const Control& control) {
    std::u16string name(control.Name().begin(), control.Name().end());
    if (control.Index() >= 0) {
        std::string index = std::to_string(control.Index());
        name += u"(" + std::u16string(index.begin(), index.end()) + u")";
    }
    return name;
}

// The caption the key is underlined in: the control's own, or for a label the label's.
const CaptionedControl* CaptionHolder(const Control& control) {
    switch (control.Kind()) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
        case ControlKind::Frame:
            return static_cast<const CaptionedControl*>(&control);
        default:
            return nullptr;
    }
}

}  // namespace

size_t AccessKeyPosition(std::u16string_view caption, char16_t key) {
    if (key == 0) return std::u16string_view::npos;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (FoldedKey(caption[i]) == FoldedKey(key)) return i;
    }
    return std::u16string_view::npos;
}

void SetControlTexts(std::initializer_list<ControlText> texts) {
    for (const ControlText& text : texts) {
        if (!text.caption.empty()) {
            if (auto* captioned = dynamic_cast<CaptionedControl*>(&text.control)) {
                captioned->SetCaption(std::u16string(text.caption));
            }
        }
        if (!text.accessibleName.empty()) {
            text.control.SetAccessibleName(std::u16string(text.accessibleName));
        }
        if (text.labelFor != nullptr) {
            if (auto* label = dynamic_cast<Label*>(&text.control))
                label->SetLabelFor(text.labelFor);
        }
        text.control.SetAccessKey(text.accessKey);
    }
}

std::vector<std::u16string> AccessKeyFaults(const Form& form) {
    std::vector<std::u16string> faults;
    std::map<char16_t, const Control*> owners;
    for (const Control* control : form.Controls()) {
        const char16_t key = control->AccessKey();
        if (key == 0) continue;
        const std::u16string keyName = u"Alt+" + std::u16string(1, FoldedKey(key));
        const CaptionedControl* holder = CaptionHolder(*control);
        if (holder == nullptr ||
            AccessKeyPosition(holder->Caption(), key) == std::u16string_view::npos) {
            faults.push_back(keyName + u": not in the caption of " + ControlName(*control));
        }
        auto [at, inserted] = owners.emplace(FoldedKey(key), control);
        if (!inserted) {
            faults.push_back(keyName + u": " + ControlName(*at->second) + u" and " +
                             ControlName(*control));
        }
    }
    return faults;
}

}  // namespace zqf
