// The help window: placed over the main window, its text, the resizing rules and closing.
#include <gtest/gtest.h>

#include "support/WindowsFixture.h"

namespace zqf {
namespace {

using frmHelpTest = WindowsFixture;

// The expected numbers are taken from the main window as it stands, so the test checks the offsets
// between the two windows and not a fixed place on the screen.
TEST_F(frmHelpTest, LoadPlacesItOverTheMainWindow) {
    frmHelp& help = main->Help();
    EXPECT_EQ(help.Top(), main->Top() + 480);
    EXPECT_EQ(help.Left(), main->Left() + 200);
    EXPECT_EQ(help.Width(), main->Width() - 400);
    EXPECT_EQ(help.Height(), main->Height() - 680);
    EXPECT_EQ(help.Caption(), u"ZQF Help");
    EXPECT_EQ(help.cmdClose.Caption(), u"Close");
    EXPECT_EQ(help.txbHelpScreen.Font().name, "Arial");
    EXPECT_TRUE(help.txbHelpScreen.MultiLine());
}

// A paragraph is counted by the pair of line breaks that closes it. The search goes on four
// characters after each find, so no line break is counted in two pairs, and the check of the last
// four characters shows that the tenth paragraph is closed too.
TEST_F(frmHelpTest, TextHasTenParagraphsEachEndedByTwoLineBreaks) {
    const std::u16string& text = main->Help().txbHelpScreen.Text();
    size_t paragraphs = 0;
    for (size_t at = text.find(u"\r\n\r\n"); at != std::u16string::npos;
         at = text.find(u"\r\n\r\n", at + 4)) {
        ++paragraphs;
    }
    EXPECT_EQ(paragraphs, 10u);
    EXPECT_EQ(text.substr(text.size() - 4), u"\r\n\r\n");
    EXPECT_NE(text.find(ResolveProgramAddress(GetProgramText(15))), std::u16string::npos);
}

TEST_F(frmHelpTest, ResizingFollowsTheMargins) {
    frmHelp& help = main->Help();
    help.Show();
    struct Case {
        int width, height;
    };
    // One even and one odd width: whatever the width of the button, one of the two differences is
    // odd, so the rounding down of the halved value is tried as well.
    for (Case c : {Case{9000, 7000}, Case{6001, 4321}}) {
        SCOPED_TRACE(c.width);
        user.Resize(help, c.width, c.height);
        EXPECT_EQ(help.txbHelpScreen.Width(), c.width - 350);
        EXPECT_EQ(help.txbHelpScreen.Height(), c.height - 1280);
        EXPECT_EQ(help.cmdClose.Top(), c.height - 1000);
        EXPECT_EQ(help.cmdClose.Left(), (c.width - help.cmdClose.Width()) / 2);
    }
}

TEST_F(frmHelpTest, MinimisingKeepsTheLayoutAndRestoringRedoesIt) {
    frmHelp& help = main->Help();
    help.Show();
    user.Resize(help, 9000, 7000);
    user.Minimize(help);
    // The size changes while the window is minimised. The text box must stay at 8650, from the
    // width of 9000, until restoring lays the window out again: 4650 wide, with the button at
    // 3000.
    help.Move(help.Left(), help.Top(), 5000, 4000);
    EXPECT_EQ(help.txbHelpScreen.Width(), 9000 - 350);
    user.Restore(help);
    EXPECT_EQ(help.txbHelpScreen.Width(), 5000 - 350);
    EXPECT_EQ(help.cmdClose.Top(), 4000 - 1000);
}

TEST_F(frmHelpTest, CloseHidesKeepingTheSizeAndTheMainWindowsFocus) {
    // Opened by a click, not by Show, so that the Help button holds the main window's focus that
    // is checked after closing.
    ASSERT_TRUE(user.Click(main->cmdHelp));
    frmHelp& help = main->Help();
    user.Resize(help, 8000, 6000);
    ASSERT_TRUE(user.Click(help.cmdClose));
    EXPECT_FALSE(help.Visible());
    // The main window's focus stays where it was.
    EXPECT_EQ(main->ActiveControl(), &main->cmdHelp);
    ASSERT_TRUE(user.Click(main->cmdHelp));
    EXPECT_EQ(help.Width(), 8000);
    // The second closing goes by the window itself instead of its button, and must hide it just
    // the same.
    user.Close(help);
    EXPECT_FALSE(help.Visible());
}

// Escape is the Close command, and the help window belongs to the main window.
TEST_F(frmHelpTest, EscapeClosesAsCloseDoes) {
    ASSERT_TRUE(user.Click(main->cmdHelp));
    frmHelp& help = main->Help();
    EXPECT_EQ(help.ParentForm(), main.get());
    // The focus goes to the text box first, so Escape has to work without the Close button being
    // the focused control.
    ASSERT_TRUE(user.MoveFocus(help.txbHelpScreen));
    ASSERT_TRUE(user.PressEscape(help));
    EXPECT_FALSE(help.Visible());
    EXPECT_EQ(main->ActiveControl(), &main->cmdHelp);
}

}  // namespace
}  // namespace zqf
