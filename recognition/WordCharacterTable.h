// The word-character test as a 256-entry table by low byte, built once per set of allowed
// characters so that the tokenizer's inner loop is one array read per character.
#pragma once

#include <array>
#include <string_view>

#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"

namespace zqf {

class WordCharacterTable {
  public:
    WordCharacterTable() { Build({}); }
    explicit WordCharacterTable(std::u16string_view allowedChars) { Build(allowedChars); }

    // Below U+0100 the answer is IsWordCharacter's; above it only the letters of Windows-1252
    // (Š Œ Ž š œ ž Ÿ) are word characters, whatever allowedChars holds.
    void Build(std::u16string_view allowedChars) {
        for (unsigned b = 0; b < 256; ++b) {
            const auto c = static_cast<char16_t>(b);
            isWord_[b] = IsWordCharacter(std::u16string_view(&c, 1), allowedChars);
        }
    }

    bool operator()(char16_t c) const {
        return c <= 0xFFu ? isWord_[c] : IsAnsiLetterAboveLatin1(c);
    }

  private:
    std::array<bool, 256> isWord_{};
};

}  // namespace zqf
