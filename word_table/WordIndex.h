// The lookup behind the word table: an open-addressing hash index from a word to the 1-based
// index of its entry and to its running count, so that a word already counted costs one hash,
// usually one probe into one cache line and one comparison, however many distinct words the
// table holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "word_table/WordEntry.h"

namespace zqf {

class WordIndex {
  public:
    // Entry indices are kept in 32 bits; the table's memory runs out long before this many
    // distinct words.
    static constexpr uint64_t kMaxEntries = 0xFFFFFFFEu;

    WordIndex();

    static uint64_t Hash(std::u16string_view word);

    // Forgets every word and drops back to the starting capacity.
    void Clear();

    // The running count of the word, or null when the word is not in the index.
    int64_t* FindCount(std::u16string_view word, uint64_t hash,
                       const std::vector<WordEntry>& entries) {
        const Probe probe(word, hash);
        size_t slot = hash & mask_;
        for (;;) {
            Slot& s = slots_[slot];
            if (s.index == 0) return nullptr;
            if (s.tag == probe.tag && s.length == StoredLength(word.size())) {
                if (word.size() <= kInlineLength ? probe.SameText(s)
                                                 : entries[s.index].strWord == word) {
                    return &s.count;
                }
            }
            slot = (slot + 1) & mask_;
        }
    }

    // Adds entry index, whose word is not in the index yet, with the given count.
    void Insert(std::u16string_view word, uint64_t hash, uint32_t index, int64_t count,
                const std::vector<WordEntry>& entries);

    // The counts move between the index (while words are counted) and the entries (while the
    // table is read), so that counting a word touches nothing but its slot.
    void StoreCountsIn(std::vector<WordEntry>& entries) const;
    void LoadCountsFrom(const std::vector<WordEntry>& entries);

    // After the entries were permuted: newIndexOf[old] is the new index of entry old.
    void Renumber(const std::vector<uint32_t>& newIndexOf);

  private:
    // Nearly all words fit in the slot itself, so that finding one reads a single cache line;
    // longer words are compared with their entry.
    static constexpr size_t kInlineLength = 24;

    struct alignas(64) Slot {
        uint32_t index = 0;  // 0: empty, as entry 0 is never used
        uint16_t length = 0;
        uint16_t tag = 0;  // high bits of the hash
        int64_t count = 0;
        char16_t text[kInlineLength] = {};  // the word, zero-padded, when it fits
    };
    static_assert(sizeof(Slot) == 64);

    // Lengths past the 16 bits of a slot (only with a raised word-length limit) all look alike
    // here; such words are told apart by comparing them whole.
    static uint16_t StoredLength(size_t length) {
        return static_cast<uint16_t>(length < 0xFFFF ? length : 0xFFFF);
    }

    // The searched word laid out as a slot holds it, so that the comparison is a few loads.
    struct Probe {
        static constexpr size_t kWords = kInlineLength * sizeof(char16_t) / sizeof(uint64_t);
        uint16_t tag;
        uint64_t words[kWords] = {};
        Probe(std::u16string_view word, uint64_t hash) : tag(static_cast<uint16_t>(hash >> 48)) {
            if (word.size() <= kInlineLength) {
                std::memcpy(words, word.data(), word.size() * sizeof(char16_t));
            }
        }
        bool SameText(const Slot& s) const {
            uint64_t other[kWords];
            std::memcpy(other, s.text, sizeof other);
            uint64_t difference = 0;
            for (size_t i = 0; i < kWords; ++i) difference |= words[i] ^ other[i];
            return difference == 0;
        }
    };

    void Place(const Slot& slot, uint64_t hash);
    void Grow(const std::vector<WordEntry>& entries);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

}  // namespace zqf
