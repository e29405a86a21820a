// The main window after start-up, its layout, and the commands that work already: Settings,
// Help (button and F1), Quit, the output-box commands and the periodic refresh.
#include <gtest/gtest.h>

#include <string>

#include "listing/windows/frmChart.h"
#include "services/FileSystem.h"
#include "services/ProgramFolder.h"
#include "services/TextFunctions.h"
#include "services/windows/frmManual.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "support/WindowsFixture.h"

namespace zqf {
namespace {

using frmMainTest = WindowsFixture;

// The body takes no action, so all the values below are what the fixture's start-up left behind. A
// changed default or a lost start-up step shows up here first.
TEST_F(frmMainTest, StartUpLeavesTheDesignStateAndTheTexts) {
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(main->Run().blnStartUpCompleted);
    EXPECT_TRUE(main->optInFile.Value());
    EXPECT_FALSE(main->optOnClipboard.Value());
    EXPECT_EQ(main->Scanner().intMaxPermittedWordLength, 80);
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    EXPECT_EQ(main->chkSuppressWords.Value(), 0);
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    // Index 0 is the input file and index 1 the file the word counts are written to. The second
    // one's button, box and clear button all start off.
    EXPECT_FALSE(main->cmdFile(1).Enabled());
    EXPECT_FALSE(main->txbFile(1).Enabled());
    EXPECT_FALSE(main->cmdClearFile(1).Enabled());
    // Timer1 drives the periodic refresh. Its interval of 1000 is why other tests advance the
    // clock by 1000 to get one refresh, or call Tick directly.
    EXPECT_TRUE(main->Timer1.Enabled());
    EXPECT_FALSE(main->Timer2.Enabled());
    EXPECT_EQ(main->Timer1.Interval(), 1000);
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_EQ(main->cmdCopyToClipboard.Caption(), GetProgramText(9));
    // Without this, the caption check above would also pass if the text lookup gave nothing and
    // the button had no caption.
    EXPECT_FALSE(GetProgramText(9).empty());
    // The introduction joins six program texts with a blank line between them. They are not in
    // numeric order: 30 stands between 21 and 22.
    EXPECT_EQ(main->txbIntro.Text(), GetProgramText(19) + u"\r\n\r\n" + GetProgramText(20) +
                                         u"\r\n\r\n" + GetProgramText(21) + u"\r\n\r\n" +
                                         GetProgramText(30) + u"\r\n\r\n" + GetProgramText(22) +
                                         u"\r\n\r\n" + GetProgramText(23));
    EXPECT_EQ(main->lblTwirler.Caption(), u" ");
    EXPECT_EQ(main->strAllPossibleExtraChars, u"'0123456789-_@:/.\\");
    EXPECT_EQ(main->strProhibitedInitialOrFinalChars, u"-'.:,()+");
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
    EXPECT_FALSE(main->lblNumberOfWords.Visible());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmMainTest, StartUpFillsTheOrderFormatAndThresholdLists) {
    // ASSERT is used on the counts because the List calls after it index into the list, and a
    // short list must end the test first. The entry at 0 is not the selected one, so of the two
    // orders the second is the default.
    ASSERT_EQ(main->cboWordOrder.ListCount(), 2);
    EXPECT_EQ(main->cboWordOrder.List(0), u"by frequency");
    EXPECT_EQ(main->cboWordOrder.Text(), u"alphabetical");
    ASSERT_EQ(main->cboDisplayFormat.ListCount(), 10);
    EXPECT_EQ(main->cboDisplayFormat.ListIndex(), 0);
    EXPECT_EQ(main->cboDisplayFormat.Text(), u"rank frequency word");
    EXPECT_EQ(main->cboDisplayFormat.List(9), u"word (+ commas)");
    // Entry i holds the number i + 2, so the eight entries run from 2 at index 0 to 9 at index 7,
    // and the selected index 0 means a threshold of 2.
    const ComboBox& threshold = main->Params().cboThresholdFrequency;
    ASSERT_EQ(threshold.ListCount(), 8);
    EXPECT_EQ(threshold.List(0), u"2");
    EXPECT_EQ(threshold.List(7), u"9");
    EXPECT_EQ(threshold.ListIndex(), 0);
}

// The defaults are defined once, in the settings record; the windows start with them. A first
// start (no state file) names no common-words file: the reset after the failed restore empties
// the one named before it.
TEST_F(frmMainTest, StartUpShowsTheDefaultSettingsRecord) {
    // The whole record is compared, so a control whose starting value differs from its field's
    // default in SavedSettings fails here.
    EXPECT_EQ(main->CurrentSettings(), SavedSettings{});
    EXPECT_EQ(main->Params().txbCommonWordsFile.Text(), u"");
    EXPECT_FALSE(main->blnCommonWordsLoaded);
    // One control of the settings window and two of the main window are changed. CurrentSettings
    // must gather from both, and the comparison of full records also proves that no other field
    // moved with them.
    main->Params().chkCaseSignificant.SetValue(1);
    main->cboDisplayFormat.SetListIndex(5);
    main->chkUTF8.SetValue(1);
    SavedSettings changed;
    changed.chkCaseSignificant = 1;
    changed.intDisplayFormat = 5;
    changed.chkUTF8 = 1;
    EXPECT_EQ(main->CurrentSettings(), changed);
}

// The window owns the count run's objects (its count session's); the run state lives in them
// alone, with no copy or alias in the window.
TEST_F(frmMainTest, TheRunStateLivesInTheCountRunsObjects) {
    // Addresses are compared, not values: a second copy with equal contents would pass a value
    // check and then drift apart during a count.
    EXPECT_EQ(&main->Scanner().run, &main->Run());
    EXPECT_EQ(&main->Docx().run, &main->Run());
    EXPECT_TRUE(main->Run().ServesEvents());
    EXPECT_EQ(main->Docx().messages.Show(u"Note", MsgIcon::None, MsgButtons::OK, u"Title"),
              MsgAnswer::OK);
    ASSERT_EQ(messages.shown.size(), 1u) << "the document reader asks through the platform";
    EXPECT_EQ(messages.shown[0].text, u"Note");
}

TEST_F(frmMainTest, FontsAreArialExceptTextBoxesAndTheTwirler) {
    // The order of the branches matters. The twirler is picked out first whatever its kind, then
    // the text boxes except txbIntro, which falls through to the Arial branch like a label. Timers
    // are left unchecked.
    for (Control* control : main->Controls()) {
        SCOPED_TRACE(control->Name());
        if (control == &main->lblTwirler) {
            EXPECT_EQ(control->Font().name, "Symbol");
        } else if (control->Kind() == ControlKind::TextBox && control != &main->txbIntro) {
            EXPECT_EQ(control->Font().name, "Courier New");
        } else if (control->Kind() != ControlKind::Timer) {
            EXPECT_EQ(control->Font().name, "Arial");
        }
    }
    EXPECT_TRUE(main->cmdListWords.Font().bold);
    EXPECT_FALSE(main->cmdCopyToClipboard.Font().bold);
    EXPECT_EQ(main->lblNumOccurrences.GetAlignment(), Alignment::Right);
    EXPECT_TRUE(main->txbOutput.MultiLine());
    EXPECT_TRUE(main->txbOutput.VerticalScrollBar());
}

TEST_F(frmMainTest, OutputBoxTakesWhatTheWindowGains) {
    // The sizes are noted before the resize so that the checks are about differences. The box
    // takes all 1500 of the added width and all 900 of the added height, while Frame4 keeps its
    // place at the right by moving 1500.
    int width = main->txbOutput.Width(), height = main->txbOutput.Height();
    int panelLeft = main->Frame4.Left();
    user.Resize(*main, main->Width() + 1500, main->Height() + 900);
    EXPECT_EQ(main->txbOutput.Width(), width + 1500);
    EXPECT_EQ(main->txbOutput.Height(), height + 900);
    EXPECT_EQ(main->Frame4.Left(), panelLeft + 1500);
    // The lower edge of Quit stays 8 pixels above the bottom of the client area. Px turns pixels
    // into the twips that the controls are measured in.
    EXPECT_EQ(main->cmdQuit.Top() + main->cmdQuit.Height() + Px(8), main->ScaleHeight());
    // Every control stays inside the client area.
    for (Control* control : main->Controls()) {
        if (control->Kind() == ControlKind::Timer) continue;
        SCOPED_TRACE(control->Name());
        EXPECT_LE(control->Left() + control->Width(), main->ScaleWidth());
        EXPECT_LE(control->Top() + control->Height(), main->ScaleHeight());
    }
}

TEST_F(frmMainTest, LayoutFitsASmallScreen) {
    // Window sizes are in twips, so the pixel limits are converted. The height may reach 768 - 40
    // = 728 pixels.
    EXPECT_LE(main->Width(), 1366 * kTwipsPerPixel);
    EXPECT_LE(main->Height(), 768 * kTwipsPerPixel - Px(40));
    EXPECT_GE(main->Left(), 0);
    EXPECT_GE(main->Top(), 0);
}

TEST_F(frmMainTest, SettingsShowsTheSettingsWindowNotModal) {
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    frmParams& params = main->Params();
    EXPECT_TRUE(params.Visible());
    // The form's own flag and the platform's record of modal forms are both checked. A modal
    // settings window would block the main window while it is open.
    EXPECT_FALSE(params.Modal());
    EXPECT_EQ(params.Caption(), u"Settings");
    EXPECT_TRUE(platform.modalFormsShown.empty());
}

TEST_F(frmMainTest, HelpShowsTheHelpWindowAndRestoresItWhenMinimised) {
    ASSERT_TRUE(user.Click(main->cmdHelp));
    frmHelp& help = main->Help();
    EXPECT_TRUE(help.Visible());
    EXPECT_EQ(help.Caption(), u"ZQF Help");
    // The second click meets a window that is already shown but minimised, so the command has to
    // restore its state as well; making it visible is not enough.
    user.Minimize(help);
    ASSERT_TRUE(user.Click(main->cmdHelp));
    EXPECT_EQ(help.State(), WindowState::Normal);
}

// F1 shows the help window from any control, and Ctrl+O, Ctrl+Return and Ctrl+Q are the
// input-file button, the count button and Quit wherever the focus is; a command that is off
// (the input-file button during a count) is not run by its key.
TEST_F(frmMainTest, TheShortcutKeysWorkFromAnyControl) {
    // The casts give the braced list one element type. Pointers to different control classes would
    // leave the loop unable to deduce it.
    for (Control* control :
         {static_cast<Control*>(&main->cmdQuit), static_cast<Control*>(&main->txbOutput),
          static_cast<Control*>(&main->cboDisplayFormat)}) {
        SCOPED_TRACE(control->Name());
        // Hiding the help window on each pass keeps the check honest: otherwise it would still be
        // visible from the pass before.
        main->Help().Hide();
        ASSERT_TRUE(user.MoveFocus(*control));
        ASSERT_TRUE(user.PressShortcut(*main, kKeyF1, 0));
        EXPECT_TRUE(main->Help().Visible());
    }
    ASSERT_TRUE(user.MoveFocus(main->txbOutput));
    // The answer is queued before the key is pressed because the dialog takes it at once. The
    // empty answer names no file, which the count shortcut further down relies on.
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.PressShortcut(*main, 'O', kCtrlMask));
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_EQ(platform.fileDialogsShown[0].title, u"Specify input file");
    main->cmdFile(0).SetEnabled(false);
    // The key is still recognised as a shortcut, so PressShortcut returns true, but the disabled
    // button's command does not run and the number of dialogs stays at 1.
    ASSERT_TRUE(user.PressShortcut(*main, 'O', kCtrlMask));
    EXPECT_EQ(platform.fileDialogsShown.size(), 1u);
    main->cmdFile(0).SetEnabled(true);
    // No input file is named, so the count stops at its message. That message is the proof that
    // the key reached the count command, without a real count having to run.
    ASSERT_TRUE(user.PressShortcut(*main, kKeyReturn, kCtrlMask));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Input file not specified.");
    EXPECT_FALSE(platform.ended);
    ASSERT_TRUE(user.PressShortcut(*main, 'Q', kCtrlMask));
    EXPECT_TRUE(platform.ended);
    // Q alone is no shortcut: the modifier is part of the match, so typing the letter in a box
    // cannot quit.
    EXPECT_FALSE(user.PressShortcut(*main, 'Q', 0));
}

// Quitting in the middle of a document's count left its temporary folder behind.
TEST_F(frmMainTest, QuitAndClosingEndTheProgramAndRemoveItsTemporaryFolder) {
    TempFolder tmp;
    // CreateTempFolder is meant to work under this folder for the test. Locals are destroyed in
    // reverse order, so env goes before the folder it points at.
    ScopedEnv env("TMPDIR", tmp.Path());
    // Both ways out are tried on the same window. This works because the test platform only
    // records the end of the program in a flag and the process runs on.
    for (bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closing" : "Quit");
        const std::string folder = CreateTempFolder("ZQF", false);
        ASSERT_TRUE(FolderExists(folder));
        // The flag is still true after the first pass and would satisfy the second one by itself.
        platform.ended = false;
        if (byClosing) {
            user.Close(*main);
        } else {
            ASSERT_TRUE(user.Click(main->cmdQuit));
        }
        EXPECT_TRUE(platform.ended);
        EXPECT_FALSE(FolderExists(folder));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmMainTest, LinksOpenTheirAddresses) {
    ASSERT_TRUE(user.Click(main->lblOnlineDocumentation));
    ASSERT_TRUE(user.Click(main->lblKestrinSystems));
    // Comparing the whole vector checks the order and that nothing else was opened: text 15, the
    // manual, comes first and text 14 second.
    EXPECT_EQ(platform.webAddressesOpened,
              (std::vector<std::u16string>{ResolveProgramAddress(GetProgramText(15)),
                                           ResolveProgramAddress(GetProgramText(14))}));
    // The label shows the text as stored, while the click opens what ResolveProgramAddress makes
    // of it.
    EXPECT_EQ(main->lblKS_URL.Caption(), GetProgramText(14));
    EXPECT_TRUE(messages.shown.empty());
}

// The manual is the page in the program's folder; when the desktop's opener cannot show it (no
// other program shows web pages, or the opener is missing or fails: its exit status), the
// program shows it in its own window, and nothing is reported. Its links to places in the
// manual scroll the page; a link elsewhere goes to the opener.
TEST_F(frmMainTest, TheManualThatNoBrowserCanOpenIsShownInTheProgramsOwnWindow) {
    const std::u16string manual = ResolveProgramAddress(GetProgramText(15));
    EXPECT_TRUE(manual.starts_with(u"file://"));
    EXPECT_TRUE(manual.ends_with(u"/manual.html"));
    for (int exitStatus : {2, 3, 4, 127}) {
        SCOPED_TRACE(exitStatus);
        platform.webAddressOpenerStatus = exitStatus;
        // The viewer is hidden before each status, so it has to be shown anew each time and cannot
        // pass on an earlier failure.
        main->Manual().Hide();
        ASSERT_TRUE(user.Click(main->lblOnlineDocumentation));
        EXPECT_EQ(platform.webAddressesOpened.back(), manual);
        EXPECT_TRUE(messages.shown.empty());
        frmManual& viewer = main->Manual();
        EXPECT_TRUE(viewer.Visible());
        EXPECT_EQ(viewer.Caption(), u"ZQF user manual");
        EXPECT_EQ(u"file://" + viewer.htmManual.Source(), manual);
    }
    frmManual& viewer = main->Manual();
    // The address before the # is the page being shown, so the link only sets the anchor to the
    // part after it.
    viewer.htmManual.LinkClickedFromUser(manual + u"#keyboard");
    EXPECT_EQ(viewer.htmManual.Anchor(), u"keyboard");
    // The loop has already opened several addresses, so the check is relative: exactly one more.
    // The opener's status is still 127 from the last pass, and the address is recorded all the
    // same.
    const size_t opened = platform.webAddressesOpened.size();
    viewer.htmManual.LinkClickedFromUser(u"https://www.example.org/zqf/");
    ASSERT_EQ(platform.webAddressesOpened.size(), opened + 1);
    EXPECT_EQ(platform.webAddressesOpened.back(), u"https://www.example.org/zqf/");
    ASSERT_TRUE(user.PressEscape(viewer));
    EXPECT_FALSE(viewer.Visible());
}

// A web address that cannot be opened said "File extension 'org/zqf/' is not associated …": the
// notice says that the address could not be opened, and shows it.
TEST_F(frmMainTest, AWebAddressThatCannotBeOpenedIsNamedInTheNotice) {
    // Status 4 also occurs in the manual's test, where the program's own window steps in silently.
    // A web address has no such fallback, so the user gets a notice. The code 31 in its text is
    // not the opener's status.
    platform.webAddressOpenerStatus = 4;
    ASSERT_TRUE(user.Click(main->lblKestrinSystems));
    const std::u16string address = GetProgramText(14);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0],
        (MessageBoxRequest{u"Error launching web browser, error code = 31.\r\n\r\nNo program "
                           u"could open the address " +
                               address + u".",
                           u"Cannot launch web browser", MsgIcon::Exclamation, MsgButtons::OK}));
}

TEST_F(frmMainTest, UncheckingSuppressWordsAlwaysGivesTheNotice) {
    // The box starts unchecked, so the first click checks it and must stay silent. The second
    // click unchecks it, which brings the notice and the tooltip.
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->chkSuppressWords.ToolTipText(), u"");
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0],
        (MessageBoxRequest{u"The program will run faster if words are not displayed as found.",
                           u"Display words", MsgIcon::Information, MsgButtons::OK}));
    EXPECT_EQ(main->chkSuppressWords.ToolTipText(),
              u"The program will run faster if this checkbox is checked.");
    EXPECT_EQ(main->ActiveControl(), &main->chkSuppressWords);
}

TEST_F(frmMainTest, CopyPutsTheSelectionOrTheWholeTextOnTheClipboard) {
    main->txbOutput.SetText(u"alpha 3\r\nbeta 2");
    platform.clipboard = u"old";
    // Positions count from 0 and the line break takes two: "alpha 3" fills 0 to 6, the break 7 and
    // 8, so "beta" starts at 9 and is 4 long.
    ASSERT_TRUE(user.SelectText(main->txbOutput, 9, 4));
    // The refresh decides from the box's content whether Copy is enabled, so it runs after the
    // text is set and before the click.
    main->Timer1.Tick();
    ASSERT_TRUE(user.Click(main->cmdCopyToClipboard));
    EXPECT_EQ(platform.clipboard, u"beta");
    // Copying also drops the selection. The second click therefore finds nothing selected and
    // copies the whole text, line break included.
    EXPECT_EQ(main->txbOutput.SelLength(), 0);
    ASSERT_TRUE(user.Click(main->cmdCopyToClipboard));
    EXPECT_EQ(platform.clipboard, u"alpha 3\r\nbeta 2");
}

TEST_F(frmMainTest, RefreshFollowsTheOutputBoxAndTheRunState) {
    // Advancing the clock by one interval runs the refresh through Timer1 itself, so this also
    // covers that the timer is wired to it.
    platform.AdvanceClock(1000);
    EXPECT_FALSE(main->cmdCopyToClipboard.Enabled());
    EXPECT_FALSE(main->cmdClearOutput.Enabled());
    EXPECT_EQ(main->txbOutput.ToolTipText(), GetProgramText(76));
    EXPECT_FALSE(GetProgramText(76).empty());
    EXPECT_EQ(main->cmdFile(0).ToolTipText(),
              u"Select an ANSI text file or a document (docx, odt, epub, pdf)");
    main->txbOutput.SetText(u"words");
    platform.AdvanceClock(1000);
    EXPECT_TRUE(main->cmdCopyToClipboard.Enabled());
    EXPECT_TRUE(main->cmdClearOutput.Enabled());
    EXPECT_EQ(main->txbOutput.ToolTipText(), u"");
    // The refresh learns the run state from the count button's caption. The box still holds
    // "words", so the caption alone turns both commands off.
    main->cmdListWords.SetCaption(GetProgramText(74));
    platform.AdvanceClock(1000);
    EXPECT_FALSE(main->cmdCopyToClipboard.Enabled());
    EXPECT_FALSE(main->cmdClearOutput.Enabled());
}

TEST_F(frmMainTest, RefreshGivesLongPathsTheirTooltips) {
    struct Case {
        size_t fileLength;
        size_t commonWordsLength;
        bool fileTip;
        bool commonWordsTip;
    };
    // The two boxes have different limits, and the cases sit on both sides of each: 70 and 57
    // characters still get no tooltip, 71 and 58 get the full path as one.
    for (Case c : {Case{70, 57, false, false}, Case{71, 58, true, true}}) {
        SCOPED_TRACE(c.fileLength);
        std::u16string path(c.fileLength, u'a');
        std::u16string commonWords(c.commonWordsLength, u'c');
        main->txbFile(0).SetText(path);
        main->Params().txbCommonWordsFile.SetText(commonWords);
        main->Timer1.Tick();
        EXPECT_EQ(main->txbFile(0).ToolTipText(), c.fileTip ? path : u"");
        EXPECT_EQ(main->Params().txbCommonWordsFile.ToolTipText(),
                  c.commonWordsTip ? commonWords : u"");
        EXPECT_EQ(
            main->cmdFile(1).ToolTipText(),
            u"Specify a file to which to write the word counts; recommended for large files.");
        // The refresh also sets the clear buttons of the settings window. Here just the
        // common-words box was filled, so only its button is on.
        EXPECT_TRUE(main->Params().cmdClearCommonWordsFile.Enabled());
        EXPECT_FALSE(main->Params().cmdClearWordsToIgnore.Enabled());
    }
}

TEST_F(frmMainTest, ClearOutputEmptiesTheBoxAndHidesTheStatistics) {
    // These lines set by hand what a finished count leaves, so that the command can be tested
    // without one. The tick then lets the refresh enable the clear button for the filled box.
    main->txbOutput.SetText(u"list");
    main->lblNumberOfWords.SetVisible(true);
    main->lblTimeElapsed.SetCaption(u"Time elapsed: 5s");
    main->blnWordsGot = true;
    main->Timer1.Tick();
    ASSERT_TRUE(user.Click(main->cmdClearOutput));
    EXPECT_EQ(main->txbOutput.Text(), u"");
    EXPECT_FALSE(main->lblNumberOfWords.Visible());
    EXPECT_EQ(main->lblTimeElapsed.Caption(), u"");
    EXPECT_FALSE(main->blnWordsGot);
}

TEST_F(frmMainTest, EnableControlsLeavesCountQuitAndTheBoxesAlone) {
    main->EnableControls(false);
    EXPECT_FALSE(main->cmdFile(0).Enabled());
    EXPECT_FALSE(main->optInFile.Enabled());
    EXPECT_FALSE(main->cboDisplayFormat.Enabled());
    EXPECT_FALSE(main->cmdSetParameters.Enabled());
    // The count button, Quit and the suppress box must stay usable while the other controls are
    // off. Copy is left alone too, because the refresh governs it.
    EXPECT_TRUE(main->cmdListWords.Enabled());
    EXPECT_TRUE(main->cmdQuit.Enabled());
    EXPECT_TRUE(main->chkSuppressWords.Enabled());
    EXPECT_TRUE(main->txbOutput.Enabled());
    EXPECT_TRUE(main->cmdCopyToClipboard.Enabled());
    // Focus goes to the input-file button at start-up. With that button disabled it has to land on
    // one that can take it, the count button.
    main->SetTheFocus();
    EXPECT_EQ(main->ActiveControl(), &main->cmdListWords);
    main->EnableControls(true);
    // This button was off at start-up, so EnableControls(true) does not put back an earlier state:
    // it turns the button on regardless.
    EXPECT_TRUE(main->cmdFile(1).Enabled());
}

TEST_F(frmMainTest, ClearingTheInputFileEmptiesItsLabelsAndUtf8) {
    main->txbFile(0).SetText(u"/tmp/in.txt");
    main->lblFilesize.SetCaption(u"Filesize: 1 KB");
    // The box is checked first so that the reset to 0 can be seen. The UTF-8 setting belongs to
    // the file named, and must not carry over to the next one.
    main->chkUTF8.SetValue(1);
    main->SetTheFocus();
    ASSERT_TRUE(user.Click(main->cmdClearFile(0)));
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    EXPECT_EQ(main->lblFilesize.Caption(), u"");
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    // No timer tick comes between the click and this check, so the clearing itself disables the
    // button and does not wait for the refresh.
    EXPECT_FALSE(main->cmdClearFile(0).Enabled());
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
}

// Appending a word at a time must cost only the append: no widget is touched per word.
TEST_F(frmMainTest, AppendingManyWordsKeepsEveryWord) {
    for (int i = 0; i < 20000; ++i) main->txbOutput.AppendText(u"word ");
    // Each "word " is 5 characters, and 20000 × 5 = 100000, so a single lost or shortened append
    // changes the size.
    EXPECT_EQ(main->txbOutput.Text().size(), 100000u);
}

// A screen reader has a name to announce for every control of every window: its caption, or
// the name it was given.
TEST_F(frmMainTest, EveryControlOfEveryWindowHasAnAccessibleName) {
    // The chart window is loaded here before its controls are walked.
    main->Chart().Load();
    const Form* windows[] = {
        main.get(),    &main->Params(),      &main->Params().LanguageSelection(),
        &main->Help(), &main->PopUpWindow(), &main->Chart()};
    for (const Form* window : windows) {
        for (const Control* control : window->Controls()) {
            // A timer has nothing on the screen to announce.
            if (control->Kind() == ControlKind::Timer) continue;
            // The index is part of the trace because the members of a control array share one
            // name, as cmdFile(0) and cmdFile(1) do.
            SCOPED_TRACE(window->Name() + "." + control->Name() + "(" +
                         std::to_string(control->Index()) + ")");
            // Spaces are trimmed so that a blank caption does not count as a name. The twirler's
            // caption starts as a single space, so it needs a name given to it.
            EXPECT_FALSE(TrimSpaces(control->AccessibleName()).empty());
        }
    }
    EXPECT_EQ(main->txbFile(0).AccessibleName(), u"Input file");
    EXPECT_EQ(main->cmdListWords.AccessibleName(), u"Count words");
    // At start-up this label has no size to show and its given name is announced. Once
    // NameInputFile fills the caption, the caption is announced instead, so the actual size is
    // heard.
    EXPECT_EQ(main->lblFilesize.AccessibleName(), u"Size of the input file");
    main->NameInputFile(U(ZQF_TEST_DATA_DIR "/ansi_text.txt"));
    EXPECT_EQ(main->lblFilesize.AccessibleName(), u"Filesize: 1000 bytes");
}

// The window takes at most the screen's room at start-up, and its least size fits a 1024 by
// 600 screen with a title bar and panels.
TEST_F(frmMainTest, TheWindowFitsA1024By600Screen) {
    EXPECT_LE(main->MinWidth(), 1024 * kTwipsPerPixel);
    // 600 - 64 leaves 536 pixels for the least height.
    EXPECT_LE(main->MinHeight(), (600 - 64) * kTwipsPerPixel);
    // This test needs its own platform, because the screen size must be set before the window
    // loads and the fixture's window has already started. It is declared before the window, so it
    // outlives it.
    HeadlessPlatform small;
    small.screenWidth = 1024 * kTwipsPerPixel;
    small.screenHeight = 560 * kTwipsPerPixel;
    frmMain window(small);
    window.Load();
    EXPECT_GE(window.Left(), 0);
    EXPECT_LE(window.Left() + window.Width(), small.screenWidth);
    // The window is held to the screen: it starts at the top and takes all 560 pixels of height.
    // The least height, at most 536, leaves room for that.
    EXPECT_EQ(window.Top(), 0);
    EXPECT_EQ(window.Height(), small.screenHeight);
    // Shrinking the window must not push controls out of view, so the layout is checked again at
    // this size.
    for (Control* control : window.Controls()) {
        if (control->Kind() == ControlKind::Timer) continue;
        SCOPED_TRACE(control->Name());
        EXPECT_LE(control->Left() + control->Width(), window.ScaleWidth());
        EXPECT_LE(control->Top() + control->Height(), window.ScaleHeight());
    }
}

}  // namespace
}  // namespace zqf
