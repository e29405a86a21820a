// The main window's word list and concordance: the Word list command on once a run has listed
// words and off during a run; the list exported equal to zqf-count's output file with the same
// options; an open list following a new count and empty while it reads; a word's concordance
// read from the input again (a file, the clipboard's lines), the count button off meanwhile, and
// an input gone since its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/windows/frmConcordance.h"
#include "listing/windows/frmWordList.h"
#include "main_window/windows/CountWindowFixture.h"

namespace zqf {
namespace {

using frmMainWordListTest = CountWindowFixture;
using Rows = std::vector<std::vector<std::u16string>>;

std::vector<std::u16string> Column(HeadlessPlatform& platform, const Table& table, size_t column) {
    std::vector<std::u16string> cells;
    for (const auto& row : platform.TablesShown(table).back().rows) cells.push_back(row[column]);
    return cells;
}

TEST_F(frmMainWordListTest, TheCommandIsOnOnceARunHasListedWordsAndOffDuringOne) {
    EXPECT_FALSE(main->cmdWordList.Enabled());
    EXPECT_EQ(main->cmdWordList.Caption(), u"Word list");
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    EXPECT_TRUE(main->cmdWordList.Enabled());
    ASSERT_TRUE(user.Click(main->cmdWordList));
    frmWordList& list = main->WordList();
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(Column(platform, list.grdWords, 2),
              (std::vector<std::u16string>{u"and", u"harbour", u"sails", u"sea", u"ship", u"the"}));
    EXPECT_EQ(list.lblCount.Caption(), u"6 of 6 words");

    // During a count the command is off, and the open list shows nothing of the old table.
    platform.SetEveryYieldServes(true);
    bool checked = false;
    platform.ScheduleWhen([&] { return Scanning(1); },
                          [&] {
                              EXPECT_FALSE(main->cmdWordList.Enabled());
                              EXPECT_EQ(list.grdWords.RowCount(), 0);
                              checked = true;
                          });
    ChooseInputFile(Write("ship.txt", "A ship, another ship.\r\n"));
    ClickCount();
    EXPECT_TRUE(checked);
    // The open list follows the new count.
    EXPECT_EQ(Column(platform, list.grdWords, 2),
              (std::vector<std::u16string>{u"another", u"ship"}));
    EXPECT_TRUE(main->cmdWordList.Enabled());
}

TEST_F(frmMainWordListTest, AnExportIsZqfCountsOutputFileWithTheSameOptions) {
    const std::string input = Write("sea.txt", kSea + "Houses, a house and the seas.\r\n");
    frmParams& params = main->Params();
    params.chkDropFinalS.SetValue(1);
    params.chkRelativeColumns.SetValue(1);
    main->cboWordOrder.SetListIndex(kOrderByFrequency);
    ChooseInputFile(input);
    ClickCount();
    ASSERT_TRUE(user.Click(main->cmdWordList));
    frmWordList& list = main->WordList();
    struct Case {
        const char* name;
        OutputFileKind kind;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"text", OutputFileKind::Ansi, {"--plurals", "--relative", "--order", "freq"}},
        {"tsv",
         OutputFileKind::Tsv,
         {"--plurals", "--relative", "--order", "freq", "--output-format", "tsv"}},
        {"json",
         OutputFileKind::Json,
         {"--plurals", "--relative", "--order", "freq", "--output-format", "json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string exported = files.File(std::string("exported.") + c.name);
        const std::string counted = files.File(std::string("counted.") + c.name);
        ASSERT_TRUE(user.Pick(list.cboExportKind, static_cast<int>(c.kind)));
        platform.QueueFileDialogAnswer(U(exported));
        ASSERT_TRUE(user.Click(list.cmdExport));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", counted, input});
        ASSERT_EQ(RunZqfCount(args), 0);
        EXPECT_EQ(ReadWholeFile(exported), ReadWholeFile(counted));
    }
}

TEST_F(frmMainWordListTest, AWordsConcordanceReadsTheInputAgain) {
    const std::string input = Write("sea.txt", kSea + "/* the sea */ A sea-green sea.\r\n");
    ChooseInputFile(input);
    ClickCount();
    ASSERT_TRUE(user.Click(main->cmdWordList));
    frmWordList& list = main->WordList();
    ASSERT_TRUE(user.Type(list.txbSearch, u"sea"));
    ASSERT_TRUE(user.Click(list.optWholeWord));
    ASSERT_EQ(list.grdWords.RowCount(), 1);

    // While the input is read, nothing can count.
    platform.SetEveryYieldServes(true);
    bool checked = false;
    platform.ScheduleWhen([&] { return main->ConcordanceWindow().Reading(); },
                          [&] {
                              EXPECT_FALSE(main->cmdListWords.Enabled());
                              EXPECT_TRUE(main->RunInProgress());
                              checked = true;
                          });
    ASSERT_TRUE(user.DoubleClick(list.grdWords, 0));
    EXPECT_TRUE(checked);
    frmConcordance& concordance = main->ConcordanceWindow();
    EXPECT_TRUE(concordance.Visible());
    // Not in the comment, nor in "sea-green", a word of its own; five words each side.
    EXPECT_EQ(concordance.lblFound.Caption(), u"3 lines.");
    const Rows expected = {{u"1", u"the", u"sea", u", the sea and the harbour."},
                           {u"1", u"the sea, the", u"sea", u"and the harbour."},
                           {u"3", u"a sea-green", u"sea", u"."}};
    EXPECT_EQ(platform.TablesShown(concordance.grdLines).back().rows, expected);
    EXPECT_TRUE(main->cmdListWords.Enabled());
    EXPECT_FALSE(main->RunInProgress());

    // Sorted by the word after it: none, and, the.
    ASSERT_TRUE(user.Pick(concordance.cboSortBy, static_cast<int>(ConcordanceOrder::Right1)));
    EXPECT_EQ(Column(platform, concordance.grdLines, 0),
              (std::vector<std::u16string>{u"3", u"1", u"1"}));
    EXPECT_EQ(Column(platform, concordance.grdLines, 3)[1], u"and the harbour.");

    // An input gone since its count cannot be read again.
    std::remove(input.c_str());
    ASSERT_TRUE(user.Click(list.cmdConcordance));
    EXPECT_EQ(concordance.lblFound.Caption(), u"The input could not be read again.");
    EXPECT_EQ(BoxTexts().back(), u"Input file does not exist.\r\n" + U(input));
}

TEST_F(frmMainWordListTest, TheClipboardsConcordanceNumbersItsLines) {
    platform.clipboard = u"The SEA.\r\nA calm sea\r\nno";
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    ClickCount();
    ASSERT_TRUE(user.Click(main->cmdWordList));
    frmWordList& list = main->WordList();
    ASSERT_TRUE(user.Type(list.txbSearch, u"sea"));
    ASSERT_TRUE(user.PressKey(list.grdWords, kKeyReturn));
    EXPECT_EQ(platform.TablesShown(main->ConcordanceWindow().grdLines).back().rows,
              (Rows{{u"1", u"the", u"sea", u"."}, {u"2", u"a calm", u"sea", u""}}));
}

}  // namespace
}  // namespace zqf
