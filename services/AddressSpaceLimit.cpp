// Malloc's arenas under an address-space limit.
#include "services/AddressSpaceLimit.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

namespace zqf {

int ArenasForAddressSpaceLimit(int64_t limitBytes) {
    constexpr int64_t kBytesPerArena = int64_t{512} << 20;
    // Whole division: 300 MB gives 0, raised to 1; 2 GB gives 4; from 32 GB on it stays at 64.
    return static_cast<int>(std::clamp<int64_t>(limitBytes / kBytesPerArena, 1, 64));
}

void AdaptToAddressSpaceLimit() {
    rlimit limit{};
    // An unreadable limit is treated like none, leaving malloc's defaults.
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    ::mallopt(M_ARENA_MAX, ArenasForAddressSpaceLimit(static_cast<int64_t>(limit.rlim_cur)));
}

}  // namespace zqf
