// Captions of the statistics panel.
#include "listing/StatisticsTexts.h"

#include <algorithm>

namespace zqf {

// Builds the panel's captions and the file totals by the same method: format the numbers, take the
// longest one's width plus one, and pad the others on the left to that width. Of measures only the
// total, relying on no other number being longer, while FileTotalsTexts measures both of its
// numbers. Captions that do not apply are left as empty strings.
StatisticsTexts StatisticsTexts::Of(const StatisticsTotals& totals, bool wordListsInUse,
                                    bool blnListingAfterStop, const NumberSeparators& grouping) {
    // The total is the largest number, so its width plus one keeps a space after every caption.
    size_t width = FormatGroupedInteger(totals.lngTotalNumOccurrences, grouping).size() + 1;
    // With a total of 1,234 the width is 5 + 1 = 6, so 56 gets four spaces in front. A number
    // longer than the field would be left whole.
    auto field = [&](int64_t value) {
        std::u16string text = FormatGroupedInteger(value, grouping);
        if (text.size() < width) text.insert(0, width - text.size(), u' ');
        return text;
    };
    StatisticsTexts texts;
    texts.lblNumberOfWords = u"Number of words in this list:" + field(totals.lngNumWordsIncluded);
    texts.lblNumWordsExcluded =
        (wordListsInUse ? std::u16string(u"No. of words ignored (other than common words):")
                        : std::u16string(u"Number of words ignored:")) +
        field(totals.lngNumWordsExcluded);
    if (!blnListingAfterStop) {
        if (totals.lngNumOccurrences > 0) {
            texts.lblNumOccurrences =
                u"Number of instances of words in this list:" + field(totals.lngNumOccurrences);
        }
        texts.lblTotalNumOccurrences =
            u"Total number of instances of words:" + field(totals.lngTotalNumOccurrences);
    }
    return texts;
}

std::array<std::u16string, 2> FileTotalsTexts(int64_t filesCounted, int64_t filesSkipped,
                                              const NumberSeparators& grouping) {
    std::array<std::u16string, 2> texts = {FormatGroupedInteger(filesCounted, grouping),
                                           FormatGroupedInteger(filesSkipped, grouping)};
    const size_t width = std::max(texts[0].size(), texts[1].size()) + 1;
    // The width exceeds both sizes, so the unsigned subtraction cannot wrap: 12 and 3 become " 12"
    // and "  3". The two captions are equally long, which lines the numbers up.
    for (std::u16string& text : texts) text.insert(0, width - text.size(), u' ');
    texts[0].insert(0, u"Number of files counted:");
    texts[1].insert(0, u"Number of files skipped:");
    return texts;
}

}  // namespace zqf
