// The letters the default word rules cannot hold: letters (and the marks that combine with
// them) that Windows-1252 has no byte for. The readings count them as they decode, so that a
// count can say how many letters it did not count as letters instead of losing them silently.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace zqf {

// A letter or a combining mark of any script (Unicode's general categories L and M) that is
// not a character of Windows-1252.
bool IsLetterOutsideAnsi(char32_t c);

// The same for the basic plane, one bit a character, for loops that ask it of nearly every
// character of a text in another script: looked up once, then a bit costs less than a call.
class LettersOutsideAnsiTable {
  public:
    static const LettersOutsideAnsiTable& Get();
    bool operator()(char16_t c) const { return bits_[c]; }

  private:
    LettersOutsideAnsiTable();
    std::bitset<0x10000> bits_;
};

// The number of such characters in text (a surrogate pair is one character).
int64_t CountLettersOutsideAnsi(std::u16string_view text);

}  // namespace zqf
