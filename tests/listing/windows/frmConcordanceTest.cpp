// The concordance window on the headless backend: the lines of a word read by its owner, with
// the number found; sorted by neighbours; wider and narrower contexts in words and characters; a
// file column for several files; Stop during the reading; the limit on the lines kept; copying
// and exporting; closing while reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "listing/ConcordanceSink.h"
#include "listing/windows/frmConcordance.h"
#include "services/CodePage.h"
#include "services/windows/OwnerWindow.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Reads its lines (lower-cased, one file or several) into the concordance, serving events
// after each line, as the main window's reading does.
class OwnerStub : public Form, public OwnerWindow, public ConcordanceOwner {
  public:
    explicit OwnerStub(HeadlessPlatform& platform)
        : Form(platform, "frmOwner"), platform_(platform) {}
    const Form& OwnerForm() const override { return *this; }
    void WindowClosed() override { ++closed; }
    // Plays the part of a real reading: it scans line by line into the window's concordance and
    // lets pending events run in between, which is how a click on Stop or a close can arrive
    // midway. It returns false only when the input cannot be read; a stopped reading still returns
    // true, and the lines found so far stay in the concordance.
    bool ReadConcordance(std::u16string_view word, Concordance& concordance) override {
        words.emplace_back(word);
        if (!readable) return false;
        // Cleared at the start, or a stop from an earlier reading would end this one before its
        // first file.
        stop = false;
        concordance.SetFileNames(names);
        ConcordanceSink sink{std::u16string(word), concordance};
        RunControl run;
        WordScanner scanner(sink, run);
        scanner.Prepare(ScanSource::File, u"txt");
        sink.ReadBy(scanner);
        for (size_t file = 0; file < files.size() && !stop; ++file) {
            // The number is the file's position in the list of names set above, so names and files
            // must be in the same order.
            sink.BeginFile(file);
            // Restarts for every file, so line numbers are counted within a file.
            int64_t number = 0;
            for (const std::u16string& line : files[file]) {
                // Set before the scan, since the places found in the line are recorded under this
                // number.
                scanner.lngLineNumber = ++number;
                scanner.ScanLine(line);
                // Runs after the line is scanned, so a stop that arrives here keeps what that line
                // gave. The check below leaves the file, and the outer loop's condition then skips
                // the files that remain.
                platform_.ServePendingEvents();
                if (stop) break;
            }
        }
        return true;
    }
    void StopConcordance() override { stop = true; }
    bool SpreadsheetGuard() override { return true; }

    std::vector<std::vector<std::u16string>> files = {
        {u"the lord said unto moses", u"and the lord is my shepherd", u"my lord",
         u"o lord, the lord is good", u"praise ye the lord"}};
    std::vector<std::u16string> names = {u"psalms.txt"};
    std::vector<std::u16string> words;
    bool readable = true;
    bool stop = false;
    int closed = 0;

  private:
    HeadlessPlatform& platform_;
};

using Rows = std::vector<std::vector<std::u16string>>;

// Joins the window to an owner that does the reading. The platform comes first among the members
// because the owner and the window are built on it.
class frmConcordanceTest : public ::testing::Test {
  protected:
    frmConcordanceTest() {
        owner.Move(Px(100), Px(50), Px(1000), Px(700));
        owner.Show();
    }
    // Takes the table shown last, so a concordance must have been shown before this is called.
    Rows RowsShown() { return platform.TablesShown(window.grdLines).back().rows; }

    HeadlessPlatform platform;
    ScriptedUser user;
    OwnerStub owner{platform};
    // The owner is passed twice in two roles: once as the window to return to, once as the source
    // of the reading.
    frmConcordance window{platform, owner, owner};
};

TEST_F(frmConcordanceTest, ShowsEachPlaceWithItsContextsAndLine) {
    window.ShowConcordanceOf(u"lord", {});
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Caption(), u"ZQF Concordance");
    EXPECT_EQ(owner.words, (std::vector<std::u16string>{u"lord"}));
    EXPECT_EQ(window.lblWord.Caption(), u"Concordance of \u201Clord\u201D");
    EXPECT_EQ(window.lblFound.Caption(), u"6 lines.");
    EXPECT_EQ(platform.TablesShown(window.grdLines).back().titles,
              (std::vector<std::u16string>{u"Line", u"Left context", u"Word", u"Right context"}));
    EXPECT_EQ(RowsShown(), (Rows{{u"1", u"the", u"lord", u"said unto moses"},
                                 {u"2", u"and the", u"lord", u"is my shepherd"},
                                 {u"3", u"my", u"lord", u""},
                                 {u"4", u"o", u"lord", u", the lord is good"},
                                 {u"4", u"o lord, the", u"lord", u"is good"},
                                 {u"5", u"praise ye the", u"lord", u""}}));
    EXPECT_FALSE(window.cmdStop.Enabled());

    // By the first word after it (then the second): none first, then is good, is my, said, the.
    ASSERT_TRUE(user.Pick(window.cboSortBy, static_cast<int>(ConcordanceOrder::Right1)));
    std::vector<std::u16string> lines;
    for (const auto& row : RowsShown()) lines.push_back(row[0]);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"3", u"5", u"4", u"2", u"1", u"4"}));
    ASSERT_TRUE(user.Pick(window.cboSortBy, static_cast<int>(ConcordanceOrder::Left1)));
    EXPECT_EQ(RowsShown()[0][0], u"3");  // my
    EXPECT_EQ(RowsShown()[1][0], u"4");  // o
}

TEST_F(frmConcordanceTest, TheContextIsSoManyWordsOrCharacters) {
    window.ShowConcordanceOf(u"lord", {});
    ASSERT_TRUE(user.Pick(window.cboContext, 0));  // one word
    // The comma does not use up the one word allowed, so the right context still reaches the.
    EXPECT_EQ(RowsShown()[3], (std::vector<std::u16string>{u"4", u"o", u"lord", u", the"}));
    ASSERT_TRUE(user.Click(window.optCharacters));
    EXPECT_EQ(window.cboContext.Text(), u"40");
    ASSERT_TRUE(user.Pick(window.cboContext, 5));  // six characters
    // Characters may cut through a word: the last six of "and the" are "nd the". On the right the
    // first six are "is my" and a space, and the space at the end is dropped.
    EXPECT_EQ(RowsShown()[1], (std::vector<std::u16string>{u"2", u"nd the", u"lord", u"is my"}));
    ASSERT_TRUE(user.Click(window.optWords));  // back to the one word chosen before
    // Words and characters each remember their own choice, so the 40 and the 6 have not replaced
    // it.
    EXPECT_EQ(window.cboContext.Text(), u"1");
    EXPECT_EQ(window.Width().count, 1);
}

TEST_F(frmConcordanceTest, SeveralFilesHaveAFileColumn) {
    owner.files = {{u"the sea"}, {u"no"}, {u"sea and sea"}};
    owner.names = {u"a.txt", u"b.txt", u"c.txt"};
    window.ShowConcordanceOf(u"sea", {});
    EXPECT_EQ(platform.TablesShown(window.grdLines).back().titles.front(), u"File");
    // The second file has no match and gives no row. The last file's single line gives two, both
    // numbered 1.
    EXPECT_EQ(RowsShown(), (Rows{{u"a.txt", u"1", u"the", u"sea", u""},
                                 {u"c.txt", u"1", u"", u"sea", u"and sea"},
                                 {u"c.txt", u"1", u"sea and", u"sea", u""}}));
}

TEST_F(frmConcordanceTest, StopEndsTheReadingAndKeepsWhatItFound) {
    // Stop is clicked while the second line is read.
    platform.ScheduleAfterServings(2, [&] { EXPECT_TRUE(user.Click(window.cmdStop)); });
    window.ShowConcordanceOf(u"lord", {});
    EXPECT_FALSE(window.Reading());
    // Events are served once after each line, so the click lands after the second line has been
    // scanned. Each of the first two lines holds the word once, hence the 2.
    EXPECT_EQ(window.lblFound.Caption(), u"Stopped: 2 lines found before the stop.");
    EXPECT_EQ(platform.TablesShown(window.grdLines).back().rowCount, 2);
    EXPECT_FALSE(window.cmdStop.Enabled());

    // A failed reading must also clear the lines of the one before: the table is empty and there
    // is nothing to export.
    owner.readable = false;
    window.ShowConcordanceOf(u"lord", {});
    EXPECT_EQ(window.lblFound.Caption(), u"The input could not be read again.");
    EXPECT_EQ(platform.TablesShown(window.grdLines).back().rowCount, 0);
    EXPECT_FALSE(window.cmdExport.Enabled());
}

TEST_F(frmConcordanceTest, AtMostAHundredThousandLinesAreKept) {
    // Two matches on each of 50,003 lines make 100,006, just over the limit. The count goes on
    // past the limit, so the caption can give the true number while the table stops at 100,000
    // rows.
    owner.files = {std::vector<std::u16string>(50003, u"lord lord")};
    window.ShowConcordanceOf(u"lord", {});
    EXPECT_EQ(window.lblFound.Caption(), u"100,006 lines; the first 100,000 are shown.");
    EXPECT_EQ(platform.TablesShown(window.grdLines).back().rowCount, 100000);
}

TEST_F(frmConcordanceTest, CopiesAndExportsTheLines) {
    TempFolder folder;
    window.ShowConcordanceOf(u"lord", {});
    ASSERT_TRUE(user.Pick(window.cboContext, 1));  // two words
    ASSERT_TRUE(user.SelectRows(window.grdLines, {{1, 2}}, 2));
    ASSERT_TRUE(user.PressKey(window.grdLines, 'C', kCtrlMask));
    // Rows 1 and 2 are the second and third lines found, both ends included. The file name is
    // copied although the table hides that column for a single file, and an empty right context
    // still leaves its tab.
    EXPECT_EQ(platform.clipboard,
              u"File\tLine\tLeft\tWord\tRight\r\n"
              u"psalms.txt\t2\tand the\tlord\tis my\r\n"
              u"psalms.txt\t3\tmy\tlord\t\r\n");

    ASSERT_TRUE(user.Pick(window.cboExportKind, static_cast<int>(OutputFileKind::Csv)));
    const std::string path = folder.Path() + "/lord.csv";
    // Queued before the click, because the dialog takes its answer while the command is running.
    platform.QueueFileDialogAnswer(Utf8ToUtf16(path));
    ASSERT_TRUE(user.Click(window.cmdExport));
    EXPECT_EQ(platform.fileDialogsShown.back().fileName, u"concordance of lord.csv");
    const std::string bytes = ReadWholeFile(path);
    // The heading is 25 characters long, so a search from 30 skips its line end and finds the one
    // after the first row; the part compared is the heading and that row.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", 30) + 2),
              "File,Line,Left,Word,Right\r\npsalms.txt,1,the,lord,said unto\r\n");
    // The export writes all six lines, not just the two selected for copying.
    EXPECT_EQ(window.lblExported.Caption(), u"6 lines written to " + Utf8ToUtf16(path) + u".");
}

TEST_F(frmConcordanceTest, ClosingWhileReadingStopsTheReading) {
    // Escape arrives while the reading is still going on, after its first line. The window has to
    // stop the owner as well as hide, which is why only that line's one match is found.
    platform.ScheduleAfterServings(1, [&] { user.PressEscape(window); });
    window.ShowConcordanceOf(u"lord", {});
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(window.Lines().Found(), 1);
}

}  // namespace
}  // namespace zqf
