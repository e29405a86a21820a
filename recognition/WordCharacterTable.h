// The word-character test as a 256-entry table by low byte, built once per set of allowed
// characters so that the tokenizer's inner loop is one array read per character.
#pragma once

#include <array>
#include <string_view>

#include "recognition/TextOperations.h"

namespace zqf {

class WordCharacterTable {
  public:
    WordCharacterTable() { Build({}); }
    explicit WordCharacterTable(std::u16string_view allowedChars) { Build(allowedChars); }

    // IsWordCharacter looks only at the low byte, so its answer for the 256 bytes is its answer
    // for every character. Characters above U+00FF are thus classified by their low byte (rather
    // than taken as non-letters): œ, Œ, š and Ÿ are letters, Š, Ž, ž, the typographic quotes and
    // dashes are not, and the left single quote (U+2018) does not match itself in allowedChars.
    void Build(std::u16string_view allowedChars) {
        for (unsigned b = 0; b < 256; ++b) {
            const auto c = static_cast<char16_t>(b);
            isWord_[b] = IsWordCharacter(std::u16string_view(&c, 1), allowedChars);
        }
    }

    bool operator()(char16_t c) const { return isWord_[c & 0xFFu]; }

  private:
    std::array<bool, 256> isWord_{};
};

}  // namespace zqf
