// Letters outside Windows-1252, by ICU's character categories.
#include "recognition/LettersOutsideAnsi.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "services/CodePage.h"

namespace zqf {
namespace {

bool IsLetterOrMarkOutsideAnsi(char32_t c) {
    if (c < 0x10000 && IsAnsiCharacter(static_cast<char16_t>(c))) return false;
    const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

}  // namespace

LettersOutsideAnsiTable::LettersOutsideAnsiTable() {
    for (char32_t c = 0; c < 0x10000; ++c) bits_[c] = IsLetterOrMarkOutsideAnsi(c);
}

const LettersOutsideAnsiTable& LettersOutsideAnsiTable::Get() {
    static const LettersOutsideAnsiTable table;
    return table;
}

bool IsLetterOutsideAnsi(char32_t c) {
    if (c < 0x10000) return LettersOutsideAnsiTable::Get()(static_cast<char16_t>(c));
    return IsLetterOrMarkOutsideAnsi(c);
}

int64_t CountLettersOutsideAnsi(std::u16string_view text) {
    int64_t count = 0;
    for (size_t i = 0; i < text.size();) {
        // Most text is Windows-1252 through and through; only the rest is looked up.
        if (text[i] < 0x100) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U16_NEXT(text.data(), i, text.size(), c);
        if (IsLetterOutsideAnsi(static_cast<char32_t>(c))) ++count;
    }
    return count;
}

}  // namespace zqf
