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
bool IsAllUpperCase(std::u16string_view word);
bool HasNoVowel(std::u16string_view word);
bool IsSevenBitAscii(std::u16string_view word);

}  // namespace zqf
