// English plurals counted under their singular: a fixed list of suffix rules with a few
// exception words; the first rule that matches decides.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zqf {

std::u16string PluralToSingular(std::u16string_view word, bool caseSignificant);

// The change PluralToSingular makes, as "keep the first `keep` characters of the word without
// its surrounding spaces, then append `replacement`"; lets the tokenizer convert a word without
// building a new string when nothing changes.
struct PluralEdit {
    bool changed = false;
    size_t keep = 0;
    std::u16string_view replacement;
};
// word must already be without leading and trailing spaces.
PluralEdit FindPluralEdit(std::u16string_view word, bool caseSignificant);

// Endings compared exactly when caseSignificant, else after lower-casing both.
bool EndsWithText(std::u16string_view word, std::u16string_view ending, bool caseSignificant);
std::u16string ReplaceEnding(std::u16string_view word, std::u16string_view ending,
                             std::u16string_view replacement, bool caseSignificant);

}  // namespace zqf
