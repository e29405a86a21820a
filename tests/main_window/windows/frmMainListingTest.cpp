// The listing passes of the main window: the list that does not fit in the box (the notice in
// its three variants), stopping during either pass, listing again when the order or the format
// changes (with the overwrite question and its answers), the count button while that listing
// runs, the notices of a list without words or with words the ANSI file cannot hold, the
// statistics, and the chart of the last count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/windows/frmChart.h"
#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"

namespace zqf {
namespace {

using frmMainListingTest = CountWindowFixture;

// The first lines of a listing, each with its line end.
std::u16string FirstLines(const std::u16string& listing, size_t lines) {
    size_t end = 0;
    for (size_t i = 0; i < lines; ++i) end = listing.find(u"\r\n", end) + 2;
    return listing.substr(0, end);
}

size_t LineCount(const std::u16string& text) {
    size_t count = 0;
    for (size_t at = text.find(u"\r\n"); at != std::u16string::npos;
         at = text.find(u"\r\n", at + 2))
        ++count;
    return count;
}

// A list longer than the box takes stops at a 20-line step; the notice says where the whole
// list is, or how to get it.
TEST_F(frmMainListingTest, AListThatDoesNotFitGivesTheNoticeInItsThreeVariants) {
    const std::string input = Write("words.txt", DistinctWords(3000));
    const std::string output = files.File("list.txt");
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    struct Case {
        const char* name;
        bool named;
        bool disabled;
        std::u16string text;
    };
    const Case cases[] = {
        {"no output file", false, false, GetProgramText(27) + u"  " + GetProgramText(31)},
        {"output file disabled", true, true, GetProgramText(27) + u"  " + GetProgramText(32)},
        {"output file written", true, false, GetProgramText(27) + u"  \r\n" + GetProgramText(33)},
    };
    const std::u16string whole = CommandListing({}, input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseInputFile(input);
        main->txbFile(1).SetText(c.named ? U(output) : u"");
        main->chkDisableOutputToFile.SetValue(c.disabled ? 1 : 0);
        messages.shown.clear();
        ClickCount();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], (MessageBoxRequest{c.text, GetProgramText(27),
                                                        MsgIcon::Exclamation, MsgButtons::OK}));
        // The lines up to the last 20-line step that fits: here 2700 lines after the header.
        EXPECT_EQ(Output(), FirstLines(whole, 1 + 2700));
        EXPECT_LE(Output().size(), 65000u);
        EXPECT_EQ(main->txbOutput.SelStart(), 0);
        EXPECT_EQ(main->lblTwirler.Caption(), u" ");
        EXPECT_EQ(FileExists(output), c.named && !c.disabled);
        std::remove(output.c_str());
    }
}

TEST_F(frmMainListingTest, AStopDuringTheListingLeavesTheLinesListedSoFar) {
    const std::string input = Write("words.txt", DistinctWords(300));
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    ChooseInputFile(input);
    platform.SetEveryYieldServes(true);
    platform.ScheduleWhen(
        [&] { return main->blnListShown && main->RunInProgress() && LineCount(Output()) >= 41; },
        [&] { ClickStop(MsgAnswer::Yes); });
    ClickCount();
    const std::u16string listed = FirstLines(CommandListing({}, input), 41);
    EXPECT_EQ(Output(), listed + u"\r\nListing stopped.\r\n");
    EXPECT_EQ(main->txbOutput.SelStart(), static_cast<int>(listed.size()));
    EXPECT_TRUE(main->blnWordsGot) << "the count was complete";
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
}

// A stop while the output file is written: the file keeps the lines written so far and the box
// says the output was cut short.
TEST_F(frmMainListingTest, AStopDuringTheFilePassEndsTheListingThere) {
    const std::string input = Write("words.txt", DistinctWords(300));
    const std::string output = files.File("list.txt");
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    ChooseInputFile(input);
    main->txbFile(1).SetText(U(output));
    platform.SetEveryYieldServes(true);
    int servingsInFilePass = 0;
    platform.ScheduleWhen(
        [&] {
            return main->RunInProgress() && main->Listing().blnWritingToFile &&
                   ++servingsInFilePass == 50;
        },
        [&] { ClickStop(MsgAnswer::Yes); });
    ClickCount();
    EXPECT_EQ(Output(), u"\r\nOutput to file was terminated.");
    const std::string written = ReadWholeFile(output);
    EXPECT_EQ(written.substr(0, 10), "\"To open t");
    EXPECT_LT(written.size(), 300u * 24);
    EXPECT_GT(written.size(), 40u * 24);
    EXPECT_TRUE(messages.shown.size() == 1u) << "only the stop question";
}

// Another order or format lists the same count again; without a count at hand nothing is
// listed.
TEST_F(frmMainListingTest, ChangingTheOrderOrFormatListsTheCountAgain) {
    const std::string input = kTestData + "ansi_text.txt";
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 8));
    EXPECT_EQ(Output(), u"") << "no count yet";
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 0));
    ChooseInputFile(input);
    ClickCount();
    const int numWords = static_cast<int>(main->Table().lngNumWords);
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 8));
    EXPECT_EQ(Output(), CommandListing({"--format", "8"}, input));
    ASSERT_TRUE(user.Pick(main->cboWordOrder, 0));
    EXPECT_EQ(Output(), CommandListing({"--format", "8", "--order", "freq"}, input));
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 9));
    EXPECT_EQ(Output(), CommandListing({"--format", "9", "--order", "freq"}, input));
    EXPECT_EQ(main->Table().lngNumWords, numWords);
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_TRUE(main->cboWordOrder.Enabled());
    // The focus stays in the list, so that the formats can be stepped through.
    EXPECT_EQ(main->ActiveControl(), &main->cboDisplayFormat);

    // A change that drops the count: nothing is listed.
    main->blnWordsGot = false;
    main->txbOutput.SetText(u"kept");
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 3));
    EXPECT_EQ(Output(), u"kept");
}

// Listing again writes the output file again; with the warning on, the input box asks first and
// its answer goes back into the output-file controls.
TEST_F(frmMainListingTest, ListingAgainAsksBeforeTheOutputFileIsReplaced) {
    const std::string input = kTestData + "ansi_text.txt";
    const std::string output = files.File("list.txt");
    const std::string other = files.File("Other.txt");
    ChooseInputFile(input);
    ChooseOutputFile(output);
    main->Params().chkWarnOnOverwrite.SetValue(1);
    // Not there before the count: no question (the count's check leaves no file behind).
    ClickCount();
    EXPECT_TRUE(messages.inputBoxesShown.empty());
    ASSERT_TRUE(FileExists(output));
    const std::string expected5 = files.File("expected5.txt");
    ASSERT_EQ(RunZqfCount({"--format", "5", "-o", expected5, input}), 0);

    // OK with the path as it stands: the file is replaced.
    messages.QueueInput(U(output));
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 5));
    ASSERT_EQ(messages.inputBoxesShown.size(), 1u);
    const InputBoxRequest& asked = messages.inputBoxesShown[0];
    EXPECT_EQ(asked.title, u"The output file exists.");
    EXPECT_EQ(asked.prompt,
              u"To overwrite the current output file click on 'OK'.\r\n"
              u"To write to a different file edit the filepath below.\r\n"
              u"To disable output to file click on 'Cancel'.\r\n\r\n"
              u"(This 'warn on overwrite' can be disabled\r\nin the 'Settings' window.)");
    EXPECT_EQ(asked.defaultAnswer, U(output));
    EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(expected5));

    // Another path: the box takes it, letter case kept, and the file goes there.
    messages.QueueInput(u"  " + U(other) + u" ");
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 0));
    EXPECT_EQ(main->txbFile(1).Text(), U(other));
    EXPECT_TRUE(FileExists(other));

    // A bare name has no folder: nothing is written or listed.
    messages.QueueInput(u"list.txt");
    messages.shown.clear();
    const std::string before = ReadWholeFile(other);
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 8));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (MessageBoxRequest{u"Folder does not exist.", GetProgramText(34),
                                                    MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(Output(), u"");
    EXPECT_EQ(ReadWholeFile(other), before);
    EXPECT_EQ(main->txbFile(1).Text(), U(other));

    // Cancel: output to the file is disabled, and the list goes to the box only.
    messages.QueueInput(std::nullopt);
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 5));
    EXPECT_EQ(main->chkDisableOutputToFile.Value(), 1);
    EXPECT_EQ(Output(), CommandListing({"--format", "5"}, input));
    EXPECT_EQ(ReadWholeFile(other), before);
    const size_t asks = messages.inputBoxesShown.size();
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 0));
    EXPECT_EQ(messages.inputBoxesShown.size(), asks) << "disabled: no file, no question";
}

// While a list is made again, the count button is its stop command: it starts no count over
// the table being listed. A stop then does not carry over into the next listing.
TEST_F(frmMainListingTest, TheCountButtonStopsAListingStartedFromTheLists) {
    const std::string input = Write("words.txt", DistinctWords(300));
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    ChooseInputFile(input);
    ClickCount();
    platform.SetEveryYieldServes(true);
    bool controlsOff = false;
    platform.ScheduleWhen([&] { return LineCount(Output()) >= 21; },
                          [&] {
                              EXPECT_EQ(main->cmdListWords.Caption(), GetProgramText(74));
                              controlsOff =
                                  !main->cmdFile(0).Enabled() && !main->cboWordOrder.Enabled();
                              ClickStop(MsgAnswer::No);
                          });
    messages.shown.clear();
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 5));
    EXPECT_TRUE(controlsOff);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, GetProgramText(75));
    EXPECT_EQ(Output(), CommandListing({"--format", "5"}, input)) << "No: the list goes on";
    EXPECT_EQ(main->Table().lngNumWords, 300);

    platform.ScheduleWhen([&] { return LineCount(Output()) >= 21; },
                          [&] { ClickStop(MsgAnswer::Yes); });
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 0));
    EXPECT_TRUE(Output().ends_with(u"\r\nListing stopped.\r\n"));
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_TRUE(main->cmdFile(0).Enabled());

    // The stop ended that listing only.
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 8));
    EXPECT_EQ(Output(), CommandListing({"--format", "8"}, input));
}

TEST_F(frmMainListingTest, ACountWithoutListableWordsSaysSo) {
    ChooseInputFile(Write("numbers.txt", "12 34 56 78\r\n"));
    ClickCount();
    EXPECT_EQ(Output(), u"No words satisfying the conditions were found.");
    EXPECT_EQ(main->lblNumberOfWords.Caption(), u"Number of words in this list: 0");

    ChooseInputFile(Write("sea.txt", kSea));
    main->Params().chkIgnoreInfrequentWords.SetValue(1);
    main->Params().cboThresholdFrequency.SetListIndex(3);
    ClickCount();
    EXPECT_EQ(Output(), u"No words with more than 2 letters occur at least 5 times.");
    EXPECT_EQ(Statistics(), (std::vector<std::u16string>{
                                u"Number of words in this list:  0", u"Number of words ignored:  6",
                                u"", u"Total number of instances of words: 10"}));
}

// Words to ignore or common words in use are named in the caption of the words left out.
TEST_F(frmMainListingTest, TheStatisticsNameTheWordListsInUse) {
    main->Filters().strWordsToIgnore = u" harbour ";
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    // The word ignored is an occurrence of the text all the same.
    EXPECT_EQ(Statistics(),
              (std::vector<std::u16string>{u"Number of words in this list:  5",
                                           u"No. of words ignored (other than common words):  0",
                                           u"Number of instances of words in this list:  9",
                                           u"Total number of instances of words: 10"}));
}

// The ANSI file cannot hold every word: the notice says how many and where the other kinds are.
TEST_F(frmMainListingTest, WordsTheAnsiFileCannotHoldAreCounted) {
    const std::string output = files.File("list.txt");
    ChooseOutputFile(output);
    WordTable& table = main->Table();
    table.Reset();
    for (const char16_t* word : {u"\u0142\u00f3d\u017a", u"sea", u"\u0142\u00f3d\u017a"}) {
        table.GetWords2(word);
    }
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    main->blnWordsGot = true;
    ASSERT_TRUE(user.Pick(main->cboDisplayFormat, 5));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{
                  u"1 listed word has characters that the Windows (ANSI) output file cannot "
                  u"hold; they were written as \"?\". The UTF-8 output file formats (CSV, TSV, "
                  u"JSON) keep every word intact. Choose a UTF-8 kind under Settings, Output "
                  u"file format.",
                  u"Output file", MsgIcon::Information, MsgButtons::OK}));
    EXPECT_NE(ReadWholeFile(output).find("?\xf3"
                                         "d?"),
              std::string::npos);
}

// The chart command opens the chart of the last count; it is off until a count lists words and
// while a run is in progress, and an open chart follows a new count.
TEST_F(frmMainListingTest, TheChartShowsTheLastCount) {
    EXPECT_FALSE(main->cmdChart.Enabled());
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    main->Timer1.Tick();
    ASSERT_TRUE(main->cmdChart.Enabled());
    ASSERT_TRUE(user.Click(main->cmdChart));
    frmChart& chart = main->Chart();
    EXPECT_TRUE(chart.Visible());
    EXPECT_EQ(chart.Data().lngNumWordsIncluded, 6);
    ASSERT_FALSE(chart.Data().topWords.empty());
    EXPECT_EQ(chart.Data().topWords[0].strWord, u"the");
    EXPECT_EQ(chart.Data().topWords[0].lngFrequency, 4);

    ChooseInputFile(Write("harbour.txt", "harbour harbour harbour ship\r\n"));
    platform.SetEveryYieldServes(true);
    bool offDuringRun = true;
    platform.ScheduleWhen([&] { return Scanning(1); },
                          [&] {
                              main->Timer1.Tick();
                              offDuringRun = !main->cmdChart.Enabled();
                          });
    ClickCount();
    EXPECT_TRUE(offDuringRun);
    EXPECT_EQ(chart.Data().lngNumWordsIncluded, 2) << "the open chart shows the new count";
    EXPECT_EQ(chart.Data().topWords[0].strWord, u"harbour");
    EXPECT_TRUE(main->cmdChart.Enabled());

    ChooseInputFile(Write("numbers.txt", "12 34 56 78\r\n"));
    ClickCount();
    EXPECT_FALSE(main->cmdChart.Enabled()) << "nothing listed";
}

}  // namespace
}  // namespace zqf
