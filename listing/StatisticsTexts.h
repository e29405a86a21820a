// The four captions of the statistics panel after a count: words listed, words left out,
// occurrences listed and occurrences in all, each number right-aligned in a common field.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "services/NumberFormat.h"

namespace zqf {

struct StatisticsTotals {
    int64_t lngNumWordsIncluded = 0;
    int64_t lngNumWordsExcluded = 0;
    int64_t lngNumOccurrences = 0;
    int64_t lngTotalNumOccurrences = 0;
};

struct StatisticsTexts {
    std::u16string lblNumberOfWords;
    std::u16string lblNumWordsExcluded;
    std::u16string lblNumOccurrences;       // empty after a stopped count, or with no occurrences
    std::u16string lblTotalNumOccurrences;  // empty after a stopped count

    bool operator==(const StatisticsTexts&) const = default;

    // wordListsInUse: words to ignore are set or common words are being ignored.
    static StatisticsTexts Of(const StatisticsTotals& totals, bool wordListsInUse,
                              bool blnListingAfterStop,
                              const NumberSeparators& grouping = UserNumberSeparators());
};

// The totals of a count of several files: "Number of files counted:" and "Number of files
// skipped:", each number right-aligned in a common field as above.
std::array<std::u16string, 2> FileTotalsTexts(
    int64_t filesCounted, int64_t filesSkipped,
    const NumberSeparators& grouping = UserNumberSeparators());

}  // namespace zqf
