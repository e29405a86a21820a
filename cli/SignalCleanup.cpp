// A thread that waits for the ending signals. Cleaning up in a thread rather than in a signal
// handler lets it use ordinary calls (folder removal, locks) safely.
#include "cli/SignalCleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <thread>

#include "services/TemporaryPaths.h"

namespace zqf {

void EndCleanlyOnSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return;
    try {
        std::thread([signals] {
            int signal = 0;
            while (::sigwait(&signals, &signal) != 0) {
            }
            RemoveTemporaryPaths(true);
            ::_exit(128 + signal);
        }).detach();
    } catch (const std::system_error&) {
        // Without the thread the signals end the process as they would by default.
        ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    }
}

}  // namespace zqf
