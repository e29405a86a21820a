// The ordered worker pool: results added in the order of the items whatever the threads, never
// more than the allowed number of items ahead, events served while the calling thread waits, a
// stop request that ends the taking of items, the first failure passed on, and an add that ends
// the pool.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/RunInOrder.h"

namespace zqf {
namespace {

// What the callbacks saw.
struct Record {
    std::vector<size_t> added;
    std::vector<bool> taken;
    std::atomic<size_t> workedOn{0};
    std::atomic<size_t> mostAhead{0};
    std::atomic<size_t> addedSoFar{0};
    std::atomic<bool> onCallingThread{false};
    int served = 0;
};

TEST(RunInOrder, AddsEveryItemInOrderAtMostAheadItemsPastTheLastAdded) {
    for (unsigned threads : {0u, 1u, 3u, 8u}) {
        for (size_t ahead : {size_t{1}, size_t{4}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(ahead) + " ahead");
            RunControl run;
            Record record;
            std::vector<int> results(50, 0);
            RunInOrder(
                InOrderPlan{results.size(), threads, ahead}, run,
                [&](size_t item, unsigned thread) {
                    if (thread == kCallingThread) record.onCallingThread = true;
                    // Taken before the calling thread added item - ahead: too far ahead.
                    const size_t beyond = item + 1 - record.addedSoFar.load();
                    size_t most = record.mostAhead.load();
                    while (beyond > most && !record.mostAhead.compare_exchange_weak(most, beyond)) {
                    }
                    // Later items finish first now and then.
                    if (item % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    results[item] = static_cast<int>(item) * 2;
                    ++record.workedOn;
                },
                [&](size_t item, bool taken) {
                    EXPECT_EQ(results[item], static_cast<int>(item) * 2) << "done before added";
                    record.added.push_back(item);
                    record.taken.push_back(taken);
                    record.addedSoFar = item + 1;
                    return false;
                },
                [&] { ++record.served; });
            ASSERT_EQ(record.added.size(), results.size());
            for (size_t i = 0; i < record.added.size(); ++i) {
                EXPECT_EQ(record.added[i], i);
                EXPECT_TRUE(record.taken[i]);
            }
            EXPECT_EQ(record.workedOn, results.size());
            EXPECT_LE(record.mostAhead, ahead);
            EXPECT_EQ(record.onCallingThread, threads == 0);
            EXPECT_GE(record.served, 1) << "served at once";
        }
    }
}

// While the calling thread waits it serves events about every interval; a stop request made
// then ends the taking of items: the items taken before it are added, the others come with
// taken false, and those are never worked on.
TEST(RunInOrder, AStopRequestServedWhileWaitingEndsTheTakingOfItems) {
    for (unsigned threads : {0u, 2u}) {
        SCOPED_TRACE(threads);
        RunControl run;
        int servedEvents = 0;
        run.SetServeEvents([&] { ++servedEvents; }, std::chrono::milliseconds(0));
        std::vector<std::atomic<bool>> worked(20);
        std::vector<bool> taken;
        int served = 0;
        RunInOrder(
            InOrderPlan{worked.size(), threads, 2, std::chrono::milliseconds(1)}, run,
            [&](size_t item, unsigned) {
                worked[item] = true;
                // The calling thread waits for this one, and serves meanwhile.
                if (item == 3 || threads == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            },
            [&](size_t, bool wasTaken) {
                taken.push_back(wasTaken);
                return false;
            },
            [&] {
                // The first serving is at once; the stop comes with the first one after an
                // item was added.
                ++served;
                if (!taken.empty()) run.RequestStop();
            });
        EXPECT_GE(served, 2);
        EXPECT_GE(servedEvents, 2) << "the run's events are served with each serving";
        ASSERT_EQ(taken.size(), worked.size());
        size_t takenCount = 0;
        for (size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i], worked[i].load()) << i;
            if (taken[i]) {
                EXPECT_EQ(takenCount, i) << "the items taken come first";
                ++takenCount;
            }
        }
        EXPECT_GE(takenCount, 1u);
        EXPECT_LE(takenCount, 6u) << "item 3 held the others back";
    }
}

// The first exception of a work is passed on once the workers have ended; the items before it
// are added, it and those after it are not.
TEST(RunInOrder, TheFirstFailureEndsThePoolAndIsPassedOn) {
    for (unsigned threads : {0u, 1u, 4u}) {
        SCOPED_TRACE(threads);
        RunControl run;
        std::vector<size_t> added;
        EXPECT_THROW(RunInOrder(
                         InOrderPlan{30, threads, 3}, run,
                         [&](size_t item, unsigned) {
                             if (item == 10) throw std::runtime_error("item 10");
                         },
                         [&](size_t item, bool) {
                             added.push_back(item);
                             return false;
                         },
                         [] {}),
                     std::runtime_error);
        ASSERT_LE(added.size(), 10u);
        for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(added[i], i);
    }
}

// An add that says it was the last ends the pool there, and so does an exception of add's own.
TEST(RunInOrder, AnAddCanEndThePool) {
    for (unsigned threads : {0u, 3u}) {
        SCOPED_TRACE(threads);
        RunControl run;
        std::vector<size_t> added;
        std::atomic<size_t> worked{0};
        RunInOrder(
            InOrderPlan{100, threads, 2}, run, [&](size_t, unsigned) { ++worked; },
            [&](size_t item, bool) {
                added.push_back(item);
                return item == 5;
            },
            [] {});
        EXPECT_EQ(added, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_LE(worked.load(), 6u + 2u * (threads == 0 ? 0 : 1)) << "at most ahead past it";

        EXPECT_THROW(RunInOrder(
                         InOrderPlan{100, threads, 2}, run, [](size_t, unsigned) {},
                         [](size_t item, bool) -> bool {
                             if (item == 3) throw std::runtime_error("add");
                             return false;
                         },
                         [] {}),
                     std::runtime_error);
    }
}

}  // namespace
}  // namespace zqf
