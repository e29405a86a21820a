// Timer interval and ticks.
#include "forms/Timer.h"

namespace zqf {

// A tick runs onTimer only while the timer is enabled with a positive interval, and ticking_ drops
// ticks that arrive before the handler has returned.
Timer::Timer(Form& form, std::string name, int interval)
    : Control(form, std::move(name)), interval_(interval) {
    SetEnabled(false);
    SetVisible(false);
}

void Timer::SetInterval(int interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Changed(ControlProperty::Interval);
}

void Timer::Tick() {
    if (!Running() || ticking_ || !onTimer) return;
    ticking_ = true;
    onTimer();
    ticking_ = false;
}

}  // namespace zqf
