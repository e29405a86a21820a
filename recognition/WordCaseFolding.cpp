// Folding a text as the words are folded.
#include "recognition/WordCaseFolding.h"

#include "recognition/CharacterClasses.h"
#include "recognition/UnicodeFolding.h"

namespace zqf {

// The Turkic option matters only in the Unicode word mode with case not significant; the other
// three paths ignore it.
std::u16string FoldCaseAsWords(std::u16string_view text, const RecognitionOptions& options) {
    if (options.chkUnicodeWords) {
        if (!options.chkCaseSignificant) return FoldWord(text, options.chkTurkicCaseFolding);
        // The view is read-only, so composing needs an owned copy.
        std::u16string composed(text);
        NormalizeNfcInPlace(composed);
        return composed;
    }
    // No composition here: "e" followed by U+0301 stays two code units.
    if (options.chkCaseSignificant) return std::u16string(text);
    return LowerCaseWithAccents(text);
}

}  // namespace zqf
