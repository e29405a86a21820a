// The relative columns (rounding, decimal separator, the total they share), the listing cut to
// its top ranks in both orders, and the columns in front of the display-format lines.
#include <gtest/gtest.h>

#include "listing/RelativeColumnsSink.h"
#include "listing/RelativeFrequencies.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "listing/support/AwkwardWords.h"
#include "listing/support/ThreeWords.h"

namespace zqf {
namespace {

// Checks the shares computed from word counts, then the listings that show them.
// RelativeFrequencies is given a total and fed one frequency at a time, in listing order, because
// it carries a running sum for the cumulative column. RelativeColumnsSink sits between the
// WordLister and the StreamListing and puts those columns in front of each line, the header
// included. The Listing helper builds this chain, with or without the middle sink.
struct ShareCase {
    int64_t frequency;
    int64_t total;
    std::u16string percent;
    std::u16string perMillion;
};

TEST(RelativeFrequencies, RoundHalfUpFromTheExactShare) {
    // Percentages have four decimals and per-million values two. In the last row
    // 4000000000000000000 fits in int64_t but a hundred times that does not, so multiplying in 64
    // bits before dividing would overflow.
    const ShareCase cases[] = {
        {1, 3, u"33.3333", u"333333.33"},
        {2, 3, u"66.6667", u"666666.67"},
        {1, 2000000, u"0.0001", u"0.50"},  // exactly half a unit: up
        {1, 3000000, u"0.0000", u"0.33"},
        {3, 3, u"100.0000", u"1000000.00"},
        // Far beyond any text, still exact.
        {4000000000000000000, 8000000000000000000, u"50.0000", u"500000.00"},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.frequency);
        // A new object for each case keeps the running sum of one case out of the next.
        RelativeColumns columns = RelativeFrequencies(c.total).Next(c.frequency);
        EXPECT_EQ(columns.percent, c.percent);
        EXPECT_EQ(columns.perMillion, c.perMillion);
    }
}

TEST(RelativeFrequencies, CumulativeSharesEndAtAHundred) {
    RelativeFrequencies shares(3, u',');
    EXPECT_EQ(shares.Next(1).cumulativePercent, u"33,3333");
    EXPECT_EQ(shares.Next(1).cumulativePercent, u"66,6667");
    // The cumulative value comes from the summed counts, 3 of 3. Adding up the rounded shares
    // would give 99,9999.
    EXPECT_EQ(shares.Next(1).cumulativePercent, u"100,0000");
}

TEST(RelativeFrequencies, SharesAreOfTheIncludedEntries) {
    ThreeWords words;
    EXPECT_EQ(ListedOccurrences(words.data), 16);
    // Entry 3 is gamma with 12 occurrences, so the total falls from 16 to 4. The change shows
    // through words.data because it looks at the entries rather than at a copy.
    words.entries[3].blnIncluded = false;
    EXPECT_EQ(ListedOccurrences(words.data), 4);
}

std::string Listing(const ListingData& data, const ListingOptions& options, bool relative) {
    std::string out;
    StreamListing stream(
        [&out](std::string_view chunk) {
            out += chunk;
            return true;
        },
        options.intDisplayFormat == kFormatWordCommas);
    RelativeColumnsSink columns(stream, data);
    // The cast gives both branches the common base type, without which the two sink classes could
    // not share one conditional expression.
    WordLister(data, options, relative ? static_cast<ListingSink&>(columns) : stream)
        .ListInChosenOrder();
    return out;
}

TEST(TopRanks, KeepTheMostFrequentWordsInEitherOrder) {
    AwkwardWords words;
    ListingOptions options;
    options.intDisplayFormat = 2;  // rank frequency
    options.lngTop = 3;
    options.intWordOrder = kOrderByFrequency;
    EXPECT_EQ(Listing(words.data, options, false),
              "   Rank    Freq\n      1       8\n      2       4\n      3       2\n");
    // The cut goes by rank and not by position, so the alphabetical listing holds the same three
    // words, here met in the order 3, 2, 1.
    options.intWordOrder = kOrderAlphabetical;
    EXPECT_EQ(Listing(words.data, options, false),
              "   Rank    Freq\n      3       2\n      2       4\n      1       8\n");
    options.lngTop = 100;
    options.intDisplayFormat = kFormatWordCommas;
    EXPECT_EQ(Listing(words.data, options, false),
              "007, =1+1, a,b, say \"hi\", two\r\nlines, żółć, λέξη, кошка\n");
}

TEST(RelativeColumnsSink, PutsTheColumnsInFrontOfTheBoxLines) {
    ThreeWords words;
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    EXPECT_EQ(
        Listing(words.data, options, true),
        " Percent  Per million  Cumulative     Rank    Freq  Word (longest has 5 characters)\n"
        " 75.0000    750000.00     75.0000        1      12  gamma\n"
        " 18.7500    187500.00     93.7500        2       3  alpha\n"
        "  6.2500     62500.00    100.0000        3       1  beta\n");
    options.intWordOrder = kOrderAlphabetical;
    options.intDisplayFormat = kFormatWord;
    // The total stays at 16 although beta is cut. The cumulative column adds up in listing order,
    // 3/16 and then 15/16, and so ends at 93.7500 instead of 100.
    options.lngTop = 2;
    EXPECT_EQ(Listing(words.data, options, true),
              " Percent  Per million  Cumulative  Word (longest has 5 characters)\n"
              " 18.7500    187500.00     18.7500  alpha\n"
              " 75.0000    750000.00     93.7500  gamma\n");
}

}  // namespace
}  // namespace zqf
