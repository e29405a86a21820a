// The count run of the main window: a whole count of a file (the list, the statistics, the
// output file as zqf-count writes it, also when all cores count), the count button's states,
// its refusals, stopping during the count under and above 2000 distinct words, the elapsed
// time, the output file that cannot be written, and the settings window's commands that are off
// while a run is in progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "input/CountWordsInFileInParallel.h"
#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"

namespace zqf {
namespace {

using frmMainCountRunTest = CountWindowFixture;

TEST_F(frmMainCountRunTest, CountingAFileListsItsWordsWithTheStatistics) {
    ChooseInputFile(Write("sea.txt", kSea));
    BoxTexts();
    ClickCount();
    EXPECT_EQ(Output(),
              u"   Rank    Freq  Word (longest has 7 characters)\r\n"
              u"      3       1  and\r\n"
              u"      4       1  harbour\r\n"
              u"      5       1  sails\r\n"
              u"      2       2  sea\r\n"
              u"      6       1  ship\r\n"
              u"      1       4  the\r\n");
    EXPECT_EQ(Statistics(), (std::vector<std::u16string>{
                                u"Number of words in this list:  6", u"Number of words ignored:  0",
                                u"Number of instances of words in this list: 10",
                                u"Total number of instances of words: 10"}));
    EXPECT_TRUE(StatisticsVisible());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_TRUE(main->cmdListWords.Enabled());
    EXPECT_TRUE(main->cmdFile(1).Enabled()) << "the output file can be named after a run";
    EXPECT_TRUE(main->cboWordOrder.Enabled());
    EXPECT_EQ(main->lblTwirler.Caption(), u" ");
    EXPECT_EQ(main->lblTimeElapsed.Caption(), u"") << "a run under 4 s leaves no time shown";
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
}

// The window's output file is zqf-count's, byte for byte, with the same settings, and its box
// holds the lines zqf-count prints.
TEST_F(frmMainCountRunTest, TheOutputFileIsTheCommandLinesOutputFile) {
    const std::string input = kTestData + "utf8_text.txt";
    const std::string windowFile = files.File("window.txt");
    const std::string commandFile = files.File("command.txt");
    ChooseInputFile(input);
    ChooseOutputFile(windowFile);
    user.Pick(main->cboWordOrder, 0);
    user.Pick(main->cboDisplayFormat, 1);
    main->Params().chkOutputWithCommas.SetValue(1);
    ClickCount();
    ASSERT_EQ(
        RunZqfCount({"--order", "freq", "--format", "1", "--commas", "-o", commandFile, input}), 0);
    EXPECT_EQ(ReadWholeFile(windowFile), ReadWholeFile(commandFile));
    EXPECT_FALSE(ReadWholeFile(windowFile).empty());

    EXPECT_EQ(Output(), CommandListing({"--order", "freq", "--format", "1"}, input));
}

// Sequences of words and word families in the window: the settings window's boxes and lists
// give the list zqf-count gives with the same options, shown as found on the way.
TEST_F(frmMainCountRunTest, SequencesAndFamiliesListAsOnTheCommandLine) {
    const std::string input = kTestData + "german_text.txt";
    ChooseInputFile(input);
    frmParams& params = main->Params();
    params.chkWordSequences.SetValue(1);
    params.cboWordSequenceLength.SetListIndex(1);
    ClickCount();
    // The window took the common words of the text's language when it was chosen.
    EXPECT_EQ(Output(), CommandListing({"--ngrams", "3", "--common-words", "de"}, input));
    EXPECT_NE(Output().find(u"fluss flie\u00DFt weiter"), std::u16string::npos);

    params.chkWordSequences.SetValue(0);
    params.chkWordFamilies.SetValue(1);
    params.cboWordFamilyLanguage.SetListIndex(2);  // German
    ClickCount();
    EXPECT_EQ(Output(),
              CommandListing({"--families", "--language", "de", "--common-words", "de"}, input));
}

// A file of 4 MB and more is counted on every core while the window serves its events; the
// result is the one zqf-count writes.
TEST_F(frmMainCountRunTest, AFileCountedOnAllCoresGivesTheCommandLinesOutputFile) {
    std::string text;
    const std::string block = DistinctWords(3000);
    while (static_cast<int64_t>(text.size()) < kParallelScanMinimumBytes) text += block;
    text += "a closing line with some words of its own\r\n";
    const std::string input = Write("big.txt", text);
    const std::string windowFile = files.File("window.txt");
    const std::string commandFile = files.File("command.txt");
    ChooseInputFile(input);
    ChooseOutputFile(windowFile);
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    user.Pick(main->cboWordOrder, 0);
    const int servedBefore = platform.eventsServed;
    ClickCount();
    ASSERT_EQ(RunZqfCount({"--order", "freq", "-o", commandFile, input}), 0);
    EXPECT_EQ(ReadWholeFile(windowFile), ReadWholeFile(commandFile));
    EXPECT_GT(platform.eventsServed, servedBefore);
    EXPECT_EQ(main->chkSuppressWords.Value(), 1);
    // The box held as much of the list as it takes; the file has it all.
    EXPECT_LE(Output().size(), 65000u);
    EXPECT_EQ(BoxTexts().back(), GetProgramText(27) + u"  \r\n" + GetProgramText(33));
}

TEST_F(frmMainCountRunTest, Utf8WithSevenBitAsciiIsRefusedInTwoWordings) {
    struct Case {
        std::string input;
        std::u16string first;
    };
    const Case cases[] = {
        {kTestData + "utf8_text.txt", u"Scanning as UTF-8 is not compatible with"},
        {kTestData + "docx/sample.docx", u"Scanning a 'docx' file is not compatible with"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        main->txbFile(0).SetText(U(c.input));
        main->chkUTF8.SetValue(1);
        main->Params().chkOnly7bitASCII.SetValue(1);
        messages.shown.clear();
        ClickCount();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(
            messages.shown[0],
            (MessageBoxRequest{c.first + u"\r\nallowing only 7-bit ASCII characters.",
                               u"Incompatible setting", MsgIcon::Exclamation, MsgButtons::OK}));
        EXPECT_EQ(Output(), u"");
        EXPECT_FALSE(main->Timer2.Enabled());
    }
    // Whatever the source.
    user.Click(main->optOnClipboard);
    messages.shown.clear();
    ClickCount();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"Incompatible setting");
}

TEST_F(frmMainCountRunTest, AnInputBoxOfSpacesIsNotAnInputFile) {
    main->txbFile(0).SetText(u"   ");
    main->txbOutput.SetText(u"old list");
    ClickCount();
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"Input file not specified.", GetProgramText(34),
                                 MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(Output(), u"");
    EXPECT_EQ(main->lblTimeElapsed.Caption(), u"");
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
}

// A clipboard source whose check refuses ends the run: the file source comes back and nothing
// else changes.
TEST_F(frmMainCountRunTest, TheClipboardSourceIsRefusedAndTheFileSourceComesBack) {
    platform.clipboard = u"";
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    ClickCount();
    EXPECT_TRUE(main->optInFile.Value());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Clipboard is empty.");
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
}

// The count button through the run: the stop command while the file is read (the other
// controls off, the suppress box on), off while the table is ordered (each step's text shown
// first), the stop command again while the list is made, the count command at the end.
TEST_F(frmMainCountRunTest, TheCountButtonsStatesThroughTheRun) {
    ChooseInputFile(Write("sea.txt", kSea + kSea + kSea));
    platform.SetEveryYieldServes(true);
    struct State {
        std::u16string caption;
        bool enabled;
        bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    bool controlsOff = false;
    auto record = [&] {
        states.push_back({main->cmdListWords.Caption(), main->cmdListWords.Enabled()});
    };
    platform.ScheduleWhen([&] { return Scanning(2); },
                          [&] {
                              record();
                              controlsOff = !main->cmdFile(0).Enabled() &&
                                            !main->cboWordOrder.Enabled() &&
                                            !main->cmdSetParameters.Enabled() &&
                                            main->chkSuppressWords.Enabled();
                              ClickStop(MsgAnswer::No);  // the count goes on
                          });
    platform.ScheduleWhen([&] { return Output() == GetProgramText(79) + u" ..."; }, record);
    platform.ScheduleWhen([&] { return Output().starts_with(u"   Rank"); }, record);
    platform.ForgetShownTexts();
    ClickCount();
    record();
    const std::u16string stop = GetProgramText(74);
    EXPECT_EQ(states, (std::vector<State>{
                          {stop, true}, {stop, false}, {stop, true}, {u"Count words", true}}));
    EXPECT_TRUE(controlsOff);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{GetProgramText(75), GetProgramText(74), MsgIcon::None,
                                 MsgButtons::YesNo, MsgDefault::Second}));
    EXPECT_TRUE(main->blnWordsGot);
    const std::vector<std::u16string> shown = platform.TextsShown(main->txbOutput);
    for (int phase : {77, 78, 79}) {
        SCOPED_TRACE(phase);
        EXPECT_NE(std::find(shown.begin(), shown.end(), GetProgramText(phase) + u" ..."),
                  shown.end());
    }
    // The twirler turned while the list was made, and rests blank.
    const std::vector<std::u16string> signs = platform.TextsShown(main->lblTwirler);
    for (char16_t sign = 172; sign <= 175; ++sign) {
        EXPECT_NE(std::find(signs.begin(), signs.end(), std::u16string(1, sign)), signs.end());
    }
    EXPECT_EQ(main->lblTwirler.Caption(), u" ");
}

// A table that cannot grow ends the reading as a reading error does: the report names the file
// scan, and the words counted before are listed.
TEST_F(frmMainCountRunTest, AReadingThatEndsEarlyIsReportedAndItsWordsListed) {
    ChooseInputFile(Write("sea.txt", kSea));
    main->Table().SetCapacityLimit(3);
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"At DoItFromFile error #7.\r\nDescription: Out of memory"});
    EXPECT_EQ(messages.shown.back().title, GetProgramText(34));
    EXPECT_EQ(Output(),
              u"   Rank    Freq  Word (longest has 3 characters)\r\n"
              u"      3       1  and\r\n"
              u"      2       2  sea\r\n"
              u"      1       3  the\r\n");
    EXPECT_TRUE(main->blnWordsGot);
}

// Stopped with fewer than 2000 distinct words, the count ends at the line; Yes lists what was
// found (without the occurrence totals), No leaves the "Stopped with" line alone.
TEST_F(frmMainCountRunTest, AStopUnder2000WordsEndsTheCountAndAsksWhetherToList) {
    const std::string input = Write("words.txt", DistinctWords(300));
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "list" : "do not list");
        ChooseInputFile(input);
        platform.SetEveryYieldServes(true);
        platform.ScheduleWhen([&] { return Scanning(25); }, [&] { ClickStop(MsgAnswer::Yes); });
        messages.QueueAnswer(answer);  // Counting interrupted
        BoxTexts();
        ClickCount();
        // The tokenizer stops after the word it was at.
        const std::vector<std::u16string> boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1],
                  u"The operation was stopped before all words were counted.\r\n"
                  u"Do you wish to list the words which were found?");
        EXPECT_EQ(messages.shown.back().title, u"Counting interrupted");
        EXPECT_EQ(messages.shown.back().defaultButton, MsgDefault::First);
        EXPECT_EQ(main->Table().lngNumWords, 25);
        EXPECT_FALSE(main->blnWordsGot);
        EXPECT_FALSE(main->Run().blnStop);
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        EXPECT_TRUE(main->cmdFile(0).Enabled());
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(Output().substr(0, 48), u"   Rank    Freq  Word (longest has 5 characters)");
            EXPECT_EQ(Statistics(),
                      (std::vector<std::u16string>{u"Number of words in this list: 25",
                                                   u"Number of words ignored:  0", u"", u""}));
            EXPECT_TRUE(StatisticsVisible());
        } else {
            // The words as found, then the line.
            EXPECT_TRUE(Output().ends_with(u"\r\n\r\nStopped with 25 words found."));
            EXPECT_FALSE(main->lblNumberOfWords.Visible());
            EXPECT_EQ(main->txbOutput.SelStart(), static_cast<int>(Output().size()));
        }
    }
}

TEST_F(frmMainCountRunTest, AStoppedRunOfOneWordSaysWordWithoutS) {
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    ChooseInputFile(Write("one.txt", "harbour harbour\r\nharbour\r\n"));
    platform.SetEveryYieldServes(true);
    platform.ScheduleWhen([&] { return Scanning(1); }, [&] { ClickStop(MsgAnswer::Yes); });
    messages.QueueAnswer(MsgAnswer::No);
    ClickCount();
    EXPECT_EQ(Output(), u"Stopped with 1 word found.") << "no blank lines before it";
}

// A document's count empties the table too, so that after it is stopped and not listed, another
// word order or format lists nothing: the last count's list went with the table.
TEST_F(frmMainCountRunTest, AStoppedDocumentNotListedEndsTheLastCountsList) {
    ChooseInputFile(kTestData + "docx/edited.docx");
    ClickCount();
    ASSERT_TRUE(main->blnWordsGot);
    platform.SetEveryYieldServes(true);
    platform.ScheduleWhen([&] { return Scanning(3); }, [&] { ClickStop(MsgAnswer::Yes); });
    messages.QueueAnswer(MsgAnswer::No);  // Counting interrupted
    ClickCount();
    const std::u16string stopped = Output();
    ASSERT_TRUE(stopped.ends_with(u"Stopped with 3 words found."));
    EXPECT_FALSE(main->blnWordsGot);
    ASSERT_TRUE(main->cboDisplayFormat.SetListIndex(5));
    EXPECT_EQ(Output(), stopped);
}

// With 2000 distinct words or more the stop is asked again: Yes ends the count as under 2000,
// No lets it go on to the end.
TEST_F(frmMainCountRunTest, AStopAbove2000WordsAsksAgain) {
    const std::string input = Write("words.txt", DistinctWords(2500));
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "stop" : "go on");
        ChooseInputFile(input);
        platform.SetEveryYieldServes(true);
        platform.ScheduleWhen([&] { return Scanning(2001); }, [&] { ClickStop(MsgAnswer::Yes); });
        messages.QueueAnswer(answer);  // Do you really wish to stop?
        if (answer == MsgAnswer::Yes) messages.QueueAnswer(MsgAnswer::Yes);  // list them
        BoxTexts();
        ClickCount();
        const std::vector<std::u16string> boxes = BoxTexts();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[1],
                  u" 2001 different words have been found.\r\nDo you really wish to stop?");
        EXPECT_EQ(messages.shown[messages.shown.size() - boxes.size() + 1].title,
                  GetProgramText(74));
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(main->Table().lngNumWords, 2001);
            EXPECT_EQ(boxes[2].substr(0, 28), u"The operation was stopped be");
            EXPECT_FALSE(main->blnWordsGot);
        } else {
            // The tokenizer left the line at the stop: its other nine words are not counted.
            EXPECT_EQ(main->Table().lngNumWords, 2491);
            EXPECT_TRUE(main->blnWordsGot);
            EXPECT_EQ(main->lblTotalNumOccurrences.Caption(),
                      u"Total number of instances of words: 2,491");
        }
    }
}

// The time of a run stays on display only when it took 4 seconds or more; the number of words
// found so far goes up with it.
TEST_F(frmMainCountRunTest, TheElapsedTimeStaysOnlyAfterFourSeconds) {
    const std::string input = Write("sea.txt", kSea + kSea);
    struct Case {
        long long milliseconds;
        std::u16string during;
        std::u16string after;
    };
    const Case cases[] = {{3999, u"Time elapsed: 3s", u""},
                          {4000, u"Time elapsed: 4s", u"Time elapsed: 4s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        ChooseInputFile(input);
        platform.SetEveryYieldServes(true);
        std::vector<std::u16string> during;
        platform.ScheduleWhen(
            [&] { return Scanning(2); },
            [&] {
                platform.AdvanceClock(c.milliseconds);
                during = {main->lblTimeElapsed.Caption(), main->lblNumberOfWords.Caption()};
            });
        ClickCount();
        EXPECT_EQ(during, (std::vector<std::u16string>{
                              c.during, u"Number of different words found so far: 2"}));
        EXPECT_EQ(main->lblTimeElapsed.Caption(), c.after);
        EXPECT_FALSE(main->Timer2.Enabled());
        EXPECT_FALSE(main->blnElapsedTimeRunning);
    }
}

// Opening the output file before the count fails: the error report for DoIt, naming the file,
// and for a file that may not be written the hint in the box; nothing is counted, and the
// statistics of the count before (which the report once stood beside) are hidden.
TEST_F(frmMainCountRunTest, AnOutputFileThatCannotBeWrittenIsReportedBeforeTheCount) {
    std::string denied;
    if (::geteuid() != 0) {
        denied = Write("locked.txt", "");
        ASSERT_EQ(::chmod(denied.c_str(), 0444), 0);
    } else if (FileExists("/sys/kernel/notes")) {
        denied = "/sys/kernel/notes";  // not writable by any user
    } else {
        GTEST_SKIP() << "no file here that this user may not write";
    }
    struct Case {
        std::string output;
        std::u16string report;
        std::u16string box;
    };
    const Case cases[] = {
        {denied, u"At DoIt error #70.\r\nDescription: Permission denied: " + U(denied),
         u"Error: Permission denied: " + U(denied) +
             u"\r\n\r\nIf the output file is open in Excel then it must "
             u"first be closed\r\nor a different file should be specified as the output file."},
        {files.File("gone/list.txt"),
         u"At DoIt error #76.\r\nDescription: Path not found: " + U(files.File("gone/list.txt")),
         u""},
    };
    ChooseInputFile(Write("sea.txt", kSea));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        main->txbFile(1).SetText(u"");
        ClickCount();
        ASSERT_TRUE(main->lblNumberOfWords.Visible());
        // Nothing is counted: the table keeps what the count before left.
        const int64_t wordsBefore = main->Table().lngNumWords;
        main->txbFile(1).SetText(U(c.output));
        main->txbOutput.SetText(u"");
        BoxTexts();
        ClickCount();
        EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.report});
        EXPECT_FALSE(main->lblNumberOfWords.Visible());
        EXPECT_FALSE(main->lblTotalNumOccurrences.Visible());
        EXPECT_EQ(messages.shown.back().title, GetProgramText(34));
        EXPECT_EQ(Output(), c.box);
        EXPECT_EQ(main->Table().lngNumWords, wordsBefore);
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        EXPECT_TRUE(main->cmdFile(0).Enabled());
    }
}

// The note that the list went to the output file speaks of this run's list only: a run whose
// output file cannot be opened does not claim the list of the run before it.
TEST_F(frmMainCountRunTest, AnErrorReportDoesNotClaimTheLastRunsOutputFile) {
    ChooseInputFile(Write("sea.txt", kSea));
    main->txbFile(1).SetText(U(files.File("list.txt")));
    ClickCount();
    ASSERT_TRUE(main->Listing().blnOutputFileWritten);
    main->txbFile(1).SetText(U(files.File("gone/list.txt")));
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"At DoIt error #76.\r\nDescription: Path "
                                                      u"not found: " +
                                                      U(files.File("gone/list.txt"))});
}

// While a count runs, the settings window's commands that would change the word table or the
// options under it are off; they come back with the end of the run.
TEST_F(frmMainCountRunTest, TheSettingsWindowsTableCommandsAreOffDuringARun) {
    frmParams& params = main->Params();
    params.txbWordsToIgnore.SetText(u"sea");
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    ChooseInputFile(Write("sea.txt", kSea + kSea));
    platform.SetEveryYieldServes(true);
    std::vector<Control*> commands = {&params.cmdInitialize,
                                      &params.cmdSaveLoadState(1),
                                      &params.cmdSetOrClearCheckboxes(0),
                                      &params.chkIgnoreCommonWords,
                                      &params.cmdSelectCommonWordsFile(0),
                                      &params.cmdSelectCommonWordsFile(1),
                                      &params.txbCommonWordsFile,
                                      &params.txbWordsToIgnore,
                                      &params.cmdClearWordsToIgnore,
                                      &params.cmdClearCommonWordsFile,
                                      &params.chkUnicodeWords,
                                      &params.chkTurkicCaseFolding};
    std::vector<bool> enabledDuringRun;
    platform.ScheduleWhen([&] { return Scanning(2); },
                          [&] {
                              main->Timer1.Tick();  // the refresh leaves them off
                              for (Control* c : commands) enabledDuringRun.push_back(c->Enabled());
                              EXPECT_FALSE(user.Click(params.cmdInitialize));
                          });
    ClickCount();
    EXPECT_EQ(enabledDuringRun, std::vector<bool>(commands.size(), false));
    for (Control* c : commands) {
        SCOPED_TRACE(c->Name());
        EXPECT_TRUE(c->Enabled());
    }
    EXPECT_TRUE(params.cmdSaveLoadState(0).Enabled());
    ASSERT_TRUE(user.Click(params.cmdClearCommonWordsFile));
    main->Timer1.Tick();
    EXPECT_FALSE(params.cmdClearCommonWordsFile.Enabled()) << "its box is empty";
}

}  // namespace
}  // namespace zqf
