// The word table: word texts in one growing store, fixed-size entries in order of discovery and
// a hash index of entry numbers while words are counted. A read never moves an entry: it sees
// the ascending order of the words through a list of entry numbers, worked out when the table
// is read after new words, so every read sees the table a binary-insertion scan would have
// built. The sort by sort key and the steps after it are in WordTableOrdering.cpp.
#include "word_table/WordTable.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "word_table/SortKey.h"
#include "word_table/WordIndex.h"
#include "word_table/WordTableStore.h"

namespace zqf {

[[gnu::always_inline]] inline bool WordTable::Impl::CountOrAdd(std::u16string_view word,
                                                               uint64_t hash, int64_t count,
                                                               size_t maxWords,
                                                               uint32_t& entryNumber) {
    if (!indexCurrent) RebuildIndex();
    const uint32_t tag = WordIndex::TagOf(hash);
    const char16_t length = word_store::LengthUnit(word.size());
    const auto sameWord = [&](uint32_t entry, const char16_t* text) {
        if (text[-1] != length) return false;
        if (length == word_store::kLongWord && entries[entry].length != word.size()) return false;
        return WordIndex::SameUnits(text, word.data(), word.size());
    };
    size_t slot = 0;
    if (const uint32_t found = index.Find(tag, sameWord, slot)) {
        entries[found].frequency += count;
        entryNumber = found;
        return false;
    }
    entryNumber = Add(word, tag, count, maxWords, slot);
    return true;
}

uint32_t WordTable::Impl::Add(std::u16string_view word, uint32_t tag, int64_t count,
                              size_t maxWords, size_t slot) {
    const char16_t length = word_store::LengthUnit(word.size());
    const size_t number = Count() + 1;
    if (number > maxWords || number > WordIndex::kMaxEntries || word.size() > 0x7FFFFFFF) {
        throw std::length_error("too many distinct words");
    }
    // Everything that can fail comes first, so that a failure leaves the table as it was.
    if (!index.HasRoomForOneMore()) {
        index.Grow();
        index.Find(
            tag, [](uint32_t, const char16_t*) { return false; }, slot);
    }
    entries.ReserveOneMore();
    char16_t* text = texts.Allocate(word.size() + 1) + 1;
    text[-1] = length;
    std::copy(word.begin(), word.end(), text);
    entries.Append() = word_store::Record{
        text, count, 0, 0, static_cast<uint32_t>(word.size()), 1, static_cast<uint32_t>(number)};
    index.Fill(slot, static_cast<uint32_t>(number), tag, text);

    // A reader sees the order of the words again, binary insertion's.
    if (orderBySortKey) {
        orderBySortKey = false;
        orderIsEntries = false;
        order.assign(1, 0);
        orderCovered = 0;
    }
    if (entriesInWordOrder && number > 1 && !(word > entries[number - 1].Word())) {
        entriesInWordOrder = false;
        if (orderIsEntries) {
            order.resize(number);
            for (size_t i = 1; i < number; ++i) order[i] = static_cast<uint32_t>(i);
            orderCovered = number - 1;
            orderIsEntries = false;
        }
    }
    orderCurrent.store(false, std::memory_order_relaxed);
    return static_cast<uint32_t>(number);
}

void WordTable::Impl::RebuildIndex() {
    WordIndex rebuilt;
    for (size_t i = 1; i <= Count(); ++i) {
        const word_store::Record& record = entries[i];
        const uint32_t tag = WordIndex::TagOf(WordIndex::Hash(record.Word()));
        size_t slot = 0;
        if (!rebuilt.HasRoomForOneMore()) rebuilt.Grow();
        rebuilt.Find(
            tag, [](uint32_t, const char16_t*) { return false; }, slot);
        rebuilt.Fill(slot, static_cast<uint32_t>(i), tag, record.text);
    }
    std::swap(index, rebuilt);
    indexCurrent = true;
}

// Reads may come from several threads at once; the first of them after new words sorts those
// and merges them into the order the earlier words stand in, as binary insertion would have
// placed them one by one.
void WordTable::Impl::UpdateOrder() const {
    std::lock_guard<std::mutex> lock(orderMutex);
    if (orderCurrent.load(std::memory_order_relaxed)) return;
    const size_t n = Count();
    const size_t covered = orderCovered;
    if (entriesInWordOrder) {
        orderIsEntries = true;
    } else if (covered < n) {
        const auto wordOf = [this](size_t entry) { return entries[entry].Word(); };
        std::vector<word_store::SortRecord> fresh(n - covered + 1, word_store::SortRecord{0, 0, 0});
        for (size_t k = 1; k <= n - covered; ++k) {
            fresh[k].entry = static_cast<uint32_t>(covered + k);
        }
        word_store::SortRecords(
            fresh, [&wordOf](const word_store::SortRecord& r) { return wordOf(r.entry); });
        std::vector<uint32_t> freshOrder(fresh.size(), 0);
        for (size_t k = 1; k < fresh.size(); ++k) freshOrder[k] = fresh[k].entry;
        std::vector<word_store::SortRecord>().swap(fresh);
        std::vector<uint32_t> merged(n + 1, 0);
        std::merge(order.begin() + 1, order.begin() + 1 + static_cast<ptrdiff_t>(covered),
                   freshOrder.begin() + 1, freshOrder.end(), merged.begin() + 1,
                   [&wordOf](uint32_t a, uint32_t b) { return wordOf(a) < wordOf(b); });
        order.swap(merged);
    }
    orderCovered = n;
    orderCurrent.store(true, std::memory_order_release);
}

std::vector<uint32_t> WordTable::Impl::DiscoveryToEntry() const {
    const size_t n = Count();
    std::vector<uint32_t> entryOf(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) entryOf[entries[i].discovery] = static_cast<uint32_t>(i);
    return entryOf;
}

WordTable::WordTable() : impl_(std::make_unique<Impl>()), maxWords_(WordIndex::kMaxEntries) {}
WordTable::~WordTable() = default;
WordTable::WordTable(WordTable&&) noexcept = default;
WordTable& WordTable::operator=(WordTable&&) noexcept = default;

WordTable WordTable::EmptyCopy() const {
    WordTable copy;
    copy.intMaxPermittedWordLength = intMaxPermittedWordLength;
    copy.options = options;
    copy.wordForms = wordForms;
    copy.maxWords_ = maxWords_;
    return copy;
}

void WordTable::Reset() {
    impl_->Clear();
    lngNumWords = 0;
}

void WordTable::SetCapacityLimit(int64_t maxWords) {
    maxWords_ = std::clamp<int64_t>(maxWords, 0, WordIndex::kMaxEntries);
}

void WordTable::AddWordToList(std::u16string_view word) {
    if (static_cast<int64_t>(word.size()) > intMaxPermittedWordLength) return;
    // CountWord without its place in the order of discovery, which nobody here reads.
    uint32_t entry = 0;
    if (impl_->CountOrAdd(word, WordIndex::Hash(word), 1, static_cast<size_t>(maxWords_), entry)) {
        lngNumWords = static_cast<int64_t>(impl_->Count());
    }
}

uint32_t WordTable::AddWordWithCount(std::u16string_view word, int64_t count) {
    if (count < 1 || static_cast<int64_t>(word.size()) > intMaxPermittedWordLength) return 0;
    return CountWord(word, WordIndex::Hash(word), count);
}

void WordTable::AddWordsWithCounts(std::span<const CountedWord> words, std::span<uint32_t> places) {
    if (!impl_->indexCurrent) impl_->RebuildIndex();
    constexpr size_t kAhead = 16;
    uint64_t hashes[kAhead];
    const size_t n = words.size();
    // Room first, so that no growth comes between a fetch and its word.
    impl_->index.Reserve(n);
    const auto fetch = [&](size_t k) {
        hashes[k % kAhead] = WordIndex::Hash(words[k].word);
        impl_->index.Prefetch(WordIndex::TagOf(hashes[k % kAhead]));
    };
    // Half as far on, the slot is in: the text it points at and its entry are fetched too, which
    // a large table would otherwise wait for at every word.
    constexpr size_t kSlotAhead = kAhead / 2;
    const auto fetchWord = [&](size_t k) {
        const char16_t* text = nullptr;
        const uint32_t entry = impl_->index.PeekHome(WordIndex::TagOf(hashes[k % kAhead]), text);
        if (entry == 0) return;
        __builtin_prefetch(text - 1);
        __builtin_prefetch(&impl_->entries[entry]);
    };
    for (size_t k = 0; k < std::min(n, kAhead); ++k) fetch(k);
    for (size_t k = 0; k < std::min(n, kSlotAhead); ++k) fetchWord(k);
    for (size_t k = 0; k < n; ++k) {
        const uint64_t hash = hashes[k % kAhead];
        if (k + kAhead < n) fetch(k + kAhead);
        if (k + kSlotAhead < n) fetchWord(k + kSlotAhead);
        const CountedWord& counted = words[k];
        places[k] = counted.count < 1 ||
                            static_cast<int64_t>(counted.word.size()) > intMaxPermittedWordLength
                        ? 0
                        : CountWord(counted.word, hash, counted.count);
    }
}

uint32_t WordTable::CountWord(std::u16string_view word, uint64_t hash, int64_t count) {
    uint32_t entry = 0;
    if (impl_->CountOrAdd(word, hash, count, static_cast<size_t>(maxWords_), entry)) {
        lngNumWords = static_cast<int64_t>(impl_->Count());
    }
    return impl_->entries[entry].discovery;
}

void WordTable::AddWordsOf(const WordTable& other) { AddWordsOf(other, nullptr); }

void WordTable::AddWordsOf(const WordTable& other, const WordPlacing& placed) {
    const Impl& source = *other.impl_;
    const size_t n = source.Count();
    std::vector<uint32_t> entryOf;
    if (!source.entriesInDiscoveryOrder) entryOf = source.DiscoveryToEntry();
    const auto at = [&](size_t k) -> const word_store::Record& {
        return source.entries[entryOf.empty() ? k : entryOf[k]];
    };
    // Each word of a large table lands in a slot of its own: the slots of the words a little
    // further on are fetched while this one is counted, and the index, the entries and the
    // texts make room for all of them first, so that no growth comes between; and a table that
    // cannot make that room gets none of the words (the split scan then counts the part again
    // with less memory held elsewhere).
    if (!impl_->indexCurrent) impl_->RebuildIndex();
    size_t units = 0;
    size_t longest = 0;
    for (size_t i = 1; i <= n; ++i) {
        const size_t length = source.entries[i].length;
        if (static_cast<int64_t>(length) > intMaxPermittedWordLength) continue;
        units += length + 1;
        longest = std::max(longest, length + 1);
    }
    impl_->index.Reserve(n);
    impl_->entries.Reserve(n);
    impl_->texts.Reserve(units, longest);
    constexpr size_t kAhead = 32;
    uint64_t hashes[kAhead];
    const auto fetch = [&](size_t k) {
        hashes[k % kAhead] = WordIndex::Hash(at(k).Word());
        impl_->index.Prefetch(WordIndex::TagOf(hashes[k % kAhead]));
    };
    for (size_t k = 1; k <= std::min(n, kAhead); ++k) fetch(k);
    for (size_t k = 1; k <= n; ++k) {
        const word_store::Record& record = at(k);
        const uint64_t hash = hashes[k % kAhead];
        if (k + kAhead <= n) fetch(k + kAhead);
        if (static_cast<int64_t>(record.length) > intMaxPermittedWordLength) {
            if (placed) placed(0, record.frequency);
            continue;
        }
        const uint32_t place = CountWord(record.Word(), hash, record.frequency);
        if (placed) placed(place, record.frequency);
    }
}

void WordTable::AddWordsOf(WordTable&& other) {
    if (impl_->Count() != 0 || &other == this ||
        other.intMaxPermittedWordLength > intMaxPermittedWordLength ||
        other.lngNumWords > maxWords_) {
        AddWordsOf(static_cast<const WordTable&>(other));
        return;
    }
    std::swap(impl_, other.impl_);
    lngNumWords = static_cast<int64_t>(impl_->Count());
    other.Reset();
}

WordTable WordTable::TakeWords() {
    WordTable taken;
    std::swap(taken.impl_, impl_);
    taken.lngNumWords = lngNumWords;
    taken.intMaxPermittedWordLength = intMaxPermittedWordLength;
    taken.maxWords_ = maxWords_;
    lngNumWords = 0;
    return taken;
}

int64_t WordTable::TotalFrequency() const {
    int64_t total = 0;
    for (size_t i = 1; i <= impl_->Count(); ++i) total += impl_->entries[i].frequency;
    return total;
}

int64_t WordTable::DiscoveryPlace(int64_t index) const {
    const uint32_t number = impl_->EntryAt(index);
    return number == 0 ? 0 : impl_->entries[number].discovery;
}

WordEntry WordTable::operator[](int64_t index) const {
    WordEntry entry;
    const uint32_t number = impl_->EntryAt(index);
    if (number == 0) return entry;
    const word_store::Record& record = impl_->entries[number];
    entry.strWord.assign(record.Word());
    MakeSortKey(entry.strWord, entry.strSortKey);
    entry.lngFrequency = record.frequency;
    entry.lngFreqRank = record.freqRank;
    entry.lngNextByFreq = record.nextByFreq;
    entry.blnIncluded = record.included != 0;
    return entry;
}

WordEntryView WordTable::Entry(int64_t index) const {
    const Impl& t = *impl_;
    const uint32_t number = t.EntryAt(index);
    if (number == 0) return {};
    // A listing reads the entries one after the other, and their texts lie scattered.
    const word_store::Record& record = t.entries[number];
    return {record.Word(), record.frequency, record.freqRank, record.nextByFreq,
            record.included != 0};
}

void WordTable::VisitEntries(
    const std::function<void(int64_t index, const WordEntryView& entry)>& visit) const {
    const Impl& t = *impl_;
    const size_t n = t.Count();
    if (n == 0) return;
    t.EnsureOrder();
    const auto entryAt = [&t](size_t k) {
        return t.orderIsEntries ? static_cast<uint32_t>(k) : t.order[k];
    };
    // The entry word_store::kLookAhead places on, and the text of the one half as far, whose entry
    // is in.
    constexpr size_t kTextAhead = word_store::kLookAhead / 2;
    for (size_t k = 1; k <= std::min(n, word_store::kLookAhead); ++k)
        __builtin_prefetch(&t.entries[entryAt(k)]);
    for (size_t k = 1; k <= n; ++k) {
        if (k + word_store::kLookAhead <= n)
            __builtin_prefetch(&t.entries[entryAt(k + word_store::kLookAhead)]);
        if (k + kTextAhead <= n) __builtin_prefetch(t.entries[entryAt(k + kTextAhead)].text);
        const word_store::Record& record = t.entries[entryAt(k)];
        visit(static_cast<int64_t>(k),
              WordEntryView(record.Word(), record.frequency, record.freqRank, record.nextByFreq,
                            record.included != 0));
    }
}

std::vector<WordEntry> WordTable::Entries() const {
    std::vector<WordEntry> entries;
    entries.reserve(impl_->Count() + 1);
    entries.emplace_back();
    for (size_t i = 1; i <= impl_->Count(); ++i)
        entries.push_back((*this)[static_cast<int64_t>(i)]);
    return entries;
}

std::vector<std::u16string> WordTable::WordsInDiscoveryOrder() const {
    const Impl& t = *impl_;
    std::vector<std::u16string> words(t.Count());
    for (size_t i = 1; i <= t.Count(); ++i) {
        const word_store::Record& record = t.entries[i];
        words[(t.entriesInDiscoveryOrder ? i : record.discovery) - 1] = record.Word();
    }
    return words;
}

std::vector<std::u16string> WordTable::WordsInTableOrder() const {
    std::vector<std::u16string> words;
    words.reserve(impl_->Count() + 1);
    words.emplace_back();
    for (size_t i = 1; i <= impl_->Count(); ++i) {
        words.emplace_back(impl_->entries[impl_->EntryAt(static_cast<int64_t>(i))].Word());
    }
    return words;
}

// The one place where the table makes a word's sort key.
void WordTable::MakeSortKey(std::u16string_view word, std::u16string& key) const {
    if (wordForms != nullptr) {
        wordForms->MakeSortKey(word, key);
    } else {
        SortKeyMaker::Standard().MakeKey(word, key);
    }
}

}  // namespace zqf
