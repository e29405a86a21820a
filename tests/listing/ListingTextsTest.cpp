// The texts around a listing: the no-words message, the statistics captions and the list items.
#include <gtest/gtest.h>

#include "listing/ListingOptions.h"
#include "listing/NoWordsMessage.h"
#include "listing/StatisticsTexts.h"

namespace zqf {
namespace {

// The last argument is an index into the threshold choices, which begin at 2: index 0 means twice,
// 3 means 5 times, 7 means 9 times. With the threshold switched off the index is ignored and the
// text says "at least once". A first argument of 0 gives the general sentence, even with a
// threshold set.
TEST(NoWordsMessage, NamesTheThreshold) {
    EXPECT_EQ(NoWordsMessage(0, true, 3), u"No words satisfying the conditions were found.");
    EXPECT_EQ(NoWordsMessage(4, false, 3),
              u"No words with more than 2 letters occur at least once.");
    EXPECT_EQ(NoWordsMessage(4, true, 0),
              u"No words with more than 2 letters occur at least twice.");
    EXPECT_EQ(NoWordsMessage(4, true, 3),
              u"No words with more than 2 letters occur at least 5 times.");
    EXPECT_EQ(NoWordsMessage(4, true, 7),
              u"No words with more than 2 letters occur at least 9 times.");
}

// The field is as wide as the longest number. Here that is two digits, so 3 gets one blank of
// padding after the caption's own blank.
TEST(StatisticsTexts, NumbersShareOneRightAlignedField) {
    StatisticsTotals totals{12, 3, 40, 45};
    EXPECT_EQ(StatisticsTexts::Of(totals, false, false),
              (StatisticsTexts{u"Number of words in this list: 12", u"Number of words ignored:  3",
                               u"Number of instances of words in this list: 40",
                               u"Total number of instances of words: 45"}));
    // The second argument only changes the wording of this caption; the number and its padding
    // stay.
    EXPECT_EQ(StatisticsTexts::Of(totals, true, false).lblNumWordsExcluded,
              u"No. of words ignored (other than common words):  3");
}

TEST(StatisticsTexts, GroupsDigitsByTheLocaleSeparator) {
    StatisticsTotals totals{1234, 0, 999999, 1234567};
    NumberSeparators grouping;  // the C locale's stand-ins
    StatisticsTexts texts = StatisticsTexts::Of(totals, false, false, grouping);
    // The separators count towards the width: 1,234,567 has nine characters, so 1,234 is padded
    // with four blanks and 999,999 with two.
    EXPECT_EQ(texts.lblNumberOfWords, u"Number of words in this list:     1,234");
    EXPECT_EQ(texts.lblNumOccurrences, u"Number of instances of words in this list:   999,999");
    EXPECT_EQ(texts.lblTotalNumOccurrences, u"Total number of instances of words: 1,234,567");
    NumberSeparators german{u".", u","};
    EXPECT_EQ(StatisticsTexts::Of(totals, false, false, german).lblTotalNumOccurrences,
              u"Total number of instances of words: 1.234.567");
}

TEST(StatisticsTexts, StoppedCountAndNoOccurrencesLeaveCaptionsEmpty) {
    // The last argument marks a stopped count, which blanks both captions about instances. The
    // width still comes from all four totals: the 10 that is not shown gives the 5 its padding.
    StatisticsTexts stopped = StatisticsTexts::Of({5, 1, 9, 10}, false, true);
    EXPECT_EQ(stopped.lblNumOccurrences, u"");
    EXPECT_EQ(stopped.lblTotalNumOccurrences, u"");
    EXPECT_EQ(stopped.lblNumberOfWords, u"Number of words in this list:  5");
    // No instances in the list empties that caption alone; the total of 7 is still shown.
    StatisticsTexts none = StatisticsTexts::Of({0, 2, 0, 7}, false, false);
    EXPECT_EQ(none.lblNumOccurrences, u"");
    EXPECT_EQ(none.lblTotalNumOccurrences, u"Total number of instances of words: 7");
}

// The order constants serve as indexes into the item lists, so an item moved without its constant
// would name the wrong order.
TEST(ListingOptions, ListItemsInListOrder) {
    EXPECT_EQ(kWordOrderItems[kOrderByFrequency], u"by frequency");
    EXPECT_EQ(kWordOrderItems[kInitialWordOrder], u"alphabetical");
    EXPECT_EQ(kDisplayFormatItems[0], u"rank frequency word");
    EXPECT_EQ(kDisplayFormatItems[9], u"word (+ commas)");
    EXPECT_EQ(kThresholdFrequencyItems.front(), u"2");
    EXPECT_EQ(kThresholdFrequencyItems.back(), u"9");
}

TEST(OutputFileKind, ListItemsAndNamesInListOrder) {
    EXPECT_EQ(kOutputFileFormatItems[0], u"Text, Windows (ANSI)");
    EXPECT_EQ(kOutputFileFormatItems[static_cast<int>(OutputFileKind::CsvWithBom)],
              u"CSV, UTF-8 with byte-order mark");
    EXPECT_EQ(kOutputFileFormatItems[static_cast<int>(OutputFileKind::Json)], u"JSON, UTF-8");
    // Each list position must give a kind, and the kind's name must lead back to the same kind. A
    // new kind therefore needs its position, name and lookup to agree.
    for (int position = 0; position < kNumOutputFileKinds; ++position) {
        std::optional<OutputFileKind> kind = OutputFileKindAt(position);
        // Ends the test before an empty optional is dereferenced.
        ASSERT_TRUE(kind);
        EXPECT_EQ(OutputFileKindNamed(OutputFileKindName(*kind)), kind);
    }
    EXPECT_EQ(OutputFileKindName(OutputFileKind::CsvWithBom), "csv-bom");
    // Positions beyond either end and an unknown name give an empty result, not a default kind.
    EXPECT_FALSE(OutputFileKindAt(5));
    EXPECT_FALSE(OutputFileKindAt(-1));
    EXPECT_FALSE(OutputFileKindNamed("CSV"));
}

}  // namespace
}  // namespace zqf
