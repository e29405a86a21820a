// The statistics of a count.
#include "main_window/run/CountStatistics.h"

namespace zqf {

// Passes the table's totals and the caller's occurrence total to StatisticsTexts::Of, which makes
// the captions.
StatisticsTexts CountStatistics(const WordTable& table, const WordFilters& filters,
                                int64_t lngTotalNumOccurrences, bool blnListingAfterStop,
                                const NumberSeparators& grouping) {
    const StatisticsTotals totals{table.lngNumWordsIncluded, table.lngNumWordsExcluded,
                                  table.lngNumOccurrences, lngTotalNumOccurrences};
    // Words to ignore count by their list not being empty, common words by their option alone.
    const bool wordLists =
        !filters.strWordsToIgnore.empty() || filters.options.chkIgnoreCommonWords;
    return StatisticsTexts::Of(totals, wordLists, blnListingAfterStop, grouping);
}

}  // namespace zqf
