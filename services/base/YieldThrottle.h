// "Serve pending window events once", throttled: long loops call Yield() at every step of their
// work (per word, per line, per entry), and the handler runs at most once every ~20 ms of wall
// time, so yielding costs next to nothing on big inputs.
#pragma once

#include <chrono>
#include <functional>

namespace zqf {

class YieldThrottle {
  public:
    using Clock = std::chrono::steady_clock;

    explicit YieldThrottle(std::function<void()> handler = {},
                           std::chrono::milliseconds interval = std::chrono::milliseconds(20))
        : handler_(std::move(handler)), interval_(interval) {}

    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    bool HasHandler() const { return static_cast<bool>(handler_); }
    // Every Yield runs the handler, whatever the time: tests make the places where a loop serves
    // events deterministic with it.
    void SetEveryCall(bool everyCall) { everyCall_ = everyCall; }
    bool EveryCall() const { return everyCall_; }

    void Yield() {
        if (everyCall_) {
            YieldNow();
            return;
        }
        if (!handler_ || --countdown_ > 0) return;
        countdown_ = kCallsBetweenClockReads;
        Clock::time_point now = Clock::now();
        if (now - last_ < interval_) return;
        last_ = now;
        handler_();
    }

    // Runs the handler now, whatever the time since the last run (before a modal question,
    // at the end of a run).
    void YieldNow() {
        if (!handler_) return;
        last_ = Clock::now();
        handler_();
    }

  private:
    // Reading the clock costs more than a word; look at it only every so many calls.
    static constexpr int kCallsBetweenClockReads = 64;
    std::function<void()> handler_;
    std::chrono::milliseconds interval_;
    Clock::time_point last_{};
    int countdown_ = 1;
    bool everyCall_ = false;
};

}  // namespace zqf
