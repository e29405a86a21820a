// The word table's store, shared by its sources (WordTable.cpp: counting, merging and reading;
// WordTableOrdering.cpp: the sort and the steps after it): the entries in blocks that never move,
// the word texts in chunks that never move, the sort of records by the packed prefixes of their
// texts, and the table's private state over them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "word_table/PageArray.h"
#include "word_table/ParallelWork.h"
#include "word_table/WordIndex.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace word_store {

// How far ahead a walk in table order fetches entries, whose places are scattered.
inline constexpr size_t kLookAhead = 16;

// One entry: 32 bytes, the word's text being in the text store. Ranks and links are table
// indices, which 32 bits hold as they hold entry numbers.
struct Record {
    const char16_t* text;
    int64_t frequency;
    uint32_t freqRank;
    uint32_t nextByFreq;
    uint32_t length : 31;
    uint32_t included : 1;
    uint32_t discovery;  // 1-based position in the order the words were found

    std::u16string_view Word() const { return {text, length}; }
};
static_assert(sizeof(Record) == 32);

// The entries, 1-based, in blocks that never move: growing adds a block and copies nothing, so a
// large table never needs twice its size on the way. Up to kLargestBlock entries a new block is
// as large as all the others together; beyond, every block holds kLargestBlock entries, so that
// the room reserved ahead of the entries (which counts against an address-space limit) stays
// below 32 MB however large the table grows. Every block is a whole number of pages of
// kPageEntries entries, and an entry is found through the start of its page, with no branch.
class EntryStore {
  public:
    size_t Count() const { return size_ == 0 ? 0 : size_ - 1; }
    [[gnu::always_inline]] Record& operator[](size_t i) {
        return pages_[i >> kPageBits][i & (kPageEntries - 1)];
    }
    [[gnu::always_inline]] const Record& operator[](size_t i) const {
        return pages_[i >> kPageBits][i & (kPageEntries - 1)];
    }

    // Room for one more entry (strong guarantee); then Append cannot fail.
    void ReserveOneMore() {
        if (size_ == 0) size_ = 1;  // entry 0 is never used
        if (size_ < capacity_) return;
        const size_t length = std::clamp(capacity_, kPageEntries, kLargestBlock);
        if (blocks_.size() == blocks_.capacity()) blocks_.reserve(blocks_.size() + 8);
        const size_t pages = pages_.size() + length / kPageEntries;
        if (pages_.capacity() < pages) pages_.reserve(std::max(pages, 2 * pages_.capacity()));
        blocks_.emplace_back(length);
        Record* const data = blocks_.back().Data();
        for (size_t page = 0; page < length / kPageEntries; ++page) {
            pages_.push_back(data + page * kPageEntries);
        }
        capacity_ += length;
    }
    Record& Append() { return (*this)[size_++]; }
    // Room for count more entries, so that adding them cannot fail (strong guarantee).
    void Reserve(size_t count) {
        if (size_ == 0) size_ = 1;
        const size_t size = size_;
        try {
            while (capacity_ < size + count) {
                size_ = capacity_;
                ReserveOneMore();
            }
        } catch (...) {
            size_ = size;
            throw;
        }
        size_ = size;
    }
    // Entries 1..count in use, to be filled through operator[] (strong guarantee).
    void Resize(size_t count) {
        while (capacity_ < count + 1) {
            size_ = capacity_;
            ReserveOneMore();
        }
        size_ = count + 1;
    }

    void Release() {
        std::vector<PageArray<Record>>().swap(blocks_);
        std::vector<Record*>().swap(pages_);
        size_ = 0;
        capacity_ = 0;
    }

  private:
    static constexpr size_t kPageBits = 10;
    static constexpr size_t kPageEntries = size_t{1} << kPageBits;
    static constexpr size_t kLargestBlock = size_t{1} << 20;

    std::vector<PageArray<Record>> blocks_;
    std::vector<Record*> pages_;  // the start of every kPageEntries entries
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The word texts: each word is stored after one unit that holds its length (kLongWord for
// lengths from kLongWord on, which the entry then tells), so a lookup compares a word with a
// stored one without a detour through the entry.
inline constexpr char16_t kLongWord = 0xFFFF;
inline char16_t LengthUnit(size_t length) {
    return static_cast<char16_t>(length < kLongWord ? length : kLongWord);
}

// Texts in chunks that never move, so an entry can point at its text.
class TextStore {
  public:
    TextStore() = default;
    // One chunk of room for length units, for a store filled all at once.
    explicit TextStore(size_t length) {
        if (length > 0) chunks_.emplace_back(length);
        next_ = chunks_.empty() ? nullptr : chunks_.back().Data();
        free_ = length;
        lastSize_ = length;
    }

    // Room for length units (strong guarantee).
    char16_t* Allocate(size_t length) {
        if (free_ < length) {
            if (!spares_.empty() && spares_.front().Size() >= length) {
                // Room made ahead by Reserve: taking it cannot fail (the list has its room too).
                chunks_.push_back(std::move(spares_.front()));
                spares_.erase(spares_.begin());
            } else {
                if (chunks_.size() == chunks_.capacity()) chunks_.reserve(2 * chunks_.size() + 16);
                chunks_.emplace_back(std::max(NextChunkSize(), length));
            }
            next_ = chunks_.back().Data();
            free_ = chunks_.back().Size();
            lastSize_ = free_;
        }
        char16_t* text = next_;
        next_ += length;
        free_ -= length;
        return text;
    }

    // Room ahead for texts of units in all, none longer than longest units, so that allocating
    // them cannot fail (strong guarantee): whatever chunks they need are made now.
    void Reserve(size_t units, size_t longest) {
        size_t room = free_ >= longest ? free_ - longest : 0;
        size_t size = lastSize_;
        for (const PageArray<char16_t>& spare : spares_) {
            room += spare.Size() > longest ? spare.Size() - longest : 0;
            size = spare.Size();
        }
        std::vector<PageArray<char16_t>> made;
        while (room < units) {
            size = std::max(chunks_.empty() && spares_.empty() && made.empty()
                                ? kFirstChunk
                                : std::min(2 * size, kLargestChunk),
                            2 * longest);
            made.emplace_back(size);
            room += size - longest;
        }
        const size_t chunks = chunks_.size() + spares_.size() + made.size();
        if (chunks_.capacity() < chunks) chunks_.reserve(chunks);
        spares_.reserve(spares_.size() + made.size());
        for (PageArray<char16_t>& chunk : made) spares_.push_back(std::move(chunk));
    }

    // Takes other's chunks as its own; nothing more is allocated from either afterwards.
    void Adopt(TextStore& other) {
        for (PageArray<char16_t>& chunk : other.chunks_) chunks_.push_back(std::move(chunk));
        other.Release();
        free_ = 0;
    }

    void Release() {
        std::vector<PageArray<char16_t>>().swap(chunks_);
        std::vector<PageArray<char16_t>>().swap(spares_);
        next_ = nullptr;
        free_ = 0;
        lastSize_ = 0;
    }

  private:
    static constexpr size_t kFirstChunk = 2048;
    // Doubling up to this, then chunks of this size: the room reserved ahead of the texts stays
    // small however many there are.
    static constexpr size_t kLargestChunk = size_t{1} << 22;  // 8 MB

    size_t NextChunkSize() const {
        return chunks_.empty() ? kFirstChunk : std::min(2 * lastSize_, kLargestChunk);
    }

    std::vector<PageArray<char16_t>> chunks_;
    std::vector<PageArray<char16_t>> spares_;  // made ahead by Reserve, taken in order
    char16_t* next_ = nullptr;
    size_t free_ = 0;
    size_t lastSize_ = 0;
};

// Threads for a step over n entries: one below a size where starting them costs more than
// they save.
inline unsigned WorkParts(size_t n) {
    constexpr size_t kEntriesPerPart = size_t{1} << 18;
    constexpr unsigned kMostParts = 8;
    const size_t wanted = n / kEntriesPerPart;
    return static_cast<unsigned>(std::min<size_t>({wanted, kMostParts, UsableCpus()}));
}

// An entry to sort by a text, with the text's first units packed so that comparing two
// prefixes as numbers orders them as their texts; only equal prefixes need the texts, which
// the sort finds through the entry (and key, when the text is not the word itself). When every
// packed unit of a sort fits in a byte, eight units are packed, otherwise four.
struct SortRecord {
    uint64_t prefix;
    uint32_t entry;
    uint32_t key;
};

class PrefixPacking {
  public:
    void See(std::u16string_view text) {
        const size_t n = std::min<size_t>(text.size(), 8);
        for (size_t i = 0; i < n; ++i) narrow_ = narrow_ && text[i] <= 0xFF;
    }
    uint64_t Pack(std::u16string_view text) const {
        uint64_t packed = 0;
        const size_t units = narrow_ ? 8 : 4;
        const int bits = narrow_ ? 8 : 16;
        for (size_t i = 0; i < units; ++i) {
            packed = (packed << bits) | (i < text.size() ? text[i] : 0);
        }
        return packed;
    }

  private:
    bool narrow_ = true;
};

// Sorts records 1..n (element 0 unused) into ascending order of their texts textOf(record),
// packing their prefixes first.
template <class TextOf>
void SortRecords(std::vector<SortRecord>& records, const TextOf& textOf) {
    const size_t n = records.size() - 1;
    PrefixPacking packing;
    for (size_t i = 1; i <= n; ++i) packing.See(textOf(records[i]));
    for (size_t i = 1; i <= n; ++i) records[i].prefix = packing.Pack(textOf(records[i]));
    const auto less = [&textOf](const SortRecord& a, const SortRecord& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return textOf(a) < textOf(b);
    };
    const unsigned parts = WorkParts(n);
    if (parts < 2) {
        std::sort(records.begin() + 1, records.end(), less);
        return;
    }
    // Large sorts: each thread sorts a run of its own, and the runs are merged in pairs.
    std::vector<size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p) bounds[p] = 1 + n * p / parts;
    RunParts(parts, [&](unsigned p) {
        std::sort(records.begin() + static_cast<ptrdiff_t>(bounds[p]),
                  records.begin() + static_cast<ptrdiff_t>(bounds[p + 1]), less);
    });
    std::vector<SortRecord> merged(records.size(), SortRecord{0, 0, 0});
    for (unsigned width = 1; width < parts; width *= 2) {
        const unsigned pairs = (parts + 2 * width - 1) / (2 * width);
        RunParts(pairs, [&](unsigned pair) {
            const size_t start = size_t{pair} * 2 * width;
            const size_t first = bounds[start];
            const size_t middle = bounds[std::min<size_t>(parts, start + width)];
            const size_t last = bounds[std::min<size_t>(parts, start + size_t{2} * width)];
            std::merge(records.begin() + static_cast<ptrdiff_t>(first),
                       records.begin() + static_cast<ptrdiff_t>(middle),
                       records.begin() + static_cast<ptrdiff_t>(middle),
                       records.begin() + static_cast<ptrdiff_t>(last),
                       merged.begin() + static_cast<ptrdiff_t>(first), less);
        });
        records.swap(merged);
    }
}

}  // namespace word_store

struct WordTable::Impl {
    using EntryStore = word_store::EntryStore;
    using Record = word_store::Record;
    using TextStore = word_store::TextStore;

    EntryStore entries;
    TextStore texts;
    WordIndex index;
    // The ordering drops the index, which it does not need, before it needs memory of its own;
    // the next word counted builds it again.
    bool indexCurrent = true;

    // What a reader sees: after SortWordTable, the entries as they stand (by sort key); else
    // the order of the words, as the entries stand if they were found in that order, or else
    // the entry numbers in order (element 0 unused) for entries 1 to orderCovered, extended by
    // the first read after new words.
    bool orderBySortKey = false;
    bool entriesInWordOrder = true;
    bool entriesInDiscoveryOrder = true;
    mutable std::mutex orderMutex;
    mutable std::atomic<bool> orderCurrent{true};
    mutable bool orderIsEntries = true;
    mutable std::vector<uint32_t> order = std::vector<uint32_t>(1, 0);
    mutable size_t orderCovered = 0;

    size_t Count() const { return entries.Count(); }

    void Clear() {
        entries.Release();
        texts.Release();
        index.Release();
        indexCurrent = true;
        orderBySortKey = false;
        entriesInWordOrder = true;
        entriesInDiscoveryOrder = true;
        orderIsEntries = true;
        std::vector<uint32_t>(1, 0).swap(order);
        orderCovered = 0;
        orderCurrent.store(true, std::memory_order_relaxed);
    }

    // The one lookup of a word: counts it and returns false, or adds it with the count and
    // returns true; entryNumber is then the word's entry number. Throws when the table cannot grow,
    // having changed nothing.
    inline bool CountOrAdd(std::u16string_view word, uint64_t hash, int64_t count, size_t maxWords,
                           uint32_t& entryNumber);
    // CountOrAdd's new word, which goes to the empty slot the lookup found; returns its entry
    // number. (Nothing of the caller's is handed to it by address, so that the counting of a
    // word already in the table needs no stack protection of its own.)
    [[gnu::noinline]] uint32_t Add(std::u16string_view word, uint32_t tag, int64_t count,
                                   size_t maxWords, size_t slot);
    void RebuildIndex();

    // Works out the order of the words after new ones (UpdateOrder) when a read needs it; the
    // check is inline, as every read of an entry makes it.
    void EnsureOrder() const {
        if (!orderCurrent.load(std::memory_order_acquire)) UpdateOrder();
    }
    [[gnu::noinline]] void UpdateOrder() const;
    // The entry number at a reader's index.
    uint32_t EntryAt(int64_t position) const {
        if (position < 1 || static_cast<size_t>(position) > Count()) return 0;
        EnsureOrder();
        return orderIsEntries ? static_cast<uint32_t>(position)
                              : order[static_cast<size_t>(position)];
    }
    // The entry at table index k of a walk in table order (after EnsureOrder).
    Record& Walk(size_t k) {
        if (orderIsEntries) return entries[k];
        if (k + word_store::kLookAhead < order.size())
            __builtin_prefetch(&entries[order[k + word_store::kLookAhead]]);
        return entries[order[k]];
    }
    // Puts the entries and their texts in the order order[1], order[2], ...
    void Gather(const std::vector<uint32_t>& newOrder);
    std::vector<uint32_t> DiscoveryToEntry() const;
};

}  // namespace zqf
