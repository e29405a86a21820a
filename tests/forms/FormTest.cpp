// Focus moves and their LostFocus/GotFocus order, control arrays, loading and resizing, files
// dropped on a form, Escape, placing a window over its owner, accessible names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

// Exercises a form and its controls through calls from code and through a scripted user, with no
// real window system. Handlers append to logs or counters owned by the test, and the expected
// values pin down the order of events as well as their number. Several tests act both before and
// after Show, because focus and dropped files depend on the form being shown. The form is built on
// the platform, so the platform has to be declared first and is destroyed last.
struct FormFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
    std::vector<std::string> events;
    // Replaces the control's two focus handlers with ones that log into events. The label is built
    // once and captured by value, so the handlers don't depend on the local string. An element of
    // a control array gets its index in parentheses, as in cmdFile(1); a control with a negative
    // index is logged by name alone.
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
    // The button's GotFocus comes before its Click, so a click handler can rely on the box already
    // having run its LostFocus.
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
    // A label refuses the focus even while it is visible and enabled on a shown form.
    EXPECT_FALSE(form.lblInfo.SetFocus());
    form.cmdGo.SetVisible(true);
    EXPECT_TRUE(form.cmdGo.SetFocus());
    EXPECT_TRUE(form.cmdGo.HasFocus());
}

TEST_F(FormFixture, FocusMovedByALostFocusHandlerStands) {
    form.Show();
    form.txbName.SetFocus();
    form.txbName.onLostFocus = [this] { form.chkOption.SetFocus(); };
    // Moving to cmdGo first runs the box's LostFocus, which sends the focus to chkOption. The
    // outer call must notice this and return false; carrying on would take the focus away from the
    // control the handler chose.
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
    // Typing put the focus in txbFile(1), and the click on cmdFile(0) took it away, which gives
    // the single entry 1. The second click moves the focus between two buttons and adds nothing.
    EXPECT_EQ(left, (std::vector<int>{1}));
    EXPECT_EQ(form.txbFile(1).Text(), u"out.txt");
    EXPECT_EQ(form.FindControl("txbFile", 1), &form.txbFile(1));
    EXPECT_EQ(form.txbFile.Count(), 2);
}

TEST_F(FormFixture, KeyUpGoesToTheFocusedControl) {
    std::vector<int> keys;
    // Index and key code are packed into one number, so a single comparison checks both: element 1
    // gives 1000 plus the code.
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
    // Move and Resize work with outer sizes, while ScaleWidth and ScaleHeight give the inside,
    // smaller by the frame constants.
    EXPECT_EQ(form.ScaleWidth(), 8000 - Form::kFrameWidth);
    EXPECT_EQ(form.ScaleHeight(), 6000 - Form::kFrameHeight);
    user.Minimize(form);
    EXPECT_EQ(form.State(), WindowState::Minimized);
    user.Restore(form);
    // One each for the first showing, the new size, minimizing and restoring. Hiding the form and
    // showing it again at the same size added none.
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

TEST_F(FormFixture, DroppedFilesReachTheHandlerOfAShownForm) {
    std::vector<std::u16string> dropped;
    form.Show();
    EXPECT_FALSE(user.DropFiles(form, {u"/tmp/in.txt"}));  // no handler: no drops taken
    form.onFilesDropped = [&](const std::vector<std::u16string>& paths) { dropped = paths; };
    // An empty list is refused even with a handler installed, so the handler need not expect one
    // here.
    EXPECT_FALSE(user.DropFiles(form, {}));
    ASSERT_TRUE(user.DropFiles(form, {u"/tmp/a b.txt", u"/tmp/c.docx"}));
    EXPECT_EQ(dropped, (std::vector<std::u16string>{u"/tmp/a b.txt", u"/tmp/c.docx"}));
    form.Hide();
    EXPECT_FALSE(user.DropFiles(form, {u"/tmp/other.txt"}));
    // Still the two paths of the accepted drop: the refused one on the hidden form never reached
    // the handler, which would have replaced the list.
    EXPECT_EQ(dropped.size(), 2u);
}

TEST_F(FormFixture, EscapeReachesTheFocusedControlThenTheForm) {
    form.txbName.onKeyDown = [&](int key, int) { events.push_back("down " + std::to_string(key)); };
    form.txbName.onKeyUp = [&](int key, int) { events.push_back("up " + std::to_string(key)); };
    form.Show();
    form.txbName.SetFocus();
    ASSERT_TRUE(user.PressEscape(form));
    EXPECT_EQ(events, (std::vector<std::string>{"down 27", "up 27"}));
    EXPECT_TRUE(form.Visible());  // without a handler Escape does nothing to the form

    events.clear();
    form.onEscape = [&] {
        events.push_back("escape");
        form.Hide();
    };
    ASSERT_TRUE(user.PressEscape(form));
    // The box sees the key go down before the form's Escape handler runs. That handler hides the
    // form, and no key-up follows for the box.
    EXPECT_EQ(events, (std::vector<std::string>{"down 27", "escape"}));
    EXPECT_FALSE(form.Visible());
    // A hidden form takes no Escape, so the call reports false.
    EXPECT_FALSE(user.PressEscape(form));
}

TEST_F(FormFixture, UserResizingStopsAtTheMinimumSize) {
    form.SetMinimumSize(5000, 4000);
    form.Show();
    user.Resize(form, 3000, 9000);
    // Each dimension is limited on its own: the width of 3000 is raised to 5000, while the height
    // of 9000 is above its minimum of 4000 and stands.
    EXPECT_EQ(form.Width(), 5000);
    EXPECT_EQ(form.Height(), 9000);
    form.Move(0, 0, 2000, 2000);  // code may go below it
    EXPECT_EQ(form.Width(), 2000);
}

TEST_F(FormFixture, CenterOnPutsTheWindowOverItsOwnerAndKeepsItOnTheScreen) {
    TestForm owner(platform);
    platform.screenWidth = 20000;
    platform.screenHeight = 12000;
    form.Move(0, 0, 4000, 3000);
    struct Case {
        const char* name;
        int ownerLeft, ownerTop, ownerWidth, ownerHeight;
        int left, top;
    };
    // The position is owner start plus half the difference in size, then limited to the screen.
    // Inside: 2000 + (10000 - 4000) / 2 = 5000 and 1000 + (8000 - 3000) / 2 = 3500. Past right and
    // bottom: 18000 and 10500 are cut to 20000 - 4000 = 16000 and 12000 - 3000 = 9000. Past left
    // and top: -3000 and -2000 become 0.
    for (Case c : {Case{"inside", 2000, 1000, 10000, 8000, 5000, 3500},
                   Case{"past the right and bottom edges", 17000, 10000, 6000, 4000, 16000, 9000},
                   Case{"past the left and top edges", -3000, -2000, 4000, 3000, 0, 0}}) {
        SCOPED_TRACE(c.name);
        owner.Move(c.ownerLeft, c.ownerTop, c.ownerWidth, c.ownerHeight);
        form.CenterOn(owner);
        EXPECT_EQ(form.Left(), c.left);
        EXPECT_EQ(form.Top(), c.top);
        EXPECT_EQ(form.Width(), 4000);
        EXPECT_EQ(form.Height(), 3000);
    }
    form.SetParentForm(&owner);
    EXPECT_EQ(form.ParentForm(), &owner);
}

TEST_F(FormFixture, AccessibleNameIsTheCaptionUnlessOneIsGiven) {
    form.cmdGo.SetCaption(u"Count words");
    EXPECT_EQ(form.cmdGo.AccessibleName(), u"Count words");
    form.lblInfo.SetCaption(u"Number of\r\nwords\rfound\nso far");
    // Each line break becomes one space, and the pair \r\n counts as a single break, so no double
    // space appears.
    EXPECT_EQ(form.lblInfo.AccessibleName(), u"Number of words found so far");
    EXPECT_EQ(form.txbName.AccessibleName(), u"");
    form.txbName.SetAccessibleName(u"Input file");
    EXPECT_EQ(form.txbName.AccessibleName(), u"Input file");
    form.cmdGo.SetAccessibleName(u"Start or stop the count");
    form.cmdGo.SetCaption(u"Stop");
    // A name given explicitly outlives later caption changes; without one, the name would have
    // become "Stop".
    EXPECT_EQ(form.cmdGo.AccessibleName(), u"Start or stop the count");
}

}  // namespace
}  // namespace zqf
