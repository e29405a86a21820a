// The run control's yielding through a throttle its owner shares: it serves events as that
// throttle decides, and follows a change of the throttle's mode made after it was made.
#include <gtest/gtest.h>

#include "services/RunControl.h"

namespace zqf {
namespace {

TEST(RunControl, YieldsThroughASharedThrottle) {
    int served = 0;
    YieldThrottle throttle([&served] { ++served; });
    RunControl run(throttle);
    EXPECT_TRUE(run.ServesEvents());
    // The throttle serves once every ~20 ms: a burst of yields serves at most once.
    for (int i = 0; i < 1000; ++i) run.Yield();
    EXPECT_LE(served, 1);
    // Set to serve at every call, by its owner: so does every yield of the run control.
    throttle.SetEveryCall(true);
    served = 0;
    for (int i = 0; i < 10; ++i) run.Yield();
    EXPECT_EQ(served, 10);
    run.blnStartUpCompleted = false;
    run.YieldIfStarted();
    EXPECT_EQ(served, 10);
    run.YieldNow();
    EXPECT_EQ(served, 11);

    YieldThrottle none;
    RunControl silent(none);
    EXPECT_FALSE(silent.ServesEvents());
    silent.YieldNow();
}

}  // namespace
}  // namespace zqf
