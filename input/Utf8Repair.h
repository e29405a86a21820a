// Repair of text that was read byte for byte through the ANSI code page although it is UTF-8:
// the two-byte sequences of the Latin-1 range and a set of three-byte punctuation sequences
// become single characters again. Characters are handled by their ANSI codes (AnsiCode).
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// C2 xx, C3 xx and C4 8D (c with caron, which becomes a plain "c").
std::u16string RepairUtf8(std::u16string_view text);

// E2 80 xx: dashes, quotes, ellipsis and angle quotes become ASCII stand-ins.
std::u16string FixUtf8Punctuation(std::u16string_view text);

}  // namespace zqf
