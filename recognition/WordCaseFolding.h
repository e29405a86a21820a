// A text in the letter case the counted words have under the word rules, so that what a user
// looks for among the counted words (a search text, a word whose contexts are wanted) compares
// with them as the tokenizer would have made it.
#pragma once

#include <string>
#include <string_view>

#include "recognition/WordScanner.h"

namespace zqf {

// As it is when case is significant (composed to NFC in the Unicode word mode), else lower-cased
// with accents (LowerCaseWithAccents, the default rules) or folded as the Unicode word mode folds
// its words (FoldWord, with the Turkish option).
std::u16string FoldCaseAsWords(std::u16string_view text, const RecognitionOptions& options);

}  // namespace zqf
