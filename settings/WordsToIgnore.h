// The user's words to ignore: the tidy form the settings box and the word filter share, and the
// check that every character of them can occur in a word under the current options.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

class MessageBoxService;

struct WordsToIgnore {
    std::u16string boxText;           // what txbWordsToIgnore shows afterwards
    std::u16string strWordsToIgnore;  // " word word " for the filter, or empty
};

// Lower-cased, commas taken as spaces, duplicates dropped, sorted by character codes, one space
// between words. An empty (or all-space) box leaves its text and empties the filter.
WordsToIgnore NormalizeWordsToIgnore(std::u16string_view boxText);
// The same in the Unicode word mode: each word folded by FoldWordListEntry instead of
// lower-cased, so that it matches the counted words in any case and spelling.
WordsToIgnore NormalizeWordsToIgnoreForUnicodeWords(std::u16string_view boxText, bool turkic);

// "+;<>" and the double quote: never part of a word, whatever the options.
extern const std::u16string_view strNeverWordChars;

// The message for the first character of the text that is neither a letter, a space nor one of
// strExtraWordChars; empty when there is none.
std::u16string DisallowedCharacterMessage(std::u16string_view wordsToIgnore,
                                          std::u16string_view strExtraWordChars);
// The same in the Unicode word mode, where the letters and marks of every script are allowed
// (IsUnicodeWordCharacter).
std::u16string UnicodeDisallowedCharacterMessage(std::u16string_view wordsToIgnore,
                                                 std::u16string_view strExtraWordChars);

// Shows that message (exclamation icon, title "Character not allowed") when there is one; with
// unicodeWords the message of the Unicode word mode. True when every character is allowed. The
// callers skip the check during start-up, while an option is being reverted or cleared, and
// for an empty box.
bool CheckAllowedExtraChars(std::u16string_view wordsToIgnore,
                            std::u16string_view strExtraWordChars, MessageBoxService& messages,
                            bool unicodeWords = false);

}  // namespace zqf
