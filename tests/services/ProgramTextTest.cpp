// The program-text file: the shipped file loads with every text in use, and each kind of bad
// file gives its status and fatal message.
#include <gtest/gtest.h>

#include "services/ProgramText.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Loads the shipped text file, then feeds the parser small good and bad inputs. Loading and
// parsing fill a store and return a status: above zero it is the number of texts in the parsed
// samples, while zero and below are failures that ProgramTextFailureMessage puts into words. The
// last tests cover unreadable files and the fatal message box.
TEST(ProgramText, ShippedFileHoldsEveryTextInUse) {
    ProgramTextStore store;
    std::string path = std::string(ZQF_SOURCE_DIR) + "/data/zqf.dat";
    int32_t status = LoadProgramTextFile(path, store);
    // Zero is a failure too, meaning that no text was read, so the check asks for more than zero.
    ASSERT_GT(status, 0) << Utf16ToUtf8(ProgramTextFailureMessage(status, path));
    // A number missing from this list is not checked, so a text newly put to use belongs here.
    for (int number : {9,  14, 15, 19, 20, 21, 30, 22, 23, 25, 27, 31,  32,  33,
                       34, 40, 42, 50, 73, 74, 75, 76, 77, 78, 79, 310, 362, 363}) {
        EXPECT_FALSE(store.Get(number).empty()) << number;
    }
    EXPECT_EQ(store.Get(34), u"Error ");
    EXPECT_EQ(store.Get(310), u"zqf");
    EXPECT_EQ(store.Get(14).substr(0, 8), u"https://");
}

TEST(ProgramText, TheManualTextNamesAPageThatShips) {
    ProgramTextStore store;
    ASSERT_GT(LoadProgramTextFile(std::string(ZQF_SOURCE_DIR) + "/data/zqf.dat", store), 0);
    // Text 15 is a file name relative to the data folder. ResolveProgramAddress turns it into a
    // file address, while a full web address passes through unchanged.
    std::string page = std::string(ZQF_SOURCE_DIR) + "/data/" + Utf16ToUtf8(store.Get(15));
    EXPECT_FALSE(ReadWholeFile(page).empty()) << page;
    std::u16string address = ResolveProgramAddress(store.Get(15));
    EXPECT_EQ(address.substr(0, 8), u"file:///");
    EXPECT_TRUE(address.ends_with(u"/manual.html"));
    EXPECT_EQ(ResolveProgramAddress(u"https://www.example.org/zqf/"),
              u"https://www.example.org/zqf/");
}

TEST(ProgramText, FormatRulesAndEscapes) {
    ProgramTextStore store;
    // The byte order mark, the comment and the blank line are skipped, both kinds of line ending
    // work, and the last line needs none. Five texts remain.
    EXPECT_EQ(ParseProgramText("\xEF\xBB\xBF# comment\r\n\r\n1\tOne\\ntwo\r\n"
                               "2\ta\\tb\\\\c\\s\n3\t~\n4\tC:\\path\n5\tcaf\xC3\xA9",
                               store),
              5);
    EXPECT_EQ(store.Get(1), u"One\r\ntwo");
    // The escapes give a tab, a backslash and a final blank, which would be hard to see if typed
    // as such.
    EXPECT_EQ(store.Get(2), u"a\tb\\c ");
    EXPECT_EQ(store.Get(3), u"");
    // A lone tilde stands for an empty text that is present. Get returns the same for the absent
    // number 6, so only Has tells the two apart.
    EXPECT_TRUE(store.Has(3));
    // A backslash before a letter that forms no escape stays as it is.
    EXPECT_EQ(store.Get(4), u"C:\\path");
    EXPECT_EQ(store.Get(5), U("café"));
    EXPECT_EQ(store.Get(6), u"");
}

// One row of the table. The name becomes part of the test's name, so GoogleTest allows only
// letters, digits and underscores in it.
struct BadFile {
    const char* name;
    std::string bytes;
    int32_t status;
    std::string message;
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, GiveTheirStatusAndMessage) {
    const BadFile& c = GetParam();
    ProgramTextStore store;
    store.Set(1, u"kept");
    int32_t status = ParseProgramText(c.bytes, store);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(Utf16ToUtf8(ProgramTextFailureMessage(status, "/x/zqf.dat")), c.message);
    EXPECT_EQ(store.Get(1), u"kept");  // a bad file replaces nothing
}

// Writes n comment lines and then one text. With 500 that makes 501 lines, so the limit counts
// lines, not texts.
std::string ManyLines(int n) {
    std::string bytes;
    for (int i = 1; i <= n; ++i) bytes += "# line\n";
    return bytes + "1\tlast\n";
}

INSTANTIATE_TEST_SUITE_P(
    ProgramText, BadFiles,
    ::testing::Values(
        BadFile{"Empty", "", -6, "File is empty."},
        BadFile{"OnlyComments", "# nothing\n\n", 0, "No program text was read."},
        BadFile{"Duplicate", "1\ta\n# c\n1\tb\n", -1503, "Duplicate in program text at line 3."},
        BadFile{"TooLong", "1\ta\n2\t" + std::string(1025, 'x') + "\n", -1002,
                "String too long at line 2."},
        BadFile{"NoTab", "1\ta\n\n42\n", -503, "Missing string at line 3."},
        BadFile{"EmptyText", "7\t\n", -501, "Missing string at line 1."},
        BadFile{"NoNumber", "1\ta\nhello\tworld\n", -502, "Missing string at line 2."},
        BadFile{"SpaceInsteadOfTab", "1 a\n", -501, "Missing string at line 1."},
        BadFile{"NotUtf8", "1\tcaf\xE9\n", -4, "Text not recovered."},
        BadFile{"TooManyLines", ManyLines(500), -3, "Too much program text."}),
    [](const ::testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

TEST(ProgramText, LongestTextIsServed) {
    ProgramTextStore store;
    // 1024 characters are the limit; the table above shows 1025 refused.
    EXPECT_EQ(ParseProgramText("1\t" + std::string(1024, 'x'), store), 1);
    EXPECT_EQ(store.Get(1).size(), 1024u);
}

TEST(ProgramText, FileFailures) {
    TempFolder folder;
    ProgramTextStore store;
    std::string missing = folder.File("zqf.dat");
    int32_t status = LoadProgramTextFile(missing, store);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(ProgramTextFailureMessage(status, missing),
              u"Cannot open file containing program text.\r\n" + U(missing));
    EXPECT_EQ(LoadProgramTextFile(folder.Path(), store), -7);
    // The path that was missing now names an empty file, so the status changes from -1 to -6.
    folder.Write("zqf.dat", "");
    EXPECT_EQ(LoadProgramTextFile(missing, store), -6);
}

TEST(ProgramText, OtherStatusesAndTheFatalBox) {
    EXPECT_EQ(ProgramTextFailureMessage(-2, ""), u"Particular memory allocation error.");
    EXPECT_EQ(ProgramTextFailureMessage(-8, ""), u"General memory allocation error.");
    EXPECT_EQ(ProgramTextFailureMessage(-5, ""), u"Error -5");
    EXPECT_EQ(ProgramTextFailureMessage(-9, ""), u"Error -9");
    // Lines count from 1, so -500 stands for no line and is shown as a bare number, like the other
    // statuses without a text.
    EXPECT_EQ(ProgramTextFailureMessage(-500, ""), u"Error -500");
    ScriptedMessageBoxService messages;
    // For this status the path is not shown, unlike the file that cannot be opened.
    ReportProgramTextFailure(messages, -6, "/x");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"File is empty.", u"", MsgIcon::Critical, MsgButtons::OK}));
}

}  // namespace
}  // namespace zqf
