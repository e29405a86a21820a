// The table of distinct words of one scan, the last sink of the word path: it stores, indexes and
// counts every word that reaches it, and orders the entries after the scan (sort by sort key,
// frequency threshold, totals, frequency chain). Entries are 1-based: entries 1 to lngNumWords
// are in use, index 0 is never used. The word filters stand in front of it (WordFilters), and
// in the window the display of words as found between them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/WordSink.h"
#include "services/RunControl.h"
#include "word_table/WordEntry.h"
#include "word_table/WordForms.h"

namespace zqf {

// Where the frequency ordering shows that it is under way: " ." is appended to the main
// window's output box, which is then redrawn, for every 1000 places of the frequency chain.
// Every hook does nothing by default.
class FrequencyOrderProgress {
  public:
    virtual ~FrequencyOrderProgress() = default;
    virtual void AppendOutputText(std::u16string_view /*text*/) {}
    virtual void RefreshOutput() {}
};

// The options the ordering reads; the windows fill it from their controls.
struct WordTableOptions {
    bool chkIgnoreInfrequentWords = false;
    int intThresholdFrequency = 2;  // cboThresholdFrequency's list index + 2
};

class WordTable final : public WordSink {
  public:
    WordTable();
    ~WordTable() override;
    WordTable(WordTable&&) noexcept;
    WordTable& operator=(WordTable&&) noexcept;

    // An empty table with this one's limits, options and word forms: one of the tables of a
    // split scan or of a corpus's workers.
    WordTable EmptyCopy() const;

    // Empties the table for a new scan (indices 0 to 500, lngNumWords = 0); keeps the options
    // and the word forms.
    void Reset();

    // Counts the word or adds it: the end of the word path, for a word to count and for a word
    // of a word list alike (the filters are in front of the table, not in it). A word longer
    // than intMaxPermittedWordLength is not taken.
    void AddWordToList(std::u16string_view word) override;
    void GetWords2(std::u16string_view word) override { AddWordToList(word); }
    // AddWordToList as if the word had come count times in a row (count >= 1). Returns the
    // word's place in the order of discovery, 0 when it is not taken (too long, count < 1).
    uint32_t AddWordWithCount(std::u16string_view word, int64_t count);
    // AddWordWithCount for each word in turn, the slots of the words a little further on
    // fetched while one is counted (words read in a batch, from a partial table); places (as
    // long as words) gets each word's place in the order of discovery.
    struct CountedWord {
        std::u16string_view word;
        int64_t count = 0;
    };
    void AddWordsWithCounts(std::span<const CountedWord> words, std::span<uint32_t> places);
    // Adds every word of other with its count, in other's order of discovery: counting the
    // parts of a text into tables of their own and adding those tables in the order of the
    // parts leaves this table as counting the whole text into it would have left it.
    void AddWordsOf(const WordTable& other);
    // The same; a table that holds no words takes other's words whole, leaving other empty.
    void AddWordsOf(WordTable&& other);
    // The same, telling placed, for each word of other in other's order of discovery, the
    // word's place in this table's order of discovery (0 for a word too long to be taken) and
    // other's count of it: how the words of a part are found again in the whole.
    using WordPlacing = std::function<void(uint32_t place, int64_t count)>;
    void AddWordsOf(const WordTable& other, const WordPlacing& placed);
    // The words of this table as a table of their own (with its word length and capacity
    // limits, no options or word forms), leaving this one empty with all of those.
    WordTable TakeWords();

    // After the scan, in this order. SortWordTable is the one step that moves entries (into
    // sort-key order); it and the others may throw std::bad_alloc when memory runs out.
    void SortWordTable();  // whole table, by strSortKey from position 1
    void MarkInfrequentWords();
    void ComputeTotals();
    // Yields to run once per ranked entry, and once per link of the chain after start-up; shows
    // a progress mark for every 1000 places of the chain.
    void ComputeFrequencyOrder(RunControl& run, FrequencyOrderProgress* progress = nullptr);
    // The same without yielding or progress marks.
    void ComputeFrequencyOrder();

    // Reads. Entries 1 to lngNumWords stand in ascending binary order of strWord while words are
    // counted, as binary insertion would have left them; after SortWordTable, in sort-key order.
    // Every read returns a value and leaves the entries where they are, so nothing a caller holds
    // changes under it; tables that are only read may be read from several threads at once.
    // Out of range, an empty entry.
    WordEntry operator[](int64_t index) const;  // the whole entry, with its sort key
    // The word as a view of the table's own text, valid until SortWordTable, Reset or the
    // table's end.
    WordEntryView Entry(int64_t index) const;
    // The place in the order of discovery (1 for the first word found) of the entry at a
    // table index, before and after SortWordTable alike; 0 out of range.
    int64_t DiscoveryPlace(int64_t index) const;
    // Every entry from 1 to lngNumWords in table order with its index, the entries and texts a
    // little further on fetched while one is visited: a walk over a table whose entries lie
    // scattered (before SortWordTable).
    void VisitEntries(
        const std::function<void(int64_t index, const WordEntryView& entry)>& visit) const;
    // The sum of every word's count: the occurrences the table holds.
    int64_t TotalFrequency() const;
    // Entries 0 to lngNumWords in table order, as operator[] gives them (for FindWordPosition).
    std::vector<WordEntry> Entries() const;
    // The distinct words in order of discovery (the order in which they were first displayed).
    std::vector<std::u16string> WordsInDiscoveryOrder() const;
    // strWord of entries 1 to lngNumWords in table order, element 0 empty: after a
    // common-words reading, ascending binary order, ready to become CommonWords.
    std::vector<std::u16string> WordsInTableOrder() const;

    // A table that cannot grow (no memory left, or more distinct words than it can number)
    // throws std::bad_alloc or std::length_error from the call that adds a word, and keeps
    // every word it held before; the scans turn that into their error. A smaller limit on the
    // number of distinct words makes that happen on purpose (tests).
    void SetCapacityLimit(int64_t maxWords);

    int64_t lngNumWords = 0;
    int intMaxPermittedWordLength = 80;

    WordTableOptions options;

    // Totals of ComputeTotals and the head of the frequency chain.
    int64_t lngNumWordsIncluded = 0;
    int64_t lngNumWordsExcluded = 0;
    int64_t lngNumOccurrences = 0;
    int64_t lngMaxFrequency = 0;
    int intMaxWordLengthFound = 0;
    int64_t lngFirstFreq = 0;

    // Sort keys; null: MakeSortKey. Not owned.
    const WordForms* wordForms = nullptr;

    // The store is private to the table's sources (WordTableStore.h).
  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int64_t maxWords_;

    // Returns the word's place in the order of discovery.
    uint32_t CountWord(std::u16string_view word, uint64_t hash, int64_t count);
    // The entry numbers in the order SortWordTable leaves them.
    std::vector<uint32_t> SortOrder() const;
    // strSortKey of a word: wordForms' key, or else MakeSortKey's.
    void MakeSortKey(std::u16string_view word, std::u16string& key) const;
};

// Searches list(1..n) (element 0 unused), comparing the part of each element from character
// position start (1-based) with key by binary comparison. Found: true, pos = index. Not found:
// false, pos = -(insertion index).
bool BinarySearch(std::u16string_view key, const std::vector<std::u16string>& list, int64_t n,
                  int64_t& pos, int start);

// The same search over entries 1..n of a word table, by strWord.
bool FindWordPosition(std::u16string_view word, const std::vector<WordEntry>& table, int64_t n,
                      int64_t& pos);

// Ascending sort of list(lo..hi) by the part of each element from position start.
void QuickSort(std::vector<std::u16string>& list, int64_t lo, int64_t hi, int start);

}  // namespace zqf
