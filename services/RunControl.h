// The run control of a count, a word-list reading or a listing: the stop request that the Stop
// command sets and the long loops look at, and the loops' yielding to the event loop. Each front
// end keeps one and hands it by reference to every long loop (the tokenizer, the file scan, the
// document reader, the common-words reader, the ordering and the listing).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <utility>

#include "services/base/YieldThrottle.h"

namespace zqf {

class RunControl {
  public:
    // serveEvents serves the pending window events once; the run control calls it at most once
    // every ~20 ms of wall time. Without it the loops never yield.
    explicit RunControl(std::function<void()> serveEvents = {},
                        std::chrono::milliseconds interval = std::chrono::milliseconds(20))
        : throttle_(std::move(serveEvents), interval), servesEvents_(throttle_.HasHandler()) {}
    // Yields through a throttle another owner keeps (a platform's, which its other loops share):
    // the events are served as that throttle decides, every call when it is set to.
    explicit RunControl(YieldThrottle& sharedThrottle)
        : shared_(&sharedThrottle), servesEvents_(sharedThrottle.HasHandler()) {}
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    // The stop request: set by the confirmed Stop command, read by the loops and cleared where
    // they handle it. Atomic because the workers of a split scan read it on their own threads
    // while the calling thread serves the events that set it.
    std::atomic<bool> blnStop{false};
    // The tokenizer, the frequency chain and the common-words reading yield only once the
    // program has started (a run control outside a window has always started).
    bool blnStartUpCompleted = true;

    bool StopRequested() const { return blnStop.load(std::memory_order_relaxed); }
    void RequestStop() { blnStop.store(true, std::memory_order_relaxed); }
    void ClearStop() { blnStop.store(false, std::memory_order_relaxed); }

    // At every step of a long loop: serves events when ~20 ms have passed since the last time.
    void Yield() {
        if (servesEvents_) Throttle().Yield();
    }
    // The same, for the loops that yield only after start-up.
    void YieldIfStarted() {
        if (servesEvents_ && blnStartUpCompleted) Throttle().Yield();
    }
    // Serves events now, whatever the time since the last time (a thread that waits for others).
    void YieldNow() {
        if (servesEvents_) Throttle().YieldNow();
    }
    bool ServesEvents() const { return servesEvents_; }
    void SetServeEvents(std::function<void()> serveEvents,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(20)) {
        throttle_ = YieldThrottle(std::move(serveEvents), interval);
        shared_ = nullptr;
        servesEvents_ = throttle_.HasHandler();
    }

  private:
    YieldThrottle& Throttle() { return shared_ != nullptr ? *shared_ : throttle_; }

    YieldThrottle throttle_;
    YieldThrottle* shared_ = nullptr;  // not owned
    bool servesEvents_;
};

}  // namespace zqf
