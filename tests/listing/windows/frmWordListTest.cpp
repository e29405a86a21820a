// The word list window on the headless backend: the listed words in view with their columns and
// count; sorting by column titles (again: reversed) and by the Sort by list, the controls
// following each other; searching as typed in the letter case of the run's rules, in the three
// kinds; Ctrl+C and Copy; an export of the rows shown; the concordance of a word by a double
// click, Enter or its command; a list taken away and given again; closing; the layout on a small
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "listing/OutputFile.h"
#include "listing/windows/frmWordList.h"
#include "services/CodePage.h"
#include "services/windows/OwnerWindow.h"
#include "support/TempFolder.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Stands in for everything the window asks of its surroundings: a form to be placed over, an owner
// to tell about closing, and the source of concordances. It opens nothing and only records the
// calls in the order they come, so a test compares closed and concordances afterwards.
class OwnerStub : public Form, public OwnerWindow, public WordListOwner {
  public:
    explicit OwnerStub(Platform& platform) : Form(platform, "frmOwner") {}
    const Form& OwnerForm() const override { return *this; }
    void WindowClosed() override { ++closed; }
    bool ConcordanceAvailable() const override { return available; }
    void ShowConcordance(std::u16string_view word) override { concordances.emplace_back(word); }
    int closed = 0;
    bool available = true;
    std::vector<std::u16string> concordances;
};

using Rows = std::vector<std::vector<std::u16string>>;

// A window over a small finished word table, with no run behind it. The members are built in the
// order of their declaration and torn down in reverse, so the window goes first, while the
// platform, owner and table are still there.
class frmWordListTest : public ::testing::Test {
  protected:
    frmWordListTest() {
        owner.Move(Px(100), Px(50), Px(1000), Px(700));
        owner.Show();
        table.Reset();
        // Twenty-one occurrences of eight words, the base of the percentages below. Ties at 4, 3
        // and 1 follow the alphabetical order of the list, not this stream, so by rank the words
        // are sea, ship, ant, bird, wind, cat, ärger, dog.
        const std::pair<std::u16string, int> stream[] = {
            {u"ship", 4}, {u"wind", 3}, {u"ant", 3},  {u"cat", 2},
            {u"sea", 4},  {u"dog", 1},  {u"bird", 3}, {u"\u00E4rger", 1}};
        for (const auto& [word, count] : stream) {
            for (int i = 0; i < count; ++i) table.GetWords2(word);
        }
        // The table is finished before a listing is taken of it. The test that remakes the table
        // goes through the same four calls in the same order before it gives the list again.
        table.SortWordTable();
        table.MarkInfrequentWords();
        table.ComputeTotals();
        table.ComputeFrequencyOrder();
        source.data = ListingData::Of(table);
    }

    // The words of the rows in view.
    std::vector<std::u16string> WordsShown() {
        std::vector<std::u16string> words;
        // The last table the grid was given is the one in view; column 2 is Word. ShowList must
        // have been called before, as back() needs a table to return.
        for (const auto& row : platform.TablesShown(list.grdWords).back().rows)
            words.push_back(row[2]);
        return words;
    }

    HeadlessPlatform platform;
    ScriptedUser user;
    OwnerStub owner{platform};
    WordTable table;
    WordListSource source;
    frmWordList list{platform, owner, owner};
};

TEST_F(frmWordListTest, ShowsEveryListedWordWithItsColumns) {
    list.ShowList(source);
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(list.Caption(), u"ZQF Word list");
    EXPECT_EQ(list.Left() + list.Width() / 2, owner.Left() + owner.Width() / 2);
    const ShownTable& shown = platform.TablesShown(list.grdWords).back();
    EXPECT_EQ(shown.titles, (std::vector<std::u16string>{u"Rank", u"Frequency", u"Word", u"Percent",
                                                         u"Per million", u"Cumulative percent"}));
    EXPECT_EQ(shown.sortColumn, -1);
    EXPECT_EQ(shown.rowCount, 8);
    // The list's order is the table's alphabetical one (ä before a).
    EXPECT_EQ(shown.rows[0], (std::vector<std::u16string>{u"7", u"1", u"\u00E4rger", u"4.7619",
                                                          u"47619.05", u"95.2381"}));
    // ant has 3 of 21 occurrences: 14.2857 percent, or 142857.14 per million. The cumulative
    // percent runs down the ranks, not down the rows shown: sea, ship and ant make 4 + 4 + 3 = 11,
    // and 11 / 21 is 52.3810 percent, although ant stands in the second row here.
    EXPECT_EQ(shown.rows[1], (std::vector<std::u16string>{u"3", u"3", u"ant", u"14.2857",
                                                          u"142857.14", u"52.3810"}));
    EXPECT_EQ(list.lblCount.Caption(), u"8 of 8 words");
    EXPECT_TRUE(list.optSubstring.Value());
    EXPECT_EQ(list.cboSortBy.Text(), u"List order");
    EXPECT_EQ(list.cboExportKind.Text(), u"Text, Windows (ANSI)");

    ASSERT_TRUE(user.PressEscape(list));
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(owner.closed, 1);
}

TEST_F(frmWordListTest, ColumnTitlesAndTheSortListSortBothWays) {
    list.ShowList(source);
    // Frequency: the most frequent first, equal frequencies in the list's order.
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 1));
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"sea", u"ship", u"ant", u"bird", u"wind",
                                                         u"cat", u"\u00E4rger", u"dog"}));
    EXPECT_EQ(platform.TablesShown(list.grdWords).back().sortColumn, 1);
    EXPECT_TRUE(platform.TablesShown(list.grdWords).back().sortDescending);
    // The first click on Frequency sorts downwards, while Word and rank start upwards. The list
    // and the box have to show what the click on the title did.
    EXPECT_EQ(list.cboSortBy.Text(), u"Frequency");
    EXPECT_EQ(list.chkDescending.Value(), 1);
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 1));  // again: the other way
    // Not the previous order read backwards: only the frequencies turn round, and words of equal
    // frequency stay in the list's order. ärger still comes before dog, and sea before ship.
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"\u00E4rger", u"dog", u"cat", u"ant",
                                                         u"bird", u"wind", u"sea", u"ship"}));
    EXPECT_EQ(list.chkDescending.Value(), 0);
    // Words sort from a to z as the alphabetical list has them.
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 2));
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"\u00E4rger", u"ant", u"bird", u"cat",
                                                         u"dog", u"sea", u"ship", u"wind"}));
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 2));
    EXPECT_EQ(WordsShown().front(), u"wind");

    // With the keyboard: the list and the box.
    ASSERT_TRUE(user.Pick(list.cboSortBy, 1));  // rank
    // Picking another key drops the descending order left by the second click on Word: rank starts
    // at 1, which is sea. Ticking the box then brings rank 8, dog, to the top.
    EXPECT_EQ(WordsShown().front(), u"sea");
    EXPECT_EQ(list.chkDescending.Value(), 0);
    ASSERT_TRUE(user.Click(list.chkDescending));
    EXPECT_EQ(WordsShown().front(), u"dog");
    EXPECT_EQ(platform.TablesShown(list.grdWords).back().sortColumn, 0);
    // The box is still ticked from the step before, yet the list order comes back from its
    // beginning, with no sort column.
    ASSERT_TRUE(user.Pick(list.cboSortBy, frmWordList::kSortByListOrder));
    EXPECT_EQ(WordsShown().front(), u"\u00E4rger");
    EXPECT_EQ(platform.TablesShown(list.grdWords).back().sortColumn, -1);
}

TEST_F(frmWordListTest, SearchesAsTypedInTheLetterCaseOfTheRunsRules) {
    list.ShowList(source);
    ASSERT_TRUE(user.Type(list.txbSearch, u"I"));  // the run lower-cased its words
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"bird", u"ship", u"wind"}));
    EXPECT_EQ(list.lblCount.Caption(), u"3 of 8 words");
    ASSERT_TRUE(user.Type(list.txbSearch, u"\u00C4"));
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"\u00E4rger"}));
    ASSERT_TRUE(user.Type(list.txbSearch, u"s"));
    ASSERT_TRUE(user.Click(list.optPrefix));
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"sea", u"ship"}));
    ASSERT_TRUE(user.Type(list.txbSearch, u"sea"));
    ASSERT_TRUE(user.Click(list.optWholeWord));
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"sea"}));
    ASSERT_TRUE(user.Type(list.txbSearch, u"se"));
    // As a prefix se would find sea; as a whole word it finds nothing. With no row in view there
    // is nothing to copy or look up, so both commands are disabled.
    EXPECT_EQ(list.lblCount.Caption(), u"0 of 8 words");
    EXPECT_FALSE(list.cmdConcordance.Enabled());
    EXPECT_FALSE(list.cmdCopy.Enabled());
    ASSERT_TRUE(user.Type(list.txbSearch, u""));
    EXPECT_EQ(list.lblCount.Caption(), u"8 of 8 words");

    // With case significant the search text is taken as typed.
    source.recognition.chkCaseSignificant = true;
    list.SetList(source);
    ASSERT_TRUE(user.Click(list.optSubstring));
    ASSERT_TRUE(user.Type(list.txbSearch, u"I"));
    EXPECT_EQ(list.lblCount.Caption(), u"0 of 8 words");
}

TEST_F(frmWordListTest, CopiesTheSelectedRowsWithTheTitles) {
    list.ShowList(source);
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 0));
    // Rows count from 0 and both ends of a range belong to it: in rank order rows 0 to 1 are sea
    // and ship, and row 6 is ärger. The rows in the gap must not be copied.
    ASSERT_TRUE(user.SelectRows(list.grdWords, {{0, 1}, {6, 6}}, 6));
    ASSERT_TRUE(user.PressKey(list.grdWords, 'C', kCtrlMask));
    const std::u16string expected =
        u"Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\r\n"
        u"1\t4\tsea\t19.0476\t190476.19\t19.0476\r\n"
        u"2\t4\tship\t19.0476\t190476.19\t38.0952\r\n"
        u"7\t1\t\u00E4rger\t4.7619\t47619.05\t95.2381\r\n";
    EXPECT_EQ(platform.clipboard, expected);
    // Emptied so that the button has to fill it; the text left by Ctrl+C would otherwise pass for
    // its work.
    platform.clipboard.clear();
    ASSERT_TRUE(user.Click(list.cmdCopy));
    EXPECT_EQ(platform.clipboard, expected);
}

TEST_F(frmWordListTest, ExportsTheRowsShownInTheKindChosen) {
    TempFolder folder;
    source.listing.intDisplayFormat = kFormatWordFrequency;
    list.ShowList(source);
    const std::string whole = folder.Path() + "/whole.txt";
    // The answer is queued before the click, because the dialog is shown and answered within it.
    platform.QueueFileDialogAnswer(Utf8ToUtf16(whole));
    ASSERT_TRUE(user.Click(list.cmdExport));
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_EQ(platform.fileDialogsShown[0].kind, FileDialogKind::Save);
    EXPECT_EQ(platform.fileDialogsShown[0].defaultExtension, u"txt");
    const auto read = [](const std::string& path) { return ReadWholeFile(path); };
    // Nothing sorted or filtered: the run's own output file.
    EXPECT_EQ(read(whole), OutputFileBytes(ListingData::Of(table), source.listing));
    EXPECT_EQ(list.lblExported.Caption(), u"8 words written to " + Utf8ToUtf16(whole) + u".");

    ASSERT_TRUE(user.Type(list.txbSearch, u"i"));
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 1));
    ASSERT_TRUE(user.Pick(list.cboExportKind, static_cast<int>(OutputFileKind::Json)));
    const std::string some = folder.Path() + "/some.json";
    platform.QueueFileDialogAnswer(Utf8ToUtf16(some));
    ASSERT_TRUE(user.Click(list.cmdExport));
    EXPECT_EQ(platform.fileDialogsShown.back().defaultExtension, u"json");
    // The filter leaves bird, ship and wind, and the sort puts ship first. The ranks stay those of
    // the whole list, 2, 4 and 5, and are not numbered anew for the rows exported.
    EXPECT_EQ(read(some),
              "[\n"
              "{\"rank\": 2, \"frequency\": 4, \"word\": \"ship\"},\n"
              "{\"rank\": 4, \"frequency\": 3, \"word\": \"bird\"},\n"
              "{\"rank\": 5, \"frequency\": 3, \"word\": \"wind\"}\n"
              "]\n");

    // A folder that cannot be written: said, and nothing else changes.
    platform.QueueFileDialogAnswer(Utf8ToUtf16(folder.Path() + "/missing/some.json"));
    ASSERT_TRUE(user.Click(list.cmdExport));
    // The message of the earlier export is taken away, so the label names no file for an export
    // that failed.
    EXPECT_EQ(list.lblExported.Caption(), u"");
    EXPECT_TRUE(list.Visible());
}

TEST_F(frmWordListTest, AWordsConcordanceOpensByDoubleClickEnterOrItsCommand) {
    list.ShowList(source);
    // Rows in list order, counted from 0: row 4 is dog, row 1 is ant and row 7 is wind, each
    // opened in a different way.
    ASSERT_TRUE(user.DoubleClick(list.grdWords, 4));
    ASSERT_TRUE(user.SelectRows(list.grdWords, {{1, 1}}, 1));
    ASSERT_TRUE(user.PressKey(list.grdWords, kKeyReturn));
    ASSERT_TRUE(user.SelectRows(list.grdWords, {{7, 7}}, 7));
    ASSERT_TRUE(user.Click(list.cmdConcordance));
    EXPECT_EQ(owner.concordances, (std::vector<std::u16string>{u"dog", u"ant", u"wind"}));
    // An input that cannot be read again has none.
    owner.available = false;
    ASSERT_TRUE(user.SelectRows(list.grdWords, {{0, 0}}, 0));
    EXPECT_FALSE(list.cmdConcordance.Enabled());
    ASSERT_TRUE(user.DoubleClick(list.grdWords, 0));
    EXPECT_EQ(owner.concordances.size(), 3u);
}

TEST_F(frmWordListTest, AListTakenAwayAndGivenAgainKeepsTheChoices) {
    list.ShowList(source);
    ASSERT_TRUE(user.ClickColumnTitle(list.grdWords, 1));
    ASSERT_TRUE(user.Type(list.txbSearch, u"i"));
    // The window lets go of the table before it is remade, so that no rows of a half-made table
    // are in view.
    list.ClearList();
    table.Reset();  // the table is remade
    EXPECT_EQ(platform.TablesShown(list.grdWords).back().rowCount, 0);
    EXPECT_EQ(list.lblCount.Caption(), u"No words are listed.");
    EXPECT_FALSE(list.cmdExport.Enabled());
    for (int i = 0; i < 2; ++i) table.GetWords2(u"wing");
    table.GetWords2(u"ice");
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    // The same source serves again: its data refers to the table and is no copy, so the new words
    // appear without taking the listing anew.
    list.SetList(source);
    // Both choices are at work: i is in both words, and wing with 2 comes before ice with 1, where
    // the list order would have ice first.
    EXPECT_EQ(WordsShown(), (std::vector<std::u16string>{u"wing", u"ice"}));
    EXPECT_EQ(list.lblCount.Caption(), u"2 of 2 words");
    EXPECT_EQ(list.cboSortBy.Text(), u"Frequency");
}

TEST_F(frmWordListTest, FitsASmallScreenAndKeepsItsControlsInside) {
    platform.screenWidth = Px(1024);
    platform.screenHeight = Px(600);
    list.ShowList(source);
    EXPECT_LE(list.Width(), platform.screenWidth);
    EXPECT_LE(list.Height(), platform.screenHeight);
    // Both widths are read before the first resize: the one ShowList chose, then the narrowest
    // allowed, each tried at the least height.
    for (int width : {list.Width(), list.MinWidth()}) {
        user.Resize(list, width, list.MinHeight());
        for (Control* control : list.Controls()) {
            SCOPED_TRACE(control->Name() + " at " + std::to_string(width));
            EXPECT_GE(control->Left(), 0);
            EXPECT_LE(control->Left() + control->Width(), list.ScaleWidth());
            EXPECT_LE(control->Top() + control->Height(), list.ScaleHeight());
        }
        // Lying inside the window does not keep two controls apart, so the grid is also held above
        // the Close button.
        EXPECT_LE(list.grdWords.Top() + list.grdWords.Height(), list.cmdClose.Top());
    }
}

}  // namespace
}  // namespace zqf
