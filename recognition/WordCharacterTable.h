// The word-character test as a 256-entry table by low byte, built once per set of allowed
// characters so that the tokenizer's inner loop is one array read per character.
#pragma once

#include <array>
#include <string_view>

#include "services/CodePage.h"

namespace zqf {

class WordCharacterTable {
public:
    WordCharacterTable() { Build({}); }
    explicit WordCharacterTable(std::u16string_view allowedChars) { Build(allowedChars); }

    // Letters are A-Z, a-z and À-ÿ without × and ÷; any other low byte is a word character when
    // the code page's character for that byte is allowed. Characters above U+00FF are judged by
    // their low byte too, which makes œ, Œ, š and Ÿ letters and Š, Ž, ž, the typographic quotes
    // and dashes not; the left single quote (U+2018) does not match itself in allowedChars.
    void Build(std::u16string_view allowedChars) {
        for (unsigned b = 0; b < 256; ++b) {
            bool letter = (b >= 65 && b <= 90) || (b >= 97 && b <= 122) ||
                          (b >= 192 && b <= 214) || (b >= 216 && b <= 246) || b >= 248;
            isWord_[b] = letter || allowedChars.find(AnsiChr(b)) != std::u16string_view::npos;
        }
    }

    bool operator()(char16_t c) const { return isWord_[c & 0xFFu]; }

private:
    std::array<bool, 256> isWord_{};
};

}  // namespace zqf
