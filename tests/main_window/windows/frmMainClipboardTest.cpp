// The clipboard source of the main window: the size shown when it is chosen, the refusals of an
// empty clipboard, of more than 100000 characters and of control characters, a whole count of the
// clipboard's text (the output file as zqf-count writes it for the same text in a file, also in
// the Unicode word mode), no comment skipping, the case folding of the kept text, stopping, an
// error part way, and the paste into the output box by a click on the introductory text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"
#include "services/NumberFormat.h"
#include "support/TableWords.h"

namespace zqf {
namespace {

class frmMainClipboardTest : public CountWindowFixture {
  protected:
    // The clipboard chosen as the source, holding text.
    void ChooseClipboard(const std::u16string& text) {
        platform.clipboard = text;
        ASSERT_TRUE(user.Click(main->optOnClipboard));
    }
    TableWordCounts Words() { return WordsOf(main->Table()); }
    // The run is over and the window idle again.
    void ExpectIdle() {
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        EXPECT_TRUE(main->cmdListWords.Enabled());
        EXPECT_TRUE(main->cmdFile(0).Enabled());
        EXPECT_TRUE(main->optOnClipboard.Enabled());
    }
};

using Counts = std::map<std::u16string, int64_t>;

const std::u16string kHeader = u"   Rank    Freq  Word (longest has 7 characters)\r\n";
const std::u16string kSeaListing = kHeader +
                                   u"      3       1  and\r\n"
                                   u"      4       1  harbour\r\n"
                                   u"      5       1  sails\r\n"
                                   u"      2       2  sea\r\n"
                                   u"      6       1  ship\r\n"
                                   u"      1       4  the\r\n";

// The clipboard's size shows when it is chosen, in characters with the locale's grouping; the
// file source empties the label.
TEST_F(frmMainClipboardTest, ChoosingTheClipboardShowsTheSizeOfItsText) {
    ChooseClipboard(std::u16string(12345, u'a'));
    EXPECT_EQ(main->lblSizeOfClipboardContents.Caption(),
              FormatGroupedInteger(12345) + u" bytes on the clipboard.");
    ASSERT_TRUE(user.Click(main->optInFile));
    EXPECT_EQ(main->lblSizeOfClipboardContents.Caption(), u"");
    ChooseClipboard(u"");
    EXPECT_EQ(main->lblSizeOfClipboardContents.Caption(), u"0 bytes on the clipboard.");
    EXPECT_EQ(main->ActiveControl(), &main->optOnClipboard);
}

TEST_F(frmMainClipboardTest, ACountOfTheClipboardListsItsWords) {
    ChooseClipboard(U(kSea));
    ClickCount();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Output(), kSeaListing);
    EXPECT_EQ(Statistics(), (std::vector<std::u16string>{
                                u"Number of words in this list:  6", u"Number of words ignored:  0",
                                u"Number of instances of words in this list: 10",
                                u"Total number of instances of words: 10"}));
    EXPECT_TRUE(StatisticsVisible());
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_TRUE(main->blnListShown);
    EXPECT_TRUE(main->optOnClipboard.Value()) << "the source stays the clipboard";
    EXPECT_EQ(
        main->lblSizeOfClipboardContents.Caption(),
        FormatGroupedInteger(static_cast<int64_t>(kSea.size())) + u" bytes on the clipboard.");
    ExpectIdle();
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
}

// An empty clipboard and one of more than 100000 characters end the run before anything is
// counted: the notice, the file source selected again (which empties the size label), the output
// box empty.
TEST_F(frmMainClipboardTest, AnEmptyOrTooLargeClipboardIsRefused) {
    std::u16string full;
    while (full.size() < 100001) full += U(kSea);
    const struct {
        const char* name;
        std::u16string text;
        MessageBoxRequest notice;
    } rows[] = {
        {"empty", u"", {u"Clipboard is empty.", u"Clipboard empty", MsgIcon::None, MsgButtons::OK}},
        {"100001 characters",
         full.substr(0, 100001),
         {u"There are " + FormatGroupedInteger(100001) +
              u" characters in the text on the clipboard.\r\nThe maximum permitted is " +
              FormatGroupedInteger(100000) +
              u".  If possible,\r\ncount word frequencies for this text using an input file.",
          u"Too much clipboard text", MsgIcon::None, MsgButtons::OK}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChooseClipboard(U("a few words"));
        ASSERT_FALSE(main->lblSizeOfClipboardContents.Caption().empty());
        platform.clipboard = row.text;
        main->txbOutput.SetText(u"old list");
        const int64_t wordsBefore = main->Table().lngNumWords;
        BoxTexts();
        ClickCount();
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(messages.shown.back(), row.notice);
        EXPECT_TRUE(main->optInFile.Value());
        EXPECT_EQ(main->lblSizeOfClipboardContents.Caption(), u"");
        EXPECT_EQ(Output(), u"");
        EXPECT_EQ(main->Table().lngNumWords, wordsBefore);
        EXPECT_EQ(main->lblTimeElapsed.Caption(), u"");
        ExpectIdle();
    }
    // Exactly 100000 characters are counted.
    ChooseClipboard(full.substr(0, 100000));
    BoxTexts();
    ClickCount();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_EQ(Output(), CommandListing({}, Write("full.txt", EncodeAnsi(full.substr(0, 100000)))));
}

// A control character among the first 3000 characters refuses the text: nothing is counted or
// listed, and the clipboard stays the source. Later characters are not looked at; tabs, line
// feeds, form feeds and carriage returns are never control characters.
TEST_F(frmMainClipboardTest, ControlCharactersInTheFirst3000CharactersAreRefused) {
    const std::u16string start(2999, u' ');
    const std::u16string hint =
        u"\r\n\r\nIt holds letters that Windows-1252 cannot hold. To count words in every "
        u"script, tick \"Words in every script (Unicode)\" in the settings window.";
    const struct {
        const char* name;
        std::u16string text;
        bool counted;
        bool hinted = false;  // the Unicode word mode would count it, and the refusal says so
    } rows[] = {
        {"NUL", std::u16string(u"alpha ") + u'\0' + u" beta", false},
        {"escape at 3000", start + u"\x1B alpha beta", false},
        {"U+0100, low byte 0", u"alpha \u0100 beta", false, true},
        {"a Russian capital, low byte 0x1F", U("alpha Привет beta"), false, true},
        {"a letter of another script beside a control character",
         std::u16string(u"alpha \u0100 ") + u'\x1B' + u" beta", false},
        {"escape at 3001",
         start + u" \x1B"
                 u"alpha beta",
         true},
        {"line controls", u"alpha\tbeta\fgamma\r\ndelta\rbeta\nalpha", true},
        // Regression: the quotes and dashes of Windows-1252 (U+2013 to U+201E) were judged by
        // their low bytes, 0x13 to 0x1E, so text with typographic quotes was refused.
        {"typographic quotes and dashes", U("“alpha” – ‘beta’ — alpha’s „beta“"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChooseClipboard(U("old words"));
        ClickCount();
        ASSERT_EQ(main->Table().lngNumWords, 2);
        ChooseClipboard(row.text);
        main->txbOutput.SetText(u"old list");
        BoxTexts();
        ClickCount();
        ExpectIdle();
        EXPECT_TRUE(main->optOnClipboard.Value());
        if (!row.counted) {
            EXPECT_EQ(BoxTexts(),
                      (std::vector<std::u16string>{u"The text on the clipboard does not consist\r\n"
                                                   u"solely of natural language words." +
                                                   (row.hinted ? hint : u"")}));
            EXPECT_EQ(messages.shown.back().title, u"Invalid input");
            EXPECT_EQ(messages.shown.back().icon, MsgIcon::Exclamation);
            EXPECT_EQ(Output(), u"");
            EXPECT_EQ(Words(), (Counts{{u"old", 1}, {u"words", 1}})) << "nothing counted";
            EXPECT_FALSE(main->blnWordsGot);
            EXPECT_FALSE(StatisticsVisible());
        } else {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_EQ(Words().count(u"alpha"), 1u);
            EXPECT_EQ(Words().count(u"beta"), 1u);
            EXPECT_TRUE(main->blnWordsGot);
        }
    }
}

// The window's output file for the clipboard's text is zqf-count's for the same text in a text
// file, byte for byte, and its box holds the lines zqf-count prints. Where the two sources differ
// the text avoids it: a text file has comments skipped ("/*" to "*/", "//" to the line end) and
// each line trimmed of spaces and control characters, while the clipboard's text is one line to
// the tokenizer, with no comments, whose line breaks (CR LF, CR or LF alike) part words as spaces
// do, and which is refused when it holds control characters other than those of a line. The
// clipboard's characters are the file's decoded: Windows-1252 here, UTF-8 in the Unicode word
// mode.
TEST_F(frmMainClipboardTest, TheOutputFileIsTheCommandLinesForTheSameTextInAFile) {
    const struct {
        const char* name;
        std::string text;  // UTF-8
        bool unicode;
        int outputFileFormat;  // the list position: Windows (ANSI) text, or TSV in UTF-8
        std::vector<std::string> options;
        std::vector<std::string> fileOptions;  // for the output file only
    } rows[] = {
        {"Windows-1252",
         "Été comes after spring. The sea, the SEA!\r\nÉté again;\tthe ship sails.\rAnd\nthe "
         "end of \"it\" - twice twice",
         false,
         0,
         {"--order", "freq", "--format", "1"},
         {}},
        {"Unicode word mode",
         "Москва МОСКВА Ἀθῆναι straße STRASSE\r\nΑθήνα and ΑΘΗΝΑ, one more line\nend",
         true,
         3,
         {"--order", "freq", "--format", "1", "--unicode", "--encoding", "utf8"},
         {"--output-format", "tsv"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string input =
            Write("clipboard.txt", row.unicode ? row.text : EncodeAnsi(U(row.text)));
        const std::string windowFile = files.File("window.txt");
        const std::string commandFile = files.File("command.txt");
        main->Params().chkUnicodeWords.SetValue(row.unicode ? 1 : 0);
        main->Params().cboOutputFileFormat.SetListIndex(row.outputFileFormat);
        ChooseOutputFile(windowFile);
        user.Pick(main->cboWordOrder, 0);
        user.Pick(main->cboDisplayFormat, 1);
        ChooseClipboard(U(row.text));
        BoxTexts();
        ClickCount();
        for (const std::u16string& box : BoxTexts()) ADD_FAILURE() << Utf16ToUtf8(box);
        std::vector<std::string> args = row.options;
        args.insert(args.end(), row.fileOptions.begin(), row.fileOptions.end());
        args.insert(args.end(), {"-o", commandFile, input});
        ASSERT_EQ(RunZqfCount(args), 0);
        EXPECT_FALSE(ReadWholeFile(windowFile).empty());
        EXPECT_EQ(ReadWholeFile(windowFile), ReadWholeFile(commandFile));
        EXPECT_EQ(Output(), CommandListing(row.options, input));
        EXPECT_GT(main->Table().lngNumWords, 8);
    }
}

// The clipboard's letters that Windows-1252 cannot hold end words by the default rules, and the
// run's end says how many (once); in the Unicode word mode they are words, and nothing is said.
TEST_F(frmMainClipboardTest, LettersTheDefaultRulesCannotHoldAreNoticedAfterTheList) {
    main->Params().chkIgnoreCommonWords.SetValue(0);
    ChooseClipboard(U("Antonín Dvořák, Bohuslav Martinů. Œuvre complète."));
    BoxTexts();
    ClickCount();
    ExpectIdle();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"2 letters outside Windows-1252 were not counted as letters.\r\n\r\n"
                              u"To count words in every script, tick \"Words in every script "
                              u"(Unicode)\" in the settings window."});
    EXPECT_EQ(Words(), (Counts{{U("antonín"), 1},
                               {U("bohuslav"), 1},
                               {U("complète"), 1},
                               {U("dvo"), 1},
                               {U("martin"), 1},
                               {U("œuvre"), 1}}));

    main->Params().chkUnicodeWords.SetValue(1);
    BoxTexts();
    ClickCount();
    for (const std::u16string& box : BoxTexts()) ADD_FAILURE() << Utf16ToUtf8(box);
    EXPECT_EQ(Words().count(U("dvořák")), 1u);
}

// Text between comment markers is counted, also right after a file count that ended inside an
// open comment.
TEST_F(frmMainClipboardTest, TheClipboardHasNoComments) {
    ChooseInputFile(Write("open.txt", "alpha /* inside\r\n"));
    ClickCount();
    ASSERT_EQ(Words(), (Counts{{u"alpha", 1}}));
    ChooseClipboard(u"still */ beta // gamma /* delta");
    ClickCount();
    EXPECT_EQ(Words(), (Counts{{u"beta", 1}, {u"delta", 1}, {u"gamma", 1}, {u"still", 1}}));
}

// Unless case is significant, "The" and "the" are one word and the kept text is lower-cased; a
// paste afterwards reads the clipboard afresh.
TEST_F(frmMainClipboardTest, TheKeptTextIsLowerCasedUnlessCaseIsSignificant) {
    ChooseClipboard(u"The the THE sea");
    ClickCount();
    EXPECT_EQ(Words(), (Counts{{u"sea", 1}, {u"the", 3}}));
    EXPECT_EQ(main->strClipboardText, u"the the the sea");
    EXPECT_EQ(platform.clipboard, u"The the THE sea");
    ASSERT_TRUE(user.Click(main->txbIntro));
    EXPECT_EQ(Output(), u"The the THE sea");

    main->Params().chkCaseSignificant.SetValue(1);
    ClickCount();
    EXPECT_EQ(Words(), (Counts{{u"THE", 1}, {u"The", 1}, {u"sea", 1}, {u"the", 1}}));
    EXPECT_EQ(main->strClipboardText, u"The the THE sea");
}

// A click on the introductory text puts the clipboard's text into the output box and hides the
// statistics; the box then holds no listing, so choosing a source leaves it, as it does not
// after a listing.
TEST_F(frmMainClipboardTest, AClickOnTheIntroductionPastesTheClipboard) {
    ChooseClipboard(U(kSea));
    ClickCount();
    ASSERT_TRUE(StatisticsVisible());
    ASSERT_TRUE(main->blnListShown);
    platform.clipboard = u"Some text\r\nto read.";
    ASSERT_TRUE(user.Click(main->txbIntro));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Output(), u"Some text\r\nto read.");
    EXPECT_EQ(main->strClipboardText, u"Some text\r\nto read.");
    EXPECT_FALSE(main->lblNumberOfWords.Visible());
    EXPECT_FALSE(main->lblTotalNumOccurrences.Visible());
    EXPECT_FALSE(main->blnListShown);
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_EQ(main->lblSizeOfClipboardContents.Caption(), u"19 bytes on the clipboard.");
    EXPECT_EQ(main->ActiveControl(), &main->txbIntro);
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    ASSERT_TRUE(user.Click(main->optInFile));
    EXPECT_EQ(Output(), u"Some text\r\nto read.") << "no listing to empty";

    // After a listing, choosing a source empties the box.
    ChooseClipboard(U(kSea));
    ClickCount();
    ASSERT_EQ(Output(), kSeaListing);
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    EXPECT_EQ(Output(), u"");
}

// The paste refuses what a count refuses, and leaves the output box empty; the source is not
// changed.
TEST_F(frmMainClipboardTest, APasteOfAnEmptyOrTooLargeClipboardIsRefused) {
    ChooseClipboard(u"");
    const struct {
        const char* name;
        std::u16string text;
        std::u16string title;
    } rows[] = {
        {"empty", u"", u"Clipboard empty"},
        {"100001 characters", std::u16string(100001, u'a'), u"Too much clipboard text"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform.clipboard = row.text;
        main->txbOutput.SetText(u"old text");
        messages.shown.clear();
        ASSERT_TRUE(user.Click(main->txbIntro));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, row.title);
        EXPECT_EQ(Output(), u"");
        EXPECT_TRUE(main->optOnClipboard.Value());
    }
    // A paste of the largest text accepted.
    platform.clipboard = std::u16string(100000, u'a');
    ASSERT_TRUE(user.Click(main->txbIntro));
    EXPECT_EQ(Output().size(), 100000u);
}

// A stop during the count: the tokenizer ends at once, and the words found so far are listed
// when the user asks for them. Meanwhile the elapsed time stays hidden, and a click on the
// introduction leaves the output box to the count.
TEST_F(frmMainClipboardTest, AStoppedCountListsTheWordsFoundSoFar) {
    ChooseClipboard(U(DistinctWords(200)));
    platform.SetEveryYieldServes(true);
    std::u16string outputAfterClick;
    platform.ScheduleWhen([&] { return Scanning(5); },
                          [&] {
                              platform.clipboard = u"pasted";
                              EXPECT_TRUE(user.Click(main->txbIntro));
                              outputAfterClick = Output();
                              // The elapsed time is not shown for the clipboard; the words found so
                              // far are.
                              platform.AdvanceClock(2000);
                              EXPECT_EQ(main->lblTimeElapsed.Caption(), u"");
                              EXPECT_TRUE(main->lblNumberOfWords.Caption().starts_with(
                                  u"Number of different words found so far: "));
                              ClickStop(MsgAnswer::Yes);
                          });
    messages.QueueAnswer(MsgAnswer::Yes);  // list the words found
    ClickCount();
    EXPECT_NE(outputAfterClick, u"pasted");
    EXPECT_GE(main->Table().lngNumWords, 5);
    EXPECT_LT(main->Table().lngNumWords, 200);
    EXPECT_EQ(messages.shown.back().title, u"Counting interrupted");
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_TRUE(Output().starts_with(u"   Rank")) << Utf16ToUtf8(Output().substr(0, 80));
    ExpectIdle();
}

// A table that cannot grow ends the count: the error is reported for the clipboard's scan and
// the words found before are listed.
TEST_F(frmMainClipboardTest, AnErrorPartWayIsReportedAndTheWordsSoFarListed) {
    main->Table().SetCapacityLimit(2);
    ChooseClipboard(u"alpha bravo charlie delta");
    ClickCount();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"At DoItFromClipboard error #7.\r\nDescription: Out of memory",
                                 GetProgramText(34), MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(Words(), (Counts{{u"alpha", 1}, {u"bravo", 1}}));
    EXPECT_TRUE(Output().starts_with(u"   Rank"));
    EXPECT_EQ(main->lblTwirler.Caption(), u" ");
    ExpectIdle();
}

// Someone scrolling the introduction lost the list and the count: a click there pasted the
// clipboard whatever the source. It pastes only while the clipboard is the source.
TEST_F(frmMainClipboardTest, AClickOnTheIntroductionWithTheFileSourceKeepsTheList) {
    ChooseClipboard(U(kSea));
    ClickCount();
    ASSERT_TRUE(user.Click(main->optInFile));
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    const std::u16string list = Output();
    ASSERT_TRUE(main->blnWordsGot);
    platform.clipboard = u"Some text";
    ASSERT_TRUE(user.Click(main->txbIntro));
    EXPECT_EQ(Output(), list);
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_TRUE(StatisticsVisible());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zqf
