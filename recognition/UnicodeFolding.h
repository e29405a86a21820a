// Canonical composition (NFC) and full Unicode case folding, the two steps that give a word of
// the Unicode word mode its counted form; the words to ignore and the common words are folded
// the same way, so that they match in any capitalisation and any canonically equivalent
// spelling.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// The text in NFC, in place.
void NormalizeNfcInPlace(std::u16string& text);

// The typographic apostrophes (U+2019, U+2018) and the modifier letter apostrophe (U+02BC)
// made "'", so that "don’t" and "don't" are one word.
void FoldApostrophesInPlace(std::u16string& word);

// NFC, the apostrophes folded, full case folding, NFC again (folding may leave a decomposed
// sequence, as j with caron). With turkic, I folds to dotless ı and İ to i, as in Turkish and
// Azerbaijani; otherwise I folds to i and İ to i followed by U+0307 (combining dot above).
void FoldWord(std::u16string_view word, bool turkic, std::u16string& out);
std::u16string FoldWord(std::u16string_view word, bool turkic);

// A word of a word list (words to ignore, common words) in the form counted words are matched
// by: folded whatever the case option, as the default rules lower-case these lists.
std::u16string FoldWordListEntry(std::u16string_view entry, bool turkic);

}  // namespace zqf
