// The chart's series from the frequency chain of a listed table.
#include "listing/ChartData.h"

#include <cmath>

#include "recognition/TextOperations.h"

namespace zqf {

ChartData CollectChartData(const ListingData& data, size_t topWords) {
    ChartData chart;
    const int64_t count = data.lngNumWordsIncluded;
    const bool everyRank = count <= kRankFrequencyEveryRank;
    int step = 0;
    double nextStep = 1.0;  // 10^(step / kRankFrequencyStepsPerDecade)
    int64_t current = data.lngFirstFreq;
    for (int64_t n = 1; n <= count; ++n) {
        // A chain shorter than its count would otherwise walk off the table.
        if (current < 1 || current > data.lngNumWords) break;
        const WordEntryView entry = data.entry(current);
        ++chart.lngNumWordsIncluded;
        chart.lngNumOccurrences += entry.lngFrequency;
        if (chart.topWords.size() < topWords) {
            chart.topWords.push_back(
                {std::u16string(TrimSpaces(entry.strWord)), entry.lngFreqRank, entry.lngFrequency});
        }
        const auto rank = static_cast<double>(entry.lngFreqRank);
        if (everyRank || rank >= nextStep || n == count || entry.lngNextByFreq == 0) {
            chart.rankFrequency.push_back({entry.lngFreqRank, entry.lngFrequency});
            while (nextStep <= rank) {
                ++step;
                nextStep = std::pow(10.0, static_cast<double>(step) / kRankFrequencyStepsPerDecade);
            }
        }
        current = entry.lngNextByFreq;
    }
    return chart;
}

std::u16string ChartLabel(std::u16string_view word, size_t maxLength) {
    if (word.size() <= maxLength || maxLength == 0) return std::u16string(word);
    std::u16string label(word.substr(0, maxLength - 1));
    // Never leave half of a surrogate pair before the ellipsis.
    if (!label.empty() && label.back() >= 0xD800 && label.back() <= 0xDBFF) label.pop_back();
    return label + u"\u2026";
}

}  // namespace zqf
