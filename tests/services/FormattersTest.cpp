// Elapsed times, file sizes and digit grouping.
#include <gtest/gtest.h>

#include "services/Formatters.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Zero seconds are dropped once a larger unit is written (60 gives 1m), but zero minutes stay
// after hours and zero hours after days. So 86460, a day and 60 seconds, gives 1d 0h 1m, and 0
// alone still gives 0s.
TEST(FormatElapsedSeconds, WritesDaysHoursMinutesAndSeconds) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "0s"},
                 {5, "5s"},
                 {59, "59s"},
                 {60, "1m"},
                 {61, "1m 1s"},
                 {65, "1m 5s"},
                 {120, "2m"},
                 {3600, "1h 0m"},
                 {3665, "1h 1m 5s"},
                 {86460, "1d 0h 1m"},
                 {90061, "1d 1h 1m 1s"},
                 {86400, "1d 0h 0m"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatElapsedSeconds(c.seconds), U(c.text));
    }
}

TEST(FormatFileSize, BytesKilobytesAndMegabytesWithTwoDecimals) {
    const NumberSeparators english;
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{0, "0 bytes"},
                 {1, "1 bytes"},
                 {1023, "1023 bytes"},
                 {1024, "1.00 Kb"},
                 {1536, "1.50 Kb"},
                 {1152, "1.13 Kb"},  // 1.125: a half rounds up
                 {1048575, "1,024.00 Kb"},
                 {1048576, "1.00 Mb"},
                 {5000000000, "4,768.37 Mb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormatFileSize(c.bytes, 2, english), U(c.text));
        EXPECT_EQ(FormatFileSize(c.bytes, 0, english), U(c.text)) << "decimals are always two";
    }
}

// Unlike FormatFileSize this goes on to GiB, from 1024 to the power of 3: 5000000000 / 1073741824
// is 4.66. Nothing larger follows, so 2 to the power of 50 gives 1,048,576 GiB.
TEST(FormatBinaryFileSize, SaysTheBinaryUnitsItCounts) {
    const NumberSeparators english;
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{1023, "1023 bytes"},
                 {1024, "1.00 KiB"},
                 {1152, "1.13 KiB"},
                 {1048575, "1,024.00 KiB"},
                 {1048576, "1.00 MiB"},
                 {5000000000, "4.66 GiB"},
                 {int64_t{1} << 50, "1,048,576.00 GiB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormatBinaryFileSize(c.bytes, english), U(c.text));
    }
}

TEST(FormatFileSize, FollowsTheLocaleSeparators) {
    // The grouping mark comes first, the decimal mark second.
    const NumberSeparators german{u".", u","};
    EXPECT_EQ(FormatFileSize(1048575, 2, german), U("1.024,00 Kb"));
    // The minus sign takes no place in the groups of three, so no separator follows it directly.
    EXPECT_EQ(FormatGroupedInteger(-1234567, german), U("-1.234.567"));
    EXPECT_EQ(FormatGroupedInteger(999, german), U("999"));
}

TEST(FileSizeText, EmptyForMissingFilesElseTheFormattedLength) {
    TempFolder folder;
    std::string path = folder.Write("a.txt", std::string(1536, 'x'));
    // Both sides use the default separators, so the expected text is computed instead of written
    // out and holds under any locale.
    EXPECT_EQ(FileSizeText(path, 2), FormatFileSize(1536, 2));
    EXPECT_EQ(FileSizeText(folder.File("missing.txt"), 2), u"");
    EXPECT_EQ(FileSizeText("", 2), u"");
}

}  // namespace
}  // namespace zqf
