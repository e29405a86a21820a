// The lookup behind the word table: an open-addressing hash index from a word to the 1-based
// index of its entry, so that a word already counted costs one hash, usually one probe and one
// comparison, however many distinct words the table holds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "word_table/WordEntry.h"

namespace zqf {

class WordIndex {
public:
    // Entry indices are kept in 32 bits beside a 32-bit hash tag; the table's memory runs out
    // long before this many distinct words.
    static constexpr uint64_t kMaxEntries = 0xFFFFFFFEu;

    WordIndex();

    static uint64_t Hash(std::u16string_view word);

    // Forgets every word and drops back to the starting capacity.
    void Clear();

    // The index of the entry whose strWord equals word, or 0.
    uint32_t Find(std::u16string_view word, uint64_t hash,
                  const std::vector<WordEntry>& entries) const {
        size_t slot = hash & mask_;
        const uint64_t tag = hash >> 32;
        for (;;) {
            const uint64_t value = slots_[slot];
            if (value == 0) return 0;
            if ((value >> 32) == tag) {
                const uint32_t index = static_cast<uint32_t>(value);
                if (entries[index].strWord == word) return index;
            }
            slot = (slot + 1) & mask_;
        }
    }

    // Adds entry index, whose word is not in the index yet; entries 1 to index must hold their
    // words, since growing rehashes them.
    void Insert(uint64_t hash, uint32_t index, const std::vector<WordEntry>& entries);

    // After the entries were permuted: newIndexOf[old] is the new index of entry old.
    void Renumber(const std::vector<uint32_t>& newIndexOf);

private:
    void Place(uint64_t hash, uint32_t index);
    void Grow(const std::vector<WordEntry>& entries, uint32_t count);

    // A slot holds (hash tag << 32) | entry index; 0 is an empty slot, as index 0 is never used.
    std::vector<uint64_t> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

}  // namespace zqf
