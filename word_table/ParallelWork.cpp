// Threads for the work of large tables.
#include "word_table/ParallelWork.h"

#include <sched.h>

#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace zqf {

// Counts the processors this process may run on and runs the numbered parts of a task side by
// side. The affinity mask lowers a known count but never raises it: 8 processors with 2 allowed
// give 2, and if nothing is known the answer is 1. The calling thread takes part 0 and any part
// for which no thread could be started.
unsigned UsableCpus() {
    unsigned cpus = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const auto count = static_cast<unsigned>(CPU_COUNT(&allowed));
        if (count > 0 && (cpus == 0 || count < cpus)) cpus = count;
    }
    return cpus == 0 ? 1 : cpus;
}

void RunParts(unsigned parts, const std::function<void(unsigned)>& task) {
    std::mutex mutex;
    std::exception_ptr failure;
    auto run = [&](unsigned part) {
        try {
            task(part);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<unsigned> leftOver;
    for (unsigned part = 1; part < parts; ++part) {
        try {
            if (threads.capacity() == 0) threads.reserve(parts - 1);
            threads.emplace_back(run, part);
        } catch (const std::system_error&) {
            leftOver.push_back(part);
        } catch (const std::bad_alloc&) {
            leftOver.push_back(part);
        }
    }
    if (parts > 0) run(0);
    for (unsigned part : leftOver) run(part);
    // Joining comes before the rethrow because the threads use this function's locals by
    // reference.
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zqf
