// The statistics of a count: the four captions of the statistics panel from the ordered table,
// the occurrences the tokenizer counted and the word lists in use.
#pragma once

#include <cstdint>

#include "listing/StatisticsTexts.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

// After OrderWordTable. The caption of the words left out names the word lists when the filters
// have words to ignore or drop common words; after a stopped count that is listed
// (blnListingAfterStop) the two occurrence captions stay empty.
StatisticsTexts CountStatistics(const WordTable& table, const WordFilters& filters,
                                int64_t lngTotalNumOccurrences, bool blnListingAfterStop,
                                const NumberSeparators& grouping = UserNumberSeparators());

}  // namespace zqf
