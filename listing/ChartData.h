// What the chart window plots of a listed table: the most frequent words with their frequencies,
// and rank against frequency of every listed word for the log–log plot. Only included entries
// take part, in frequency order with the listing's own ranks, so the chart shows the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/ListingData.h"

namespace zqf {

// How many of the most frequent words the bar chart shows.
inline constexpr size_t kChartTopWords = 30;
// Up to this many listed words the rank-frequency series has a point for every rank.
inline constexpr int64_t kRankFrequencyEveryRank = 1000;
// Beyond, it keeps the first rank at or above each step of a log scale with this many steps per
// factor of ten (ranks 1 to 86 each reach a step of their own), and the last rank: fewer than
// 200 · log10(ranks) + 2 points, about 1100 for ten million words, and a curve that looks the
// same on log–log axes.
inline constexpr int kRankFrequencyStepsPerDecade = 200;

struct ChartWord {
    std::u16string strWord;  // as the listing writes it (without surrounding spaces)
    int64_t lngFreqRank = 0;
    int64_t lngFrequency = 0;

    bool operator==(const ChartWord&) const = default;
};

struct RankFrequencyPoint {
    int64_t lngFreqRank = 0;
    int64_t lngFrequency = 0;

    bool operator==(const RankFrequencyPoint&) const = default;
};

struct ChartData {
    // At most kChartTopWords, rank 1 first; ties in the order of the frequency listing.
    std::vector<ChartWord> topWords;
    // Ascending ranks from 1 to the last rank, thinned as described above for a big list.
    std::vector<RankFrequencyPoint> rankFrequency;
    int64_t lngNumWordsIncluded = 0;  // the listed words, the last rank
    int64_t lngNumOccurrences = 0;    // their occurrences

    bool Thinned() const {
        return static_cast<int64_t>(rankFrequency.size()) < lngNumWordsIncluded;
    }
};

// Walks the frequency chain of a table after its ordering steps (the view need only outlive the
// call). A table without included entries gives empty series.
ChartData CollectChartData(const ListingData& data, size_t topWords = kChartTopWords);

// A word as a bar's label: words longer than maxLength characters are cut to maxLength - 1 and
// end in "…", so a long word does not squeeze the bars.
std::u16string ChartLabel(std::u16string_view word, size_t maxLength = 24);

}  // namespace zqf
