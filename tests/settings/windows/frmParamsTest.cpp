// The settings window: its design, layout and defaults, the recognition options' change handler
// with its question and its guards, "Clear checkboxes", Reinitialize, "Hide settings" and "Quit";
// the check of the words to ignore against the options; the Unicode word mode's boxes and the
// output file's format list in the settings record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/OutputFileKind.h"
#include "main_window/run/CountSettings.h"
#include "services/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "support/TextLiterals.h"
#include "support/WindowsFixture.h"

namespace zqf {
namespace {

// Works the settings window through simulated clicks, picks and typing, then reads the controls,
// the main window's state and the message boxes shown. The flag on the main window that says a
// word list exists decides whether changing a recognition option asks a question, so tests set it
// by hand instead of running a count. Answers are queued before the click that needs them. One
// test follows the options further, from the controls into the settings record, through the
// settings file's bytes and into the scanner and listing options.
class frmParamsTest : public WindowsFixture {
  protected:
    frmParams& params = main->Params();
    const MessageBoxRequest kReread{u"Changing this entails reading the file anew.  Is this OK?",
                                    u"Settings", MsgIcon::Question, MsgButtons::YesNo};
};

// The window is examined without being shown, as the last check confirms, so all of this must be
// in place once it is loaded.
TEST_F(frmParamsTest, LoadGivesTitleTooltipsFontsAndHeight) {
    EXPECT_EQ(params.Caption(), u"Settings");
    EXPECT_EQ(
        params.cmdSelectCommonWordsFile(0).ToolTipText(),
        u"This is for a file containing words (such as common words) which should be ignored.");
    EXPECT_EQ(params.cmdSelectCommonWordsFile(1).ToolTipText(),
              u"This is for a file containing words in some language which are to be ignored.");
    EXPECT_EQ(
        params.txbWordsToIgnore.ToolTipText(),
        u"Add additional words to ignore here.  Words must be separated by spaces, not commas.");
    // The height is derived from the bottom edge of the settings-file frame plus a margin of 600,
    // so moving or resizing that frame changes the window too.
    EXPECT_EQ(params.Height(),
              params.fraSettingsFile.Top() + params.fraSettingsFile.Height() + 600);
    EXPECT_EQ(params.lblParameters.Top(), params.cmdInitialize.Top() + 150);
    EXPECT_EQ(params.lblParameters.Caption(), u"");
    EXPECT_FALSE(params.txbParametersFile.Visible());
    EXPECT_EQ(params.chkDropFinalS.Font().name, "Arial");
    EXPECT_EQ(params.cmdClose.Font().name, "Arial");
    EXPECT_EQ(params.txbCommonWordsFile.Font().name, "Courier New");
    EXPECT_EQ(params.txbStartComment(1).Text(), u"//");
    EXPECT_EQ(params.txbEndComment(1).Text(), u"");
    EXPECT_FALSE(params.Visible());
}

TEST_F(frmParamsTest, DefaultsAreSetAtStartUp) {
    struct Case {
        CheckBox* box;
        int value;
    };
    for (Case c :
         {Case{&params.chkAllowWordsWithHyphens, 1}, Case{&params.chkAllowWordsWithApostrophes, 0},
          Case{&params.chkAllowWordsWithNumerals, 0}, Case{&params.chkCaseSignificant, 0},
          Case{&params.chkDropFinalS, 0}, Case{&params.chkOnly7bitASCII, 0},
          Case{&params.chkIgnoreNoVowel, 1}, Case{&params.chkIgnoreCommonWords, 0},
          Case{&params.chkIgnoreInfrequentWords, 0}, Case{&params.chkOutputWithCommas, 0},
          Case{&params.chkWarnOnOverwrite, 0}, Case{&params.chkSaveStateOnQuit, 0},
          Case{&params.chkAllowCommentMarkers, 1}, Case{&params.chkUnicodeWords, 0},
          Case{&params.chkTurkicCaseFolding, 0}, Case{&params.chkRelativeColumns, 0},
          Case{&params.chkDecompress, 1}}) {
        SCOPED_TRACE(c.box->Name());
        EXPECT_EQ(c.box->Value(), c.value);
    }
    EXPECT_EQ(params.cboThresholdFrequency.ListCount(), 8);
    EXPECT_EQ(params.cboThresholdFrequency.ListIndex(), 0);
    EXPECT_EQ(params.cboThresholdFrequency.Text(), u"2");
    EXPECT_EQ(params.cboOutputFileFormat.Text(), u"Text, Windows (ANSI)");
    EXPECT_EQ(params.cboCsvDelimiter.Text(), u",");
}

TEST_F(frmParamsTest, UnicodeWordsAndOutputFileFormatControls) {
    EXPECT_EQ(params.chkUnicodeWords.Caption(), u"Words in every script (Unicode)");
    EXPECT_EQ(params.chkTurkicCaseFolding.Caption(), u"Turkish/Azerbaijani dotted and dotless i");
    EXPECT_EQ(params.lblOutputFileFormat.Caption(), u"Format:");
    EXPECT_EQ(params.cboOutputFileFormat.AccessibleName(), u"Output file format");
    EXPECT_EQ(params.cboOutputFileFormat.Items(),
              (std::vector<std::u16string>{u"Text, Windows (ANSI)", u"CSV, UTF-8",
                                           u"CSV, UTF-8 with byte-order mark", u"TSV, UTF-8",
                                           u"JSON, UTF-8"}));
    EXPECT_EQ(params.lblCsvDelimiter.Caption(), u"CSV separator:");
    EXPECT_EQ(params.cboCsvDelimiter.Items(), (std::vector<std::u16string>{u",", u";"}));
    EXPECT_EQ(params.chkRelativeColumns.Caption(), u"Relative columns");
    EXPECT_EQ(params.chkDecompress.Caption(), u"Read gzip, xz, bzip2 and zstd files as their text");
    EXPECT_EQ(params.cboOutputFileFormat.Font().name, "Arial");
}

// Every control has a place of its own inside the window, and the window still fits a
// 1024 by 600 screen.
TEST_F(frmParamsTest, ControlsDoNotOverlapAndTheWindowFitsASmallScreen) {
    // Edges are kept instead of sizes, so that the overlap test below needs only comparisons.
    struct Box {
        const Control* control;
        int left, top, right, bottom;
    };
    std::vector<Box> frames, controls;
    for (const Control* control : params.Controls()) {
        // A timer is skipped because it takes up no place on the window.
        if (control->Kind() == ControlKind::Timer) continue;
        Box box{control, control->Left(), control->Top(), control->Left() + control->Width(),
                control->Top() + control->Height()};
        // The window's size includes its frame, so the frame is taken off to get the room left for
        // controls.
        EXPECT_LE(box.right, params.Width() - Form::kFrameWidth) << control->Name();
        EXPECT_LE(box.bottom, params.Height() - Form::kFrameHeight) << control->Name();
        (control->Kind() == ControlKind::Frame ? frames : controls).push_back(box);
    }
    // Frames are compared with frames and other controls with each other, but never across the two
    // groups, since a control may well lie within a frame.
    for (const std::vector<Box>* group : {&frames, &controls}) {
        for (size_t i = 0; i < group->size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps a box from being compared with
            // itself.
            for (size_t j = i + 1; j < group->size(); ++j) {
                const Box& a = (*group)[i];
                const Box& b = (*group)[j];
                // Two boxes are apart if one ends before the other begins in either direction.
                // Touching is allowed: a right edge of 100 and a left edge of 100 pass, while 101
                // and 100 fail unless the boxes are apart vertically.
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                                   b.bottom <= a.top;
                EXPECT_TRUE(apart) << a.control->Name() << " and " << b.control->Name();
            }
        }
    }
    EXPECT_LE(params.Width(), Px(1024));
    // Forty of the 600 pixels are held back, so the window may be at most 560 high.
    EXPECT_LE(params.Height(), Px(600 - 40));
}

// No list has been made yet, so there is nothing to lose and the new value simply stays.
TEST_F(frmParamsTest, OptionChangeBeforeAnyCountAsksNothing) {
    params.Show();
    ASSERT_TRUE(user.Click(params.chkCaseSignificant));
    EXPECT_EQ(params.chkCaseSignificant.Value(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmParamsTest, RefusedChangeWhileAListIsShownPutsTheBoxBackAskingOnce) {
    params.Show();
    // Stands in for a finished count; with this flag set, the change handler has a list to
    // protect.
    main->blnWordsGot = true;
    // Only one answer is queued, for the single question expected. Putting the box back is itself
    // a change of value and must not lead to a second question.
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.chkCaseSignificant));
    EXPECT_EQ(params.chkCaseSignificant.Value(), 0);
    EXPECT_TRUE(main->blnWordsGot);
    // The guard must be down again afterwards, or the next real change would be taken for a
    // reversal.
    EXPECT_FALSE(params.blnRevertingOption);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], kReread);
}

TEST_F(frmParamsTest, AcceptedChangeGivesUpTheList) {
    params.Show();
    main->blnWordsGot = true;
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.chkAllowWordsWithHyphens));
    EXPECT_EQ(params.chkAllowWordsWithHyphens.Value(), 0);
    // Saying yes drops the list by clearing the flag, and the box keeps its new value.
    EXPECT_FALSE(main->blnWordsGot);
    // The second click finds no list any more, so it asks nothing and the number of boxes stays at
    // one.
    ASSERT_TRUE(user.Click(params.chkAllowWordsWithHyphens));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Words in every script changes which words are counted, as the other recognition options do;
// the output file's format, separator and columns change only the next file.
TEST_F(frmParamsTest, UnicodeWordsAsksLikeTheRecognitionOptions) {
    params.Show();
    main->blnWordsGot = true;
    // The refusal comes first because it leaves the list in place, so the second option still has
    // something to ask about.
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    EXPECT_EQ(params.chkUnicodeWords.Value(), 0);
    EXPECT_TRUE(main->blnWordsGot);
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.chkTurkicCaseFolding));
    EXPECT_EQ(params.chkTurkicCaseFolding.Value(), 1);
    EXPECT_FALSE(main->blnWordsGot);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], kReread);

    // The accepted change cleared the flag. It is set again so that the three output controls are
    // tried while a list exists; otherwise their silence would prove nothing.
    main->blnWordsGot = true;
    ASSERT_TRUE(user.Pick(params.cboOutputFileFormat, 3));
    ASSERT_TRUE(user.Pick(params.cboCsvDelimiter, 1));
    ASSERT_TRUE(user.Click(params.chkRelativeColumns));
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(main->blnWordsGot);
}

// The new controls are read into the settings record with the others: written to a settings
// file after line 39, read back, and applied to the next count and its output file.
TEST_F(frmParamsTest, TheNewOptionsTravelInTheSettingsRecord) {
    params.Show();
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    ASSERT_TRUE(user.Click(params.chkTurkicCaseFolding));
    ASSERT_TRUE(user.Pick(params.cboOutputFileFormat, 2));
    ASSERT_TRUE(user.Pick(params.cboCsvDelimiter, 1));
    ASSERT_TRUE(user.Click(params.chkRelativeColumns));
    ASSERT_TRUE(user.Click(params.chkDecompress));
    const SavedSettings settings = main->CurrentSettings();
    SavedSettings started;
    SavedSettings expected = started;
    expected.chkDecompress = 0;
    expected.chkUnicodeWords = 1;
    expected.chkTurkicCaseFolding = 1;
    expected.intOutputFileFormat = static_cast<int>(OutputFileKind::CsvWithBom);
    expected.csvDelimiter = u';';
    expected.chkRelativeColumns = 1;
    EXPECT_EQ(settings, expected);

    const std::string bytes = SettingsFileBytes(settings);
    EXPECT_EQ(bytes.substr(SettingsFileBytes(started).size()),
              "OutputFileFormat=csv-bom\r\nCsvDelimiter=;\r\nRelativeColumns=1\r\n"
              "UnicodeWords=1\r\nTurkicCaseFolding=1\r\nDecompress=0\r\n");
    const SettingsFileReadResult read = ParseSettingsFile(bytes, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values, settings);

    WordTable table;
    WordFilters filters(table);
    RunControl run;
    WordScanner scanner(filters, run);
    ConfigureScan(settings, scanner, filters, table);
    EXPECT_TRUE(scanner.options.chkUnicodeWords);
    EXPECT_TRUE(scanner.options.chkTurkicCaseFolding);
    EXPECT_NE(table.wordForms, nullptr);
    const ListingOptions listing = ListingOptionsOf(settings);
    EXPECT_EQ(listing.outputFileKind, OutputFileKind::CsvWithBom);
    EXPECT_EQ(listing.csvDelimiter, u';');
    EXPECT_TRUE(listing.chkRelativeColumns);

    // Reinitialize gives them their defaults again (and the word order "by frequency").
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    SavedSettings reinitialized;
    reinitialized.intWordOrder = kOrderByFrequency;
    EXPECT_EQ(main->CurrentSettings(), reinitialized);
}

TEST_F(frmParamsTest, OtherBoxesChangeWithoutAQuestion) {
    params.Show();
    // A list is present, so a question would appear if one of these boxes were wired to the asking
    // handler.
    main->blnWordsGot = true;
    for (CheckBox* box :
         {&params.chkOnly7bitASCII, &params.chkIgnoreNoVowel, &params.chkOutputWithCommas,
          &params.chkWarnOnOverwrite, &params.chkSaveStateOnQuit, &params.chkAllowCommentMarkers}) {
        SCOPED_TRACE(box->Name());
        // The boxes start from different values, so the test looks for a change and not for a
        // fixed result.
        int before = box->Value();
        ASSERT_TRUE(user.Click(*box));
        EXPECT_NE(box->Value(), before);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmParamsTest, ClearCheckboxesSwitchesElevenOffAndKeepsCommentMarkers) {
    params.Show();
    // These two are off by default and are switched on first, so that clearing them can be seen.
    // The hyphen and no-vowel boxes are already on.
    params.chkCaseSignificant.SetValue(1);
    params.chkSaveStateOnQuit.SetValue(1);
    // An old report is placed in the label to show that clearing the boxes also wipes it.
    params.lblParameters.SetCaption(u"Program reinitialized.");
    ASSERT_TRUE(user.Click(params.cmdSetOrClearCheckboxes(0)));
    for (CheckBox* box : {&params.chkAllowWordsWithHyphens, &params.chkCaseSignificant,
                          &params.chkIgnoreNoVowel, &params.chkSaveStateOnQuit}) {
        EXPECT_EQ(box->Value(), 0) << box->Name();
    }
    // Comment markers are left out of the clearing and keep their default of 1.
    EXPECT_EQ(params.chkAllowCommentMarkers.Value(), 1);
    EXPECT_EQ(params.lblParameters.Caption(), u"");
    // The flag that marks clearing in progress must not stay set after the click.
    EXPECT_FALSE(params.blnClearingOptions);
    EXPECT_TRUE(messages.shown.empty());
}

// The main window's focus stays where the user left it.
TEST_F(frmParamsTest, HideSettingsHidesAndKeepsTheMainWindowsFocus) {
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    EXPECT_EQ(params.ActiveControl(), &params.cmdClose);
    EXPECT_GE(params.Left(), 0);
    EXPECT_LE(params.Left() + params.Width(), platform.ScreenWidth());
    main->txbOutput.SetFocus();
    ASSERT_TRUE(user.Click(params.cmdClose));
    EXPECT_FALSE(params.Visible());
    EXPECT_EQ(main->ActiveControl(), &main->txbOutput);
}

TEST_F(frmParamsTest, QuitAsksFirst) {
    params.Show();
    // The refusal is tried first, because the program must still be running for the second click.
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.cmdQuit));
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(params.Visible());
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.cmdQuit));
    // The test platform records the end of the program as a flag, so the test can go on and count
    // the questions.
    EXPECT_TRUE(platform.ended);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"Really quit?", u"Quit", MsgIcon::Question, MsgButtons::YesNo}));
}

TEST_F(frmParamsTest, ReinitializeResetsAndReports) {
    params.Show();
    // Two settings of different kinds, a box and a list, are moved off their defaults so that the
    // reset has something to undo.
    params.chkOnly7bitASCII.SetValue(1);
    params.cboThresholdFrequency.SetListIndex(4);
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    EXPECT_EQ(params.chkOnly7bitASCII.Value(), 0);
    EXPECT_EQ(params.cboThresholdFrequency.ListIndex(), 0);
    EXPECT_EQ(params.lblParameters.Caption(), u"Program reinitialized.");
    // Reinitializing leaves the window open, where its report can be read.
    EXPECT_TRUE(params.Visible());
}

TEST_F(frmParamsTest, CommentMarkerBoxesAreTrimmedOnLeaving) {
    params.Show();
    main->blnWordsGot = true;
    // Typing alone is not enough: the spaces are removed when the focus leaves the box, so the
    // next step moves it to another control. "  #  " then becomes "#".
    ASSERT_TRUE(user.Type(params.txbStartComment(1), u"  #  "));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(params.txbStartComment(1).Text(), u"#");
    // A new comment marker changes what is read as text, so the existing list is given up.
    EXPECT_FALSE(main->blnWordsGot);
}

// Each box that changes which words are counted asks before the shown list is given up: No
// puts the box back and keeps the list, Yes keeps the change and gives the list up.
TEST_F(frmParamsTest, EachRecognitionOptionAsksAndNoPutsItBack) {
    params.Show();
    for (CheckBox* box :
         {&params.chkCaseSignificant, &params.chkAllowWordsWithHyphens,
          &params.chkAllowWordsWithApostrophes, &params.chkAllowWordsWithNumerals,
          &params.chkDropFinalS, &params.chkUnicodeWords, &params.chkTurkicCaseFolding}) {
        SCOPED_TRACE(box->Name());
        const int before = box->Value();
        const size_t shown = messages.shown.size();
        main->blnWordsGot = true;
        messages.QueueAnswer(MsgAnswer::No);
        ASSERT_TRUE(user.Click(*box));
        EXPECT_EQ(box->Value(), before);
        EXPECT_TRUE(main->blnWordsGot);
        messages.QueueAnswer(MsgAnswer::Yes);
        ASSERT_TRUE(user.Click(*box));
        EXPECT_EQ(box->Value(), before == 1 ? 0 : 1);
        EXPECT_FALSE(main->blnWordsGot);
        ASSERT_EQ(messages.shown.size(), shown + 2);
        EXPECT_EQ(messages.shown[shown], kReread);
        EXPECT_EQ(messages.shown[shown + 1], kReread);
        EXPECT_FALSE(params.blnRevertingOption);
    }
}

// The values set while the program starts (defaults, then the saved state) raise no question.
TEST_F(frmParamsTest, NoQuestionBeforeStartUpHasCompleted) {
    main->Run().blnStartUpCompleted = false;
    main->blnWordsGot = true;
    params.txbWordsToIgnore.SetText(u"e-mail");
    for (CheckBox* box : {&params.chkCaseSignificant, &params.chkAllowWordsWithHyphens,
                          &params.chkUnicodeWords, &params.chkIgnoreCommonWords}) {
        box->SetValue(box->Value() == 1 ? 0 : 1);
    }
    EXPECT_TRUE(params.CheckAllowedExtraChars());
    main->Run().blnStartUpCompleted = true;
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_EQ(params.chkCaseSignificant.Value(), 1);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// With a list shown, "Clear checkboxes" asks once for each recognition box it changes while the
// answers are No (each such box is put back); the other boxes go off silently, and the words to
// ignore are not checked while it runs.
TEST_F(frmParamsTest, ClearCheckboxesAsksOncePerChangedRecognitionBox) {
    params.Show();
    params.chkAllowWordsWithApostrophes.SetValue(1);
    params.chkCaseSignificant.SetValue(1);
    params.chkOutputWithCommas.SetValue(1);
    params.txbWordsToIgnore.SetText(u"e-mail");
    main->blnWordsGot = true;
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.cmdSetOrClearCheckboxes(0)));
    EXPECT_EQ(messages.shown, std::vector<MessageBoxRequest>(3, kReread));
    EXPECT_EQ(params.chkAllowWordsWithHyphens.Value(), 1);
    EXPECT_EQ(params.chkAllowWordsWithApostrophes.Value(), 1);
    EXPECT_EQ(params.chkCaseSignificant.Value(), 1);
    EXPECT_EQ(params.chkOutputWithCommas.Value(), 0);
    EXPECT_EQ(params.chkIgnoreNoVowel.Value(), 0);
    EXPECT_TRUE(main->blnWordsGot);

    // Yes to the first question gives the list up: the later boxes ask nothing. The hyphen is
    // no longer allowed, but nothing is checked until "Clear checkboxes" has ended.
    messages.shown.clear();
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.cmdSetOrClearCheckboxes(0)));
    EXPECT_EQ(messages.shown, std::vector<MessageBoxRequest>{kReread});
    EXPECT_EQ(params.chkAllowWordsWithHyphens.Value(), 0);
    EXPECT_EQ(params.chkCaseSignificant.Value(), 0);
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_FALSE(params.blnClearingOptions);
}

// The character message in its three forms: a character the options could allow ("currently set
// as"), one no option allows, and a comma with the sentence about separators.
TEST_F(frmParamsTest, TheWordsToIgnoreAreCheckedAgainstTheOptions) {
    const std::u16string kAllowed = u" occurs in some word to ignore\r\nbut is not ";
    struct Case {
        const char* name;
        std::u16string text;
        int hyphens;
        std::u16string message;  // empty: allowed
    };
    const Case cases[] = {
        {"hyphen not allowed", u"e-mail", 0,
         u"The character -" + kAllowed + u"currently set as a character allowed in a word."},
        {"hyphen allowed", u"e-mail", 1, u""},
        {"never in words", u"a+b", 1,
         u"The character +" + kAllowed + u"a character allowed in a word."},
        {"comma", u"cat,dog", 1,
         u"The character ," + kAllowed +
             u"currently set as a character allowed in a word.\r\n\r\nWords-to-ignore must be "
             u"separated by a space, not by a comma."},
        {"apostrophe not allowed", u"don't", 1,
         u"The character '" + kAllowed + u"currently set as a character allowed in a word."},
        {"digits not allowed", u"mp3", 1,
         u"The character 3" + kAllowed + u"currently set as a character allowed in a word."},
        {"accented letters", u"ÉTÉ œuvre", 1, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        params.chkAllowWordsWithHyphens.SetValue(c.hyphens);
        params.txbWordsToIgnore.SetText(c.text);
        EXPECT_EQ(params.CheckAllowedExtraChars(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_EQ(messages.shown,
                      (std::vector<MessageBoxRequest>{{c.message, u"Character not allowed",
                                                       MsgIcon::Exclamation, MsgButtons::OK}}));
        }
    }
    // An empty box is not checked, nor while a box is being put back.
    messages.shown.clear();
    params.txbWordsToIgnore.SetText(u"");
    EXPECT_TRUE(params.CheckAllowedExtraChars());
    params.txbWordsToIgnore.SetText(u"a+b");
    params.blnRevertingOption = true;
    EXPECT_TRUE(params.CheckAllowedExtraChars());
    params.blnRevertingOption = false;
    EXPECT_TRUE(messages.shown.empty());
}

// The hyphen, apostrophe and numeral boxes check the words to ignore after their question,
// whatever the answer was; the words stay in the box.
TEST_F(frmParamsTest, TheHyphenApostropheAndNumeralBoxesCheckTheWordsWhateverTheAnswer) {
    params.Show();
    params.txbWordsToIgnore.SetText(u"don't");
    main->blnWordsGot = true;
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.chkAllowWordsWithNumerals));
    EXPECT_EQ(params.chkAllowWordsWithNumerals.Value(), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], kReread);
    EXPECT_EQ(messages.shown[1].title, u"Character not allowed");
    EXPECT_EQ(messages.shown[1].text,
              u"The character ' occurs in some word to ignore\r\nbut is not currently set as a "
              u"character allowed in a word.");
    // Allowing apostrophes ends the complaint; the case box checks nothing.
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.chkAllowWordsWithApostrophes));
    ASSERT_TRUE(user.Click(params.chkCaseSignificant));
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"don't");
}

// A count does not start while the words to ignore hold a character words cannot hold: the
// settings window is shown with them.
TEST_F(frmParamsTest, ACountDoesNotStartWithAWordToIgnoreThatCannotBeAWord) {
    params.txbWordsToIgnore.SetText(u"a+b");
    ASSERT_TRUE(user.Click(main->cmdListWords));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"Character not allowed");
    EXPECT_TRUE(params.Visible());
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
}

// Leaving the box tidies the words: lower case, commas as spaces, one of each, sorted, single
// spaces; the count drops them in that form. Clear empties both.
TEST_F(frmParamsTest, WordsToIgnoreAreTidiedOnLeavingTheBoxAndClearedByClear) {
    params.Show();
    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u" The, cat,,the  Dog "));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"cat dog the");
    EXPECT_EQ(main->Filters().strWordsToIgnore, u" cat dog the ");
    EXPECT_TRUE(messages.shown.empty());

    main->Timer1.Tick();
    ASSERT_TRUE(user.Click(params.cmdClearWordsToIgnore));
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"");
    EXPECT_EQ(main->Filters().strWordsToIgnore, u"");
    EXPECT_EQ(params.ActiveControl(), &params.cmdClose);

    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u"   "));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(main->Filters().strWordsToIgnore, u"");
}

// In the Unicode word mode the count's words to ignore are folded as the counted words are; the
// box shows them lower-cased in either mode.
TEST_F(frmParamsTest, TheUnicodeModeFoldsTheWordsToIgnore) {
    params.Show();
    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u"Straße ΣΟΦΙΑ"));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"straße σοφια");
    EXPECT_EQ(messages.shown.size(), 1u) << "Greek letters are no letters outside the mode";
    messages.shown.clear();
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->Filters().strWordsToIgnore, u" strasse σοφια ");
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    EXPECT_EQ(main->Filters().strWordsToIgnore, u" straße σοφια ");
}

// Reinitialize: the main window's reset, the first order and format, the defaults (the C comment
// pairs among them), the common-words filter off, and the words lists empty.
TEST_F(frmParamsTest, ReinitializeResetsTheWordListsAndTheCommentPairs) {
    params.Show();
    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u"sea"));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    main->Scanner().SetCommentMarkers(u"HTML");
    main->cboWordOrder.SetListIndex(1);
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"");
    EXPECT_EQ(main->Filters().strWordsToIgnore, u"");
    EXPECT_EQ(params.txbCommonWordsFile.Text(), u"");
    EXPECT_EQ(main->strCommonWordsFile, u"");
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_EQ(main->cboWordOrder.ListIndex(), 0);
    EXPECT_EQ(main->Scanner().intNumCommentMarkers, 2);
    EXPECT_EQ(main->Scanner().StartCommentMarkers[0], u"/*");
    EXPECT_EQ(main->Scanner().EndCommentMarkers[1], u"");
    EXPECT_TRUE(messages.shown.empty());
}

// Escape is the Hide settings command, wherever the focus is in the window; the window belongs
// to the main window.
TEST_F(frmParamsTest, EscapeHidesTheSettingsAsHideSettingsDoes) {
    EXPECT_EQ(params.ParentForm(), main.get());
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    ASSERT_TRUE(user.MoveFocus(params.txbWordsToIgnore));
    ASSERT_TRUE(user.PressEscape(params));
    EXPECT_FALSE(params.Visible());
    EXPECT_EQ(main->ActiveControl(), &main->cmdSetParameters);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zqf
