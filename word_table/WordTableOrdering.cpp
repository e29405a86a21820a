// The ordering of a counted table, the steps after the scan: the sort by sort key (which then
// moves the entries and their texts into that order), the marks of the words below the frequency
// threshold, the totals and the frequency chain.
#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "word_table/ExactQuickSort.h"
#include "word_table/ParallelWork.h"
#include "word_table/WordTable.h"
#include "word_table/WordTableStore.h"

namespace zqf {
namespace {

constexpr int64_t kProgressMarkInterval = 1000;

}  // namespace

// Reading the entries in their new order with the next ones fetched ahead lets the reads of
// scattered entries and texts overlap, which moving entries in place along the cycles of the
// permutation would not; the copies stand one after the other, as the next readers want them.
void WordTable::Impl::Gather(const std::vector<uint32_t>& newOrder) {
    const size_t n = Count();
    bool moves = false;
    for (size_t k = 1; k <= n && !moves; ++k) moves = newOrder[k] != k;
    if (!moves) return;
    // Each thread copies a run of places, its texts into a chunk of their own.
    const unsigned parts = std::max(1u, word_store::WorkParts(n));
    std::vector<size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p) bounds[p] = 1 + n * p / parts;
    std::vector<size_t> units(parts, 0);
    RunParts(parts, [&](unsigned p) {
        for (size_t k = bounds[p]; k < bounds[p + 1]; ++k) {
            units[p] += entries[newOrder[k]].length + 1;
        }
    });
    std::vector<word_store::TextStore> runTexts;
    runTexts.reserve(parts);
    for (unsigned p = 0; p < parts; ++p) runTexts.emplace_back(units[p]);
    word_store::EntryStore gathered;
    gathered.Resize(n);
    RunParts(parts, [&](unsigned p) {
        word_store::TextStore& store = runTexts[p];
        const size_t end = bounds[p + 1];
        for (size_t k = bounds[p]; k < end; ++k) {
            if (k + word_store::kLookAhead < end) {
                __builtin_prefetch(&entries[newOrder[k + word_store::kLookAhead]]);
            }
            if (k + word_store::kLookAhead / 2 < end) {
                __builtin_prefetch(entries[newOrder[k + word_store::kLookAhead / 2]].text);
            }
            word_store::Record record = entries[newOrder[k]];
            char16_t* text = store.Allocate(record.length + 1) + 1;
            for (int64_t i = -1; i < static_cast<int64_t>(record.length); ++i) {
                text[i] = record.text[i];
            }
            record.text = text;
            gathered[k] = record;
        }
    });
    word_store::TextStore gatheredTexts;
    for (word_store::TextStore& store : runTexts) gatheredTexts.Adopt(store);
    entries = std::move(gathered);
    texts = std::move(gatheredTexts);
    entriesInDiscoveryOrder = false;
    index.Release();
    indexCurrent = false;
}

// The quick sort's result depends on the order it starts from, the one a reader sees, but only
// where keys are equal: with no two keys alike every correct sort gives its result, and any sort
// finds out whether two are alike. Only then is the exact quick sort run, from the reader's
// order, on the keys' ranks, which compare as the keys do.
void WordTable::SortWordTable() {
    Impl& t = *impl_;
    const size_t n = t.Count();
    // The index is dropped before the sort needs memory; a word added later builds it again.
    t.index.Release();
    t.indexCurrent = false;
    if (n < 2) t.EnsureOrder();
    std::vector<uint32_t> newOrder;
    bool gathered = true;
    if (n >= 2) {
        newOrder = SortOrder();
        // Gathering copies the entries and their texts: where memory does not allow a second
        // copy, the table is read in sort-key order through the list of entry numbers instead,
        // which every step after the sort walks as well (only more slowly).
        try {
            t.Gather(newOrder);
        } catch (const std::bad_alloc&) {
            gathered = false;
        }
    }
    t.entriesInWordOrder = n < 2;
    t.orderBySortKey = true;
    t.orderIsEntries = gathered;
    if (gathered) {
        std::vector<uint32_t>(1, 0).swap(t.order);
    } else {
        t.order = std::move(newOrder);
    }
    t.orderCovered = n;
    t.orderCurrent.store(true, std::memory_order_release);
}

std::vector<uint32_t> WordTable::SortOrder() const {
    const Impl& t = *impl_;
    const size_t n = t.Count();
    // Keys that differ from their words are made into stores of their own, on several threads
    // for a large table; the others are the words' own texts. A record's key is 0 for the
    // word's own text, else the number of its key in madeKeys.
    const unsigned parts = std::max(1u, word_store::WorkParts(n));
    std::vector<size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p) bounds[p] = 1 + n * p / parts;
    std::vector<word_store::TextStore> keyTexts(parts);
    std::vector<std::vector<std::u16string_view>> partKeys(parts);
    std::vector<word_store::SortRecord> records(n + 1, word_store::SortRecord{0, 0, 0});
    RunParts(parts, [&](unsigned p) {
        std::u16string key;
        for (size_t i = bounds[p]; i < bounds[p + 1]; ++i) {
            const std::u16string_view word = t.entries[i].Word();
            MakeSortKey(word, key);
            records[i].entry = static_cast<uint32_t>(i);
            if (key == word) continue;
            char16_t* text = keyTexts[p].Allocate(key.size());
            std::copy(key.begin(), key.end(), text);
            partKeys[p].emplace_back(text, key.size());
            records[i].key = static_cast<uint32_t>(partKeys[p].size());
        }
    });
    std::vector<std::u16string_view> madeKeys(1);
    for (unsigned p = 0; p < parts; ++p) {
        const auto base = static_cast<uint32_t>(madeKeys.size() - 1);
        madeKeys.insert(madeKeys.end(), partKeys[p].begin(), partKeys[p].end());
        std::vector<std::u16string_view>().swap(partKeys[p]);
        for (size_t i = bounds[p]; i < bounds[p + 1] && base != 0; ++i) {
            if (records[i].key != 0) records[i].key += base;
        }
    }
    const auto keyOf = [&](const word_store::SortRecord& r) {
        return r.key == 0 ? t.entries[r.entry].Word() : madeKeys[r.key];
    };
    word_store::SortRecords(records, keyOf);

    // Keys with different prefixes differ; only equal prefixes need the texts.
    const auto sameKey = [&keyOf](const word_store::SortRecord& a,
                                  const word_store::SortRecord& b) {
        return a.prefix == b.prefix && keyOf(a) == keyOf(b);
    };
    bool keysAlike = false;
    for (size_t k = 2; k <= n && !keysAlike; ++k) keysAlike = sameKey(records[k - 1], records[k]);
    std::vector<uint32_t> sorted(n + 1, 0);
    if (!keysAlike) {
        for (size_t k = 1; k <= n; ++k) sorted[k] = records[k].entry;
        return sorted;
    }
    // rank[entry]: equal keys share a rank, and ranks rise with the keys.
    std::vector<uint32_t>& rank = sorted;
    uint32_t current = 0;
    for (size_t k = 1; k <= n; ++k) {
        if (k == 1 || !sameKey(records[k - 1], records[k])) ++current;
        rank[records[k].entry] = current;
    }
    std::vector<word_store::SortRecord>().swap(records);
    std::vector<std::u16string_view>().swap(madeKeys);
    keyTexts.clear();
    t.EnsureOrder();
    struct Ranked {
        uint32_t rank;
        uint32_t entry;
    };
    std::vector<Ranked> items(n + 1, Ranked{0, 0});
    for (size_t k = 1; k <= n; ++k) {
        const uint32_t entry = t.orderIsEntries ? static_cast<uint32_t>(k) : t.order[k];
        items[k] = {rank[entry], entry};
    }
    ExactQuickSort(items.data(), 1, static_cast<int64_t>(n),
                   [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    for (size_t k = 1; k <= n; ++k) sorted[k] = items[k].entry;
    return sorted;
}

void WordTable::MarkInfrequentWords() {
    Impl& t = *impl_;
    t.EnsureOrder();
    for (size_t k = 1; k <= t.Count(); ++k) {
        word_store::Record& record = t.Walk(k);
        record.included =
            !(options.chkIgnoreInfrequentWords && record.frequency < options.intThresholdFrequency);
    }
}

void WordTable::ComputeTotals() {
    Impl& t = *impl_;
    t.EnsureOrder();
    intMaxWordLengthFound = 0;
    lngNumWordsIncluded = 0;
    lngMaxFrequency = 0;
    lngNumWordsExcluded = 0;
    lngNumOccurrences = 0;
    for (size_t k = 1; k <= t.Count(); ++k) {
        const word_store::Record& record = t.Walk(k);
        if (record.included == 0) {
            ++lngNumWordsExcluded;
            continue;
        }
        ++lngNumWordsIncluded;
        lngNumOccurrences += record.frequency;
        lngMaxFrequency = std::max(lngMaxFrequency, record.frequency);
        intMaxWordLengthFound = std::max(intMaxWordLengthFound, static_cast<int>(record.length));
    }
}

// Frequency order is descending frequency, ties in table order. Ranking walks the frequencies
// from lngMaxFrequency down to 1, so an included entry outside that range (totals not brought
// up to date) gets no rank. The chain follows the ranks one by one until lngNumWordsIncluded,
// with a progress mark each time the position reaches a multiple of 1000 past the first.
void WordTable::ComputeFrequencyOrder() {
    RunControl quiet;
    ComputeFrequencyOrder(quiet);
}

void WordTable::ComputeFrequencyOrder(RunControl& run, FrequencyOrderProgress* progress) {
    Impl& t = *impl_;
    t.EnsureOrder();
    const size_t n = t.Count();
    const auto isRanked = [this](const word_store::Record& record) {
        return record.included != 0 && record.frequency >= 1 && record.frequency <= lngMaxFrequency;
    };
    size_t numRanked = 0;
    for (size_t k = 1; k <= n; ++k) {
        word_store::Record& record = t.Walk(k);
        record.nextByFreq = 0;
        record.freqRank = 0;
        if (isRanked(record)) ++numRanked;
    }
    // The table indices of the ranked entries by descending frequency, ties by index.
    // Frequencies are small next to the number of words in all but tiny tables, so a counting
    // sort over them does it in linear time.
    std::vector<uint32_t> ranked;
    ranked.reserve(numRanked);
    if (lngMaxFrequency <= static_cast<int64_t>(std::max<size_t>(4 * numRanked, 1 << 16))) {
        std::vector<uint32_t> start(static_cast<size_t>(lngMaxFrequency) + 2, 0);
        for (size_t k = 1; k <= n; ++k) {
            const word_store::Record& record = t.Walk(k);
            if (isRanked(record))
                ++start[static_cast<size_t>(lngMaxFrequency - record.frequency) + 1];
        }
        for (size_t f = 1; f < start.size(); ++f) start[f] += start[f - 1];
        ranked.resize(numRanked);
        for (size_t k = 1; k <= n; ++k) {
            const word_store::Record& record = t.Walk(k);
            if (!isRanked(record)) continue;
            ranked[start[static_cast<size_t>(lngMaxFrequency - record.frequency)]++] =
                static_cast<uint32_t>(k);
        }
    } else {
        for (size_t k = 1; k <= n; ++k) {
            if (isRanked(t.Walk(k))) ranked.push_back(static_cast<uint32_t>(k));
        }
        std::stable_sort(ranked.begin(), ranked.end(), [&t](uint32_t a, uint32_t b) {
            return t.Walk(a).frequency > t.Walk(b).frequency;
        });
    }
    lngFirstFreq = 0;
    for (size_t k = 0; k < ranked.size(); ++k) {
        t.Walk(ranked[k]).freqRank = static_cast<uint32_t>(k + 1);
        run.Yield();
    }
    if (ranked.empty()) return;
    lngFirstFreq = ranked[0];

    // Totals that count no included entry would never end the walk; the ranked entries do.
    const auto rankedCount = static_cast<int64_t>(numRanked);
    const int64_t last = lngNumWordsIncluded >= 1 ? lngNumWordsIncluded : rankedCount;
    uint32_t current = ranked[0];
    for (int64_t k = 1;; ++k) {
        if (k < rankedCount) {
            t.Walk(current).nextByFreq = ranked[static_cast<size_t>(k)];
            current = ranked[static_cast<size_t>(k)];
        }
        if (k == last) break;
        if ((k + 1) % kProgressMarkInterval == 0 && progress != nullptr) {
            progress->AppendOutputText(u" .");
            progress->RefreshOutput();
        }
        run.YieldIfStarted();
    }
}

}  // namespace zqf
