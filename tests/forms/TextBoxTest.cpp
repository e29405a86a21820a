// Text-box text, appending and the selection.
#include <gtest/gtest.h>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

// Checks a text box's content, caret and change count after edits from code and typing by a
// scripted user. Positions are zero-based character offsets, and an empty selection is a caret at
// SelStart. One test also serves pending events, to see in which pieces the text reaches the
// headless screen.
struct TextBoxFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
};

TEST_F(TextBoxFixture, SelectionAndSelText) {
    form.Show();
    form.txbName.SetText(u"alpha beta gamma");
    form.txbName.SetSelStart(6);
    form.txbName.SetSelLength(4);
    EXPECT_EQ(form.txbName.SelText(), u"beta");
    form.txbName.SetSelText(u"BETA!");
    EXPECT_EQ(form.txbName.Text(), u"alpha BETA! gamma");
    // The selection covered offsets 6 to 9. Replacing it leaves the caret behind the five new
    // characters, 6 + 5 = 11, with nothing selected.
    EXPECT_EQ(form.txbName.SelStart(), 11);
    EXPECT_EQ(form.txbName.SelLength(), 0);
}

TEST_F(TextBoxFixture, SelectionIsClampedToTheText) {
    form.txbName.SetText(u"abc");
    form.txbName.SetSelStart(10);
    EXPECT_EQ(form.txbName.SelStart(), 3);
    form.txbName.SetSelStart(1);
    // From offset 1 only two characters remain in "abc", so a length of 99 is cut to 2.
    form.txbName.SetSelLength(99);
    EXPECT_EQ(form.txbName.SelText(), u"bc");
    form.txbName.SetText(u"new");
    // Setting the text drops the old selection and puts the caret at the start.
    EXPECT_EQ(form.txbName.SelStart(), 0);
    EXPECT_EQ(form.txbName.SelLength(), 0);
}

TEST_F(TextBoxFixture, AppendAndChangeEvents) {
    int changes = 0;
    form.txbName.onChange = [&] { ++changes; };
    form.txbName.AppendText(u"one");
    form.txbName.AppendText(u"");
    form.txbName.AppendText(u" two");
    form.Show();
    user.Type(form.txbName, u"typed");
    // The two non-empty appends count once each, the empty one not at all, and typing counts once
    // for the whole word. Typing also replaces what the box held.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(form.txbName.Text(), u"typed");
    EXPECT_EQ(form.txbName.SelStart(), 5);
}

// A box that shows the latest text: the caret follows each addition, and the additions reach
// the screen as one appended part at the next serving, not each on its own.
TEST_F(TextBoxFixture, AppendingWithTheCaretAtTheEnd) {
    form.Show();
    form.txbName.SetText(u"one");
    platform.ServePendingEvents();
    int changes = 0;
    form.txbName.onChange = [&] { ++changes; };
    form.txbName.AppendTextCaretAtEnd(u" two");
    form.txbName.AppendTextCaretAtEnd(u"");
    form.txbName.AppendTextCaretAtEnd(u" three");
    EXPECT_EQ(form.txbName.Text(), u"one two three");
    // The caret stands behind all the text: 3 + 4 + 6 = 13.
    EXPECT_EQ(form.txbName.SelStart(), 13);
    EXPECT_EQ(form.txbName.SelLength(), 0);
    EXPECT_EQ(changes, 2);
    platform.ServePendingEvents();
    EXPECT_EQ(platform.ShownEntries(form.txbName),
              (std::vector<ShownText>{{u"one", false, false}, {u" two three", true, false}}));
}

TEST_F(TextBoxFixture, LockedBoxRefusesTyping) {
    form.Show();
    form.txbName.SetLocked(true);
    EXPECT_FALSE(user.Type(form.txbName, u"x"));
    EXPECT_EQ(form.txbName.Text(), u"");
}

}  // namespace
}  // namespace zqf
