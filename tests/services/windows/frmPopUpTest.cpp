// The notice window: where it appears, that the caller waits for it, and that it closes itself.
#include <gtest/gtest.h>

#include "support/WindowsFixture.h"

namespace zqf {
namespace {

using frmPopUpTest = WindowsFixture;

// The call returns only once the notice has closed, so the clock read before and after gives
// exactly its duration. The arguments after the text are width, height, duration, top and left.
TEST_F(frmPopUpTest, PopUpWaitsForItsDurationThenHides) {
    frmPopUp& notice = main->PopUpWindow();
    long long before = platform.Now();
    notice.PopUp(u"Settings saved.", 2400, 300, 2000, 6500, 5200);
    EXPECT_EQ(platform.Now() - before, 2000);
    EXPECT_FALSE(notice.Visible());
    EXPECT_FALSE(notice.Timer1.Enabled());
    EXPECT_EQ(notice.lblMessage.Caption(), u"Settings saved.");
    EXPECT_EQ(notice.Top(), 6500);
    EXPECT_EQ(notice.Left(), 5200);
    EXPECT_EQ(notice.Width(), 2400);
    EXPECT_EQ(notice.lblMessage.Width(), 2400);
    EXPECT_EQ(notice.lblMessage.Height(), 300);
    EXPECT_EQ(notice.lblMessage.Font().name, "Tahoma");
    EXPECT_EQ(platform.modalFormsShown, (std::vector<std::string>{"frmPopUp"}));
}

TEST_F(frmPopUpTest, MainWindowTimerKeepsTickingWhileTheNoticeShows) {
    int ticks = 0;
    // This replaces the main timer's own work by a count. Two ticks in 2500 ms would fit a timer
    // of one second, whose third tick falls after the notice has closed.
    main->Timer1.onTimer = [&] { ++ticks; };
    main->PopUpWindow().PopUp(u"x", 2400, 300, 2500, 0, 0);
    EXPECT_EQ(ticks, 2);
}

// Halves go to the even number and a negative left is not raised to 0. The literal positions hold
// only for a screen of 20490 by 11520: (20490 - 2401) / 2 is 9044.5.
TEST_F(frmPopUpTest, CentredOnTheScreenEvenWhenWiderThanIt) {
    struct Case {
        int width, height, left, top;
    };
    const int sw = platform.ScreenWidth(), sh = platform.ScreenHeight();
    for (Case c :
         {Case{2400, 300, (sw - 2400) / 2, (sh - 300) / 2},
          Case{sw + 3000, 301, -1500, 5610},         // (11520 - 301) / 2 = 5609.5, to the even 5610
          Case{2401, 300, 9044, (sh - 300) / 2}}) {  // 9044.5 goes to the even 9044
        SCOPED_TRACE(c.width);
        main->PopUpWindow().PopUpCenterScreen(u"x", c.width, c.height, 100);
        EXPECT_EQ(main->PopUpWindow().Left(), c.left);
        EXPECT_EQ(main->PopUpWindow().Top(), c.top);
    }
}

TEST_F(frmPopUpTest, InFormIsRelativeToTheOwnerAndKeepsTheLabelHeight) {
    frmPopUp& notice = main->PopUpWindow();
    int labelHeight = notice.lblMessage.Height();
    // The height of 900 must not reach the label. The duration of 100 comes before the offsets
    // from the owner's top and left.
    notice.PopUpInForm(*main, u"x", 3000, 900, 100, 250, 400);
    EXPECT_EQ(notice.Top(), main->Top() + 250);
    EXPECT_EQ(notice.Left(), main->Left() + 400);
    EXPECT_EQ(notice.lblMessage.Width(), 3000);
    EXPECT_EQ(notice.lblMessage.Height(), labelHeight);
}

TEST_F(frmPopUpTest, ClickOnTheMessageClosesItEarly) {
    frmPopUp& notice = main->PopUpWindow();
    // PopUp does not return before the notice closes, so the click has to be queued beforehand.
    platform.QueueModalAction([&](Form&) {
        platform.AdvanceClock(500);
        user.Click(notice.lblMessage);
    });
    long long before = platform.Now();
    notice.PopUp(u"x", 2400, 300, 2000, 0, 0);
    EXPECT_EQ(platform.Now() - before, 500);
    EXPECT_FALSE(notice.Timer1.Enabled());
    // Reused for the next notice.
    notice.PopUp(u"again", 2400, 300, 1000, 0, 0);
    // 500 ms of the first notice and the full 1000 of the second: nothing of the first one's
    // unspent 1500 ms carries over.
    EXPECT_EQ(platform.Now() - before, 1500);
}

}  // namespace
}  // namespace zqf
