// The word list of ten million distinct words: opening it (the view of the listed table and the
// cells of a first screen of rows), a keystroke in its search box (the first letters over every
// word, then one more letter over the words they left, in both search kinds), and a click on a
// column title (a sort). The goals are at most 1 s to open and 100 ms a keystroke.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "listing/ListingData.h"
#include "listing/WordListView.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

constexpr int64_t kWords = 10'000'000;
constexpr int kScreenRows = 40;

// Eight-letter words of four syllables, each once to five times, ordered as after a count.
const WordTable& ListedTable() {
    static const WordTable* table = [] {
        static const char16_t kConsonants[] = u"bfghjknprstwzqcd";
        static const char16_t kVowels[] = u"aeou";
        auto* made = new WordTable;
        made->Reset();
        std::u16string word(8, u' ');
        for (int64_t i = 0; i < kWords; ++i) {
            uint64_t j = (static_cast<uint64_t>(i) * 0x9E3779B1ull) % (uint64_t{1} << 24);
            for (size_t s = 0; s < 4; ++s, j >>= 6) {
                word[2 * s] = kConsonants[(j >> 2) & 15];
                word[2 * s + 1] = kVowels[j & 3];
            }
            made->AddWordWithCount(word, 1 + i % 5);
        }
        made->SortWordTable();
        made->MarkInfrequentWords();
        made->ComputeTotals();
        made->ComputeFrequencyOrder();
        return made;
    }();
    return *table;
}

void ShowFirstScreen(const WordListView& view, benchmark::State& state) {
    for (int64_t row = 0; row < kScreenRows && row < view.RowCount(); ++row) {
        for (int c = 0; c < kWordListColumns; ++c) {
            auto cell = view.CellText(row, static_cast<WordListColumn>(c));
            benchmark::DoNotOptimize(cell);
        }
    }
    state.counters["rows"] = static_cast<double>(view.RowCount());
}

void BM_WordListOpen(benchmark::State& state) {
    const WordTable& table = ListedTable();
    for (auto _ : state) {
        WordListView view;
        view.SetList(ListingData::Of(table), /*byFrequency=*/state.range(0) != 0);
        ShowFirstScreen(view, state);
    }
}
BENCHMARK(BM_WordListOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first keystroke looks at every word; the one after it at the words the first left.
void BM_WordListFilterKeystroke(benchmark::State& state) {
    static WordListView view;
    static bool listed = false;
    if (!listed) {
        view.SetList(ListingData::Of(ListedTable()), false);
        listed = true;
    }
    const auto how = state.range(0) == 0 ? WordSearch::Substring : WordSearch::Prefix;
    const bool narrowing = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.Filter(u"", how);
        if (narrowing) view.Filter(u"ba", how);
        state.ResumeTiming();
        view.Filter(narrowing ? u"bar" : u"ba", how);
        ShowFirstScreen(view, state);
    }
}
BENCHMARK(BM_WordListFilterKeystroke)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WordListSort(benchmark::State& state) {
    static WordListView view;
    static bool listed = false;
    if (!listed) {
        view.SetList(ListingData::Of(ListedTable()), false);
        listed = true;
    }
    const auto column = static_cast<WordListColumn>(state.range(0));
    for (auto _ : state) {
        view.SortBy(column, state.range(1) != 0);
        ShowFirstScreen(view, state);
    }
}
BENCHMARK(BM_WordListSort)
    ->Args({static_cast<int>(WordListColumn::Frequency), 0})
    ->Args({static_cast<int>(WordListColumn::Word), 1})
    ->Args({static_cast<int>(WordListColumn::Rank), 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zqf
