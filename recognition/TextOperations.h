// The string operations word recognition is built from: line clean-up, character-set searches
// and the word tests of the tokenizer. Positions are 1-based and 0 means "not found".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/CaseMapping.h"
#include "services/TextFunctions.h"

namespace zqf {

// SimpleLower and SimpleUpper with the ASCII range handled inline, for the per-character tests
// of the scan.
inline char16_t LowerFast(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    return SimpleLower(c);
}
inline char16_t UpperFast(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return SimpleUpper(c);
}

// Backspaces removed; CR LF, CR, LF, form feed and no-break space become one space each; tabs
// too unless keepTabs.
std::u16string CleanLine(std::u16string_view text, bool keepTabs);
// "--" used as a dash becomes two spaces; comment delimiters "<!--" and "-->" and a "--" at
// position 1 or 2 are kept. The length never changes.
std::u16string ReplaceDoubleHyphens(std::u16string_view text);
// CleanLine followed, when blankDoubleHyphens is set, by ReplaceDoubleHyphens, in one pass over
// the text without a copy.
void CleanLineInPlace(std::u16string& text, bool keepTabs, bool blankDoubleHyphens);

std::u16string RemoveChars(std::u16string_view text, std::u16string_view set);
std::u16string ReplaceCharsWith(std::u16string_view text, std::u16string_view set,
                                std::u16string_view replacement);

struct FoundChar {
    int64_t position = 0;  // 0 when nothing was found
    int64_t member = 0;    // 1-based index in the set of the character found
};
FoundChar FindFirstOf(std::u16string_view text, int64_t start, std::u16string_view set);
// 0 when every character from start on is in set or text is empty; 1 when set is empty.
int64_t FindFirstNotOf(std::u16string_view text, int64_t start, std::u16string_view set);
std::u16string SafeLeft(std::u16string_view text, int64_t n);
// Without leading and trailing characters of ANSI code 32 or less.
std::u16string TrimControlChars(std::u16string_view text);
void TrimControlCharsInPlace(std::u16string& text);

// c is one character or empty. A word character is a letter (low byte A-Z, a-z or À-ÿ without
// × and ÷) or one whose low byte gives, through the code page, a character of allowedChars.
// Only the low byte counts, so a character above U+00FF is classified as the Latin-1 character
// with the same low byte; we keep that rather than treating such characters as non-letters,
// because it makes œ, Œ, š and Ÿ letters, as the case tables have them.
bool IsWordCharacter(std::u16string_view c, std::u16string_view allowedChars);
// The number (at most kMaxWordRun) of word characters of text from start on.
int64_t GetWordLength(std::u16string_view text, int64_t start, std::u16string_view allowedChars);
inline constexpr int64_t kMaxWordRun = 65000;

std::u16string TrimTrailingChars(std::u16string_view word, std::u16string_view set);
// aren, couldn, didn, doesn, hadn, hasn, isn, shouldn, wasn, weren, wouldn, in any case.
bool IsNegatedAuxiliaryStem(std::u16string_view word);
bool IsRepetitionOfOneChar(std::u16string_view word);
// Made of I V X L C D M in any case, except nine English words (dim, mid, vim, cid, lid, livid,
// vivid, civil, dill).
bool IsRomanNumeral(std::u16string_view word);
// One of I, V, X, L, C, D, M in either case.
bool IsRomanNumeralLetter(char16_t c);

}  // namespace zqf
