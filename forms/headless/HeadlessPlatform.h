// The headless backend: every service as plain state, for tests and for machines without a
// display.
// - Message and input boxes go to the message-box service installed with SetMessages (without
//   one, each box gives its default button and each input box its default answer). While a box
//   is up, the time set with SetTimePerBox passes on the virtual clock (timers tick) and the next
//   action queued with QueueWhileBoxUp runs, before the answer is given.
// - File dialogs take queued answers or actions (an empty queue gives Cancel) and record each
//   request, with the folder the dialog opens in.
// - Timers run on a virtual clock that only AdvanceClock moves (and serving events or a box, when
//   a time is set for them).
// - Serving events runs the actions scheduled for it: the next serving, the n-th from now, or the
//   first at which a condition holds. In the deterministic mode (SetEveryYieldServes) every
//   Yield serves events, so a scheduled click lands at a chosen line, word or entry of a loop.
// - Each control's peer records what the control showed (see HeadlessControlPeer): texts,
//   charts' plots and tables' views reach the "screen" when events are served, at a repaint and
//   when a box or modal form opens.
// - A modal form runs the queued modal action and then the clock until it is hidden.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/Platform.h"
#include "forms/headless/HeadlessControlPeer.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

class Chart;
class Control;
class Table;
class Timer;

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    MessageBoxService& Messages() override { return boxes_; }
    std::optional<std::u16string> ShowFileDialog(const FileDialogRequest& request) override;
    std::u16string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::u16string& text) override { clipboard = text; }
    void ServePendingEvents() override;
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    void OpenWebAddress(const std::u16string& address,
                        std::function<void(int exitStatus)> done) override;
    void End() override { ended = true; }
    std::unique_ptr<FormPeer> CreatePeer(Form& form) override;
    void RunModal(Form& form) override;

    // Virtual time in ms since the platform was made.
    long long Now() const { return now_; }
    // Moves the clock on, running every timer tick that falls due on the way, in time order.
    void AdvanceClock(long long milliseconds);
    // Every Yield serves events (not only one every ~20 ms of wall time).
    void SetEveryYieldServes(bool every) { Throttle().SetEveryCall(every); }
    // Virtual time that passes at each serving of events, before its actions run.
    void SetTimePerServing(long long milliseconds) { timePerServing_ = milliseconds; }
    // Virtual time that passes while each message box, input box or file dialog is up.
    void SetTimePerBox(long long milliseconds) { timePerBox_ = milliseconds; }

    // Runs at the next ServePendingEvents (for example a click while a long loop serves events).
    void QueueEventAction(std::function<void()> action) {
        ScheduleAfterServings(1, std::move(action));
    }
    // Runs at the servings-th serving of events from now (1: the next one).
    void ScheduleAfterServings(int servings, std::function<void()> action);
    // Runs once, at the first serving of events at which condition holds (tested at each one).
    void ScheduleWhen(std::function<bool()> condition, std::function<void()> action);
    // Scheduled actions that have not run yet.
    int PendingEventActions() const { return static_cast<int>(scheduled_.size()); }

    // Runs when the next form is shown modally, with that form.
    void QueueModalAction(std::function<void(Form&)> action) {
        modalActions_.push_back(std::move(action));
    }

    // A message or input box as the actions that run while it is up see it.
    struct ShownBox {
        std::u16string title;
        // The message, or the input box's prompt.
        std::u16string text;
        bool inputBox = false;
    };
    // Runs while the next message or input box is up, before it is answered.
    void QueueWhileBoxUp(std::function<void(const ShownBox&)> action) {
        whileBoxUp_.push_back(std::move(action));
    }
    // The boxes go to messages from now on; it must outlive their last use.
    void SetMessages(MessageBoxService& messages) { messages_ = &messages; }

    // The next file dialog answers path (nothing: Cancel).
    void QueueFileDialogAnswer(std::optional<std::u16string> path);
    // The next file dialog is answered by action, which sees the request.
    void QueueFileDialogAction(
        std::function<std::optional<std::u16string>(const FileDialogRequest&)> action) {
        fileDialogActions_.push_back(std::move(action));
    }

    // What a control showed, oldest first, as whole texts (appends folded into the text before
    // them); pending texts are shown first, as the event loop would after the test's last step.
    std::vector<std::u16string> TextsShown(const Control& control);
    // The same as recorded: appended parts on their own.
    const std::vector<ShownText>& ShownEntries(const Control& control);
    // The plots a chart showed, oldest first (pending ones shown first, as for texts).
    const std::vector<ChartPlot>& PlotsShown(const Chart& chart);
    // The views a table showed, oldest first (pending ones shown first, as for texts).
    const std::vector<ShownTable>& TablesShown(const Table& table);
    // Brings every control's pending text to the record, as serving events does.
    void ShowPendingTexts();
    // Empties every control's record; later records start from what is on screen now.
    void ForgetShownTexts();
    // Repaints asked of a control, or of a whole form (its Refresh).
    int Repaints(const Control& control) const;
    int Repaints(const Form& form) const;

    std::vector<FileDialogRequest> fileDialogsShown;
    std::u16string clipboard;
    std::vector<std::u16string> webAddressesOpened;
    // The exit status the opener reports for each address (0: the browser was started).
    int webAddressOpenerStatus = 0;
    int screenWidth = 1366 * 15;
    int screenHeight = 768 * 15;
    bool ended = false;
    int eventsServed = 0;
    std::vector<std::string> modalFormsShown;

    // Timer bookkeeping for the peers.
    struct TimerSlot {
        Timer* timer;
        long long due;
    };
    void RegisterTimer(Timer& timer);
    void UnregisterTimer(Timer& timer);
    void RestartTimer(Timer& timer);
    // Text bookkeeping for the peers: a changed control is shown at the next serving.
    void RegisterPeer(HeadlessControlPeer* peer) { peers_.insert(peer); }
    void UnregisterPeer(HeadlessControlPeer* peer);
    void ScheduleText(HeadlessControlPeer* peer) { pendingTexts_.insert(peer); }
    void ForgetPendingText(HeadlessControlPeer* peer) { pendingTexts_.erase(peer); }

  private:
    class DefaultAnswers : public MessageBoxService {
      public:
        MsgAnswer ShowMessage(const MessageBoxRequest& request) override {
            return DefaultAnswer(request.buttons, request.defaultButton);
        }
        std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override {
            return request.defaultAnswer;
        }
    };
    // Lets the box's time pass and runs its action, then asks the installed service.
    class BoxGate : public MessageBoxService {
      public:
        explicit BoxGate(HeadlessPlatform& platform) : platform_(platform) {}
        MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
        std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

      private:
        HeadlessPlatform& platform_;
    };
    struct ScheduledAction {
        int servingsLeft;  // 0: waits for its condition
        std::function<bool()> condition;
        std::function<void()> action;
    };

    void BoxUp(const ShownBox& box);
    // The slot of the running timer that falls due first, not later than limit; or nullptr.
    TimerSlot* NextDue(long long limit);
    DefaultAnswers defaultAnswers_;
    MessageBoxService* messages_ = &defaultAnswers_;
    BoxGate boxes_{*this};
    long long now_ = 0;
    long long timePerServing_ = 0;
    long long timePerBox_ = 0;
    std::vector<TimerSlot> timers_;
    std::deque<ScheduledAction> scheduled_;
    std::deque<std::function<void(Form&)>> modalActions_;
    std::deque<std::function<void(const ShownBox&)>> whileBoxUp_;
    std::deque<std::function<std::optional<std::u16string>(const FileDialogRequest&)>>
        fileDialogActions_;
    std::set<HeadlessControlPeer*> peers_;
    std::set<HeadlessControlPeer*> pendingTexts_;
};

}  // namespace zqf
