// Living within an address-space limit (ulimit -v, prlimit --as): without one nothing changes.
// Under one, each thread's own malloc arena would reserve 64 MB of the limit ahead of any need,
// so that the threads of a split scan took it all before the word table could grow; the arenas
// are then limited to what the limit allows, and the threads share arenas that grow with need.
#pragma once

#include <cstdint>

namespace zqf {

// Call first in main, before any thread starts.
void AdaptToAddressSpaceLimit();

// The arenas allowed under a limit of so many bytes: one for every 512 MB, at least one.
int ArenasForAddressSpaceLimit(int64_t limitBytes);

}  // namespace zqf
