// The no-words text.
#include "listing/NoWordsMessage.h"

#include <string>

#include "services/TextFunctions.h"

namespace zqf {

// Picks one of four texts, testing first for a count without any words, then whether a threshold
// applies, then the threshold's position.
std::u16string NoWordsMessage(int64_t lngNumWords, bool chkIgnoreInfrequentWords,
                              int thresholdIndex) {
    if (lngNumWords == 0) return u"No words satisfying the conditions were found.";
    std::u16string text = u"No words with more than 2 letters occur at least ";
    if (!chkIgnoreInfrequentWords) return text + u"once.";
    if (thresholdIndex == 0) return text + u"twice.";
    // Position 3 offers "5", hence 3 + 2 and "5 times."
    return text + DecimalText(thresholdIndex + 2) + u" times.";
}

}  // namespace zqf
