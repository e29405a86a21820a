// The table of distinct words of one scan, with the three word filters in front of it and the
// ordering steps run after the scan (sort by sort key, frequency threshold, totals, frequency
// chain). Entries are 1-based: entries 1 to lngNumWords are in use, index 0 is never used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/RunControl.h"
#include "word_table/WordEntry.h"
#include "word_table/WordForms.h"
#include "word_table/WordSink.h"

namespace zqf {

// What the table shows while words are found: the main window's output box and word-count
// label. Every hook does nothing by default, so the command line and tests can leave them out.
class WordDisplayHooks {
  public:
    virtual ~WordDisplayHooks() = default;
    // Replaces the output box's text and puts the caret at its end.
    virtual void SetOutputText(std::u16string_view /*text*/) {}
    // Appends to the output box's text and puts the caret at its end.
    virtual void AppendOutputText(std::u16string_view /*text*/) {}
    virtual size_t OutputTextLength() const { return 0; }
    // Redraws the output box (the " ." progress marks of the frequency ordering).
    virtual void RefreshOutput() {}
    // lblNumberOfWords: a new caption (empty view = keep the caption), made visible and redrawn.
    virtual void ShowNumberOfWordsLabel(std::u16string_view /*caption*/) {}
    // chkSuppressWords is ticked by the table once the output box is full.
    virtual void CheckSuppressWords() {}
};

// The options and word lists the table reads; the windows fill it from their controls.
struct WordTableOptions {
    bool chkOnly7bitASCII = false;
    bool chkIgnoreCommonWords = false;
    bool chkIgnoreInfrequentWords = false;
    bool chkSuppressWords = false;  // "Don't display words as found"; ticked when the box fills
    int intThresholdFrequency = 2;  // cboThresholdFrequency's list index + 2
};

class WordTable final : public WordSink {
  public:
    WordTable();
    ~WordTable() override;
    WordTable(WordTable&&) noexcept;
    WordTable& operator=(WordTable&&) noexcept;

    // An empty table with this one's limits, options and word lists, and no hooks:
    // one of the tables of a split scan.
    WordTable EmptyCopy() const;

    // Empties the table for a new scan (indices 0 to 500, lngNumWords = 0); keeps the options,
    // the word lists and the hooks.
    void Reset();

    // The counting path: the 7-bit, words-to-ignore and common-words filters, then AddWordToList.
    void GetWords2(std::u16string_view word) override;
    // Counts the word or adds it, and shows a new word in the output box.
    void AddWordToList(std::u16string_view word) override;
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
    // The same; a table that holds no words and shows none takes other's words whole, leaving
    // other empty.
    void AddWordsOf(WordTable&& other);
    // The same, telling placed, for each word of other in other's order of discovery, the
    // word's place in this table's order of discovery (0 for a word too long to be taken) and
    // other's count of it: how the words of a part are found again in the whole.
    using WordPlacing = std::function<void(uint32_t place, int64_t count)>;
    void AddWordsOf(const WordTable& other, const WordPlacing& placed);
    // The words of this table as a table of their own (with its word length and capacity
    // limits, no options, word lists or hooks), leaving this one empty with all of those.
    WordTable TakeWords();

    // After the scan, in this order. SortWordTable is the one step that moves entries (into
    // sort-key order); it and the others may throw std::bad_alloc when memory runs out.
    void SortWordTable();  // whole table, by strSortKey from position 1
    void MarkInfrequentWords();
    void ComputeTotals();
    // Yields to run once per ranked entry, and once per link of the chain after start-up.
    void ComputeFrequencyOrder(RunControl& run);
    // The same without yielding.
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
    int64_t lngTextBoxLimit = 65000;
    bool blnReadingWords = false;
    bool blnDisplaySuppressed = false;

    WordTableOptions options;
    std::u16string strWordsToIgnore;          // " word word " in lower case, or empty
    std::vector<std::u16string> CommonWords;  // 1-based: element 0 unused, ascending binary order
    int64_t lngNumCommonWords = 0;

    // Totals of ComputeTotals and the head of the frequency chain.
    int64_t lngNumWordsIncluded = 0;
    int64_t lngNumWordsExcluded = 0;
    int64_t lngNumOccurrences = 0;
    int64_t lngMaxFrequency = 0;
    int intMaxWordLengthFound = 0;
    int64_t lngFirstFreq = 0;

    WordDisplayHooks* hooks = nullptr;  // not owned; null shows nothing
    // Sort keys and filter forms; null: MakeSortKey and LowerCaseWithAccents. Not owned.
    const WordForms* wordForms = nullptr;

    // Implementation state is private to WordTable.cpp.
  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int64_t maxWords_;

    // Returns the word's place in the order of discovery.
    uint32_t CountWord(std::u16string_view word, uint64_t hash, int64_t count);
    // After a new word: lngNumWords and the display.
    void NewWordCounted(std::u16string_view word);
    // The entry numbers in the order SortWordTable leaves them.
    std::vector<uint32_t> SortOrder() const;
    // strSortKey of a word: wordForms' key, or else MakeSortKey's.
    void MakeSortKey(std::u16string_view word, std::u16string& key) const;
    void ShowNewWord(std::u16string_view word);
    bool IsWordToIgnore(std::u16string_view lowerWord);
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
