// The headless services: timers on the virtual clock, modal forms, scripted answers.
#include <gtest/gtest.h>

#include <vector>

#include "forms/CommonDialog.h"
#include "forms/headless/HeadlessPlatform.h"
#include "forms/support/TestForm.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf {
namespace {

struct PlatformFixture : ::testing::Test {
    ScriptedMessageBoxService messages;
    HeadlessPlatform platform;
    TestForm form{platform};
};

TEST_F(PlatformFixture, TimerTicksOnlyWhileEnabledOncePerInterval) {
    std::vector<long long> ticks;
    form.tmrTick.onTimer = [&] { ticks.push_back(platform.Now()); };
    form.Show();
    platform.AdvanceClock(2500);
    EXPECT_TRUE(ticks.empty());
    form.tmrTick.SetEnabled(true);
    platform.AdvanceClock(3500);
    form.tmrTick.SetEnabled(false);
    platform.AdvanceClock(5000);
    EXPECT_EQ(ticks, (std::vector<long long>{3500, 4500, 5500}));
}

TEST_F(PlatformFixture, ChangingTheIntervalRestartsThePeriod) {
    std::vector<long long> ticks;
    form.tmrTick.onTimer = [&] { ticks.push_back(platform.Now()); };
    form.Show();
    form.tmrTick.SetEnabled(true);
    platform.AdvanceClock(800);
    form.tmrTick.SetInterval(500);
    platform.AdvanceClock(1000);
    form.tmrTick.SetInterval(0);
    platform.AdvanceClock(1000);
    EXPECT_EQ(ticks, (std::vector<long long>{1300, 1800}));
}

TEST_F(PlatformFixture, TickWhileTheHandlerServesEventsIsDropped) {
    int ticks = 0;
    form.tmrTick.onTimer = [&] {
        ++ticks;
        form.tmrTick.Tick();
    };
    form.Show();
    form.tmrTick.SetEnabled(true);
    platform.AdvanceClock(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(PlatformFixture, ModalShowReturnsWhenItsTimerHidesTheForm) {
    HeadlessPlatform& p = platform;
    TestForm notice(p);
    notice.tmrTick.SetInterval(2000);
    notice.tmrTick.onTimer = [&] {
        notice.tmrTick.SetEnabled(false);
        notice.Hide();
    };
    notice.Load();
    notice.tmrTick.SetEnabled(true);
    notice.Show(true);
    EXPECT_FALSE(notice.Visible());
    EXPECT_EQ(p.Now(), 2000);
    EXPECT_EQ(p.modalFormsShown, (std::vector<std::string>{"frmTest"}));
}

TEST_F(PlatformFixture, ModalActionActsOnTheShownForm) {
    platform.QueueModalAction([](Form& shown) {
        auto& f = static_cast<TestForm&>(shown);
        f.txbName.SetText(u"chosen");
        f.Hide();
    });
    form.Show(true);
    EXPECT_EQ(form.txbName.Text(), u"chosen");
    // Without an action and without a timer, the user closes the form.
    form.Show(true);
    EXPECT_FALSE(form.Visible());
}

TEST_F(PlatformFixture, MessageBoxesGiveTheirDefaultsUntilAServiceIsInstalled) {
    MessageBoxService& defaults = platform.Messages();
    EXPECT_EQ(
        defaults.Show(u"Stop?", MsgIcon::Question, MsgButtons::YesNo, u"Stop", MsgDefault::Second),
        MsgAnswer::No);
    EXPECT_EQ(defaults.ShowInputBox({u"Name?", u"Name", u"given"}), u"given");

    platform.SetMessages(messages);
    messages.QueueAnswer(MsgAnswer::No);
    MessageBoxService& boxes = platform.Messages();
    EXPECT_EQ(boxes.Show(u"Stop?", MsgIcon::Question, MsgButtons::YesNo, u"Stop"), MsgAnswer::No);
    EXPECT_EQ(
        boxes.Show(u"Stop?", MsgIcon::Question, MsgButtons::YesNo, u"Stop", MsgDefault::Second),
        MsgAnswer::No);
    EXPECT_EQ(boxes.Show(u"List?", MsgIcon::None, MsgButtons::YesNo, u"List"), MsgAnswer::Yes);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2], (MessageBoxRequest{u"List?", u"List", MsgIcon::None,
                                                    MsgButtons::YesNo, MsgDefault::First}));
}

TEST_F(PlatformFixture, FileDialogRecordsTheRequestAndCancelKeepsTheName) {
    CommonDialog dialog(platform);
    dialog.DialogTitle = u"Specify input file";
    dialog.Filter = u"A text file or a docx file";
    dialog.Flags = kFileMustExist | kPathMustExist;
    platform.QueueFileDialogAnswer(u"/tmp/in.txt");
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, u"/tmp/in.txt");
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, u"/tmp/in.txt");
    ASSERT_EQ(platform.fileDialogsShown.size(), 2u);
    EXPECT_EQ(
        platform.fileDialogsShown[0],
        (FileDialogRequest{FileDialogKind::Open, u"Specify input file",
                           u"A text file or a docx file", u"", kFileMustExist | kPathMustExist}));
}

TEST_F(PlatformFixture, EventActionsRunAtTheNextServingAndYieldIsThrottled) {
    int runs = 0;
    platform.QueueEventAction([&] { ++runs; });
    for (int i = 0; i < 1000; ++i) platform.Yield();
    EXPECT_EQ(runs, 1);
    EXPECT_LE(platform.eventsServed, 2);
    platform.YieldNow();
    EXPECT_EQ(platform.eventsServed >= 2, true);
}

}  // namespace
}  // namespace zqf
