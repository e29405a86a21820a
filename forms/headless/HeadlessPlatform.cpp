// The headless services, the virtual clock and the modal loop.
#include "forms/headless/HeadlessPlatform.h"

#include <algorithm>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Timer.h"

namespace zqf {

namespace {

// Restarts its timer's period whenever the interval or the enabled state changes.
class HeadlessTimerPeer : public ControlPeer {
  public:
    HeadlessTimerPeer(HeadlessPlatform& platform, Timer& timer)
        : platform_(platform), timer_(timer) {
        platform_.RegisterTimer(timer_);
    }
    ~HeadlessTimerPeer() override { platform_.UnregisterTimer(timer_); }
    void PropertyChanged(ControlProperty property) override {
        if (property == ControlProperty::Enabled || property == ControlProperty::Interval) {
            platform_.RestartTimer(timer_);
        }
    }

  private:
    HeadlessPlatform& platform_;
    Timer& timer_;
};

class HeadlessFormPeer : public FormPeer {
  public:
    HeadlessFormPeer(HeadlessPlatform& platform, Form& form) {
        for (Control* control : form.Controls()) {
            if (control->Kind() != ControlKind::Timer) continue;
            auto& timer = static_cast<Timer&>(*control);
            timerPeers_.push_back(std::make_unique<HeadlessTimerPeer>(platform, timer));
            timer.AttachPeer(timerPeers_.back().get());
        }
    }
    void PropertyChanged(FormProperty) override {}
    void Show(bool) override {}
    void Hide() override {}
    void Repaint() override {}

  private:
    std::vector<std::unique_ptr<HeadlessTimerPeer>> timerPeers_;
};

}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

std::optional<std::u16string> HeadlessPlatform::ShowFileDialog(const FileDialogRequest& request) {
    fileDialogsShown.push_back(request);
    if (fileDialogAnswers.empty()) return std::nullopt;
    auto answer = std::move(fileDialogAnswers.front());
    fileDialogAnswers.pop_front();
    return answer;
}

void HeadlessPlatform::ServePendingEvents() {
    ++eventsServed;
    // Only what was queued before this serving runs now; actions queued by actions wait.
    std::deque<std::function<void()>> due;
    due.swap(eventActions_);
    for (auto& action : due) action();
}

bool HeadlessPlatform::OpenWebAddress(const std::u16string& address) {
    webAddressesOpened.push_back(address);
    return true;
}

std::unique_ptr<FormPeer> HeadlessPlatform::CreatePeer(Form& form) {
    return std::make_unique<HeadlessFormPeer>(*this, form);
}

void HeadlessPlatform::RegisterTimer(Timer& timer) {
    timers_.push_back({&timer, now_ + timer.Interval()});
}

void HeadlessPlatform::UnregisterTimer(Timer& timer) {
    std::erase_if(timers_, [&](const TimerSlot& slot) { return slot.timer == &timer; });
}

void HeadlessPlatform::RestartTimer(Timer& timer) {
    for (TimerSlot& slot : timers_) {
        if (slot.timer == &timer) slot.due = now_ + timer.Interval();
    }
}

HeadlessPlatform::TimerSlot* HeadlessPlatform::NextDue(long long limit) {
    TimerSlot* next = nullptr;
    for (TimerSlot& slot : timers_) {
        if (!slot.timer->Running() || slot.due > limit) continue;
        if (!next || slot.due < next->due) next = &slot;
    }
    return next;
}

void HeadlessPlatform::AdvanceClock(long long milliseconds) {
    long long target = now_ + milliseconds;
    while (TimerSlot* slot = NextDue(target)) {
        now_ = slot->due;
        Timer* timer = slot->timer;
        slot->due += timer->Interval();
        // The handler may add or remove timers; the slot pointer is not used after this.
        timer->Tick();
    }
    now_ = target;
}

void HeadlessPlatform::RunModal(Form& form) {
    modalFormsShown.push_back(form.Name());
    if (!modalActions_.empty()) {
        auto action = std::move(modalActions_.front());
        modalActions_.pop_front();
        action(form);
    }
    // Let time pass while a timer of the form may still hide it; a form that no timer of its
    // own closes is closed by the user.
    while (form.Visible()) {
        bool ownTimerRunning = std::any_of(timers_.begin(), timers_.end(), [&](const TimerSlot& s) {
            return &s.timer->Owner() == &form && s.timer->Running();
        });
        TimerSlot* slot = ownTimerRunning ? NextDue(now_ + 24LL * 3600 * 1000) : nullptr;
        if (!slot) {
            form.CloseFromUser();
            if (form.Visible()) form.Hide();
            break;
        }
        AdvanceClock(slot->due - now_);
    }
}

}  // namespace zqf
