// Focus moves and their LostFocus/GotFocus order, control arrays, loading and resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

struct FormFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
    std::vector<std::string> events;
    void Record(Control& control) {
        std::string name = control.Name();
        if (control.Index() >= 0) {
            // Appended piece by piece: GCC 12 warns (-Wrestrict) about the chained temporaries.
            name += '(';
            name += std::to_string(control.Index());
            name += ')';
        }
        control.onGotFocus = [this, name] { events.push_back("got " + name); };
        control.onLostFocus = [this, name] { events.push_back("lost " + name); };
    }
};

TEST_F(FormFixture, ClickMovesTheFocusBeforeClickRuns) {
    Record(form.txbName);
    Record(form.cmdGo);
    form.cmdGo.onClick = [this] { events.push_back("click cmdGo"); };
    form.Show();
    ASSERT_TRUE(user.MoveFocus(form.txbName));
    ASSERT_TRUE(user.Click(form.cmdGo));
    EXPECT_EQ(events, (std::vector<std::string>{"got txbName", "lost txbName", "got cmdGo",
                                                "click cmdGo"}));
}

TEST_F(FormFixture, LabelClickLeavesTheFocusWhereItWas) {
    form.Show();
    form.txbName.SetFocus();
    int clicks = 0;
    form.lblInfo.onClick = [&] { ++clicks; };
    ASSERT_TRUE(user.Click(form.lblInfo));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.ActiveControl(), &form.txbName);
}

TEST_F(FormFixture, SetFocusRefusesHiddenDisabledAndUnshownControls) {
    EXPECT_FALSE(form.cmdGo.SetFocus());  // form not shown yet
    form.Show();
    form.cmdGo.SetEnabled(false);
    EXPECT_FALSE(form.cmdGo.SetFocus());
    form.cmdGo.SetEnabled(true);
    form.cmdGo.SetVisible(false);
    EXPECT_FALSE(form.cmdGo.SetFocus());
    EXPECT_FALSE(form.lblInfo.SetFocus());
    form.cmdGo.SetVisible(true);
    EXPECT_TRUE(form.cmdGo.SetFocus());
    EXPECT_TRUE(form.cmdGo.HasFocus());
}

TEST_F(FormFixture, FocusMovedByALostFocusHandlerStands) {
    form.Show();
    form.txbName.SetFocus();
    form.txbName.onLostFocus = [this] { form.chkOption.SetFocus(); };
    EXPECT_FALSE(form.cmdGo.SetFocus());
    EXPECT_EQ(form.ActiveControl(), &form.chkOption);
}

TEST_F(FormFixture, ControlArrayHandlersReceiveTheIndex) {
    std::vector<int> clicked, left;
    form.cmdFile.OnClick([&](int index) { clicked.push_back(index); });
    form.txbFile.OnLostFocus([&](int index) { left.push_back(index); });
    form.Show();
    ASSERT_TRUE(user.Type(form.txbFile(1), u"out.txt"));
    ASSERT_TRUE(user.Click(form.cmdFile(0)));
    ASSERT_TRUE(user.Click(form.cmdFile(1)));
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    EXPECT_EQ(left, (std::vector<int>{1}));
    EXPECT_EQ(form.txbFile(1).Text(), u"out.txt");
    EXPECT_EQ(form.FindControl("txbFile", 1), &form.txbFile(1));
    EXPECT_EQ(form.txbFile.Count(), 2);
}

TEST_F(FormFixture, KeyUpGoesToTheFocusedControl) {
    std::vector<int> keys;
    form.cmdFile.OnKeyUp(
        [&](int index, int keyCode, int) { keys.push_back(index * 1000 + keyCode); });
    form.Show();
    ASSERT_TRUE(user.PressKey(form.cmdFile(1), kKeyF1));
    EXPECT_EQ(keys, (std::vector<int>{1000 + kKeyF1}));
}

TEST_F(FormFixture, LoadRunsOnceAndResizeFollowsSizeAndState) {
    int loads = 0, resizes = 0;
    form.onLoad = [&] { ++loads; };
    form.onResize = [&] { ++resizes; };
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(resizes, 1);  // the first showing
    user.Resize(form, 8000, 6000);
    EXPECT_EQ(form.ScaleWidth(), 8000 - Form::kFrameWidth);
    EXPECT_EQ(form.ScaleHeight(), 6000 - Form::kFrameHeight);
    user.Minimize(form);
    EXPECT_EQ(form.State(), WindowState::Minimized);
    user.Restore(form);
    EXPECT_EQ(resizes, 4);
}

TEST_F(FormFixture, ClosingWithoutHandlerHidesAndKeepsState) {
    form.Show();
    user.Type(form.txbName, u"kept");
    user.Close(form);
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_EQ(form.txbName.Text(), u"kept");
}

}  // namespace
}  // namespace zqf
