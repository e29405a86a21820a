// One bounded, ordered worker pool: worker threads take the items of a list one after the other,
// never more than a few beyond the last one the calling thread has added up, and the calling
// thread adds each item's result in the order of the list as soon as it is done, serving events
// while it waits. Used wherever many parts of one job are counted apart and added up in order
// (the parts of a file split across cores, the runs of files of a corpus), so that memory holds
// only the few parts under way and the outcome is that of a serial loop over the list.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "services/RunControl.h"

namespace zqf {

struct InOrderPlan {
    size_t items = 0;
    // The worker threads to start (the ones the system gives, if fewer). With none, the calling
    // thread does every item itself, between its servings.
    unsigned threads = 0;
    // How many items may be taken beyond the last one added (at least one).
    size_t ahead = 1;
    std::chrono::milliseconds interval{20};
};

// Where an item's work runs when no worker does it.
inline constexpr unsigned kCallingThread = ~0u;

// Runs the plan's items through three callbacks:
//   work(item, thread)  the item's own work, on worker thread (0 to threads - 1), or on the
//                       calling thread (kCallingThread) when no worker could be started. What it
//                       leaves for add belongs to the item alone; add reads it after the item is
//                       done. An exception ends the pool: no item is taken after it, and it is
//                       passed on on the calling thread once every worker has ended.
//   add(item, taken)    on the calling thread, in the order of the items; taken is false for an
//                       item that nobody took because a stop request of run came first. Returns
//                       true when no item after it is to be added (the pool ends there).
//   serve()             on the calling thread, at once and then about every interval while it
//                       waits (or between items when it works alone), followed by serving events
//                       through run; a stop request that the events make stops the workers
//                       taking items.
// A stop request of run ends the taking of items, not the items under way: the calling thread
// still adds every item that was taken before it.
template <typename Work, typename Add, typename Serve>
void RunInOrder(const InOrderPlan& plan, RunControl& run, Work&& work, Add&& add, Serve&& serve) {
    const size_t count = plan.items;
    const size_t ahead = plan.ahead > 0 ? plan.ahead : 1;
    std::mutex mutex;
    std::condition_variable changed;
    size_t nextItem = 0;    // the next item a worker takes
    size_t itemsAdded = 0;  // the items the calling thread has added
    bool stopTaking = false;
    std::vector<char> finished(count, 0);
    std::exception_ptr failure;

    const auto workerLoop = [&](unsigned thread) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                return stopTaking || run.StopRequested() || nextItem >= count ||
                       nextItem < itemsAdded + ahead;
            });
            if (stopTaking || run.StopRequested() || nextItem >= count) return;
            const size_t item = nextItem++;
            lock.unlock();
            try {
                work(item, thread);
            } catch (...) {
                lock.lock();
                if (!failure) failure = std::current_exception();
                stopTaking = true;
                finished[item] = 1;
                changed.notify_all();
                return;
            }
            lock.lock();
            finished[item] = 1;
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(plan.threads);
    for (unsigned i = 0; i < plan.threads; ++i) {
        try {
            workers.emplace_back(workerLoop, i);
        } catch (const std::system_error&) {
            break;  // go on with the threads there are
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    const bool alone = workers.empty();
    const auto endWorkers = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopTaking = true;
            changed.notify_all();
        }
        for (std::thread& worker : workers) worker.join();
    };

    try {
        auto nextServing = std::chrono::steady_clock::now() + plan.interval;
        serve();
        run.YieldNow();
        for (size_t item = 0; item < count; ++item) {
            bool taken = true;
            if (alone) {
                taken = !run.StopRequested();
                if (taken) {
                    work(item, kCallingThread);
                    run.Yield();
                    if (std::chrono::steady_clock::now() >= nextServing) {
                        serve();
                        nextServing = std::chrono::steady_clock::now() + plan.interval;
                    }
                }
            } else {
                std::unique_lock<std::mutex> lock(mutex);
                // An item no worker took before a stop request will not be done.
                while (!finished[item] && !failure && !(run.StopRequested() && item >= nextItem)) {
                    if (std::chrono::steady_clock::now() >= nextServing) {
                        lock.unlock();
                        serve();
                        run.YieldNow();
                        lock.lock();
                        // A stop requested while events were served stops the waiting workers.
                        changed.notify_all();
                        nextServing = std::chrono::steady_clock::now() + plan.interval;
                        continue;
                    }
                    changed.wait_until(lock, nextServing);
                }
                if (failure) break;
                taken = finished[item] != 0;
            }
            const bool last = add(item, taken);
            std::lock_guard<std::mutex> lock(mutex);
            itemsAdded = item + 1;
            if (last) stopTaking = true;
            changed.notify_all();
            if (last) break;
        }
    } catch (...) {
        endWorkers();
        throw;
    }
    endWorkers();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zqf
