// Reading and joining the first lines of a file.
#include <gtest/gtest.h>

#include "input/ReadFirstLines.h"
#include "input/Utf8Repair.h"
#include "services/CodePage.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// The numbers start at -1, which none of the tests expect, so a result the function failed to set
// can't pass for a real 0.
struct Read {
    std::u16string text;
    std::u16string errorText;
    int32_t errorNumber = -1;
    int32_t linesRead = -1;
};

// Keeps UTF-8 repair and the punctuation fix off; the separator is CR LF unless space or slash is
// chosen.
Read ReadLines(const std::string& path, bool skipEmpty, int32_t maximum, bool space = false,
               bool slash = false) {
    Read r;
    r.text = ReadFirstLines(path, r.errorText, r.errorNumber, r.linesRead, skipEmpty, maximum,
                            false, false, space, slash);
    return r;
}

TEST(ReadFirstLines, JoinsLinesWithTheChosenSeparator) {
    TempFolder folder;
    std::string path = folder.Write("a.txt", "one\r\n\r\ntwo\rthree\nsame line\r\nfour\r\n");
    // A maximum of 0 means no limit. Skipping the one empty line gives 5 lines, keeping it gives
    // 6.
    Read r = ReadLines(path, true, 0);
    EXPECT_EQ(r.text, u"one\r\ntwo\r\nthree\r\nsame line\r\nfour");
    EXPECT_EQ(r.linesRead, 5);
    EXPECT_EQ(r.errorNumber, 0);
    EXPECT_EQ(ReadLines(path, false, 0).linesRead, 6);
    // The maximum counts only the lines kept, so the skipped empty line doesn't use up one of the
    // two.
    EXPECT_EQ(ReadLines(path, true, 2, true).text, u"one two");
    EXPECT_EQ(ReadLines(path, true, 4, false, true).text, u"one / two / three / same line");
    // Here the empty line is the second one, which leaves "one" and its separator.
    EXPECT_EQ(ReadLines(path, false, 2, true).text, u"one ");
}

TEST(ReadFirstLines, ReadsBytesAsAnsi) {
    TempFolder folder;
    // Byte 80 is the euro sign in the ANSI code page used here.
    std::string path = folder.Write("a.txt", "caf\xE9 \x80");
    EXPECT_EQ(ReadLines(path, true, 10).text, U("café €"));
}

TEST(ReadFirstLines, RepairsUtf8AndPunctuationWhenAsked) {
    TempFolder folder;
    std::string path = folder.Write("a.txt", "caf\xC3\xA9 it\xE2\x80\x99s\r\n");
    std::u16string errorText;
    int32_t errorNumber = 0;
    int32_t linesRead = 0;
    EXPECT_EQ(
        ReadFirstLines(path, errorText, errorNumber, linesRead, true, 0, true, false, false, false),
        RepairUtf8(DecodeAnsi("caf\xC3\xA9 it\xE2\x80\x99s")));
    // The punctuation fix turns the curly apostrophe into a straight one, on top of the repaired
    // é.
    EXPECT_EQ(
        ReadFirstLines(path, errorText, errorNumber, linesRead, true, 0, true, true, false, false),
        U("café it's"));
    EXPECT_EQ(
        ReadFirstLines(path, errorText, errorNumber, linesRead, true, 0, false, true, false, false),
        DecodeAnsi("caf\xC3\xA9 it\xE2\x80\x99s"))
        << "fix only together with repair";
}

TEST(ReadFirstLines, MissingFileGivesFileNotFound) {
    TempFolder folder;
    // The error comes back through the output arguments, with empty text and a line count of 0.
    Read r = ReadLines(folder.File("missing.txt"), true, 10);
    EXPECT_EQ(r.text, u"");
    EXPECT_EQ(r.errorText, u"File not found");
    EXPECT_EQ(r.errorNumber, 53);
    EXPECT_EQ(r.linesRead, 0);
}

}  // namespace
}  // namespace zqf
