// Replacing and whole numbers as text.
#include "services/TextFunctions.h"

namespace zqf {

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    if (from.empty()) return;
    size_t found = text.find(from);
    // Without a match the text is left as it is and nothing is allocated.
    if (found == std::u16string::npos) return;
    std::u16string out;
    out.reserve(text.size());
    size_t start = 0;
    while (found != std::u16string::npos) {
        out.append(text, start, found - start);
        out.append(to);
        // The search goes on behind the match: "aaa" with "aa" replaced by "b" gives "ba".
        start = found + from.size();
        found = text.find(from, start);
    }
    out.append(text, start, std::u16string::npos);
    // The text is not touched before this swap, so from and to may be views into it.
    text.swap(out);
}

std::u16string DecimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace zqf
