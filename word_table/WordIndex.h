// The lookup behind the word table: an open-addressing hash index from a word to the 1-based
// index of its entry, so that a word already counted costs one hash, usually one probe and one
// comparison, however many distinct words the table holds.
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

    // The index of the entry whose strWord equals word, or 0.
    uint32_t Find(std::u16string_view word, uint64_t hash,
                  const std::vector<WordEntry>& entries) const {
        const Probe probe(word, hash);
        size_t slot = hash & mask_;
        for (;;) {
            const Slot& s = slots_[slot];
            if (s.index == 0) return 0;
            if (s.tag == probe.tag && s.length == StoredLength(word.size())) {
                if (word.size() <= kInlineLength ? probe.SameText(s)
                                                 : entries[s.index].strWord == word) {
                    return s.index;
                }
            }
            slot = (slot + 1) & mask_;
        }
    }

    // Adds entry index, whose word is not in the index yet.
    void Insert(std::u16string_view word, uint64_t hash, uint32_t index,
                const std::vector<WordEntry>& entries);

    // After the entries were permuted: newIndexOf[old] is the new index of entry old.
    void Renumber(const std::vector<uint32_t>& newIndexOf);

private:
    // Most words fit in the slot itself, so that finding one reads a single cache line of the
    // index; longer words are compared with their entry.
    static constexpr size_t kInlineLength = 12;

    struct Slot {
        uint32_t index = 0;  // 0: empty, as entry 0 is never used
        uint16_t length = 0;
        uint16_t tag = 0;  // high bits of the hash
        char16_t text[kInlineLength] = {};  // the word, zero-padded, when it fits
    };
    static_assert(sizeof(Slot) == 32);

    // Lengths past the 16 bits of a slot (only with a raised word-length limit) all look alike
    // here; such words are told apart by comparing them whole.
    static uint16_t StoredLength(size_t length) {
        return static_cast<uint16_t>(length < 0xFFFF ? length : 0xFFFF);
    }

    // The searched word laid out as a slot holds it, so that the comparison is three loads.
    struct Probe {
        uint16_t tag;
        uint64_t words[3] = {0, 0, 0};
        Probe(std::u16string_view word, uint64_t hash) : tag(static_cast<uint16_t>(hash >> 48)) {
            if (word.size() <= kInlineLength) {
                std::memcpy(words, word.data(), word.size() * sizeof(char16_t));
            }
        }
        bool SameText(const Slot& s) const {
            uint64_t other[3];
            std::memcpy(other, s.text, sizeof other);
            return ((words[0] ^ other[0]) | (words[1] ^ other[1]) | (words[2] ^ other[2])) == 0;
        }
    };

    void Place(const Slot& slot, uint64_t hash);
    void Grow(const std::vector<WordEntry>& entries);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

}  // namespace zqf
