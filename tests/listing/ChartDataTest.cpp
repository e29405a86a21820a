// The chart's data from a counted and ordered word table: only the listed words (threshold,
// words to ignore, common words), in the listing's frequency order with its ranks and ties; the
// bars cut at 30; the rank-frequency series whole for small lists and thinned on a log scale
// for big ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "listing/ChartData.h"
#include "listing/ListingData.h"
#include "support/TextLiterals.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

struct Counted {
    std::u16string word;
    int64_t count;
};

// The table after the count run's four ordering steps.
void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

TEST(ChartData, HoldsTheListedWordsInTheListsOrder) {
    WordTable table;
    table.Reset();
    WordFilters filters(table);
    filters.strWordsToIgnore = u" the ";
    filters.CommonWords = {u"", u"and"};
    filters.lngNumCommonWords = 1;
    filters.options.chkIgnoreCommonWords = true;
    table.options.chkIgnoreInfrequentWords = true;
    table.options.intThresholdFrequency = 3;
    // Found in this order; ties are listed in sort-key order, not in the order found.
    const Counted stream[] = {{u"the", 6}, {u"ship", 4}, {u"wind", 3}, {u"and", 5}, {u"cat", 2},
                              {u"sea", 4}, {u"dog", 1},  {u"bird", 3}, {u"the", 1}};
    for (const Counted& c : stream) {
        for (int64_t i = 0; i < c.count; ++i) filters.GetWords2(c.word);
    }
    Order(table);
    ASSERT_EQ(table.lngNumWordsIncluded, 4);

    ChartData chart = CollectChartData(ListingData::Of(table));
    const std::vector<ChartWord> top = {
        {u"sea", 1, 4}, {u"ship", 2, 4}, {u"bird", 3, 3}, {u"wind", 4, 3}};
    EXPECT_EQ(chart.topWords, top);
    const std::vector<RankFrequencyPoint> points = {{1, 4}, {2, 4}, {3, 3}, {4, 3}};
    EXPECT_EQ(chart.rankFrequency, points);
    EXPECT_EQ(chart.lngNumWordsIncluded, 4);
    EXPECT_EQ(chart.lngNumOccurrences, 14);
    EXPECT_FALSE(chart.Thinned());

    // Without the threshold the rare words join at the end, in sort-key order.
    table.options.chkIgnoreInfrequentWords = false;
    Order(table);
    chart = CollectChartData(ListingData::Of(table));
    ASSERT_EQ(chart.topWords.size(), 6U);
    EXPECT_EQ(chart.topWords[4], (ChartWord{u"cat", 5, 2}));
    EXPECT_EQ(chart.topWords[5], (ChartWord{u"dog", 6, 1}));
    EXPECT_EQ(chart.lngNumOccurrences, 17);
}

TEST(ChartData, BarsStopAtThirtyWithinATie) {
    WordTable table;
    table.Reset();
    // w00 … w39: w00 most frequent, w25 to w34 all 10 times, so the cut falls inside the tie.
    for (int i = 0; i < 40; ++i) {
        const std::u16string word = {u'w', static_cast<char16_t>(u'0' + i / 10),
                                     static_cast<char16_t>(u'0' + i % 10)};
        int64_t count = i < 25 ? 100 - i : i < 35 ? 10 : 5;
        table.AddWordWithCount(word, count);
    }
    Order(table);
    ChartData chart = CollectChartData(ListingData::Of(table));
    ASSERT_EQ(chart.topWords.size(), kChartTopWords);
    EXPECT_EQ(chart.topWords.front(), (ChartWord{u"w00", 1, 100}));
    EXPECT_EQ(chart.topWords[25], (ChartWord{u"w25", 26, 10}));
    EXPECT_EQ(chart.topWords.back(), (ChartWord{u"w29", 30, 10}));
    EXPECT_EQ(chart.rankFrequency.size(), 40U);
    EXPECT_EQ(chart.rankFrequency.back(), (RankFrequencyPoint{40, 5}));
    EXPECT_EQ(CollectChartData(ListingData::Of(table), 3).topWords.size(), 3U);
}

// A table of n words whose frequencies fall as 100000 / rank, so that most ranks share their
// frequency with others.
WordTable ZipfTable(int n) {
    WordTable table;
    table.Reset();
    for (int i = 1; i <= n; ++i) {
        table.AddWordWithCount(u"w" + U(std::to_string(i)), std::max(1, 100000 / i));
    }
    Order(table);
    return table;
}

TEST(ChartData, BigListsAreThinnedEvenlyOnTheLogScale) {
    const int n = 60000;
    WordTable table = ZipfTable(n);
    ListingData data = ListingData::Of(table);
    ChartData chart = CollectChartData(data);
    EXPECT_TRUE(chart.Thinned());
    EXPECT_EQ(chart.lngNumWordsIncluded, n);
    const std::vector<RankFrequencyPoint>& points = chart.rankFrequency;
    EXPECT_LE(points.size(), static_cast<size_t>(200 * std::log10(n) + 2));
    // Ranks 1 to 86 each, then one per step.
    EXPECT_GE(points.size(), static_cast<size_t>(86 + 200 * std::log10(n / 86.0) - 2));
    // The frequency of each rank, from the table.
    std::vector<int64_t> frequencyOfRank(n + 1);
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        frequencyOfRank[static_cast<size_t>(table[i].lngFreqRank)] = table[i].lngFrequency;
    }
    ASSERT_EQ(points.front().lngFreqRank, 1);
    EXPECT_EQ(points.back(), (RankFrequencyPoint{n, frequencyOfRank[n]}));
    for (size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(points[k].lngFreqRank);
        EXPECT_EQ(points[k].lngFrequency,
                  frequencyOfRank[static_cast<size_t>(points[k].lngFreqRank)]);
        if (k < 86) {
            EXPECT_EQ(points[k].lngFreqRank, static_cast<int64_t>(k) + 1);
        }
        if (k == 0) continue;
        // Ascending, and never more than one step of the scale (1.2 %) and a rank apart.
        EXPECT_GT(points[k].lngFreqRank, points[k - 1].lngFreqRank);
        EXPECT_LE(static_cast<double>(points[k].lngFreqRank),
                  static_cast<double>(points[k - 1].lngFreqRank) * 1.0117 + 1);
    }
}

TEST(ChartData, ListsUpToAThousandWordsKeepEveryRank) {
    WordTable table = ZipfTable(static_cast<int>(kRankFrequencyEveryRank));
    ChartData chart = CollectChartData(ListingData::Of(table));
    EXPECT_EQ(chart.rankFrequency.size(), static_cast<size_t>(kRankFrequencyEveryRank));
    EXPECT_FALSE(chart.Thinned());
    EXPECT_EQ(ZipfTable(1001).lngNumWordsIncluded, 1001);
    EXPECT_TRUE(CollectChartData(ListingData::Of(ZipfTable(1001))).Thinned());
}

TEST(ChartData, AnEmptyTableGivesEmptySeries) {
    WordTable table;
    table.Reset();
    Order(table);
    ChartData chart = CollectChartData(ListingData::Of(table));
    EXPECT_TRUE(chart.topWords.empty());
    EXPECT_TRUE(chart.rankFrequency.empty());
    EXPECT_EQ(chart.lngNumOccurrences, 0);
    EXPECT_FALSE(chart.Thinned());
}

TEST(ChartData, LongWordsAreCutForTheirLabels) {
    EXPECT_EQ(ChartLabel(u"harbour"), u"harbour");
    EXPECT_EQ(ChartLabel(u"abcdefghijklmnopqrstuvwx"), u"abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(ChartLabel(u"abcdefghijklmnopqrstuvwxy"), u"abcdefghijklmnopqrstuvw\u2026");
    EXPECT_EQ(ChartLabel(U("ab😀cd"), 4), U("ab…"));
}

}  // namespace
}  // namespace zqf
