// Setting a value from code runs Click inside the setter, and the guard-flag pattern the windows
// use around it.
#include <gtest/gtest.h>

#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

struct CheckBoxFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
    std::vector<int> clicksSeen;
    void SetUp() override {
        form.Show();
        form.chkOption.onClick = [this] { clicksSeen.push_back(form.chkOption.Value()); };
    }
};

TEST_F(CheckBoxFixture, SettingADifferentValueRunsClickWithTheNewValue) {
    form.chkOption.SetValue(1);
    form.chkOption.SetValue(1);
    form.chkOption.SetValue(0);
    EXPECT_EQ(clicksSeen, (std::vector<int>{1, 0}));
}

TEST_F(CheckBoxFixture, UserClickTogglesAndRunsClick) {
    ASSERT_TRUE(user.Click(form.chkOption));
    ASSERT_TRUE(user.Click(form.chkOption));
    EXPECT_EQ(clicksSeen, (std::vector<int>{1, 0}));
    EXPECT_EQ(form.ActiveControl(), &form.chkOption);
}

TEST_F(CheckBoxFixture, DisabledBoxCannotBeClickedButCodeStillSetsIt) {
    form.chkOption.SetEnabled(false);
    EXPECT_FALSE(user.Click(form.chkOption));
    EXPECT_TRUE(clicksSeen.empty());
    form.chkOption.SetValue(1);
    EXPECT_EQ(clicksSeen, (std::vector<int>{1}));
}

// A handler that puts its box back must not react to its own change: the nested Click runs
// inside SetValue, while the flag is still set.
TEST_F(CheckBoxFixture, RevertingHandlerGuardedByAFlagRunsOnce) {
    bool blnRevertingOption = false;
    int questionsAsked = 0;
    form.chkOption.onClick = [&] {
        if (blnRevertingOption) return;
        ++questionsAsked;
        blnRevertingOption = true;
        form.chkOption.SetValue(form.chkOption.Value() == 1 ? 0 : 1);
        blnRevertingOption = false;
    };
    ASSERT_TRUE(user.Click(form.chkOption));
    EXPECT_EQ(form.chkOption.Value(), 0);
    EXPECT_EQ(questionsAsked, 1);
}

TEST_F(CheckBoxFixture, UnguardedRevertingHandlerRunsAgainForItsOwnChange) {
    int runs = 0;
    form.chkOption.onClick = [&] {
        if (++runs > 1) return;
        form.chkOption.SetValue(0);
    };
    form.chkOption.SetValue(1);
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace zqf
