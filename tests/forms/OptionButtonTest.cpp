// Option buttons exclude each other within their container and run Click when selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

// Checks option-button groups by selecting buttons from code and by a user click, and logs a word
// for each Click. SetUp places two buttons in the frame and leaves the third outside, which
// creates the two groups the tests rely on.
struct OptionFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
    std::vector<std::string> clicks;
    void SetUp() override {
        form.optFirst.SetContainer(&form.fraSource);
        form.optSecond.SetContainer(&form.fraSource);
        form.optFirst.onClick = [this] { clicks.push_back("first"); };
        form.optSecond.onClick = [this] { clicks.push_back("second"); };
        form.optElsewhere.onClick = [this] { clicks.push_back("elsewhere"); };
        form.Show();
    }
};

TEST_F(OptionFixture, SelectingOneDeselectsItsGroupOnly) {
    form.optFirst.SetValue(true);
    form.optElsewhere.SetValue(true);
    form.optSecond.SetValue(true);
    EXPECT_FALSE(form.optFirst.Value());
    EXPECT_TRUE(form.optSecond.Value());
    EXPECT_TRUE(form.optElsewhere.Value());
    // Selecting optSecond cleared optFirst silently: the log holds one entry per selection and
    // none for the button that lost its mark.
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "elsewhere", "second"}));
}

TEST_F(OptionFixture, SelectingTheSelectedButtonRunsClickAgain) {
    form.optFirst.SetValue(true);
    ASSERT_TRUE(user.Click(form.optFirst));
    // A click on a button that is already on still runs Click, unlike setting a combo box to the
    // index it already has.
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "first"}));
}

TEST_F(OptionFixture, DeselectingFromCodeRunsNothing) {
    form.optFirst.SetValue(true);
    form.optFirst.SetValue(false);
    EXPECT_FALSE(form.optFirst.Value());
    EXPECT_EQ(clicks, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace zqf
