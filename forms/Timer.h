// A timer: while enabled with a positive interval (ms) it runs its Timer handler once per
// interval. A tick that arrives while the handler still runs (it served events) is dropped.
#pragma once

#include <functional>

#include "forms/Control.h"

namespace zqf {

class Timer : public Control {
  public:
    // Timers are created disabled; a window starts each of its timers when it needs it.
    Timer(Form& form, std::string name, int interval = 0);
    ControlKind Kind() const override { return ControlKind::Timer; }

    int Interval() const { return interval_; }
    void SetInterval(int interval);
    bool Running() const { return Enabled() && interval_ > 0; }
    // One tick, as the backend's clock delivers it.
    void Tick();

    std::function<void()> onTimer;

  private:
    int interval_;
    bool ticking_ = false;
};

}  // namespace zqf
