// One record of the word table: a distinct word, its sort key, its count and its place in
// frequency order; and the light view of an entry that the table hands its readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zqf {

// An entry as a value of its own: what the table's reads return whole, and what a plain array
// of entries (a listing's test data, the reference table) holds.
struct WordEntry {
    std::u16string strWord;     // the word as counted
    std::u16string strSortKey;  // MakeSortKey(strWord); orders the final listing
    int64_t lngFrequency = 0;   // occurrences
    int64_t lngFreqRank = 0;    // 1 = most frequent; 0 when not included
    int64_t lngNextByFreq = 0;  // index of the next entry in frequency order; 0 for the last
    bool blnIncluded = false;   // takes part in the listing

    bool operator==(const WordEntry&) const = default;
};

// An entry as the listing reads it: the word is a view of the table's own text (see
// WordTable::Entry), so reading costs no copy. The sort key is not part of it: only the sort
// needs keys.
struct WordEntryView {
    std::u16string_view strWord;
    int64_t lngFrequency = 0;
    int64_t lngFreqRank = 0;
    int64_t lngNextByFreq = 0;
    bool blnIncluded = false;

    WordEntryView() = default;
    WordEntryView(std::u16string_view word, int64_t frequency, int64_t freqRank, int64_t nextByFreq,
                  bool included)
        : strWord(word),
          lngFrequency(frequency),
          lngFreqRank(freqRank),
          lngNextByFreq(nextByFreq),
          blnIncluded(included) {}
    // The view of an entry held whole; it lives as long as the entry.
    WordEntryView(const WordEntry& entry)
        : WordEntryView(entry.strWord, entry.lngFrequency, entry.lngFreqRank, entry.lngNextByFreq,
                        entry.blnIncluded) {}
};

}  // namespace zqf
