// Letter sets, the vowel set and the character-level folding used by word recognition and the
// final sort: lower-casing, accent stripping, ligature expansion and the sort key.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

extern const std::u16string_view strAllLetters;        // 119 letters
extern const std::u16string_view strUpperCaseLetters;  // 59 capitals
extern const std::u16string_view strVowels;            // vowels, then "Yy"

std::u16string LowerCaseWithAccents(std::u16string_view text);
void LowerCaseWithAccentsInPlace(std::u16string& text);
std::u16string StripAccents(std::u16string_view text);
std::u16string ExpandLigatures(std::u16string_view text);
std::u16string MakeSortKey(std::u16string_view word);

bool IsLetter(char16_t c);
// Š Œ Ž š œ ž Ÿ: the letters Windows-1252 has above U+00FF. The default word rules take them
// for letters and every other character above U+00FF for none.
constexpr bool IsAnsiLetterAboveLatin1(char16_t c) {
    return c == u'\u0152' || c == u'\u0153' || c == u'\u0160' || c == u'\u0161' || c == u'\u0178' ||
           c == u'\u017D' || c == u'\u017E';
}
bool IsAllUpperCase(std::u16string_view word);
bool HasNoVowel(std::u16string_view word);
bool IsSevenBitAscii(std::u16string_view word);

// The ASCII that the default rules read for a quote or dash of Windows-1252 given as a character
// (a character reference): what FixUtf8Punctuation makes of its UTF-8 form, "-" for U+2010 to
// U+2013, "'" for U+2018 to U+201B, the double quote for U+201C to U+201F. 0 for any other.
char16_t QuoteOrDashStandIn(char16_t c);

}  // namespace zqf
