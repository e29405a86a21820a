// Chunks of a long listing laid out on worker threads and written in order.
#include "listing/ChunkedListing.h"

#include <algorithm>
#include <atomic>

#include "services/RunInOrder.h"
#include "word_table/ParallelWork.h"

namespace zqf {
namespace {

// Below this many places one thread lays the list out faster than threads start.
constexpr size_t kLeastChunkedEntries = 4 * kListingChunkEntries;
// Table indices looked at by one thread of the search for the listed entries.
constexpr int64_t kIndicesPerPart = int64_t{1} << 20;

// Rounds up, so 2,500,000 indices ask for 3 parts, and 0 indices still give one. The clamp relies
// on UsableCpus() being at least 1.
unsigned PartsFor(int64_t indices) {
    const int64_t wanted = (indices + kIndicesPerPart - 1) / kIndicesPerPart;
    return static_cast<unsigned>(std::clamp<int64_t>(wanted, 1, UsableCpus()));
}

}  // namespace

// An empty result is the signal to list entry by entry, not an error. Indices are stored in 32
// bits, so larger tables are turned away at the start.
std::vector<uint32_t> ChunkedListingOrder(const ListingData& data, const ListingOptions& options) {
    std::vector<uint32_t> order;
    const int64_t n = data.lngNumWords;
    if (n < static_cast<int64_t>(kLeastChunkedEntries) || n > int64_t{0xFFFFFFFF} ||
        UsableCpus() < 2) {
        return order;
    }
    const unsigned parts = PartsFor(n);
    // Table indices start at 1. With n = 3,000,000 and 3 parts the bounds are 1, 1000001, 2000001
    // and 3000001, so the parts cover 1 to n without gap or overlap.
    const auto partBegin = [n, parts](unsigned part) { return 1 + n * part / parts; };
    if (options.intWordOrder == kOrderAlphabetical) {
        // The included entries within the top ranks, in table order: each part collects its own,
        // and the parts are joined in order.
        std::vector<std::vector<uint32_t>> found(parts);
        // Each part appends to its own vector, so no lock is needed, and joining them by part
        // number keeps the table order.
        RunParts(parts, [&](unsigned part) {
            for (int64_t i = partBegin(part); i < partBegin(part + 1); ++i) {
                const WordEntryView entry = data.entry(i);
                if (entry.blnIncluded &&
                    (options.lngTop <= 0 || entry.lngFreqRank <= options.lngTop))
                    found[part].push_back(static_cast<uint32_t>(i));
            }
        });
        size_t total = 0;
        for (const auto& some : found) total += some.size();
        // A long table can still have few listed entries, so the threshold is tested again on what
        // was found.
        if (total < kLeastChunkedEntries) return order;
        order.reserve(total);
        for (const auto& some : found) order.insert(order.end(), some.begin(), some.end());
        return order;
    }
    if (!data.blnRanksInChainOrder) return order;
    int64_t count = data.lngNumWordsIncluded;
    if (options.lngTop > 0 && options.lngTop < count) count = options.lngTop;
    if (count < static_cast<int64_t>(kLeastChunkedEntries) || count > n) return order;
    // The entry of each rank from 1 to count; a rank met twice or missing leaves the listing to
    // the chain.
    order.assign(static_cast<size_t>(count), 0);
    // 0 marks a free place in order, which works because no table index is 0.
    std::atomic<bool> consistent{true};
    RunParts(parts, [&](unsigned part) {
        for (int64_t i = partBegin(part); i < partBegin(part + 1); ++i) {
            const WordEntryView entry = data.entry(i);
            if (!entry.blnIncluded || entry.lngFreqRank < 1 || entry.lngFreqRank > count) continue;
            uint32_t& place = order[static_cast<size_t>(entry.lngFreqRank - 1)];
            // Two parts may meet the same rank at once. The exchange is atomic, so whichever comes
            // second sees a nonzero index and clears the flag. Relaxed order is enough, as the
            // flag is read after RunParts has finished.
            if (std::atomic_ref<uint32_t>(place).exchange(static_cast<uint32_t>(i)) != 0)
                consistent.store(false, std::memory_order_relaxed);
        }
    });
    if (!consistent.load() || std::find(order.begin(), order.end(), 0u) != order.end())
        order.clear();
    return order;
}

// Chunk totals of 10, 20 and 5 are stored one element later as 0, 10, 20, 5, summed to 0, 10, 30,
// 35, and cut to 0, 10, 30. An empty order gives an empty result.
std::vector<int64_t> OccurrencesBeforeChunks(const ListingData& data,
                                             const std::vector<uint32_t>& order) {
    const size_t chunks = (order.size() + kListingChunkEntries - 1) / kListingChunkEntries;
    std::vector<int64_t> sums(chunks + 1, 0);
    const unsigned parts = PartsFor(static_cast<int64_t>(order.size()));
    RunParts(parts, [&](unsigned part) {
        for (size_t chunk = chunks * part / parts; chunk < chunks * (part + 1) / parts; ++chunk) {
            const size_t end = std::min(order.size(), (chunk + 1) * kListingChunkEntries);
            int64_t sum = 0;
            for (size_t place = chunk * kListingChunkEntries; place < end; ++place)
                sum += data.entry(order[place]).lngFrequency;
            sums[chunk + 1] = sum;
        }
    });
    for (size_t chunk = 1; chunk <= chunks; ++chunk) sums[chunk] += sums[chunk - 1];
    // The last element is the grand total, which no chunk starts from.
    sums.pop_back();
    return sums;
}

// With 100,000 places there are 4 chunks, the last holding 1,696. Each worker fills only the
// string of its own chunk, and the calling thread reads it once the chunk is done.
ListingEnd ListInChunks(
    const std::vector<uint32_t>& order,
    const std::function<void(size_t first, size_t count, std::string& bytes)>& layOut,
    const std::function<bool(std::string_view)>& write, RunControl* run) {
    RunControl quiet;
    RunControl& control = run != nullptr ? *run : quiet;
    const size_t chunks = (order.size() + kListingChunkEntries - 1) / kListingChunkEntries;
    std::vector<std::string> bytes(chunks);
    const unsigned threads = std::min<unsigned>(UsableCpus(), static_cast<unsigned>(chunks));
    bool failed = false;
    size_t written = 0;
    const InOrderPlan plan{chunks, threads, 2 * static_cast<size_t>(threads)};
    RunInOrder(
        plan, control,
        [&](size_t chunk, unsigned /*thread*/) {
            const size_t first = chunk * kListingChunkEntries;
            layOut(first, std::min(kListingChunkEntries, order.size() - first), bytes[chunk]);
        },
        [&](size_t chunk, bool taken) {
            // Returning true ends the taking of chunks, as after a failed write; a chunk not taken
            // is neither written nor counted.
            if (!taken) return true;
            failed = !write(bytes[chunk]);
            // Swapping with an empty string gives the memory back, where clear() could keep it
            // until the whole listing ends.
            std::string().swap(bytes[chunk]);
            ++written;
            return failed;
        },
        [] {});
    // A failed write also counts as Completed, so the caller has to learn of it from its own write
    // function. Stopped means that chunks were left unwritten without such a failure.
    return written == chunks || failed ? ListingEnd::Completed : ListingEnd::Stopped;
}

}  // namespace zqf
