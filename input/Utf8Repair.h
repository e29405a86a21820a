// Repair of text that was read byte for byte through the ANSI code page although it is UTF-8:
// the UTF-8 form of every character Windows-1252 holds becomes that character again (the quotes
// and dashes through a set of ASCII stand-ins). Characters are handled by their ANSI codes
// (AnsiCode).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zqf {

// The other characters of Windows-1252 (Œ œ Š š Ž ž Ÿ ƒ ˆ ˜ † ‡ ‰ € ™), then C2 xx, C3 xx and
// C4 8D (c with caron, which becomes a plain "c"). Every other sequence stays as its bytes.
std::u16string RepairUtf8(std::u16string_view text);
// The same, adding to lettersOutsideAnsi the letters of the text that Windows-1252 cannot hold
// (IsLetterOutsideAnsi), which stay as the characters of their bytes.
std::u16string RepairUtf8(std::u16string_view text, int64_t& lettersOutsideAnsi);

// E2 80 xx: dashes, quotes, ellipsis and angle quotes become ASCII stand-ins.
std::u16string FixUtf8Punctuation(std::u16string_view text);

}  // namespace zqf
