// The statistics of a count: the four captions of the statistics panel from the ordered table,
// the occurrences the tokenizer counted and the word lists in use.
#pragma once

#include <cstdint>

#include "listing/StatisticsTexts.h"
#include "word_table/WordTable.h"

namespace zqf {

// After OrderWordTable. The caption of the words left out names the word lists when words to
// ignore are set or common words are dropped; after a stopped count that is listed
// (blnListingAfterStop) the two occurrence captions stay empty.
StatisticsTexts CountStatistics(const WordTable& table, int64_t lngTotalNumOccurrences,
                                bool blnListingAfterStop,
                                const NumberSeparators& grouping = UserNumberSeparators());

}  // namespace zqf
