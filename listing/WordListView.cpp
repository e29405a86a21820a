// Sorting and filtering the rows of a word list. The table's own orders do most of the work: its
// entries stand in sort-key order (the alphabetical list), and its ranks run by descending
// frequency with equal frequencies in that order, so every sort is a walk over the ranks or the
// indices, never a comparison sort of ten million words.
#include "listing/WordListView.h"

#include <algorithm>

#include "listing/RelativeFrequencies.h"
#include "services/NumberFormat.h"
#include "services/TextFunctions.h"
#include "word_table/ParallelWork.h"

namespace zqf {

namespace {

// One cumulative total is kept for every this many ranks; a row's own is added up from there.
constexpr int64_t kCumulativeStep = 64;
// Below this many rows a filter runs on the calling thread alone.
constexpr size_t kRowsPerFilterThread = 250000;
// One part is taken for each full 250,000 rows, so 1,000,000 rows make four parts and 4,000,000
// reach this limit, if the machine has that many CPUs to use.
constexpr unsigned kMostFilterThreads = 16;

// Compares UTF-16 units exactly, with no case folding, so the search text must already be in the
// letter case of the words. An empty text would match every word as a prefix or a substring;
// Filter handles it before it gets here.
bool Matches(std::u16string_view word, std::u16string_view text, WordSearch how) {
    switch (how) {
        case WordSearch::Prefix:
            // substr shortens its count to what the word has, so a word shorter than the text is
            // compared whole and fails.
            return word.substr(0, text.size()) == text;
        case WordSearch::WholeWord:
            return word == text;
        // Leaves the switch for the find below it, which is the substring search.
        case WordSearch::Substring:
            break;
    }
    return word.find(text) != std::u16string_view::npos;
}

}  // namespace

// Also empties cumulativeSteps_, so CumulativeAtRank has nothing to read until SetList has filled
// it again. byFrequency_ and search_ keep their values: SetList sets the first right after
// clearing, and the second counts only while filtered_ is true.
void WordListView::Clear() {
    data_ = {};
    index_.clear();
    byRank_.clear();
    cumulativeSteps_.clear();
    sorted_.clear();
    shown_.clear();
    filtered_ = false;
    sortColumn_.reset();
    descending_ = false;
    filter_.clear();
    listedOccurrences_ = 0;
}

// Walks the table once in the listing's order to fill index_, and uses the words' own ranks to
// fill byRank_. If those ranks turn out not to be a complete numbering, byRank_ is rebuilt by
// sorting. The cumulative totals come last, because they need the final order of the ranks.
void WordListView::SetList(const ListingData& data, bool byFrequency) {
    Clear();
    data_ = data;
    byFrequency_ = byFrequency;
    const auto included = static_cast<size_t>(std::max<int64_t>(data.lngNumWordsIncluded, 0));
    index_.reserve(included);
    // The frequency of each rank while the list is walked, for the cumulative totals.
    std::vector<int64_t> frequencyOfRank(included, 0);
    // UINT32_MAX marks a rank that no word has taken yet, which is how a rank given twice is
    // noticed.
    byRank_.assign(included, UINT32_MAX);
    bool ranksAsListed = true;
    const auto take = [&](int64_t index, const WordEntryView& entry) {
        const auto place = static_cast<uint32_t>(index_.size());
        index_.push_back(static_cast<uint32_t>(index));
        listedOccurrences_ += entry.lngFrequency;
        const int64_t rank = entry.lngFreqRank;
        // A rank counts only if it lies in 1 to included and is still free. With ranks 1, 2, 2 the
        // third word fails here, and the ranks are worked out anew after the walk.
        if (rank >= 1 && rank <= static_cast<int64_t>(included) &&
            byRank_[static_cast<size_t>(rank - 1)] == UINT32_MAX) {
            byRank_[static_cast<size_t>(rank - 1)] = place;
            frequencyOfRank[static_cast<size_t>(rank - 1)] = entry.lngFrequency;
        } else {
            ranksAsListed = false;
        }
    };
    if (byFrequency) {
        int64_t current = data.lngFirstFreq;
        // The count bounds the walk even if the chain's links run in a circle, and the test on
        // current ends it at a link outside the table, such as 0.
        for (int64_t n = 1; n <= data.lngNumWordsIncluded; ++n) {
            if (current < 1 || current > data.lngNumWords) break;
            const WordEntryView entry = data.entry(current);
            take(current, entry);
            current = entry.lngNextByFreq;
        }
    } else {
        // Going up by index leaves index_ in ascending order, which the sort by word relies on
        // when byFrequency_ is false.
        for (int64_t index = 1; index <= data.lngNumWords; ++index) {
            const WordEntryView entry = data.entry(index);
            if (entry.blnIncluded) take(index, entry);
        }
    }
    // When every word took a free rank and there are as many words as ranks, each rank has exactly
    // one word. The size differs when the chain ended early or the included flags do not add up to
    // lngNumWordsIncluded.
    if (!ranksAsListed || index_.size() != included) {
        // A table whose ranks do not number its listed words one to one: ranked as listed, by
        // descending frequency, which is what its ranks would say.
        byRank_.resize(index_.size());
        for (size_t place = 0; place < index_.size(); ++place) {
            byRank_[place] = static_cast<uint32_t>(place);
        }
        // Must be stable, so that equal frequencies stay in list order. Frequencies 3, 7, 3 give
        // the places 1, 0, 2.
        std::stable_sort(byRank_.begin(), byRank_.end(), [this](uint32_t a, uint32_t b) {
            return data_.entry(index_[a]).lngFrequency > data_.entry(index_[b]).lngFrequency;
        });
        frequencyOfRank.resize(index_.size());
        for (size_t rank = 0; rank < byRank_.size(); ++rank) {
            frequencyOfRank[rank] = data_.entry(index_[byRank_[rank]]).lngFrequency;
        }
    }
    int64_t running = 0;
    // Entry k holds the total of the first k * 64 ranks, and entry 0 is there so that ranks below
    // 64 have a start. 130 words give three entries, for 0, 64 and 128 ranks.
    cumulativeSteps_.push_back(0);
    for (size_t rank = 0; rank < frequencyOfRank.size(); ++rank) {
        running += frequencyOfRank[rank];
        if ((rank + 1) % kCumulativeStep == 0) cumulativeSteps_.push_back(running);
    }
}

// Asks the flag and not whether shown_ is empty, because a filter that finds nothing also leaves
// shown_ empty and must give 0 rows.
int64_t WordListView::RowCount() const {
    return filtered_ ? static_cast<int64_t>(shown_.size()) : ListedWords();
}

// The row must be in range; TableIndexOf checks it before calling. shown_ already stands in the
// sorted order, so a filtered row is not looked up in sorted_ as well. An empty sorted_ means that
// row and place are the same.
int64_t WordListView::ListPlaceOf(int64_t row) const {
    const auto k = static_cast<size_t>(row);
    if (filtered_) return shown_[k];
    return sorted_.empty() ? row : sorted_[k];
}

// Returns 0 for a row out of range, which is no word's index since the table counts from 1.
int64_t WordListView::TableIndexOf(int64_t row) const {
    if (row < 0 || row >= RowCount()) return 0;
    return index_[static_cast<size_t>(ListPlaceOf(row))];
}

// A row out of range gives a default entry. The word is trimmed here, so the cells, WordOf and
// ShownRows all get it without its outer spaces.
WordEntryView WordListView::EntryOf(int64_t row) const {
    const int64_t index = TableIndexOf(row);
    if (index == 0) return {};
    WordEntryView entry = data_.entry(index);
    entry.strWord = TrimSpaces(entry.strWord);
    return entry;
}

std::u16string_view WordListView::WordOf(int64_t row) const { return EntryOf(row).strWord; }

// Starts from the nearest stored total at or below the rank and adds the rest, at most 63
// frequencies. Rank 130 takes the total of 128 ranks and adds ranks 129 and 130; rank 64 adds
// nothing. The rank must lie between 0 and the number of listed words.
int64_t WordListView::CumulativeAtRank(int64_t rank) const {
    const int64_t step = rank / kCumulativeStep;
    int64_t total = cumulativeSteps_[static_cast<size_t>(step)];
    for (int64_t r = step * kCumulativeStep + 1; r <= rank; ++r) {
        total += data_.entry(index_[byRank_[static_cast<size_t>(r - 1)]]).lngFrequency;
    }
    return total;
}

std::u16string WordListView::CellText(int64_t row, WordListColumn column) const {
    if (row < 0 || row >= RowCount()) return {};
    const WordEntryView entry = EntryOf(row);
    switch (column) {
        case WordListColumn::Rank:
            return DecimalText(entry.lngFreqRank);
        case WordListColumn::Frequency:
            return DecimalText(entry.lngFrequency);
        case WordListColumn::Word:
            return std::u16string(entry.strWord);
        case WordListColumn::Percent:
            // Only one of the three texts is used, so the cumulative argument, which does not
            // enter into it, is passed as 0. The cumulative column below leaves out the frequency
            // in the same way.
            return RelativeColumnsOf(entry.lngFrequency, 0, listedOccurrences_).percent;
        case WordListColumn::PerMillion:
            return RelativeColumnsOf(entry.lngFrequency, 0, listedOccurrences_).perMillion;
        case WordListColumn::CumulativePercent:
            return RelativeColumnsOf(0, CumulativeAtRank(entry.lngFreqRank), listedOccurrences_)
                .cumulativePercent;
    }
    return {};
}

// Works from sortColumn_ and descending_, so SortBy sets both before calling. The result covers
// the whole list whatever the filter, or is empty when the list's own order is wanted, which saves
// four bytes a word.
std::vector<uint32_t> WordListView::SortedPlaces() const {
    const size_t n = index_.size();
    std::vector<uint32_t> places;
    if (!sortColumn_) {
        if (!descending_) return places;  // the list's order needs none
        places.assign(n, 0);
        // Four words give 3, 2, 1, 0.
        for (size_t k = 0; k < n; ++k) places[k] = static_cast<uint32_t>(n - 1 - k);
        return places;
    }
    switch (*sortColumn_) {
        // The cumulative share grows with the rank, so both columns have the same order. No two
        // words share a place in byRank_, so a plain reverse is enough here.
        case WordListColumn::Rank:
        case WordListColumn::CumulativePercent:
            places = byRank_;
            if (descending_) std::reverse(places.begin(), places.end());
            return places;
        // Percent and per million divide each frequency by the same total, so they sort as the
        // frequency does.
        case WordListColumn::Frequency:
        case WordListColumn::Percent:
        case WordListColumn::PerMillion: {
            // The ranks run by descending frequency, equal frequencies in table order, which is
            // the list's order among them in both listing orders.
            if (descending_) return byRank_;
            // Reversing byRank_ would also turn round the words of equal frequency. With
            // frequencies 9, 5, 5, 2 by rank, the runs copied are rank 4, then ranks 2 and 3, then
            // rank 1.
            places.reserve(n);
            size_t end = n;
            int64_t runFrequency = 0;
            size_t runStart = n;
            // The runs of one frequency from the last to the first, each in its own order.
            for (size_t k = n; k-- > 0;) {
                const int64_t frequency = data_.entry(index_[byRank_[k]]).lngFrequency;
                // The current run goes from runStart up to but not including end. runStart equal
                // to n means that no run has begun, since k stays below n.
                if (runStart == n || frequency != runFrequency) {
                    if (runStart != n) {
                        places.insert(places.end(),
                                      byRank_.begin() + static_cast<ptrdiff_t>(runStart),
                                      byRank_.begin() + static_cast<ptrdiff_t>(end));
                        end = runStart;
                    }
                    runFrequency = frequency;
                }
                runStart = k;
            }
            // The run of the highest frequency is still open when the loop ends, as no change of
            // frequency follows it. An empty list leaves runStart at n and adds nothing.
            if (runStart != n) {
                places.insert(places.end(), byRank_.begin() + static_cast<ptrdiff_t>(runStart),
                              byRank_.begin() + static_cast<ptrdiff_t>(end));
            }
            return places;
        }
        case WordListColumn::Word: {
            // The table's entries stand in alphabetical order: by index.
            places.assign(n, 0);
            // Orders the places without comparing words: each place is written at its table index
            // and then read back in index order. Table indices 5, 2, 9 give the places 1, 0, 2.
            // The extra slot is needed because indices start at 1.
            if (byFrequency_) {
                std::vector<uint32_t> placeOfIndex(
                    static_cast<size_t>(std::max<int64_t>(data_.lngNumWords, 0)) + 1, UINT32_MAX);
                for (size_t place = 0; place < n; ++place)
                    placeOfIndex[index_[place]] = static_cast<uint32_t>(place);
                size_t k = 0;
                for (uint32_t place : placeOfIndex) {
                    if (place != UINT32_MAX) places[k++] = place;
                }
            } else {
                for (size_t k = 0; k < n; ++k) places[k] = static_cast<uint32_t>(k);
            }
            if (descending_) std::reverse(places.begin(), places.end());
            return places;
        }
    }
    return places;
}

// The order of these steps matters: SortedPlaces reads the two sort fields, and Matching reads
// sorted_. The filter runs over the whole list again, because shown_ still stands in the former
// order.
void WordListView::SortBy(std::optional<WordListColumn> column, bool descending) {
    sortColumn_ = column;
    descending_ = descending;
    sorted_ = SortedPlaces();
    if (filtered_) shown_ = Matching(nullptr, filter_, search_);
}

// Searches the given places, or the whole list in its sorted order when places is null, and
// returns the matches in the order it met them. That lets Filter narrow shown_ without sorting it
// again.
std::vector<uint32_t> WordListView::Matching(const std::vector<uint32_t>* places,
                                             std::u16string_view text, WordSearch how) const {
    const size_t n = places != nullptr ? places->size() : index_.size();
    const auto placeAt = [&](size_t k) -> uint32_t {
        if (places != nullptr) return (*places)[k];
        return sorted_.empty() ? static_cast<uint32_t>(k) : sorted_[k];
    };
    const auto wordAt = [&](uint32_t place) {
        return TrimSpaces(data_.entry(index_[place]).strWord);
    };
    // 600,000 rows give two parts, and fewer than 500,000, even none, give one. std::clamp needs
    // an upper bound of at least 1, so UsableCpus must not return 0.
    const unsigned threads = static_cast<unsigned>(std::clamp<size_t>(
        n / kRowsPerFilterThread, 1, std::min<size_t>(UsableCpus(), kMostFilterThreads)));
    // Each part writes to a vector of its own, so the threads need no lock. data_.entry is called
    // from several threads at once and must allow that.
    std::vector<std::vector<uint32_t>> found(threads);
    RunParts(threads, [&](unsigned part) {
        // Each part ends where the next begins, so no row is lost or searched twice: 10 rows in
        // three parts are 0 to 2, 3 to 5 and 6 to 9.
        const size_t from = n * part / threads;
        const size_t to = n * (part + 1) / threads;
        std::vector<uint32_t>& kept = found[part];
        for (size_t k = from; k < to; ++k) {
            const uint32_t place = placeAt(k);
            if (Matches(wordAt(place), text, how)) kept.push_back(place);
        }
    });
    if (threads == 1) return std::move(found[0]);
    size_t total = 0;
    for (const auto& part : found) total += part.size();
    std::vector<uint32_t> all;
    all.reserve(total);
    // Joining in part order, not in the order the threads finish, keeps the rows in the order
    // shown.
    for (const auto& part : found) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Replaces the filter, searching only the rows now shown where the new text allows it, and
// otherwise the whole list.
void WordListView::Filter(std::u16string_view text, WordSearch how) {
    if (text.empty()) {
        filtered_ = false;
        shown_.clear();
        // clear alone would keep the memory, which can be four bytes for each listed word.
        shown_.shrink_to_fit();
        filter_.clear();
        search_ = how;
        return;
    }
    // A longer text finds only words among those the shorter one found.
    const bool narrowing =
        filtered_ && how == search_ &&
        ((how == WordSearch::Substring && text.find(filter_) != std::u16string_view::npos) ||
         (how == WordSearch::Prefix && text.substr(0, filter_.size()) == filter_));
    // After "th", the text "the" searches only shown_. After "he" it does so for a substring
    // search but not for a prefix search, and a whole-word search always goes through the full
    // list. shown_ may be the input here, so it is replaced only once the result is complete.
    std::vector<uint32_t> matching = Matching(narrowing ? &shown_ : nullptr, text, how);
    shown_ = std::move(matching);
    filtered_ = true;
    filter_.assign(text);
    search_ = how;
}

// The noun follows the whole list and not the rows shown: "1 of 12 words", but "1 of 1 word".
std::u16string WordListView::CountText() const {
    return FormatGroupedInteger(RowCount()) + u" of " + FormatGroupedInteger(ListedWords()) +
           (ListedWords() == 1 ? u" word" : u" words");
}

std::u16string WordListView::RowsAsTsv(
    const std::vector<std::pair<int64_t, int64_t>>& ranges) const {
    std::u16string text;
    for (int c = 0; c < kWordListColumns; ++c) {
        if (c > 0) text += u'\t';
        text += kWordListColumnTitles[static_cast<size_t>(c)];
    }
    text += u"\r\n";
    for (const auto& [first, last] : ranges) {
        // Both ends of a range are included, and the part outside the rows is cut off: with 10
        // rows, -3 to 2 writes rows 0 to 2, and 8 to 20 writes rows 8 and 9. A row that lies in
        // two ranges is written twice.
        for (int64_t row = std::max<int64_t>(first, 0); row <= last && row < RowCount(); ++row) {
            for (int c = 0; c < kWordListColumns; ++c) {
                if (c > 0) text += u'\t';
                text += CellText(row, static_cast<WordListColumn>(c));
            }
            text += u"\r\n";
        }
    }
    return text;
}

// The result copies no words: its entry function calls back into this view, which must therefore
// outlive it. Each word keeps the rank it has in the whole list.
ListingData WordListView::ShownRows() const {
    ListingData rows;
    rows.entry = [this](int64_t i) {
        WordEntryView entry = EntryOf(i - 1);
        // Table indices count from 1 and rows from 0, so row i is the one after entry i. Three
        // rows link as 1, 2, 3, 0, and the 0 ends a walk along the chain.
        entry.lngNextByFreq = i < RowCount() ? i + 1 : 0;
        entry.blnIncluded = true;
        return entry;
    };
    rows.lngNumWords = RowCount();
    // Stays at the count of the whole list, so the rank column is as wide as there. The listing by
    // frequency may then aim for more words than there are rows, and stops at the link 0.
    rows.lngNumWordsIncluded = data_.lngNumWordsIncluded;
    rows.lngFirstFreq = RowCount() > 0 ? 1 : 0;
    rows.lngMaxFrequency = data_.lngMaxFrequency;
    rows.intMaxWordLengthFound = data_.intMaxWordLengthFound;
    rows.lngListedOccurrences = listedOccurrences_;
    return rows;
}

}  // namespace zqf
