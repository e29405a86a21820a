// A long listing laid out on several threads: the listed entries, in the order of the listing,
// are cut into chunks of consecutive places; worker threads lay each chunk out into bytes of its
// own, and the calling thread hands the chunks on in order as they are done (the ordered worker
// pool of services/RunInOrder.h), serving events meanwhile. What a chunk's layout needs of the
// places before it (the running share of the relative columns, the separator before its first
// word) is known before it starts, so the bytes are those of one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/WordLister.h"
#include "services/RunControl.h"

namespace zqf {

// The places of one chunk.
inline constexpr size_t kListingChunkEntries = size_t{1} << 15;

// The table indices of the listed entries in the order options choose (alphabetical: the
// included entries in table order; by frequency: by rank), when the listing is worth laying out
// in chunks: at least a few chunks long, more than one CPU to use, and, by frequency, ranks that
// stand for the frequency order (data.blnRanksInChainOrder). Empty otherwise: the caller lists
// entry by entry.
std::vector<uint32_t> ChunkedListingOrder(const ListingData& data, const ListingOptions& options);

// Lays out the entries of order in chunks of kListingChunkEntries places: layOut(first, count,
// bytes) on a worker thread writes the bytes of places first to first + count - 1 into bytes,
// write(bytes) takes them on the calling thread in order (false: a failed write, after which no
// chunk is written). run, if given, is served while the calling thread waits, and its stop
// request ends the taking of chunks: the listing then ends after the last chunk written.
ListingEnd ListInChunks(
    const std::vector<uint32_t>& order,
    const std::function<void(size_t first, size_t count, std::string& bytes)>& layOut,
    const std::function<bool(std::string_view)>& write, RunControl* run);

// The occurrences of the entries at each chunk's first place and after it, summed over the
// chunks before: element k is the sum of the frequencies of places 0 to k * kListingChunkEntries
// - 1 (the running total the relative columns start a chunk from).
std::vector<int64_t> OccurrencesBeforeChunks(const ListingData& data,
                                             const std::vector<uint32_t>& order);

}  // namespace zqf
