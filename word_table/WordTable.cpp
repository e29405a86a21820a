// The word table: word texts in one growing store, fixed-size entries in order of discovery and
// a hash index of entry numbers while words are counted. A read never moves an entry: it sees
// the ascending order of the words through a list of entry numbers, worked out when the table
// is read after new words, so every read sees the table a binary-insertion scan would have
// built. The sort by sort key, an explicit step, then puts the entries and their texts
// themselves in their final order, so the steps and the listing after it read them in a row.
#include "word_table/WordTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "recognition/CharacterClasses.h"
#include "word_table/ExactQuickSort.h"
#include "word_table/PageArray.h"
#include "word_table/ParallelWork.h"
#include "word_table/SortKey.h"
#include "word_table/WordIndex.h"

namespace zqf {
namespace {

constexpr int64_t kProgressMarkInterval = 1000;
constexpr std::u16string_view kSuppressionNotice =
    u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]";
constexpr std::u16string_view kCommonWordsReadCaption = u"Number of common words read so far: ";
// How far ahead a walk in table order fetches entries, whose places are scattered.
constexpr size_t kLookAhead = 16;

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
constexpr char16_t kLongWord = 0xFFFF;
char16_t LengthUnit(size_t length) {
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
unsigned WorkParts(size_t n) {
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

}  // namespace

struct WordTable::Impl {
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

    // Reused so that a word costs no allocation on its way through the filters and the display.
    std::u16string lowerWord;
    std::u16string displayText;
    std::u16string caption;

    // The words to ignore as a sorted list, rebuilt whenever strWordsToIgnore changes.
    std::u16string ignoreSource;
    std::vector<std::u16string> ignoreWords;
    bool ignoreWordsBuilt = false;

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
    // CountOrAdd's new word, which goes to the empty slot the lookup found.
    [[gnu::noinline]] bool Add(std::u16string_view word, uint32_t tag, int64_t count,
                               size_t maxWords, size_t slot, uint32_t& entryNumber);
    void RebuildIndex();

    void EnsureOrder() const;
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
        if (k + kLookAhead < order.size()) __builtin_prefetch(&entries[order[k + kLookAhead]]);
        return entries[order[k]];
    }
    // Puts the entries and their texts in the order order[1], order[2], ...
    void Gather(const std::vector<uint32_t>& newOrder);
    std::vector<uint32_t> DiscoveryToEntry() const;
};

[[gnu::always_inline]] inline bool WordTable::Impl::CountOrAdd(std::u16string_view word,
                                                               uint64_t hash, int64_t count,
                                                               size_t maxWords,
                                                               uint32_t& entryNumber) {
    if (!indexCurrent) RebuildIndex();
    const uint32_t tag = WordIndex::TagOf(hash);
    const char16_t length = LengthUnit(word.size());
    const auto sameWord = [&](uint32_t entry, const char16_t* text) {
        if (text[-1] != length) return false;
        if (length == kLongWord && entries[entry].length != word.size()) return false;
        return WordIndex::SameUnits(text, word.data(), word.size());
    };
    size_t slot = 0;
    if (const uint32_t found = index.Find(tag, sameWord, slot)) {
        entries[found].frequency += count;
        entryNumber = found;
        return false;
    }
    return Add(word, tag, count, maxWords, slot, entryNumber);
}

bool WordTable::Impl::Add(std::u16string_view word, uint32_t tag, int64_t count, size_t maxWords,
                          size_t slot, uint32_t& entryNumber) {
    const char16_t length = LengthUnit(word.size());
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
    entries.Append() = Record{
        text, count, 0, 0, static_cast<uint32_t>(word.size()), 1, static_cast<uint32_t>(number)};
    index.Fill(slot, static_cast<uint32_t>(number), tag, text);
    entryNumber = static_cast<uint32_t>(number);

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
    return true;
}

void WordTable::Impl::RebuildIndex() {
    WordIndex rebuilt;
    for (size_t i = 1; i <= Count(); ++i) {
        const Record& record = entries[i];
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
void WordTable::Impl::EnsureOrder() const {
    if (orderCurrent.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(orderMutex);
    if (orderCurrent.load(std::memory_order_relaxed)) return;
    const size_t n = Count();
    const size_t covered = orderCovered;
    if (entriesInWordOrder) {
        orderIsEntries = true;
    } else if (covered < n) {
        const auto wordOf = [this](size_t entry) { return entries[entry].Word(); };
        std::vector<SortRecord> fresh(n - covered + 1, SortRecord{0, 0, 0});
        for (size_t k = 1; k <= n - covered; ++k) {
            fresh[k].entry = static_cast<uint32_t>(covered + k);
        }
        SortRecords(fresh, [&wordOf](const SortRecord& r) { return wordOf(r.entry); });
        std::vector<uint32_t> freshOrder(fresh.size(), 0);
        for (size_t k = 1; k < fresh.size(); ++k) freshOrder[k] = fresh[k].entry;
        std::vector<SortRecord>().swap(fresh);
        std::vector<uint32_t> merged(n + 1, 0);
        std::merge(order.begin() + 1, order.begin() + 1 + static_cast<ptrdiff_t>(covered),
                   freshOrder.begin() + 1, freshOrder.end(), merged.begin() + 1,
                   [&wordOf](uint32_t a, uint32_t b) { return wordOf(a) < wordOf(b); });
        order.swap(merged);
    }
    orderCovered = n;
    orderCurrent.store(true, std::memory_order_release);
}

// Reading the entries in their new order with the next ones fetched ahead lets the reads of
// scattered entries and texts overlap, which moving entries in place along the cycles of the
// permutation would not; the copies stand one after the other, as the next readers want them.
void WordTable::Impl::Gather(const std::vector<uint32_t>& newOrder) {
    const size_t n = Count();
    bool moves = false;
    for (size_t k = 1; k <= n && !moves; ++k) moves = newOrder[k] != k;
    if (!moves) return;
    // Each thread copies a run of places, its texts into a chunk of their own.
    const unsigned parts = std::max(1u, WorkParts(n));
    std::vector<size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p) bounds[p] = 1 + n * p / parts;
    std::vector<size_t> units(parts, 0);
    RunParts(parts, [&](unsigned p) {
        for (size_t k = bounds[p]; k < bounds[p + 1]; ++k) {
            units[p] += entries[newOrder[k]].length + 1;
        }
    });
    std::vector<TextStore> runTexts;
    runTexts.reserve(parts);
    for (unsigned p = 0; p < parts; ++p) runTexts.emplace_back(units[p]);
    EntryStore gathered;
    gathered.Resize(n);
    RunParts(parts, [&](unsigned p) {
        TextStore& store = runTexts[p];
        const size_t end = bounds[p + 1];
        for (size_t k = bounds[p]; k < end; ++k) {
            if (k + kLookAhead < end) __builtin_prefetch(&entries[newOrder[k + kLookAhead]]);
            if (k + kLookAhead / 2 < end) {
                __builtin_prefetch(entries[newOrder[k + kLookAhead / 2]].text);
            }
            Record record = entries[newOrder[k]];
            char16_t* text = store.Allocate(record.length + 1) + 1;
            for (int64_t i = -1; i < static_cast<int64_t>(record.length); ++i) {
                text[i] = record.text[i];
            }
            record.text = text;
            gathered[k] = record;
        }
    });
    TextStore gatheredTexts;
    for (TextStore& store : runTexts) gatheredTexts.Adopt(store);
    entries = std::move(gathered);
    texts = std::move(gatheredTexts);
    entriesInDiscoveryOrder = false;
    index.Release();
    indexCurrent = false;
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
    copy.lngTextBoxLimit = lngTextBoxLimit;
    copy.blnReadingWords = blnReadingWords;
    copy.blnDisplaySuppressed = blnDisplaySuppressed;
    copy.options = options;
    copy.strWordsToIgnore = strWordsToIgnore;
    copy.CommonWords = CommonWords;
    copy.lngNumCommonWords = lngNumCommonWords;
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
    // CountWord without its place in the order of discovery, which nobody here reads.
    uint32_t entry = 0;
    if (impl_->CountOrAdd(word, WordIndex::Hash(word), 1, static_cast<size_t>(maxWords_), entry)) {
        NewWordCounted(word);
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
        NewWordCounted(word);
    }
    return impl_->entries[entry].discovery;
}

void WordTable::NewWordCounted(std::u16string_view word) {
    lngNumWords = static_cast<int64_t>(impl_->Count());
    ShowNewWord(word);
}

void WordTable::AddWordsOf(const WordTable& other) { AddWordsOf(other, nullptr); }

void WordTable::AddWordsOf(const WordTable& other, const WordPlacing& placed) {
    const Impl& source = *other.impl_;
    const size_t n = source.Count();
    std::vector<uint32_t> entryOf;
    if (!source.entriesInDiscoveryOrder) entryOf = source.DiscoveryToEntry();
    const auto at = [&](size_t k) -> const Record& {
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
        const Record& record = at(k);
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
    if (impl_->Count() != 0 || hooks != nullptr || &other == this ||
        other.intMaxPermittedWordLength > intMaxPermittedWordLength ||
        other.lngNumWords > maxWords_) {
        AddWordsOf(static_cast<const WordTable&>(other));
        return;
    }
    std::swap(impl_, other.impl_);
    lngNumWords = static_cast<int64_t>(impl_->Count());
    other.Reset();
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
    const Record& record = impl_->entries[number];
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
    const Record& record = t.entries[number];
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
    // The entry kLookAhead places on, and the text of the one half as far, whose entry is in.
    constexpr size_t kTextAhead = kLookAhead / 2;
    for (size_t k = 1; k <= std::min(n, kLookAhead); ++k)
        __builtin_prefetch(&t.entries[entryAt(k)]);
    for (size_t k = 1; k <= n; ++k) {
        if (k + kLookAhead <= n) __builtin_prefetch(&t.entries[entryAt(k + kLookAhead)]);
        if (k + kTextAhead <= n) __builtin_prefetch(t.entries[entryAt(k + kTextAhead)].text);
        const Record& record = t.entries[entryAt(k)];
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
        const Record& record = t.entries[i];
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
    const unsigned parts = std::max(1u, WorkParts(n));
    std::vector<size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p) bounds[p] = 1 + n * p / parts;
    std::vector<TextStore> keyTexts(parts);
    std::vector<std::vector<std::u16string_view>> partKeys(parts);
    std::vector<SortRecord> records(n + 1, SortRecord{0, 0, 0});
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
    const auto keyOf = [&](const SortRecord& r) {
        return r.key == 0 ? t.entries[r.entry].Word() : madeKeys[r.key];
    };
    SortRecords(records, keyOf);

    // Keys with different prefixes differ; only equal prefixes need the texts.
    const auto sameKey = [&keyOf](const SortRecord& a, const SortRecord& b) {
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
    std::vector<SortRecord>().swap(records);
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
        Record& record = t.Walk(k);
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
        const Record& record = t.Walk(k);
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
// and a " ." progress mark goes to the output box each time the position reaches a multiple of
// 1000 past the first.
void WordTable::ComputeFrequencyOrder() {
    RunControl quiet;
    ComputeFrequencyOrder(quiet);
}

void WordTable::ComputeFrequencyOrder(RunControl& run) {
    Impl& t = *impl_;
    t.EnsureOrder();
    const size_t n = t.Count();
    const auto isRanked = [this](const Record& record) {
        return record.included != 0 && record.frequency >= 1 && record.frequency <= lngMaxFrequency;
    };
    size_t numRanked = 0;
    for (size_t k = 1; k <= n; ++k) {
        Record& record = t.Walk(k);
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
            const Record& record = t.Walk(k);
            if (isRanked(record))
                ++start[static_cast<size_t>(lngMaxFrequency - record.frequency) + 1];
        }
        for (size_t f = 1; f < start.size(); ++f) start[f] += start[f - 1];
        ranked.resize(numRanked);
        for (size_t k = 1; k <= n; ++k) {
            const Record& record = t.Walk(k);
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
        if ((k + 1) % kProgressMarkInterval == 0 && hooks != nullptr) {
            hooks->AppendOutputText(u" .");
            hooks->RefreshOutput();
        }
        run.YieldIfStarted();
    }
}

}  // namespace zqf
