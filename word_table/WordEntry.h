// One record of the word table: a distinct word, its sort key, its count and its place in
// frequency order.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

struct WordEntry {
    std::u16string strWord;     // the word as counted
    std::u16string strSortKey;  // MakeSortKey(strWord); orders the final listing
    int64_t lngFrequency = 0;   // occurrences
    int64_t lngFreqRank = 0;    // 1 = most frequent; 0 when not included
    int64_t lngNextByFreq = 0;  // index of the next entry in frequency order; 0 for the last
    bool blnIncluded = false;   // takes part in the listing

    bool operator==(const WordEntry&) const = default;
};

}  // namespace zqf
