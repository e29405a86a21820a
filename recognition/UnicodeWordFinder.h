// The tokenizer of the Unicode word mode: words of every script, found by ICU's word-boundary
// rules (UAX #29, with ICU's dictionaries for Chinese, Japanese, Thai, Khmer, Lao and Burmese),
// then put through the word rules that make sense beyond Windows-1252, and handed to the same
// counting path as the words of GetWordsFromLine.
#pragma once

#include <memory>
#include <string_view>

namespace zqf {

class WordScanner;

// Per line, in this order: the line clean-up of the default rules (without the blanking of
// double hyphens, which never join words here); for web pages the named entities decoded and
// numeric references to letters, marks and digits too; NFC; comments and markup blanked by the
// scanner's own comment rules (BlankCommentText); then the words.
//
// A word is a run ICU marks as a word (letters, numbers, kana, ideographs). Where hyphens are
// allowed, two runs with one hyphen between them are one word. Within a word, letters, marks,
// letter-like numbers, the zero-width joiner and non-joiner, the middle dot (Catalan l·l) and
// the geresh, gershayim and double quote of Hebrew abbreviations are kept; digits, hyphens and
// apostrophes (' and its typographic forms ’ and ‘) only where the extra word characters allow
// them, and any other character of strExtraWordChars (a word list's "." and "_"); other format
// characters (soft hyphen, direction marks) are dropped; any other character splits the word. A
// word then starts with a letter or a digit and ends with a letter, a mark or a digit.
//
// Each word is folded (FoldWord) unless case is significant (a word list is always folded), then
// the rules of GetNextWord: English plurals, the apostrophe fragments, the vowel rule; plurals,
// the vowel rule and Roman numerals only for words whose letters are all of the Latin script.
// The shortest length (3) counts user-perceived characters (grapheme clusters), and so does the
// repetition rule; the longest is the table's own (80 UTF-16 code units, as the listing
// measures words). Words written in Han, kana, Hangul, Bopomofo or Yi, where one character is
// often a whole word and doubling a character makes a word (谢谢, ここ), have no shortest
// length and no repetition rule.
class UnicodeWordFinder {
  public:
    UnicodeWordFinder();
    ~UnicodeWordFinder();
    UnicodeWordFinder(const UnicodeWordFinder&) = delete;
    UnicodeWordFinder& operator=(const UnicodeWordFinder&) = delete;

    // GetWordsFromLine in this mode: the words of scanner.strLine (which ends with the space
    // every caller appends) go to scanner.table, with the occurrence count, the yields and the
    // stop check after each word of the default rules.
    void FindWords(WordScanner& scanner);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a word of this mode can hold c, with strExtraWordChars as the scan has it (the
// characters a word keeps or drops, as against those that split it).
bool IsUnicodeWordCharacter(char32_t c, std::u16string_view strExtraWordChars);

}  // namespace zqf
