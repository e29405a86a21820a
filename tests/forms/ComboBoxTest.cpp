// Drop-down lists: no selection is list index -1, and setting the index runs Click.
#include <gtest/gtest.h>

#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

// Click takes no argument here, so the handler stores the index it reads at that moment. A test on
// clicks therefore checks how often Click ran and also that the new index was already in place
// inside it.
struct ComboFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
    std::vector<int> clicks;
    void SetUp() override {
        for (const char16_t* item : {u"by frequency", u"alphabetical", u"reverse"}) {
            form.cboOrder.AddItem(item);
        }
        form.cboOrder.onClick = [this] { clicks.push_back(form.cboOrder.ListIndex()); };
        form.Show();
    }
};

TEST_F(ComboFixture, StartsWithoutSelection) {
    EXPECT_EQ(form.cboOrder.ListIndex(), -1);
    EXPECT_EQ(form.cboOrder.Text(), u"");
    EXPECT_EQ(form.cboOrder.ListCount(), 3);
}

// The result tells whether the index is acceptable, not whether it changed: the second
// SetListIndex(1) returns true but adds no click. Going back to -1 is a change like any other,
// hence {1, -1}.
TEST_F(ComboFixture, SettingTheIndexRunsClickOnlyOnChange) {
    EXPECT_TRUE(form.cboOrder.SetListIndex(1));
    EXPECT_TRUE(form.cboOrder.SetListIndex(1));
    EXPECT_TRUE(form.cboOrder.SetListIndex(-1));
    EXPECT_EQ(clicks, (std::vector<int>{1, -1}));
    EXPECT_EQ(form.cboOrder.Text(), u"");
}

// With three items the accepted range is -1 to 2, so 3 and -2 lie just outside it at either end.
TEST_F(ComboFixture, IndexOutsideTheListIsRefused) {
    form.cboOrder.SetListIndex(2);
    EXPECT_FALSE(form.cboOrder.SetListIndex(3));
    EXPECT_FALSE(form.cboOrder.SetListIndex(-2));
    EXPECT_EQ(form.cboOrder.ListIndex(), 2);
    EXPECT_EQ(form.cboOrder.Text(), u"reverse");
}

TEST_F(ComboFixture, ClearAndRemoveDropTheSelectionWithoutClick) {
    form.cboOrder.SetListIndex(2);
    // The selection follows its item: with row 0 gone, "reverse" moves from index 2 to 1. Removing
    // index 1 then takes the selected item itself, which leaves -1.
    form.cboOrder.RemoveItem(0);
    EXPECT_EQ(form.cboOrder.ListIndex(), 1);
    form.cboOrder.RemoveItem(1);
    EXPECT_EQ(form.cboOrder.ListIndex(), -1);
    form.cboOrder.SetListIndex(0);
    form.cboOrder.Clear();
    EXPECT_EQ(form.cboOrder.ListIndex(), -1);
    // Only the two SetListIndex calls show up; the shift from 2 to 1 and both drops to -1 ran no
    // Click.
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
}

TEST_F(ComboFixture, UserPickFocusesAndRunsClick) {
    ASSERT_TRUE(user.Pick(form.cboOrder, 0));
    EXPECT_EQ(form.ActiveControl(), &form.cboOrder);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
}

}  // namespace
}  // namespace zqf
