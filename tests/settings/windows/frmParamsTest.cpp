// The settings window: its design and defaults, the recognition options' change handler with
// its guard flag, "Clear checkboxes", "Hide settings" and "Quit".
#include <gtest/gtest.h>

#include <string>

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
          Case{&params.chkAllowCommentMarkers, 1}}) {
        SCOPED_TRACE(c.box->Name());
        EXPECT_EQ(c.box->Value(), c.value);
    }
    EXPECT_EQ(params.cboThresholdFrequency.ListCount(), 8);
    EXPECT_EQ(params.cboThresholdFrequency.ListIndex(), 0);
    EXPECT_EQ(params.cboThresholdFrequency.Text(), u"2");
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
