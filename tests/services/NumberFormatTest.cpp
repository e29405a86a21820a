// Digit grouping and the byte-count formatter.
#include <gtest/gtest.h>

#include "services/NumberFormat.h"

namespace zqf {
namespace {

TEST(NumberFormat, GroupsByThreesWithTheCLocaleStandIns) {
    DigitGrouping c;
    EXPECT_EQ(FormatGrouped(0, c), u"0");
    EXPECT_EQ(FormatGrouped(999, c), u"999");
    EXPECT_EQ(FormatGrouped(1000, c), u"1,000");
    EXPECT_EQ(FormatGrouped(1234567, c), u"1,234,567");
    EXPECT_EQ(FormatGrouped(-1234, c), u"-1,234");
    EXPECT_EQ(FormatGroupedDecimal(1048575.0 / 1024, 2, c), u"1,024.00");
    EXPECT_EQ(FormatGroupedDecimal(1.5, 2, c), u"1.50");
    EXPECT_EQ(FormatGroupedDecimal(0.004, 2, c), u"0.00");
    EXPECT_EQ(FormatGroupedDecimal(12345.5, 0, c), u"12,346");
}

TEST(NumberFormat, FollowsOtherGroupings) {
    DigitGrouping indian{u",", u".", "\3\2"};
    EXPECT_EQ(FormatGrouped(123456789, indian), u"12,34,56,789");
    DigitGrouping french{u"\u202F", u",", "\3"};
    EXPECT_EQ(FormatGroupedDecimal(1234.5, 2, french), u"1\u202F234,50");
}

TEST(NumberFormat, CLocaleDefinesNoSeparatorSoCommaStandsIn) {
    DigitGrouping fromC = DigitGrouping::FromLocale();  // tests run in the C locale
    EXPECT_EQ(fromC.thousandsSeparator, u",");
    EXPECT_EQ(fromC.decimalPoint, u".");
}

TEST(NumberFormat, ByteCount) {
    SetDigitGrouping(DigitGrouping{});
    EXPECT_EQ(FormatByteCount(-1, false), u"");
    EXPECT_EQ(FormatByteCount(0, false), u"0 bytes");
    EXPECT_EQ(FormatByteCount(0, true), u"0 Bytes");
    EXPECT_EQ(FormatByteCount(12345, false), u"12,345 bytes");
    EXPECT_EQ(FormatByteCount(1, true), u"1 Bytes");
    ResetDigitGroupingFromLocale();
}

}  // namespace
}  // namespace zqf
