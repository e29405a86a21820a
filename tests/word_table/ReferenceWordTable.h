// A word table written the slow, obvious way (binary insertion while counting, the quadratic
// frequency ordering), for checking the fast table against; plus hooks that record the
// ordering's progress marks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "word_table/WordEntry.h"
#include "word_table/WordTable.h"

namespace zqf::test {

// Counts words into a 1-based array that a binary search keeps in word order, then Order runs four
// passes over that array: sort by key, mark rare entries, total the included ones, and rank and
// link them from most to least frequent. All calls to Add belong before Order, because sorting by
// key can break the word order the search relies on. Results stay in public fields for a test to
// read. The hooks class collects the output text of an ordering, so that its progress marks can be
// compared as well.
class ReferenceWordTable {
  public:
    std::vector<WordEntry> table = std::vector<WordEntry>(501);
    int64_t numWords = 0;
    std::vector<std::u16string> discovered;

    bool ignoreInfrequent = false;
    int threshold = 2;

    int64_t numIncluded = 0;
    int64_t numExcluded = 0;
    int64_t numOccurrences = 0;
    int64_t maxFrequency = 0;
    int maxWordLength = 0;
    int64_t firstFreq = 0;
    int progressMarks = 0;

    // Words over 80 UTF-16 units are dropped uncounted. A known word only has its frequency
    // raised; a new one is inserted where the search stopped and also appended to discovered,
    // which keeps first-seen order.
    void Add(std::u16string_view word) {
        if (word.size() > 80) return;
        auto begin = table.begin() + 1;
        auto end = begin + numWords;
        auto it = std::lower_bound(begin, end, word, [](const WordEntry& e, std::u16string_view w) {
            return std::u16string_view(e.strWord) < w;
        });
        if (it != end && it->strWord == word) {
            ++it->lngFrequency;
            return;
        }
        // The index is taken before the resize below, which would invalidate the iterator.
        const int64_t k = it - table.begin();
        if (static_cast<int64_t>(table.size()) - 1 == numWords) table.resize(table.size() + 500);
        ++numWords;
        table[numWords] = WordEntry{std::u16string(word), MakeSortKey(word), 1, 0, 0, true};
        if (numWords >= 2 && !(table[numWords].strWord > table[numWords - 1].strWord)) {
            WordEntry moving = std::move(table[numWords]);
            for (int64_t i = numWords; i > k; --i) table[i] = std::move(table[i - 1]);
            table[k] = std::move(moving);
        }
        discovered.emplace_back(word);
    }

    void Sort(int64_t lo, int64_t hi) {
        if (lo >= hi) return;
        // A copy, since the swaps can move the entry it came from.
        const std::u16string pivot = table[lo + (hi - lo) / 2].strSortKey;
        int64_t i = lo;
        int64_t j = hi;
        // Both scans stop at a key equal to the pivot, so equal keys are exchanged too: two
        // entries sharing one key swap places.
        while (i <= j) {
            while (i < hi && table[i].strSortKey < pivot) ++i;
            while (j > lo && table[j].strSortKey > pivot) --j;
            if (i <= j) {
                if (i < j) std::swap(table[i], table[j]);
                ++i;
                --j;
            }
        }
        if (lo < j) Sort(lo, j);
        if (i < hi) Sort(i, hi);
    }

    void MarkInfrequent() {
        for (int64_t i = 1; i <= numWords; ++i) {
            table[i].blnIncluded = true;
            if (ignoreInfrequent && table[i].lngFrequency < threshold) table[i].blnIncluded = false;
        }
    }

    void Totals() {
        maxWordLength = 0;
        numIncluded = numExcluded = numOccurrences = maxFrequency = 0;
        for (int64_t i = 1; i <= numWords; ++i) {
            if (!table[i].blnIncluded) {
                ++numExcluded;
                continue;
            }
            ++numIncluded;
            numOccurrences += table[i].lngFrequency;
            if (table[i].lngFrequency > maxFrequency) maxFrequency = table[i].lngFrequency;
            if (static_cast<int>(table[i].strWord.size()) > maxWordLength) {
                maxWordLength = static_cast<int>(table[i].strWord.size());
            }
        }
    }

    // Needs Totals first, for maxFrequency and numIncluded. Equal frequencies rank in table order,
    // and excluded entries keep rank and link 0. Frequencies 1, 3, 3 give ranks 3, 1, 2, firstFreq
    // 2 and the chain 2, 3, 1.
    void FrequencyOrder() {
        for (int64_t i = 1; i <= numWords; ++i) table[i].lngNextByFreq = table[i].lngFreqRank = 0;
        int64_t k = 0;
        firstFreq = 0;
        for (int64_t f = maxFrequency; f >= 1; --f) {
            for (int64_t i = 1; i <= numWords; ++i) {
                if (table[i].blnIncluded && table[i].lngFrequency == f) {
                    ++k;
                    table[i].lngFreqRank = k;
                    if (k == 1) firstFreq = i;
                }
            }
        }
        // With nothing included, k would start above numIncluded and the loop below would never
        // reach its break.
        if (firstFreq == 0) return;
        int64_t cur = firstFreq;
        k = 1;
        for (;;) {
            for (int64_t i = 1; i <= numWords; ++i) {
                if (table[i].lngFreqRank == k + 1) {
                    table[cur].lngNextByFreq = i;
                    cur = i;
                    break;
                }
            }
            if (k == numIncluded) break;
            ++k;
            // The last entry is counted as well: 999 included entries give no mark, 1000 give one.
            if (k % 1000 == 0) ++progressMarks;
        }
    }

    void Order() {
        Sort(1, numWords);
        MarkInfrequent();
        Totals();
        FrequencyOrder();
    }
};

// Keeps the output box's text and counts the progress marks the ordering showed in it.
class RecordingHooks : public FrequencyOrderProgress {
  public:
    std::u16string text;
    int progressMarks = 0;
    int refreshes = 0;

    void AppendOutputText(std::u16string_view t) override {
        text += t;
        if (t == u" .") ++progressMarks;
    }
    void RefreshOutput() override { ++refreshes; }
};

}  // namespace zqf::test
