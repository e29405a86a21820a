// The word table: counting through a hash index with entries kept in order of discovery, put
// into ascending order of the words only when the table is read, so that every read sees the
// table a binary-insertion scan would have built; then the ordering steps after a count.
#include "word_table/WordTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "recognition/CharacterClasses.h"
#include "word_table/WordIndex.h"

namespace zqf {
namespace {

constexpr int64_t kStartingEntries = 500;
constexpr int64_t kProgressMarkInterval = 1000;
constexpr std::u16string_view kSuppressionNotice =
    u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]";
constexpr std::u16string_view kCommonWordsReadCaption = u"Number of common words read so far: ";

// MakeSortKey works character by character (expansion, accent stripping and lower-casing all
// map one character at a time), so the key of a word is the keys of its characters in a row.
// The table of those holds MakeSortKey's own answers; building the key from it leaves no
// temporary strings behind for every new word.
class SortKeyTable {
  public:
    SortKeyTable() : first_(new char16_t[0x10000]), second_(new char16_t[0x10000]) {
        for (uint32_t c = 0; c < 0x10000; ++c) {
            const auto character = static_cast<char16_t>(c);
            const std::u16string key = MakeSortKey(std::u16string_view(&character, 1));
            first_[c] = key.empty() ? 0 : key[0];
            second_[c] = key.size() > 1 ? key[1] : 0;
            if (key.size() > 2 || key.empty()) exact_ = false;
        }
    }

    // Falls back to MakeSortKey if a character ever folded to nothing or to more than two.
    void MakeKey(std::u16string_view word, std::u16string& key) const {
        if (!exact_) {
            key = MakeSortKey(word);
            return;
        }
        key.clear();
        key.reserve(word.size() + 2);
        for (char16_t c : word) {
            key.push_back(first_[c]);
            if (second_[c] != 0) key.push_back(second_[c]);
        }
    }

  private:
    std::unique_ptr<char16_t[]> first_;
    std::unique_ptr<char16_t[]> second_;
    bool exact_ = true;
};

const SortKeyTable& SortKeys() {
    static const SortKeyTable table;
    return table;
}

// A key to sort by, with its first eight characters packed so that comparing two prefixes as
// numbers orders them as their texts; only equal prefixes need the texts themselves.
struct KeyRecord {
    uint64_t prefixHigh;
    uint64_t prefixLow;
    const char16_t* text;
    uint32_t length;
    uint32_t index;

    std::u16string_view Text() const { return {text, length}; }
};

uint64_t PackFour(std::u16string_view text, size_t from) {
    uint64_t packed = 0;
    for (size_t i = from; i < from + 4; ++i) {
        packed = (packed << 16) | (i < text.size() ? text[i] : 0);
    }
    return packed;
}

KeyRecord RecordOf(const std::u16string& text, uint32_t index) {
    return {PackFour(text, 0), PackFour(text, 4), text.data(), static_cast<uint32_t>(text.size()),
            index};
}

bool KeyLess(const KeyRecord& a, const KeyRecord& b) {
    if (a.prefixHigh != b.prefixHigh) return a.prefixHigh < b.prefixHigh;
    if (a.prefixLow != b.prefixLow) return a.prefixLow < b.prefixLow;
    return a.Text() < b.Text();
}

// The sort by sort key: a quick sort with the middle element as pivot. It is not stable, and
// entries with equal keys end in the order this exact sequence of exchanges leaves them, which
// the listing shows; the two parts of a pass are disjoint, so handling the smaller one first
// and looping on the larger gives the same result with a bounded stack.
void SortRecords(std::vector<KeyRecord>& records, int64_t lo, int64_t hi) {
    while (lo < hi) {
        const KeyRecord pivot = records[lo + (hi - lo) / 2];
        int64_t i = lo;
        int64_t j = hi;
        while (i <= j) {
            while (i < hi && KeyLess(records[i], pivot)) ++i;
            while (j > lo && KeyLess(pivot, records[j])) --j;
            if (i <= j) {
                if (i < j) std::swap(records[i], records[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            SortRecords(records, lo, j);
            lo = i;
        } else {
            SortRecords(records, i, hi);
            hi = j;
        }
    }
}

}  // namespace

struct WordTable::Impl {
    std::vector<WordEntry> entries;  // element 0 unused
    // discovery[i]: the 1-based position of entry i's word in the order the words were found.
    std::vector<uint32_t> discovery;
    WordIndex index;
    // While words are counted the counts live in the index; the first read copies them into
    // the entries, and the next word counted takes them back.
    bool countsInIndex = true;
    // Entries 1 to orderedCount stand in order (by strWord, or by strSortKey after
    // SortWordTable); words found since follow in order of discovery.
    int64_t orderedCount = 0;
    bool orderedBySortKey = false;

    // Reused so that a word costs no allocation on its way through the filters and the display.
    std::u16string lowerWord;
    std::u16string displayText;
    std::u16string caption;

    // The words to ignore as a sorted list, rebuilt whenever strWordsToIgnore changes.
    std::u16string ignoreSource;
    std::vector<std::u16string> ignoreWords;
    bool ignoreWordsBuilt = false;

    Impl() { Clear(); }

    int64_t Count() const { return static_cast<int64_t>(entries.size()) - 1; }

    void Clear() {
        std::vector<WordEntry>().swap(entries);
        std::vector<uint32_t>().swap(discovery);
        entries.reserve(kStartingEntries + 1);
        discovery.reserve(kStartingEntries + 1);
        entries.emplace_back();
        discovery.push_back(0);
        index.Clear();
        countsInIndex = true;
        orderedCount = 0;
        orderedBySortKey = false;
    }

    void SyncCounts();
    // Entries 1 to Count() as a reader sees them: in order, or else put into word order.
    std::vector<KeyRecord> WordOrder() const;
    void EnsureWordOrder();
    void Permute(const std::vector<KeyRecord>& newOrder);
};

void WordTable::Impl::SyncCounts() {
    if (countsInIndex) {
        index.StoreCountsIn(entries);
        countsInIndex = false;
    }
}

std::vector<KeyRecord> WordTable::Impl::WordOrder() const {
    const int64_t n = Count();
    std::vector<KeyRecord> records;
    records.reserve(static_cast<size_t>(n) + 1);
    records.push_back({});
    for (int64_t i = 1; i <= n; ++i) {
        records.push_back(RecordOf(entries[i].strWord, static_cast<uint32_t>(i)));
    }
    // The words are distinct, so any correct sort gives the one order binary insertion keeps.
    if (orderedBySortKey) {
        std::sort(records.begin() + 1, records.end(), KeyLess);
    } else {
        auto tail = records.begin() + 1 + orderedCount;
        std::sort(tail, records.end(), KeyLess);
        std::inplace_merge(records.begin() + 1, tail, records.end(), KeyLess);
    }
    return records;
}

void WordTable::Impl::EnsureWordOrder() {
    SyncCounts();
    if (orderedCount == Count()) return;
    Permute(WordOrder());
    orderedCount = Count();
    orderedBySortKey = false;
}

// Moves every entry to its place in newOrder (element k names the entry that becomes entry k)
// and renumbers the index and the order of discovery to match.
void WordTable::Impl::Permute(const std::vector<KeyRecord>& newOrder) {
    const size_t n = entries.size() - 1;
    std::vector<uint32_t> newIndexOf(n + 1, 0);
    for (size_t k = 1; k <= n; ++k) newIndexOf[newOrder[k].index] = static_cast<uint32_t>(k);
    index.Renumber(newIndexOf);
    std::vector<uint32_t> newDiscovery(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) newDiscovery[newIndexOf[i]] = discovery[i];
    discovery.swap(newDiscovery);
    // Cycle by cycle: each exchange puts one entry at its final place.
    for (size_t i = 1; i <= n; ++i) {
        while (newIndexOf[i] != i) {
            const uint32_t target = newIndexOf[i];
            std::swap(entries[i], entries[target]);
            std::swap(newIndexOf[i], newIndexOf[target]);
        }
    }
}

WordTable::WordTable() : impl_(std::make_unique<Impl>()) {}
WordTable::~WordTable() = default;
WordTable::WordTable(WordTable&&) noexcept = default;
WordTable& WordTable::operator=(WordTable&&) noexcept = default;

WordTable WordTable::EmptyCopy() const {
    WordTable copy;
    copy.intMaxPermittedWordLength = intMaxPermittedWordLength;
    copy.lngTextBoxLimit = lngTextBoxLimit;
    copy.blnReadingWords = blnReadingWords;
    copy.blnDisplaySuppressed = blnDisplaySuppressed;
    copy.blnStartUpCompleted = blnStartUpCompleted;
    copy.options = options;
    copy.strWordsToIgnore = strWordsToIgnore;
    copy.CommonWords = CommonWords;
    copy.lngNumCommonWords = lngNumCommonWords;
    copy.wordForms = wordForms;
    return copy;
}

void WordTable::Reset() {
    impl_->Clear();
    lngNumWords = 0;
}

void WordTable::GetWords2(std::u16string_view word) {
    if (options.chkOnly7bitASCII && !IsSevenBitAscii(word)) return;
    // Without words to ignore or common words to look up, the lower-cased form is not needed.
    const bool searchCommonWords = options.chkIgnoreCommonWords && lngNumCommonWords > 0;
    if (!strWordsToIgnore.empty() || searchCommonWords) {
        std::u16string& lowerWord = impl_->lowerWord;
        if (wordForms != nullptr) {
            wordForms->MakeFilterForm(word, lowerWord);
        } else {
            lowerWord.assign(word);
            LowerCaseWithAccentsInPlace(lowerWord);
        }
        if (IsWordToIgnore(lowerWord)) return;
        int64_t pos = 0;
        if (searchCommonWords && BinarySearch(lowerWord, CommonWords, lngNumCommonWords, pos, 1)) {
            return;
        }
    }
    if (word.empty()) return;
    AddWordToList(word);
}

// True when " " + lowerWord + " " occurs in strWordsToIgnore. For a word without spaces that is
// the same as being one of the pieces between two consecutive spaces, which a sorted list
// answers without scanning the whole text for every word.
bool WordTable::IsWordToIgnore(std::u16string_view lowerWord) {
    const std::u16string& source = strWordsToIgnore;
    if (source.empty()) return false;
    if (lowerWord.find(u' ') != std::u16string_view::npos) {
        std::u16string probe;
        probe.reserve(lowerWord.size() + 2);
        probe.append(u" ").append(lowerWord).append(u" ");
        return source.find(probe) != std::u16string::npos;
    }
    Impl& t = *impl_;
    if (!t.ignoreWordsBuilt || t.ignoreSource.size() != source.size() ||
        std::memcmp(t.ignoreSource.data(), source.data(), source.size() * sizeof(char16_t)) != 0) {
        t.ignoreSource = source;
        t.ignoreWords.clear();
        size_t space = source.find(u' ');
        while (space != std::u16string::npos) {
            const size_t next = source.find(u' ', space + 1);
            if (next == std::u16string::npos) break;
            t.ignoreWords.push_back(source.substr(space + 1, next - space - 1));
            space = next;
        }
        std::sort(t.ignoreWords.begin(), t.ignoreWords.end());
        t.ignoreWords.erase(std::unique(t.ignoreWords.begin(), t.ignoreWords.end()),
                            t.ignoreWords.end());
        t.ignoreWordsBuilt = true;
    }
    auto found = std::lower_bound(
        t.ignoreWords.begin(), t.ignoreWords.end(), lowerWord,
        [](const std::u16string& a, std::u16string_view b) { return std::u16string_view(a) < b; });
    return found != t.ignoreWords.end() && std::u16string_view(*found) == lowerWord;
}

void WordTable::AddWordToList(std::u16string_view word) {
    if (static_cast<int64_t>(word.size()) > intMaxPermittedWordLength) return;
    Impl& t = *impl_;
    if (!t.countsInIndex) {
        t.index.LoadCountsFrom(t.entries);
        t.countsInIndex = true;
    }
    const uint64_t hash = WordIndex::Hash(word);
    if (int64_t* count = t.index.FindCount(word, hash, t.entries)) {
        ++*count;
        return;
    }
    StoreNewWord(word, hash);
    ShowNewWord(word);
}

void WordTable::AddWordWithCount(std::u16string_view word, int64_t count) {
    if (count < 1 || static_cast<int64_t>(word.size()) > intMaxPermittedWordLength) return;
    Impl& t = *impl_;
    if (!t.countsInIndex) {
        t.index.LoadCountsFrom(t.entries);
        t.countsInIndex = true;
    }
    const uint64_t hash = WordIndex::Hash(word);
    if (int64_t* found = t.index.FindCount(word, hash, t.entries)) {
        *found += count;
        return;
    }
    StoreNewWord(word, hash, count);
    ShowNewWord(word);
}

void WordTable::AddWordsOf(const WordTable& other) {
    Impl& source = *other.impl_;
    source.SyncCounts();
    const int64_t n = source.Count();
    std::vector<uint32_t> byDiscovery(static_cast<size_t>(n) + 1, 0);
    for (int64_t i = 1; i <= n; ++i) byDiscovery[source.discovery[i]] = static_cast<uint32_t>(i);
    for (int64_t k = 1; k <= n; ++k) {
        const WordEntry& entry = source.entries[byDiscovery[k]];
        AddWordWithCount(entry.strWord, entry.lngFrequency);
    }
}

void WordTable::AddWordsOf(WordTable&& other) {
    if (impl_->Count() != 0 || hooks != nullptr || &other == this ||
        other.intMaxPermittedWordLength > intMaxPermittedWordLength) {
        AddWordsOf(static_cast<const WordTable&>(other));
        return;
    }
    std::swap(impl_, other.impl_);
    lngNumWords = impl_->Count();
    other.Reset();
}

void WordTable::StoreNewWord(std::u16string_view word, uint64_t hash, int64_t count) {
    Impl& t = *impl_;
    if (static_cast<uint64_t>(t.Count()) >= WordIndex::kMaxEntries) {
        throw std::length_error("too many distinct words");
    }
    WordEntry& entry = t.entries.emplace_back();
    entry.strWord.assign(word);
    entry.blnIncluded = true;
    if (wordForms != nullptr) {
        wordForms->MakeSortKey(word, entry.strSortKey);
    } else {
        SortKeys().MakeKey(word, entry.strSortKey);
    }
    entry.lngFrequency = count;
    const auto newIndex = static_cast<uint32_t>(t.Count());
    t.discovery.push_back(newIndex);
    t.index.Insert(word, hash, newIndex, count, t.entries);
    lngNumWords = newIndex;
}

void WordTable::ShowNewWord(std::u16string_view word) {
    if (hooks == nullptr) return;
    Impl& t = *impl_;
    t.displayText.assign(word);
    t.displayText.push_back(u' ');
    if (lngNumWords == 1) {
        if (!options.chkSuppressWords) hooks->SetOutputText(t.displayText);
        return;
    }
    if (lngNumWords % 10 == 0) {
        if (blnReadingWords) {
            t.caption.assign(kCommonWordsReadCaption);
            for (char c : std::to_string(lngNumWords)) {
                t.caption.push_back(static_cast<char16_t>(c));
            }
            hooks->ShowNumberOfWordsLabel(t.caption);
        } else {
            hooks->ShowNumberOfWordsLabel({});
        }
    }
    if (options.chkSuppressWords) return;
    if (static_cast<int64_t>(hooks->OutputTextLength()) <= lngTextBoxLimit - 100) {
        hooks->AppendOutputText(t.displayText);
        return;
    }
    if (!blnDisplaySuppressed) hooks->AppendOutputText(kSuppressionNotice);
    blnDisplaySuppressed = true;
    options.chkSuppressWords = true;
    hooks->CheckSuppressWords();
}

const WordEntry& WordTable::operator[](int64_t index) const {
    impl_->EnsureWordOrder();
    return impl_->entries[static_cast<size_t>(index)];
}

WordEntry& WordTable::operator[](int64_t index) {
    impl_->EnsureWordOrder();
    return impl_->entries[static_cast<size_t>(index)];
}

const std::vector<WordEntry>& WordTable::Entries() const {
    impl_->EnsureWordOrder();
    return impl_->entries;
}

std::vector<std::u16string> WordTable::WordsInDiscoveryOrder() const {
    const Impl& t = *impl_;
    std::vector<std::u16string> words(static_cast<size_t>(t.Count()));
    for (int64_t i = 1; i <= t.Count(); ++i) words[t.discovery[i] - 1] = t.entries[i].strWord;
    return words;
}

std::vector<std::u16string> WordTable::WordsInTableOrder() const {
    impl_->EnsureWordOrder();
    const Impl& t = *impl_;
    std::vector<std::u16string> words;
    words.reserve(t.entries.size());
    words.emplace_back();
    for (int64_t i = 1; i <= t.Count(); ++i) words.push_back(t.entries[i].strWord);
    return words;
}

void WordTable::SortWordTable() {
    Impl& t = *impl_;
    // The quick sort's result depends on the order it starts from: the one a reader sees. The
    // entries are put into it first, so that the keys are read in memory order.
    t.EnsureWordOrder();
    const int64_t n = t.Count();
    if (n < 2) return;
    std::vector<KeyRecord> records;
    records.reserve(static_cast<size_t>(n) + 1);
    records.push_back({});
    for (int64_t i = 1; i <= n; ++i) {
        records.push_back(RecordOf(t.entries[i].strSortKey, static_cast<uint32_t>(i)));
    }
    SortRecords(records, 1, n);
    t.Permute(records);
    t.orderedCount = n;
    t.orderedBySortKey = true;
}

void WordTable::MarkInfrequentWords() {
    impl_->EnsureWordOrder();
    for (int64_t i = 1; i <= impl_->Count(); ++i) {
        WordEntry& entry = impl_->entries[i];
        entry.blnIncluded = !(options.chkIgnoreInfrequentWords &&
                              entry.lngFrequency < options.intThresholdFrequency);
    }
}

void WordTable::ComputeTotals() {
    impl_->EnsureWordOrder();
    intMaxWordLengthFound = 0;
    lngNumWordsIncluded = 0;
    lngMaxFrequency = 0;
    lngNumWordsExcluded = 0;
    lngNumOccurrences = 0;
    for (int64_t i = 1; i <= impl_->Count(); ++i) {
        const WordEntry& entry = impl_->entries[i];
        if (!entry.blnIncluded) {
            ++lngNumWordsExcluded;
            continue;
        }
        ++lngNumWordsIncluded;
        lngNumOccurrences += entry.lngFrequency;
        lngMaxFrequency = std::max(lngMaxFrequency, entry.lngFrequency);
        intMaxWordLengthFound =
            std::max(intMaxWordLengthFound, static_cast<int>(entry.strWord.size()));
    }
}

// Frequency order is descending frequency, ties in table order. Ranking walks the frequencies
// from lngMaxFrequency down to 1, so an included entry outside that range (totals not brought
// up to date) gets no rank. The chain follows the ranks one by one until lngNumWordsIncluded,
// and a " ." progress mark goes to the output box each time the position reaches a multiple of
// 1000 past the first.
void WordTable::ComputeFrequencyOrder() {
    Impl& t = *impl_;
    t.EnsureWordOrder();
    const int64_t n = t.Count();
    struct Ranked {
        int64_t frequency;
        uint32_t index;
    };
    std::vector<Ranked> ranked;
    for (int64_t i = 1; i <= n; ++i) {
        WordEntry& entry = t.entries[i];
        entry.lngNextByFreq = 0;
        entry.lngFreqRank = 0;
        if (entry.blnIncluded && entry.lngFrequency >= 1 && entry.lngFrequency <= lngMaxFrequency) {
            ranked.push_back({entry.lngFrequency, static_cast<uint32_t>(i)});
        }
    }
    // Descending frequency, ties by index. Frequencies are small next to the number of words
    // in all but tiny tables, so a counting sort over them does it in linear time.
    const size_t numRanked = ranked.size();
    if (lngMaxFrequency <= static_cast<int64_t>(std::max<size_t>(4 * numRanked, 1 << 16))) {
        std::vector<uint32_t> start(static_cast<size_t>(lngMaxFrequency) + 2, 0);
        for (const Ranked& r : ranked) {
            ++start[static_cast<size_t>(lngMaxFrequency - r.frequency) + 1];
        }
        for (size_t f = 1; f < start.size(); ++f) start[f] += start[f - 1];
        std::vector<Ranked> sorted(numRanked);
        for (const Ranked& r : ranked) {
            sorted[start[static_cast<size_t>(lngMaxFrequency - r.frequency)]++] = r;
        }
        ranked.swap(sorted);
    } else {
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.frequency != b.frequency ? a.frequency > b.frequency : a.index < b.index;
        });
    }
    lngFirstFreq = 0;
    for (size_t k = 0; k < ranked.size(); ++k) {
        t.entries[ranked[k].index].lngFreqRank = static_cast<int64_t>(k) + 1;
        if (yield != nullptr) yield->Yield();
    }
    if (ranked.empty()) return;
    lngFirstFreq = ranked[0].index;

    // Totals that count no included entry would never end the walk; the ranked entries do.
    const auto rankedCount = static_cast<int64_t>(numRanked);
    const int64_t last = lngNumWordsIncluded >= 1 ? lngNumWordsIncluded : rankedCount;
    uint32_t current = ranked[0].index;
    for (int64_t k = 1;; ++k) {
        if (k < rankedCount) {
            t.entries[current].lngNextByFreq = ranked[k].index;
            current = ranked[k].index;
        }
        if (k == last) break;
        if ((k + 1) % kProgressMarkInterval == 0 && hooks != nullptr) {
            hooks->AppendOutputText(u" .");
            hooks->RefreshOutput();
        }
        if (blnStartUpCompleted && yield != nullptr) yield->Yield();
    }
}

}  // namespace zqf
