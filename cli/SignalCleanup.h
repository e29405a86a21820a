// Ending zqf-count on SIGINT, SIGTERM and SIGHUP without leaving anything behind: the temporary
// folder and any half-written output file are removed, and the exit status is 128 + the signal
// (130, 143, 129).
#pragma once

namespace zqf {

// Call first in main, before any other thread starts: the three signals are blocked in every
// thread and taken by one thread of their own, which cleans up and ends the process.
void EndCleanlyOnSignals();

}  // namespace zqf
