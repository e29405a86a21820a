// A label's accessible name: what it shows, or the name set for it while it shows nothing.
#include "forms/Label.h"

namespace zqf {

std::u16string Label::AccessibleName() const {
    std::u16string name = CaptionAsName();
    bool blank = true;
    for (char16_t c : name) {
        if (c != u' ' && c != u'\t') blank = false;
    }
    if (blank && !ExplicitAccessibleName().empty()) return ExplicitAccessibleName();
    return blank ? std::u16string() : name;
}

}  // namespace zqf
