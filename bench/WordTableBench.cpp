// Word table speed on a large vocabulary: 1,000,000 distinct words plus 4,000,000 repeats
// counted through the filters, then the four ordering steps (word order, sort-key sort,
// threshold, totals, frequency chain). zipf:1 draws the repeats as natural text does, zipf:0
// spreads them over the whole vocabulary, which defeats the caches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "word_table/WordFilters.h"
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

// The occurrences lie one after the other in one buffer, as the tokenizer hands words over
// from the line it has just read: the benchmark measures the table, not the fetching of words.
struct Corpus {
    std::u16string text;
    std::vector<uint32_t> ends;  // end of each occurrence in text

    explicit Corpus(bool zipf) {
        std::vector<std::u16string> vocabulary;
        vocabulary.reserve(kDistinctWords);
        for (size_t i = 0; i < kDistinctWords; ++i) vocabulary.push_back(MakeWord(i));
        uint64_t state = 88172645463325252ull;
        for (size_t i = 0; i < kDistinctWords + kRepeats; ++i) {
            size_t index;
            if (i % 5 == 0) {
                index = i / 5;
            } else {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
                // Zipf: the k-th most common word about 1/k as often as the first, as in real
                // text; otherwise a milder skew that spreads the repeats over the vocabulary.
                index =
                    zipf ? static_cast<size_t>(std::pow(static_cast<double>(kDistinctWords), u)) - 1
                         : static_cast<size_t>(u * u * kDistinctWords);
            }
            text.append(vocabulary[index]);
            ends.push_back(static_cast<uint32_t>(text.size()));
        }
    }

    size_t Occurrences() const { return ends.size(); }
};

const Corpus& TheCorpus(bool zipf) {
    static const Corpus spread(false);
    static const Corpus natural(true);
    return zipf ? natural : spread;
}

// The words through the filters into the table, as the tokenizer hands them on.
void Count(WordSink& path, WordTable& table, const Corpus& corpus) {
    table.Reset();
    const std::u16string_view text = corpus.text;
    uint32_t begin = 0;
    for (uint32_t end : corpus.ends) {
        path.GetWords2(text.substr(begin, end - begin));
        begin = end;
    }
}

void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

void SetUpTable(WordFilters& filters, WordTable& table) {
    filters.strWordsToIgnore = u" the and of to in ";
    filters.CommonWords = {u"", u"a", u"and", u"in", u"is", u"it", u"of", u"the", u"to"};
    filters.lngNumCommonWords = 8;
    filters.options.chkIgnoreCommonWords = true;
    // Every word stays in the listing: the longest frequency chain.
    table.options.chkIgnoreInfrequentWords = false;
}

void BM_CountWords(benchmark::State& state) {
    const Corpus& corpus = TheCorpus(state.range(0) != 0);
    WordTable table;
    WordFilters filters(table);
    SetUpTable(filters, table);
    for (auto _ : state) {
        Count(filters, table, corpus);
        benchmark::DoNotOptimize(table.lngNumWords);
    }
    state.counters["distinct"] = static_cast<double>(table.lngNumWords);
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(corpus.Occurrences()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountWords)
    ->ArgName("zipf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_OrderTable(benchmark::State& state) {
    const Corpus& corpus = TheCorpus(state.range(0) != 0);
    WordTable table;
    WordFilters filters(table);
    SetUpTable(filters, table);
    for (auto _ : state) {
        state.PauseTiming();
        Count(filters, table, corpus);
        state.ResumeTiming();
        Order(table);
        benchmark::DoNotOptimize(table.lngFirstFreq);
    }
    state.counters["distinct"] = static_cast<double>(table.lngNumWords);
    state.counters["included"] = static_cast<double>(table.lngNumWordsIncluded);
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(table.lngNumWords),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OrderTable)
    ->ArgName("zipf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_CountAndOrder(benchmark::State& state) {
    const Corpus& corpus = TheCorpus(state.range(0) != 0);
    WordTable table;
    WordFilters filters(table);
    SetUpTable(filters, table);
    for (auto _ : state) {
        Count(filters, table, corpus);
        Order(table);
        benchmark::DoNotOptimize(table.lngFirstFreq);
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(corpus.Occurrences()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountAndOrder)
    ->ArgName("zipf")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace zqf
