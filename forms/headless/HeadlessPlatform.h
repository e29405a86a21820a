// The headless backend: every service as plain state, for tests and for machines without a
// display. Message and input boxes go to the message-box service installed with SetMessages
// (without one, each box gives its default button and each input box its default answer); file
// dialogs take queued answers (an empty queue gives Cancel) and record what was shown; timers run
// on a virtual clock that only AdvanceClock moves; a modal form runs the queued modal action and
// then the clock until it is hidden.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Platform.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

class Timer;

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    MessageBoxService& Messages() override { return *messages_; }
    std::optional<std::u16string> ShowFileDialog(const FileDialogRequest& request) override;
    std::u16string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::u16string& text) override { clipboard = text; }
    void ServePendingEvents() override;
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool OpenWebAddress(const std::u16string& address) override;
    void End() override { ended = true; }
    std::unique_ptr<FormPeer> CreatePeer(Form& form) override;
    void RunModal(Form& form) override;

    // Virtual time in ms since the platform was made.
    long long Now() const { return now_; }
    // Moves the clock on, running every timer tick that falls due on the way, in time order.
    void AdvanceClock(long long milliseconds);
    // Runs at the next ServePendingEvents (for example a click while a long loop serves events).
    void QueueEventAction(std::function<void()> action) {
        eventActions_.push_back(std::move(action));
    }
    // Runs when the next form is shown modally, with that form.
    void QueueModalAction(std::function<void(Form&)> action) {
        modalActions_.push_back(std::move(action));
    }
    void QueueFileDialogAnswer(std::optional<std::u16string> path) {
        fileDialogAnswers.push_back(std::move(path));
    }
    // The boxes go to messages from now on; it must outlive their last use.
    void SetMessages(MessageBoxService& messages) { messages_ = &messages; }

    std::deque<std::optional<std::u16string>> fileDialogAnswers;
    std::vector<FileDialogRequest> fileDialogsShown;
    std::u16string clipboard;
    std::vector<std::u16string> webAddressesOpened;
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

    // The slot of the running timer that falls due first, not later than limit; or nullptr.
    TimerSlot* NextDue(long long limit);
    DefaultAnswers defaultAnswers_;
    MessageBoxService* messages_ = &defaultAnswers_;
    long long now_ = 0;
    std::vector<TimerSlot> timers_;
    std::deque<std::function<void()>> eventActions_;
    std::deque<std::function<void(Form&)>> modalActions_;
};

}  // namespace zqf
