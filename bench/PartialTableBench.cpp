// Partial tables of 10^6 distinct words: writing one from a counted table, reading one through,
// and adding ten of them up side by side (the same words, so the merged table stays at 10^6
// words, and ten overlapping windows of a larger vocabulary, 1.9 million words in all); times
// per word read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "listing/PartialTableMerge.h"
#include "listing/PartialTableReader.h"
#include "listing/PartialTableWriter.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

constexpr int64_t kWords = 1000000;

// Eight-letter words, four syllables each; word i is the i-th of a scrambled order.
std::u16string Word(uint64_t i) {
    static const char16_t kConsonants[] = u"bfghjknprstwzqcd";
    static const char16_t kVowels[] = u"aeou";
    std::u16string word;
    uint64_t j = (i * 0x9E3779B1ull) % (uint64_t{1} << 24);
    for (int s = 0; s < 4; ++s, j >>= 6) {
        word.push_back(kConsonants[(j >> 2) & 15]);
        word.push_back(kVowels[j & 3]);
    }
    return word;
}

std::string TemporaryFile(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && folder[0] == '/' ? folder : "/tmp") + "/zqf-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// The partial table of words first to first + kWords - 1, each counted (i % 7) + 1 times.
const std::string& PartialOf(uint64_t first) {
    static std::vector<std::pair<uint64_t, std::string>> made;
    for (const auto& [start, path] : made) {
        if (start == first) return path;
    }
    WordTable table;
    for (uint64_t i = first; i < first + kWords; ++i) {
        table.AddWordWithCount(Word(i), static_cast<int64_t>(i % 7) + 1);
    }
    PartialTableFacts facts;
    facts.filesCounted = 1;
    const std::string path = TemporaryFile(std::to_string(first) + ".part");
    if (WritePartialTable(path, table, nullptr, facts)) std::abort();
    made.emplace_back(first, path);
    std::atexit([] {
        for (const auto& [start, file] : made) ::unlink(file.c_str());
    });
    return made.back().second;
}

void BM_PartialTableWrite(benchmark::State& state) {
    WordTable table;
    for (int64_t i = 0; i < kWords; ++i) table.AddWordWithCount(Word(static_cast<uint64_t>(i)), 2);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const bool written = WritePartialTablePass(
            [&bytes](std::string_view chunk) {
                bytes += chunk.size();
                return true;
            },
            table, nullptr, PartialTableFacts{});
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes_per_word"] = static_cast<double>(bytes) / kWords;
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_PartialTableWrite)->Unit(benchmark::kMillisecond);

void BM_PartialTableRead(benchmark::State& state) {
    const std::string& path = PartialOf(0);
    for (auto _ : state) {
        PartialTableReader reader;
        if (reader.Open(path)) std::abort();
        PartialTableRecord record;
        int64_t words = 0;
        while (reader.Next(record)) ++words;
        if (reader.Error() || words != kWords) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_PartialTableRead)->Unit(benchmark::kMillisecond);

// Ten tables merged: state.range(0) is the shift from one table's words to the next one's.
void BM_PartialTableMerge(benchmark::State& state) {
    const auto shift = static_cast<uint64_t>(state.range(0));
    std::vector<std::string> paths;
    for (uint64_t k = 0; k < 10; ++k) paths.push_back(PartialOf(k * shift));
    std::vector<PartialTableInput> tables;
    tables.reserve(paths.size());
    for (const std::string& path : paths) tables.push_back({path, u"part", nullptr});
    int64_t words = 0;
    for (auto _ : state) {
        WordTable table;
        PartialTableMerge merge(table, false, false);
        if (!merge.AddTables(tables).empty()) std::abort();
        words = table.lngNumWords;
    }
    state.counters["merged_words"] = static_cast<double>(words);
    state.SetItemsProcessed(state.iterations() * 10 * kWords);
}
BENCHMARK(BM_PartialTableMerge)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqf
