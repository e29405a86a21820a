// Work shared out over the CPUs the process may use, for the steps of large tables and the
// split scan.
#pragma once

#include <functional>

namespace zqf {

// The CPUs the process may run on (its affinity mask), at least 1.
unsigned UsableCpus();

// Runs task(0) .. task(parts - 1) at once, task(0) on the calling thread, and waits for all of
// them; the first exception a task throws is passed on. Parts for which no thread can be
// started run on the calling thread after its own.
void RunParts(unsigned parts, const std::function<void(unsigned)>& task);

}  // namespace zqf
