// A form's texts from its table, and the faults of its access keys: a key two controls share, a
// key that is no letter of the caption it is underlined in. The Tab order and the shortcut keys of
// a form on the headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ControlTexts.h"
#include "forms/support/TestForm.h"

namespace zqf {
namespace {

struct ControlTextsFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
};

TEST_F(ControlTextsFixture, TheTableSetsCaptionsKeysNamesAndLabelledControls) {
    // A row gives control, caption, access key, accessible name and labelled control; trailing
    // fields may be left out. The text box has no caption of its own, so its row passes an empty
    // one and key 0 and sets only the name.
    SetControlTexts({
        {form.lblInfo, u"Name:", u'n', {}, &form.txbName},
        {form.txbName, {}, 0, u"Your name"},
        {form.chkOption, u"Option", u'o'},
        {form.cmdGo, u"Go", u'g'},
    });
    EXPECT_EQ(form.lblInfo.Caption(), u"Name:");
    EXPECT_EQ(form.lblInfo.LabelFor(), &form.txbName);
    EXPECT_EQ(form.txbName.AccessibleName(), u"Your name");
    EXPECT_EQ(form.chkOption.AccessKey(), u'o');
    EXPECT_EQ(AccessKeyFaults(form), std::vector<std::u16string>{});

    form.Show();
    // The key belongs to the label, but the focus lands on the control the label is for. The table
    // holds a small n and the user presses a capital N, so case makes no difference.
    ASSERT_TRUE(user.PressAccessKey(form, u'N'));
    EXPECT_EQ(form.ActiveControl(), &form.txbName);
    // For a check box the access key does more than move the focus: it toggles the box, here from
    // 0 to 1.
    ASSERT_TRUE(user.PressAccessKey(form, u'O'));
    EXPECT_EQ(form.chkOption.Value(), 1);
    EXPECT_FALSE(user.PressAccessKey(form, u'x'));
    form.cmdGo.SetEnabled(false);
    EXPECT_FALSE(user.PressAccessKey(form, u'g')) << "a control that is off";
}

// The keys o and O count as one, so chkOption and cmdGo clash although both captions contain the
// letter. "First" has no z, and txbName has no caption at all, so any key given to it directly is
// a fault; a text box gets its key through a label, as in the test above.
TEST_F(ControlTextsFixture, AKeyUsedTwiceOrNotInItsCaptionIsAFault) {
    SetControlTexts({
        {form.chkOption, u"Option", u'o'},
        {form.cmdGo, u"Go on", u'O'},
        {form.optFirst, u"First", u'z'},
        {form.txbName, {}, u'n'},
    });
    // In the order of the form's controls.
    EXPECT_EQ(AccessKeyFaults(form), (std::vector<std::u16string>{
                                         u"Alt+N: not in the caption of txbName",
                                         u"Alt+Z: not in the caption of optFirst",
                                         u"Alt+O: chkOption and cmdGo",
                                     }));
}

TEST_F(ControlTextsFixture, TabGoesRoundTheControlsThatCanBeUsedInTabOrder) {
    // The order is given in full because the expected stops depend on it: txbName is first and
    // cmdFile(1) last, which makes the wrap in both directions visible.
    form.SetTabOrder({&form.txbName, &form.chkOption, &form.optFirst, &form.optSecond,
                      &form.optElsewhere, &form.cboOrder, &form.cmdGo, &form.txbFile(0),
                      &form.txbFile(1), &form.cmdFile(0), &form.cmdFile(1)});
    form.Show();
    ASSERT_TRUE(user.MoveFocus(form.txbName));
    // One control is switched off and another hidden, so that both reasons for passing over a stop
    // are met on the way from txbName to optElsewhere.
    form.chkOption.SetEnabled(false);
    form.optSecond.SetVisible(false);
    ASSERT_TRUE(user.PressTab(form));
    EXPECT_EQ(form.ActiveControl(), &form.optFirst) << "the box that is off is passed over";
    ASSERT_TRUE(user.PressTab(form));
    EXPECT_EQ(form.ActiveControl(), &form.optElsewhere) << "so is the hidden button";
    ASSERT_TRUE(user.MoveFocus(form.txbName));
    ASSERT_TRUE(user.PressTab(form, /*backwards=*/true));
    EXPECT_EQ(form.ActiveControl(), &form.cmdFile(1)) << "round the start to the end";
    ASSERT_TRUE(user.PressTab(form));
    EXPECT_EQ(form.ActiveControl(), &form.txbName);
}

// The key and the mask must both match: O without Ctrl and Ctrl+P are refused. Of the four presses
// only the one on the shown form with the right mask runs the action, so runs ends at 1.
TEST_F(ControlTextsFixture, AShortcutRunsFromAnyControlOfAShownForm) {
    int runs = 0;
    form.AddShortcut('O', kCtrlMask, [&runs] { ++runs; });
    EXPECT_FALSE(user.PressShortcut(form, 'O', kCtrlMask)) << "the form is not shown";
    form.Show();
    ASSERT_TRUE(user.MoveFocus(form.txbName));
    EXPECT_TRUE(user.PressShortcut(form, 'O', kCtrlMask));
    EXPECT_FALSE(user.PressShortcut(form, 'O', 0));
    EXPECT_FALSE(user.PressShortcut(form, 'P', kCtrlMask));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace zqf
