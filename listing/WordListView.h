// The word list of a run as a table to sort and search: every listed word of a listed table with
// its rank, frequency and relative columns, first in the order the run listed them, then sorted
// by any column (either way; words with equal values keep the list's order) and filtered by a
// search text (a part of the word, its start, or the whole word). The view holds places in the
// table, not the words, so ten million words cost a few bytes each; a sort is a pass or two over
// them, and a filter runs on every core and, as the search text grows, over the rows it left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listing/ListingData.h"

namespace zqf {

enum class WordListColumn { Rank, Frequency, Word, Percent, PerMillion, CumulativePercent };
inline constexpr int kWordListColumns = 6;
inline constexpr std::array<std::u16string_view, kWordListColumns> kWordListColumnTitles = {
    u"Rank", u"Frequency", u"Word", u"Percent", u"Per million", u"Cumulative percent"};

// How the search text is looked for in a word.
enum class WordSearch { Substring, Prefix, WholeWord };

class WordListView {
  public:
    // The included words of data (a table after its ordering steps, which must stay as it is
    // while the view is used) in the listing's order, alphabetical or by frequency: unsorted
    // and unfiltered.
    void SetList(const ListingData& data, bool byFrequency);
    // No rows.
    void Clear();

    // All listed words, and the rows the filter leaves.
    int64_t ListedWords() const { return static_cast<int64_t>(index_.size()); }
    int64_t RowCount() const;
    // The table index of a row (0-based, in the order shown).
    int64_t TableIndexOf(int64_t row) const;
    // The row's word as the listing writes it, its frequency and its rank.
    std::u16string_view WordOf(int64_t row) const;
    WordEntryView EntryOf(int64_t row) const;
    // Percent and per million are shares of all listed occurrences; cumulative percent is the
    // share of the word's rank and every higher one (the coverage of the list up to it), so a
    // row shows the same values whatever the order and the filter.
    std::u16string CellText(int64_t row, WordListColumn column) const;

    // Sorted by a column, or in the list's order (none); descending reverses it. Equal values
    // (of frequency and the shares made from it) keep the list's order either way. The filter
    // stays.
    void SortBy(std::optional<WordListColumn> column, bool descending);
    std::optional<WordListColumn> SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return descending_; }

    // Only the words in which text is found (in the letter case of the counted words:
    // FoldCaseAsWords), in the order shown; an empty text shows every word.
    void Filter(std::u16string_view text, WordSearch how);
    const std::u16string& FilterText() const { return filter_; }

    // "12 of 12,528 words".
    std::u16string CountText() const;

    // The rows first to last of each range (0-based, in the order shown) as tab-separated values
    // with a row of the column titles first, the cells as shown, CR LF after each row.
    std::u16string RowsAsTsv(const std::vector<std::pair<int64_t, int64_t>>& ranges) const;

    // The rows shown, in their order, as a list the listing writes in frequency order (its
    // chain is the order shown), with the column widths and the relative columns' total of the
    // whole list: a file of any kind of these rows. Valid while the view is unchanged.
    ListingData ShownRows() const;

  private:
    int64_t ListPlaceOf(int64_t row) const;
    int64_t CumulativeAtRank(int64_t rank) const;
    std::vector<uint32_t> SortedPlaces() const;
    std::vector<uint32_t> Matching(const std::vector<uint32_t>* places, std::u16string_view text,
                                   WordSearch how) const;

    ListingData data_;
    bool byFrequency_ = false;
    int64_t listedOccurrences_ = 0;
    // The table index of each word in the list's order (its place in the list).
    std::vector<uint32_t> index_;
    // The place in the list of the word of each rank, rank 1 first.
    std::vector<uint32_t> byRank_;
    // The occurrences of ranks 1 to k * kCumulativeStep (k = 0, 1, …).
    std::vector<int64_t> cumulativeSteps_;
    // The places in the list in the order of the sort, empty for the list's own order; and the
    // places the filter leaves, in that order (all of them while there is no filter).
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> shown_;
    bool filtered_ = false;
    std::optional<WordListColumn> sortColumn_;
    bool descending_ = false;
    std::u16string filter_;
    WordSearch search_ = WordSearch::Substring;
};

}  // namespace zqf
