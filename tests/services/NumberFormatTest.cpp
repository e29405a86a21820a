// The byte-count formatter.
#include <gtest/gtest.h>

#include "services/NumberFormat.h"

namespace zqf {
namespace {

// FormatByteCount rounds to a whole number, groups the digits and adds the unit, which has no
// singular and gets a capital letter when the flag is set.
TEST(FormatByteCount, UnitAndGrouping) {
    NumberSeparators c;
    // A negative count gives an empty text.
    EXPECT_EQ(FormatByteCount(-1, false, c), u"");
    EXPECT_EQ(FormatByteCount(0, false, c), u"0 bytes");
    EXPECT_EQ(FormatByteCount(0, true, c), u"0 Bytes");
    EXPECT_EQ(FormatByteCount(1, true, c), u"1 Bytes");
    EXPECT_EQ(FormatByteCount(12345, false, c), u"12,345 bytes");
    EXPECT_EQ(FormatByteCount(1234567.6, false, c), u"1,234,568 bytes");
    EXPECT_EQ(FormatByteCount(12345, false, NumberSeparators{u".", u","}), u"12.345 bytes");
}

}  // namespace
}  // namespace zqf
