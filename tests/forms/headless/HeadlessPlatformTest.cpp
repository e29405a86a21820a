// The headless services: timers on the virtual clock, modal forms, scripted answers, the
// deterministic serving of events, time while a box is up, and the record of what was shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/CommonDialog.h"
#include "forms/headless/HeadlessPlatform.h"
#include "forms/support/TestForm.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf {
namespace {

// The scripted message service is not installed here; a test that wants it calls SetMessages.
// Members are destroyed in reverse order, so the form goes before its platform, and the platform
// before the message service it may be using.
struct PlatformFixture : ::testing::Test {
    ScriptedMessageBoxService messages;
    HeadlessPlatform platform;
    TestForm form{platform};
    ScriptedUser user;
};

// The period is counted from the moment the timer is enabled, not from the start of the clock:
// enabled at 2500, it ticks at 3500, 4500 and 5500. It is switched off at 6000, and the 5000 that
// follow add nothing.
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

// The 800 already waited are lost when the interval changes: the new period of 500 starts at 800
// and gives ticks at 1300 and 1800. The second one falls exactly on the end of the advance and
// still counts. Interval 0 then stops the ticks although the timer stays enabled.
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
        // Calling Tick from inside the handler stands for a tick that falls due while the handler
        // is still serving events. If it were not dropped, the handler would call itself without
        // end.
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
    // Everything must be set up before Show(true), which does not return until the form is hidden.
    // Load makes the form ready without showing it, so the timer can be enabled first.
    notice.Load();
    notice.tmrTick.SetEnabled(true);
    notice.Show(true);
    EXPECT_FALSE(notice.Visible());
    // The modal wait moves the virtual clock on by itself up to the tick that hides the form; the
    // test never calls AdvanceClock.
    EXPECT_EQ(p.Now(), 2000);
    EXPECT_EQ(p.modalFormsShown, (std::vector<std::string>{"frmTest"}));
}

TEST_F(PlatformFixture, ModalActionActsOnTheShownForm) {
    // The action is queued beforehand because the modal Show holds up the test's own code. It
    // serves one showing only, so the second Show(true) below finds none.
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

// With no service installed a box answers with its default button, here the second of Yes and No,
// and an input box returns the text it was offered. After SetMessages the answers come from the
// script, and from the defaults again once the script is used up.
TEST_F(PlatformFixture, MessageBoxesGiveTheirDefaultsUntilAServiceIsInstalled) {
    MessageBoxService& defaults = platform.Messages();
    EXPECT_EQ(
        defaults.Show(u"Stop?", MsgIcon::Question, MsgButtons::YesNo, u"Stop", MsgDefault::Second),
        MsgAnswer::No);
    EXPECT_EQ(defaults.ShowInputBox({u"Name?", u"Name", u"given"}), u"given");

    platform.SetMessages(messages);
    messages.QueueAnswer(MsgAnswer::No);
    // The service is fetched again after SetMessages, since the reference taken above is to the
    // one in use before.
    MessageBoxService& boxes = platform.Messages();
    EXPECT_EQ(boxes.Show(u"Stop?", MsgIcon::Question, MsgButtons::YesNo, u"Stop"), MsgAnswer::No);
    // The single queued answer went to the previous box. This one falls back to its second button,
    // No, and the next, which names no default, to its first, Yes.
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
    dialog.InitDir = u"/home/user/texts";
    platform.QueueFileDialogAnswer(u"/tmp/in.txt");
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, u"/tmp/in.txt");
    // Only one answer was queued, so this dialog counts as cancelled: it returns false and leaves
    // FileName alone. The request is recorded all the same, and it carries the name chosen before
    // as its starting name.
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, u"/tmp/in.txt");
    ASSERT_EQ(platform.fileDialogsShown.size(), 2u);
    EXPECT_EQ(platform.fileDialogsShown[0],
              (FileDialogRequest{FileDialogKind::Open, u"Specify input file",
                                 u"A text file or a docx file", u"",
                                 kFileMustExist | kPathMustExist, u"/home/user/texts", u""}));
    EXPECT_EQ(platform.fileDialogsShown[1].fileName, u"/tmp/in.txt");
}

TEST_F(PlatformFixture, FileDialogActionAnswersFromTheRequestWhileTimePasses) {
    CommonDialog dialog(platform);
    dialog.DialogTitle = u"Specify file to save settings to";
    dialog.Filter = u"Settings files (*.zqf) | *.zqf";
    dialog.Flags = kOverwritePrompt | kHideReadOnly | kPathMustExist | kNoReadOnlyReturn;
    dialog.InitDir = u"/home/user";
    dialog.FileName = u"mine.zqf";
    platform.SetTimePerBox(1500);
    // An action builds the answer from the request instead of giving a fixed one: the folder
    // "/home/user" and the name "mine.zqf" are joined to "/home/user/mine.zqf". The one dialog
    // shown moves the clock by the 1500 set per box.
    platform.QueueFileDialogAction([](const FileDialogRequest& request) {
        EXPECT_EQ(request.kind, FileDialogKind::Save);
        EXPECT_EQ(request.title, u"Specify file to save settings to");
        EXPECT_EQ(request.filter, u"Settings files (*.zqf) | *.zqf");
        return std::optional<std::u16string>(request.initialFolder + u"/" + request.fileName);
    });
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, u"/home/user/mine.zqf");
    EXPECT_EQ(platform.Now(), 1500);
}

TEST_F(PlatformFixture, EventActionsRunAtTheNextServingAndYieldIsThrottled) {
    int runs = 0;
    platform.QueueEventAction([&] { ++runs; });
    // Yield may skip the serving, so a thousand calls give at most two, yet the queued action does
    // run in one of them. YieldNow serves whatever the throttle says, which brings the count to at
    // least two.
    for (int i = 0; i < 1000; ++i) platform.Yield();
    EXPECT_EQ(runs, 1);
    EXPECT_LE(platform.eventsServed, 2);
    platform.YieldNow();
    EXPECT_EQ(platform.eventsServed >= 2, true);
}

// A loop as the counting core runs one: a step per line, events served after each, the stop flag
// looked at after serving. It knows nothing but the callback.
int RunLines(int lines, const bool& blnStop, const std::function<void()>& serveEvents) {
    int done = 0;
    while (done < lines) {
        // The step is counted before events are served, so a stop set while step 250 is served
        // returns 250. The flag is taken by reference; a copy would never show the change a
        // handler makes during the loop.
        ++done;
        serveEvents();
        if (blnStop) break;
    }
    return done;
}

TEST_F(PlatformFixture, EveryYieldServesSoAScheduledClickLandsAtAChosenStep) {
    bool blnStop = false;
    form.cmdGo.onClick = [&] { blnStop = true; };
    form.Show();
    platform.SetEveryYieldServes(true);
    auto serveEvents = [&] { platform.Yield(); };

    platform.ScheduleAfterServings(250, [&] { user.Click(form.cmdGo); });
    EXPECT_EQ(RunLines(1000, blnStop, serveEvents), 250);

    // The click of the first loop left the flag set, and the loop below would not start with it.
    blnStop = false;
    int done = 0;
    // The condition is looked at when events are served. Step 40 raises done to 40 before its
    // Yield, so the click comes in that same step and the loop ends with 40.
    platform.ScheduleWhen([&] { return done >= 40; }, [&] { user.Click(form.cmdGo); });
    // The core's own loops take the platform's throttle itself.
    YieldThrottle* yield = &platform.Throttle();
    while (done < 1000 && !blnStop) {
        ++done;
        yield->Yield();
    }
    EXPECT_EQ(done, 40);
    // Scheduled actions run once: neither the one counted by servings nor the one with a condition
    // is left over.
    EXPECT_EQ(platform.PendingEventActions(), 0);

    platform.SetEveryYieldServes(false);
    int before = platform.eventsServed;
    for (int i = 0; i < 1000; ++i) platform.Yield();
    EXPECT_LE(platform.eventsServed - before, 1);
}

// An action queued by a running action is not run in the same serving; otherwise one that queues
// itself again would keep a serving from ending. After the first serving two are pending: the one
// due at serving 2 and the newly queued one.
TEST_F(PlatformFixture, ActionsScheduledByAnActionWaitForALaterServing) {
    std::vector<std::string> ran;
    platform.QueueEventAction([&] {
        ran.push_back("first");
        platform.QueueEventAction([&] { ran.push_back("queued by first"); });
    });
    platform.ScheduleAfterServings(2, [&] { ran.push_back("second serving"); });
    platform.ServePendingEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(platform.PendingEventActions(), 2);
    platform.ServePendingEvents();
    // Due together, they run in the order they were scheduled.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second serving", "queued by first"}));
}

// Each of the 100 servings moves the clock by 50, which makes 5000, and the timer with its
// interval of 1000 ticks five times. The loop itself never touches the clock.
TEST_F(PlatformFixture, TimeSetPerServingTicksTheTimersOfALongLoop) {
    int ticks = 0;
    form.tmrTick.onTimer = [&] { ++ticks; };
    form.Show();
    form.tmrTick.SetEnabled(true);
    platform.SetEveryYieldServes(true);
    platform.SetTimePerServing(50);
    bool blnStop = false;
    RunLines(100, blnStop, [&] { platform.Yield(); });
    EXPECT_EQ(platform.Now(), 5000);
    EXPECT_EQ(ticks, 5);
}

// The order for each box is: its time passes and timers tick, then one queued action runs, then
// the message service is asked. That is why the first action already sees three ticks but no
// recorded message. Each box uses up one action, in the order queued.
TEST_F(PlatformFixture, WhileABoxIsUpTimePassesAndTheQueuedActionRunsBeforeTheAnswer) {
    platform.SetMessages(messages);
    int ticks = 0;
    form.tmrTick.onTimer = [&] { ++ticks; };
    form.Show();
    form.tmrTick.SetEnabled(true);
    platform.SetTimePerBox(3000);
    std::vector<std::u16string> seen;
    platform.QueueWhileBoxUp([&](const HeadlessPlatform::ShownBox& box) {
        seen.push_back(box.title + u": " + box.text);
        EXPECT_EQ(ticks, 3);
        EXPECT_FALSE(box.inputBox);
        EXPECT_TRUE(messages.shown.empty());  // not answered yet
    });
    platform.QueueWhileBoxUp([&](const HeadlessPlatform::ShownBox& box) {
        seen.push_back(box.title + u": " + box.text);
        EXPECT_TRUE(box.inputBox);
    });
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueInput(u"/tmp/other.txt");
    EXPECT_EQ(platform.Messages().Show(u"Large file. Go on?", MsgIcon::Question,
                                       MsgButtons::YesNoCancel, u"Large file"),
              MsgAnswer::No);
    // The first field of an input box is its text and the second its title, so the title-first
    // line built by the action reads "The output file exists.: Overwrite?".
    EXPECT_EQ(platform.Messages().ShowInputBox({u"Overwrite?", u"The output file exists.", u"x"}),
              u"/tmp/other.txt");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"Large file: Large file. Go on?",
                                                 u"The output file exists.: Overwrite?"}));
    EXPECT_EQ(platform.Now(), 6000);
    EXPECT_EQ(ticks, 6);
    // Without a queued action a box only lets its time pass.
    platform.Messages().Show(u"Done.", MsgIcon::None, MsgButtons::OK, u"Done");
    EXPECT_EQ(platform.Now(), 9000);
}

TEST_F(PlatformFixture, TextsAreRecordedAsTheyReachTheScreen) {
    form.cmdGo.SetCaption(u"Count words");
    form.Show();
    // This caption is replaced before any events are served, so it never reaches the screen and is
    // missing from the record.
    form.lblInfo.SetCaption(u"Reading ...");
    form.lblInfo.SetCaption(u"Now processing input file ...");
    platform.ServePendingEvents();
    form.lblInfo.SetCaption(u"Done");
    form.lblInfo.SetCaption(u"Now processing input file ...");  // what the screen shows already
    platform.ServePendingEvents();
    form.txbName.SetText(u"one");
    // Refresh puts the text on the screen at once, without a serving, and counts as a repaint. It
    // also separates "one" from the two appends, which would otherwise be recorded together with
    // it.
    form.txbName.Refresh();
    form.txbName.AppendText(u" two");
    form.txbName.AppendText(u" three");
    platform.YieldNow();
    form.txbName.SetText(u"");
    form.Refresh();
    form.cmdGo.SetCaption(u"Stop");  // shown when the test reads, as after a handler returns

    EXPECT_EQ(platform.TextsShown(form.cmdGo),
              (std::vector<std::u16string>{u"Count words", u"Stop"}));
    EXPECT_EQ(platform.TextsShown(form.lblInfo),
              (std::vector<std::u16string>{u"Now processing input file ..."}));
    EXPECT_EQ(platform.TextsShown(form.txbName),
              (std::vector<std::u16string>{u"one", u"one two three", u""}));
    // ShownEntries keeps what was done to the box: the two appends served together form one entry
    // with only the added text, " two three". TextsShown gives the whole text after each step,
    // "one two three".
    EXPECT_EQ(platform.ShownEntries(form.txbName),
              (std::vector<ShownText>{
                  {u"one", false, true}, {u" two three", true, false}, {u"", false, true}}));
    EXPECT_EQ(platform.Repaints(form.txbName), 1);
    // Refreshing the form shows the emptied text box, but it is counted for the form alone; the
    // text box keeps its single repaint.
    EXPECT_EQ(platform.Repaints(form), 1);
    EXPECT_EQ(platform.Repaints(form.lblInfo), 0);

    // Forgetting clears the record, not the controls: lblInfo keeps its caption but has nothing
    // new to report. The text box was empty, so its texts grow from "word\r\n", and "next" is
    // picked up when the record is read, with no serving in between.
    platform.ForgetShownTexts();
    form.txbName.AppendText(u"word");
    form.txbName.AppendText(u"\r\n");
    platform.ServePendingEvents();
    form.txbName.AppendText(u"next");
    EXPECT_EQ(platform.TextsShown(form.txbName),
              (std::vector<std::u16string>{u"word\r\n", u"word\r\nnext"}));
    EXPECT_TRUE(platform.TextsShown(form.lblInfo).empty());
}

}  // namespace
}  // namespace zqf
