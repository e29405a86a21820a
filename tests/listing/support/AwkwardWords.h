// A word table of words that spreadsheets, CSV, TSV, JSON and Windows-1252 each handle
// differently, with 20 occurrences in all so that the relative columns come out round.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "listing/ListingData.h"
#include "support/TextLiterals.h"
#include "word_table/WordEntry.h"

namespace zqf {

// Entries in table order, with ranks and the frequency chain as the ordering steps give them
// (descending frequency, ties in table order).
inline std::vector<WordEntry> OrderedEntries(
    const std::vector<std::pair<std::u16string, int64_t>>& words) {
    std::vector<WordEntry> entries(words.size() + 1);
    std::vector<size_t> order;
    for (size_t i = 0; i < words.size(); ++i) {
        entries[i + 1].strWord = words[i].first;
        entries[i + 1].strSortKey = words[i].first;
        entries[i + 1].lngFrequency = words[i].second;
        entries[i + 1].blnIncluded = true;
        order.push_back(i + 1);
    }
    std::stable_sort(order.begin(), order.end(), [&entries](size_t a, size_t b) {
        return entries[a].lngFrequency > entries[b].lngFrequency;
    });
    for (size_t k = 0; k < order.size(); ++k) {
        entries[order[k]].lngFreqRank = static_cast<int64_t>(k) + 1;
        entries[order[k]].lngNextByFreq =
            k + 1 < order.size() ? static_cast<int64_t>(order[k + 1]) : 0;
    }
    return entries;
}

inline ListingData ViewOf(const std::vector<WordEntry>& entries) {
    ListingData data = ListingData::Of(entries);
    data.lngNumWordsIncluded = data.lngNumWords;
    for (int64_t i = 1; i <= data.lngNumWords; ++i) {
        const WordEntry& entry = entries[static_cast<size_t>(i)];
        data.lngMaxFrequency = std::max(data.lngMaxFrequency, entry.lngFrequency);
        data.intMaxWordLengthFound =
            std::max(data.intMaxWordLengthFound, static_cast<int>(entry.strWord.size()));
        if (entry.lngFreqRank == 1) data.lngFirstFreq = i;
    }
    return data;
}

// 007, =1+1, a,b, say "hi", two<CR LF>lines, żółć, λέξη, кошка (table order) with the
// frequencies 2, 2, 1, 1, 1, 4, 1, 8: frequency order кошка, żółć, 007, =1+1, a,b, say "hi",
// two lines, λέξη.
struct AwkwardWords {
    AwkwardWords()
        : entries(OrderedEntries({{u"007", 2},
                                  {u"=1+1", 2},
                                  {u"a,b", 1},
                                  {u"say \"hi\"", 1},
                                  {u"two\r\nlines", 1},
                                  {U("żółć"), 4},
                                  {U("λέξη"), 1},
                                  {U("кошка"), 8}})),
          data(ViewOf(entries)) {}
    std::vector<WordEntry> entries;
    ListingData data;
};

}  // namespace zqf
