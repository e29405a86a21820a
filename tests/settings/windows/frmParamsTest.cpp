// The settings window: its design, layout and defaults, the recognition options' change handler
// with its guard flag, "Clear checkboxes", "Hide settings" and "Quit"; the Unicode word mode's
// boxes and the output file's format list in the settings record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/OutputFileKind.h"
#include "main_window/CountSettings.h"
#include "services/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "support/TextLiterals.h"
#include "support/WindowsFixture.h"

namespace zqf {
namespace {

class frmParamsTest : public WindowsFixture {
  protected:
    frmParams& params = main->Params();
    const MessageBoxRequest kReread{u"Changing this entails reading the file anew.  Is this OK?",
                                    u"Settings", MsgIcon::Question, MsgButtons::YesNo};
};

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
          Case{&params.chkTurkicCaseFolding, 0}, Case{&params.chkRelativeColumns, 0}}) {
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
    EXPECT_EQ(params.cboOutputFileFormat.Font().name, "Arial");
}

// Every control has a place of its own inside the window, and the window still fits a
// 1024 by 600 screen.
TEST_F(frmParamsTest, ControlsDoNotOverlapAndTheWindowFitsASmallScreen) {
    struct Box {
        const Control* control;
        int left, top, right, bottom;
    };
    std::vector<Box> frames, controls;
    for (const Control* control : params.Controls()) {
        if (control->Kind() == ControlKind::Timer) continue;
        Box box{control, control->Left(), control->Top(), control->Left() + control->Width(),
                control->Top() + control->Height()};
        EXPECT_LE(box.right, params.Width() - Form::kFrameWidth) << control->Name();
        EXPECT_LE(box.bottom, params.Height() - Form::kFrameHeight) << control->Name();
        (control->Kind() == ControlKind::Frame ? frames : controls).push_back(box);
    }
    for (const std::vector<Box>* group : {&frames, &controls}) {
        for (size_t i = 0; i < group->size(); ++i) {
            for (size_t j = i + 1; j < group->size(); ++j) {
                const Box& a = (*group)[i];
                const Box& b = (*group)[j];
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                                   b.bottom <= a.top;
                EXPECT_TRUE(apart) << a.control->Name() << " and " << b.control->Name();
            }
        }
    }
    EXPECT_LE(params.Width(), Px(1024));
    EXPECT_LE(params.Height(), Px(600 - 40));
}

TEST_F(frmParamsTest, OptionChangeBeforeAnyCountAsksNothing) {
    params.Show();
    ASSERT_TRUE(user.Click(params.chkCaseSignificant));
    EXPECT_EQ(params.chkCaseSignificant.Value(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmParamsTest, RefusedChangeWhileAListIsShownPutsTheBoxBackAskingOnce) {
    params.Show();
    main->blnWordsGot = true;
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.chkCaseSignificant));
    EXPECT_EQ(params.chkCaseSignificant.Value(), 0);
    EXPECT_TRUE(main->blnWordsGot);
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
    EXPECT_FALSE(main->blnWordsGot);
    ASSERT_TRUE(user.Click(params.chkAllowWordsWithHyphens));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Words in every script changes which words are counted, as the other recognition options do;
// the output file's format, separator and columns change only the next file.
TEST_F(frmParamsTest, UnicodeWordsAsksLikeTheRecognitionOptions) {
    params.Show();
    main->blnWordsGot = true;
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
    const SavedSettings settings = main->CurrentSettings();
    SavedSettings started;
    started.strCommonWordsFile = U(ProgramFolder() + "/cwds_en.txt");
    SavedSettings expected = started;
    expected.chkUnicodeWords = 1;
    expected.chkTurkicCaseFolding = 1;
    expected.intOutputFileFormat = static_cast<int>(OutputFileKind::CsvWithBom);
    expected.csvDelimiter = u';';
    expected.chkRelativeColumns = 1;
    EXPECT_EQ(settings, expected);

    const std::string bytes = SettingsFileBytes(settings);
    EXPECT_EQ(bytes.substr(SettingsFileBytes(started).size()),
              "OutputFileFormat=csv-bom\r\nCsvDelimiter=;\r\nRelativeColumns=1\r\n"
              "UnicodeWords=1\r\nTurkicCaseFolding=1\r\n");
    const SettingsFileReadResult read = ParseSettingsFile(bytes, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values, settings);

    WordTable table;
    RunControl run;
    WordScanner scanner(table, run);
    ConfigureScan(settings, scanner, table);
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
    main->blnWordsGot = true;
    for (CheckBox* box :
         {&params.chkOnly7bitASCII, &params.chkIgnoreNoVowel, &params.chkOutputWithCommas,
          &params.chkWarnOnOverwrite, &params.chkSaveStateOnQuit, &params.chkAllowCommentMarkers}) {
        SCOPED_TRACE(box->Name());
        int before = box->Value();
        ASSERT_TRUE(user.Click(*box));
        EXPECT_NE(box->Value(), before);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmParamsTest, ClearCheckboxesSwitchesElevenOffAndKeepsCommentMarkers) {
    params.Show();
    params.chkCaseSignificant.SetValue(1);
    params.chkSaveStateOnQuit.SetValue(1);
    params.lblParameters.SetCaption(u"Program reinitialized.");
    ASSERT_TRUE(user.Click(params.cmdSetOrClearCheckboxes(0)));
    for (CheckBox* box : {&params.chkAllowWordsWithHyphens, &params.chkCaseSignificant,
                          &params.chkIgnoreNoVowel, &params.chkSaveStateOnQuit}) {
        EXPECT_EQ(box->Value(), 0) << box->Name();
    }
    EXPECT_EQ(params.chkAllowCommentMarkers.Value(), 1);
    EXPECT_EQ(params.lblParameters.Caption(), u"");
    EXPECT_FALSE(params.blnClearingOptions);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmParamsTest, HideSettingsHidesAndFocusesTheMainWindow) {
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    EXPECT_EQ(params.ActiveControl(), &params.cmdClose);
    EXPECT_GE(params.Left(), 0);
    EXPECT_LE(params.Left() + params.Width(), platform.ScreenWidth());
    main->txbOutput.SetFocus();
    ASSERT_TRUE(user.Click(params.cmdClose));
    EXPECT_FALSE(params.Visible());
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
}

TEST_F(frmParamsTest, QuitAsksFirst) {
    params.Show();
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(params.cmdQuit));
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(params.Visible());
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(params.cmdQuit));
    EXPECT_TRUE(platform.ended);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"Really quit?", u"Quit", MsgIcon::Question, MsgButtons::YesNo}));
}

TEST_F(frmParamsTest, ReinitializeResetsAndReports) {
    params.Show();
    params.chkOnly7bitASCII.SetValue(1);
    params.cboThresholdFrequency.SetListIndex(4);
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    EXPECT_EQ(params.chkOnly7bitASCII.Value(), 0);
    EXPECT_EQ(params.cboThresholdFrequency.ListIndex(), 0);
    EXPECT_EQ(params.lblParameters.Caption(), u"Program reinitialized.");
    EXPECT_TRUE(params.Visible());
}

TEST_F(frmParamsTest, CommentMarkerBoxesAreTrimmedOnLeaving) {
    params.Show();
    main->blnWordsGot = true;
    ASSERT_TRUE(user.Type(params.txbStartComment(1), u"  #  "));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(params.txbStartComment(1).Text(), u"#");
    EXPECT_FALSE(main->blnWordsGot);
}

}  // namespace
}  // namespace zqf
