// Word table speed on a large vocabulary: 1,000,000 distinct words plus 4,000,000 repeats
// counted through the filters, then the four ordering steps (word order, sort-key sort,
// threshold, totals, frequency chain).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "word_table/WordTable.h"

namespace zqf {
namespace {

constexpr size_t kDistinctWords = 1000000;
constexpr size_t kRepeats = 4000000;

// Distinct by construction: six base-26 letters from a bijection of the counter, an ending
// that only lengthens the word, and now and then an accented letter after it.
std::u16string MakeWord(uint64_t i) {
    static const std::u16string_view kEndings[] = {u"", u"s", u"ing", u"ed", u"ly", u"tion"};
    uint64_t code = (i * 7919 + 12345) % 308915776;  // 26^6; 7919 is prime to 26
    std::u16string word;
    for (int k = 0; k < 6; ++k) {
        word.push_back(static_cast<char16_t>(u'a' + code % 26));
        code /= 26;
    }
    word.append(kEndings[i % 6]);
    if (i % 7 == 0) word.push_back(u'é');
    if (i % 11 == 0) word[0] = static_cast<char16_t>(word[0] - 32);  // capitalised
    return word;
}

struct Corpus {
    std::vector<std::u16string> vocabulary;
    std::vector<uint32_t> stream;  // indices into vocabulary

    Corpus() {
        vocabulary.reserve(kDistinctWords);
        for (size_t i = 0; i < kDistinctWords; ++i) vocabulary.push_back(MakeWord(i));
        stream.reserve(kDistinctWords + kRepeats);
        uint64_t state = 88172645463325252ull;
        for (size_t i = 0; i < kDistinctWords + kRepeats; ++i) {
            if (i % 5 == 0) {
                stream.push_back(static_cast<uint32_t>(i / 5));
                continue;
            }
            // xorshift; squaring the draw favours the first words, as real text does.
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
            stream.push_back(static_cast<uint32_t>(u * u * kDistinctWords));
        }
    }
};

const Corpus& TheCorpus() {
    static const Corpus corpus;
    return corpus;
}

void Count(WordTable& table, const Corpus& corpus) {
    table.Reset();
    for (uint32_t index : corpus.stream) table.GetWords2(corpus.vocabulary[index]);
}

void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

void SetUpTable(WordTable& table) {
    table.strWordsToIgnore = u" the and of to in ";
    table.CommonWords = {u"", u"a", u"and", u"in", u"is", u"it", u"of", u"the", u"to"};
    table.lngNumCommonWords = 8;
    table.options.chkIgnoreCommonWords = true;
    // Every word stays in the listing: the longest frequency chain.
    table.options.chkIgnoreInfrequentWords = false;
}

void BM_CountWords(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    WordTable table;
    SetUpTable(table);
    for (auto _ : state) {
        Count(table, corpus);
        benchmark::DoNotOptimize(table.lngNumWords);
    }
    state.counters["distinct"] = static_cast<double>(table.lngNumWords);
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(corpus.stream.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OrderTable(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    WordTable table;
    SetUpTable(table);
    for (auto _ : state) {
        state.PauseTiming();
        Count(table, corpus);
        state.ResumeTiming();
        Order(table);
        benchmark::DoNotOptimize(table.lngFirstFreq);
    }
    state.counters["distinct"] = static_cast<double>(table.lngNumWords);
    state.counters["included"] = static_cast<double>(table.lngNumWordsIncluded);
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(table.lngNumWords),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OrderTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CountAndOrder(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    WordTable table;
    SetUpTable(table);
    for (auto _ : state) {
        Count(table, corpus);
        Order(table);
        benchmark::DoNotOptimize(table.lngFirstFreq);
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(corpus.stream.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountAndOrder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zqf
