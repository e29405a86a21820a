// The word table alone as the number of distinct words grows (10^5, 10^6, 10^7): counting them
// (every word new, then each once more), the four ordering steps, and the alphabetical listing
// in the default format, each with the table's resident memory per distinct word. Counting
// and listing should grow linearly, the ordering as n log n.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Distinct words of eight letters, four syllables each, in a scrambled order, one after the
// other in one buffer as the tokenizer hands them over.
struct DistinctWords {
    std::u16string text;
    size_t count = 0;

    explicit DistinctWords(size_t n) : count(n) {
        static const char16_t kConsonants[] = u"bfghjknprstwzqcd";
        static const char16_t kVowels[] = u"aeou";
        text.reserve(8 * n);
        for (size_t i = 0; i < n; ++i) {
            // The multiplier is odd, so multiplying modulo 2^24 maps different i below 16,777,216
            // to different j. A larger n would repeat words.
            uint64_t j = (i * 0x9E3779B1ull) % (uint64_t{1} << 24);
            // Each syllable uses six bits of j, lowest first: the upper four choose one of 16
            // consonants, the lower two one of 4 vowels. For i = 1, j is 0x3779B1 and the word is
            // "zesoquhe"; for i = 0 it is "babababa".
            for (int s = 0; s < 4; ++s, j >>= 6) {
                text.push_back(kConsonants[(j >> 2) & 15]);
                text.push_back(kVowels[j & 3]);
            }
        }
    }
    // Words have a fixed length, so word i starts at 8 * i and no table of ends is needed. i must
    // be below count, and the view is valid only while this object lives.
    std::u16string_view Word(size_t i) const { return std::u16string_view(text).substr(8 * i, 8); }
};

const DistinctWords& WordsOf(size_t n) {
    // A map keeps its elements in place when others are added, so references handed out for one
    // size stay valid when another size is made.
    static std::map<size_t, DistinctWords> made;
    auto found = made.find(n);
    if (found == made.end()) found = made.emplace(n, DistinctWords(n)).first;
    return found->second;
}

// The first two numbers of statm are the total and the resident size in pages: 1,000 resident
// pages of 4,096 bytes give 4,096,000. The result is 0 when the file cannot be opened or parsed.
int64_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
    return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

void Count(WordTable& table, const DistinctWords& words) {
    table.Reset();
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < words.count; ++i) table.AddWordToList(words.Word(i));
    }
}

void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

void MemoryCounters(benchmark::State& state, int64_t bytes, size_t words) {
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["B/word"] = static_cast<double>(bytes) / static_cast<double>(words);
}

void BM_TableCount(benchmark::State& state) {
    const DistinctWords& words = WordsOf(static_cast<size_t>(state.range(0)));
    int64_t grown = 0;
    for (auto _ : state) {
        WordTable table;
        // The words were built before this reading, so their own text is not part of the growth.
        const int64_t before = ResidentBytes();
        Count(table, words);
        grown = ResidentBytes() - before;
        benchmark::DoNotOptimize(table.lngNumWords);
    }
    MemoryCounters(state, grown, words.count);
    // Count adds each word twice, hence 2 * count. The inverted rate turns words per second into
    // time per word.
    state.counters["ns/word"] = benchmark::Counter(
        static_cast<double>(2 * words.count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TableOrder(benchmark::State& state) {
    const DistinctWords& words = WordsOf(static_cast<size_t>(state.range(0)));
    int64_t peak = 0;
    for (auto _ : state) {
        // Ordering needs a freshly counted table on each pass, so the table is built and filled
        // with the clock stopped.
        state.PauseTiming();
        WordTable table;
        const int64_t before = ResidentBytes();
        Count(table, words);
        state.ResumeTiming();
        Order(table);
        // Taken once, after the ordering: it shows what the process still holds then, not a high
        // point reached in between.
        peak = ResidentBytes() - before;
        benchmark::DoNotOptimize(table.lngFirstFreq);
    }
    MemoryCounters(state, peak, words.count);
}

void BM_TableList(benchmark::State& state) {
    const DistinctWords& words = WordsOf(static_cast<size_t>(state.range(0)));
    WordTable table;
    // Counting and ordering are done once before the loop, so only the listing is timed.
    Count(table, words);
    Order(table);
    size_t bytes = 0;
    for (auto _ : state) {
        // Starting again from zero makes "MB listed" the size of one listing rather than of all
        // passes together.
        bytes = 0;
        StreamListing stream(
            [&bytes](std::string_view chunk) {
                // The chunk is only measured and then dropped, so no output device is timed; true
                // reports it as written.
                bytes += chunk.size();
                return true;
            },
            false);
        ListingData data = ListingData::Of(table);
        WordLister lister(data, ListingOptions{}, stream);
        lister.ListInChosenOrder();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB listed"] = static_cast<double>(bytes) / 1e6;
}

// The macro continues the BENCHMARK expression in front of it. Its largest size must stay below
// 2^24 for the words to be distinct.
#define ZQF_TABLE_SIZES ->Arg(100000)->Arg(1000000)->Arg(10000000)
BENCHMARK(BM_TableCount)
ZQF_TABLE_SIZES->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TableOrder)
ZQF_TABLE_SIZES->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TableList)
ZQF_TABLE_SIZES->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zqf
