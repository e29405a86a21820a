// The headless services, the virtual clock, the scheduled actions and the modal loop.
#include "forms/headless/HeadlessPlatform.h"

#include <algorithm>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "forms/headless/HeadlessFormPeer.h"

namespace zqf {

namespace {

// Runs the forms without a screen, on a clock that moves only when AdvanceClock is called.
// Servings, boxes, file dialogs and modal forms can each move it, and due timers tick on the way,
// on the caller's stack. Answers and actions queued beforehand stand in for the user and are taken
// in order, one for each dialog or modal form. Changed controls wait in pendingTexts_ until
// ShowPendingTexts has their peers record them, which the queries for shown content do first, so
// that their results are up to date.
const HeadlessControlPeer* PeerOf(const Control& control) {
    return dynamic_cast<const HeadlessControlPeer*>(control.Peer());
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// BoxUp comes first, so that texts, timers and the queued action have had their turn before the
// answer is fetched, as if the user had taken time to reply.
MsgAnswer HeadlessPlatform::BoxGate::ShowMessage(const MessageBoxRequest& request) {
    platform_.BoxUp({request.title, request.text, false});
    return platform_.messages_->ShowMessage(request);
}

std::optional<std::u16string> HeadlessPlatform::BoxGate::ShowInputBox(
    const InputBoxRequest& request) {
    platform_.BoxUp({request.title, request.prompt, true});
    return platform_.messages_->ShowInputBox(request);
}

// A modal box runs an event loop of its own: the window paints what is pending, and timers tick
// while the user reads.
void HeadlessPlatform::BoxUp(const ShownBox& box) {
    ShowPendingTexts();
    if (timePerBox_ > 0) AdvanceClock(timePerBox_);
    if (!whileBoxUp_.empty()) {
        auto action = std::move(whileBoxUp_.front());
        // Taken off the queue before it runs, so a box opened by the action itself gets the next
        // entry and not this one again.
        whileBoxUp_.pop_front();
        action(box);
    }
}

void HeadlessPlatform::QueueFileDialogAnswer(std::optional<std::u16string> path) {
    QueueFileDialogAction([path = std::move(path)](const FileDialogRequest&) { return path; });
}

std::optional<std::u16string> HeadlessPlatform::ShowFileDialog(const FileDialogRequest& request) {
    fileDialogsShown.push_back(request);
    ShowPendingTexts();
    if (timePerBox_ > 0) AdvanceClock(timePerBox_);
    // With no answer queued the dialog counts as cancelled.
    if (fileDialogActions_.empty()) return std::nullopt;
    auto action = std::move(fileDialogActions_.front());
    fileDialogActions_.pop_front();
    std::optional<std::u16string> chosen = action(request);
    // As a real dialog does: a name typed without an extension gets the default one.
    if (chosen && !request.defaultExtension.empty()) {
        const size_t slash = chosen->find_last_of(u'/');
        // The dot is looked for in the name only, not in the folders: "/tmp/a.b/report" has its
        // name at index 9, so the dot at 6 does not count and a default of "txt" gives
        // "/tmp/a.b/report.txt".
        const size_t name = slash == std::u16string::npos ? 0 : slash + 1;
        if (!chosen->empty() && chosen->find(u'.', name) == std::u16string::npos) {
            *chosen += u"." + request.defaultExtension;
        }
    }
    return chosen;
}

void HeadlessPlatform::ScheduleAfterServings(int servings, std::function<void()> action) {
    // At least 1, because the countdown is lowered before it is compared with 0: a start at 0
    // would go to -1 and miss it.
    scheduled_.push_back({std::max(servings, 1), {}, std::move(action)});
}

void HeadlessPlatform::ScheduleWhen(std::function<bool()> condition, std::function<void()> action) {
    scheduled_.push_back({0, std::move(condition), std::move(action)});
}

void HeadlessPlatform::ServePendingEvents() {
    ++eventsServed;
    if (timePerServing_ > 0) AdvanceClock(timePerServing_);
    // Only what was scheduled before this serving can run now; actions scheduled by actions
    // wait for a later one. Due actions run in the order they were scheduled.
    std::vector<std::function<void()>> due;
    size_t count = scheduled_.size();
    for (size_t i = 0; i < count;) {
        ScheduledAction& entry = scheduled_[i];
        // An entry with a condition is asked at each serving until it holds; the others count down
        // by one and are ready at 0.
        bool ready = entry.condition ? entry.condition() : --entry.servingsLeft == 0;
        if (ready) {
            // Ready actions are moved out and run after the loop, since an action may schedule
            // more and so reallocate scheduled_ while entry still refers into it.
            due.push_back(std::move(entry.action));
            scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
            --count;
        } else {
            ++i;
        }
    }
    for (auto& action : due) action();
    // Last, so that what the actions changed is shown by this same serving.
    ShowPendingTexts();
}

void HeadlessPlatform::OpenWebAddress(const std::u16string& address,
                                      std::function<void(int exitStatus)> done) {
    webAddressesOpened.push_back(address);
    // The handler runs before this call returns, so a caller must have its state in order
    // beforehand.
    if (done) done(webAddressOpenerStatus);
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
        // The time already waited is dropped: a timer of 100 ms restarted at 80 is next due at
        // 180.
        if (slot.timer == &timer) slot.due = now_ + timer.Interval();
    }
}

// Finds the running timer due earliest, up to and including limit. Of two due at the same moment
// the one registered first wins, as only a strictly earlier time replaces it.
HeadlessPlatform::TimerSlot* HeadlessPlatform::NextDue(long long limit) {
    TimerSlot* next = nullptr;
    for (TimerSlot& slot : timers_) {
        if (!slot.timer->Running() || slot.due > limit) continue;
        if (!next || slot.due < next->due) next = &slot;
    }
    return next;
}

// Ticks come in order of time, repeated ones included: from 0 by 100, timers of 30 and 50 ms tick
// at 30, 50, 60, 90 and 100. The next timer is looked up afresh after every tick, because a
// handler may stop, restart or remove timers.
void HeadlessPlatform::AdvanceClock(long long milliseconds) {
    long long target = now_ + milliseconds;
    while (TimerSlot* slot = NextDue(target)) {
        // The clock stands at the tick's own time while the handler runs, so a timer it starts
        // counts from there and not from the end of the advance.
        now_ = slot->due;
        Timer* timer = slot->timer;
        // Moved on before the tick, so that a handler which itself advances the clock does not
        // find this tick still due, and a restart made by the handler is not overwritten.
        slot->due += timer->Interval();
        // The handler may add or remove timers; the slot pointer is not used after this.
        timer->Tick();
        ShowPendingTexts();
    }
    now_ = target;
}

void HeadlessPlatform::RunModal(Form& form) {
    modalFormsShown.push_back(form.Name());
    ShowPendingTexts();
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
        // The next tick may belong to another form's timer, which runs as well while this form is
        // open. The search reaches 24 hours ahead; with nothing due by then the form is closed as
        // by the user.
        TimerSlot* slot = ownTimerRunning ? NextDue(now_ + 24LL * 3600 * 1000) : nullptr;
        if (!slot) {
            form.CloseFromUser();
            // The form may still be visible after the user's close, and hiding it keeps RunModal's
            // promise to return with the form hidden.
            if (form.Visible()) form.Hide();
            break;
        }
        // Advances just to the next due time, so the form's visibility is checked again before
        // later ticks.
        AdvanceClock(slot->due - now_);
    }
}

void HeadlessPlatform::UnregisterPeer(HeadlessControlPeer* peer) {
    peers_.erase(peer);
    // A destroyed peer left here would be called by the next ShowPendingTexts.
    pendingTexts_.erase(peer);
}

void HeadlessPlatform::ShowPendingTexts() {
    std::set<HeadlessControlPeer*> pending;
    // The set is emptied first because ShowText calls back to take its peer off the pending list,
    // which must not alter the set being walked.
    pending.swap(pendingTexts_);
    for (HeadlessControlPeer* peer : pending) peer->ShowText(false);
}

void HeadlessPlatform::ForgetShownTexts() {
    // Pending changes are recorded before the records are emptied; otherwise they would turn up
    // afterwards as new.
    ShowPendingTexts();
    for (HeadlessControlPeer* peer : peers_) peer->ForgetShown();
}

// The result refers to the peer's own record, which grows with later showings and ends with the
// peer. A control without a headless peer gets a shared empty list.
const std::vector<ShownText>& HeadlessPlatform::ShownEntries(const Control& control) {
    static const std::vector<ShownText> kNothing;
    ShowPendingTexts();
    const HeadlessControlPeer* peer = PeerOf(control);
    return peer ? peer->Shown() : kNothing;
}

const std::vector<ChartPlot>& HeadlessPlatform::PlotsShown(const Chart& chart) {
    static const std::vector<ChartPlot> kNothing;
    ShowPendingTexts();
    const HeadlessControlPeer* peer = PeerOf(chart);
    return peer ? peer->PlotsShown() : kNothing;
}

const std::vector<ShownTable>& HeadlessPlatform::TablesShown(const Table& table) {
    static const std::vector<ShownTable> kNothing;
    ShowPendingTexts();
    const HeadlessControlPeer* peer = PeerOf(table);
    return peer ? peer->TablesShown() : kNothing;
}

// Rebuilds whole texts from the entries: "a" followed by an appended "b" gives "a" and "ab".
std::vector<std::u16string> HeadlessPlatform::TextsShown(const Control& control) {
    std::vector<std::u16string> texts;
    for (const ShownText& entry : ShownEntries(control)) {
        if (entry.appended && !texts.empty()) {
            texts.push_back(texts.back() + entry.text);
        } else {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

int HeadlessPlatform::Repaints(const Control& control) const {
    const HeadlessControlPeer* peer = PeerOf(control);
    return peer ? peer->Repaints() : 0;
}

// A form without a headless peer counts as never repainted.
int HeadlessPlatform::Repaints(const Form& form) const {
    const auto* peer = dynamic_cast<const HeadlessFormPeer*>(form.Peer());
    return peer ? peer->Repaints() : 0;
}

}  // namespace zqf
