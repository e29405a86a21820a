// The word table's hash index: linear probing at a load of at most one half, doubling as it
// fills; a word's hash is recomputed from its slot (or its entry) when the index grows.
#include "word_table/WordIndex.h"

#include <bit>

namespace zqf {
namespace {

constexpr size_t kStartingSlots = 1024;  // room for the 500 entries a fresh table starts with

}  // namespace

WordIndex::WordIndex() { Clear(); }

uint64_t WordIndex::Hash(std::u16string_view word) {
    constexpr uint64_t kMultiplier1 = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t kMultiplier2 = 0xC2B2AE3D27D4EB4Full;
    uint64_t hash = (word.size() + 1) * kMultiplier1;
    size_t i = 0;
    for (; i + 4 <= word.size(); i += 4) {
        uint64_t block;
        std::memcpy(&block, word.data() + i, sizeof block);
        hash = std::rotl(hash ^ (block * kMultiplier2), 29) * kMultiplier1;
    }
    uint64_t tail = 0;
    for (; i < word.size(); ++i) tail = (tail << 16) | word[i];
    hash = std::rotl(hash ^ (tail * kMultiplier2), 29) * kMultiplier1;
    // Final avalanche, so that both the low bits (the slot) and the high bits (the tag) depend
    // on every character.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

void WordIndex::Clear() {
    std::vector<Slot>(kStartingSlots).swap(slots_);
    mask_ = kStartingSlots - 1;
    used_ = 0;
}

void WordIndex::Insert(std::u16string_view word, uint64_t hash, uint32_t index, int64_t count,
                       const std::vector<WordEntry>& entries) {
    if (2 * (used_ + 1) > slots_.size()) Grow(entries);
    Slot slot;
    slot.index = index;
    slot.length = StoredLength(word.size());
    slot.tag = static_cast<uint16_t>(hash >> 48);
    slot.count = count;
    if (word.size() <= kInlineLength) {
        std::memcpy(slot.text, word.data(), word.size() * sizeof(char16_t));
    }
    Place(slot, hash);
    ++used_;
}

void WordIndex::Place(const Slot& slot, uint64_t hash) {
    size_t position = hash & mask_;
    while (slots_[position].index != 0) position = (position + 1) & mask_;
    slots_[position] = slot;
}

void WordIndex::Grow(const std::vector<WordEntry>& entries) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == 0) continue;
        const std::u16string_view word = slot.length <= kInlineLength
                                             ? std::u16string_view(slot.text, slot.length)
                                             : std::u16string_view(entries[slot.index].strWord);
        Place(slot, Hash(word));
    }
}

void WordIndex::StoreCountsIn(std::vector<WordEntry>& entries) const {
    for (const Slot& slot : slots_) {
        if (slot.index != 0) entries[slot.index].lngFrequency = slot.count;
    }
}

void WordIndex::LoadCountsFrom(const std::vector<WordEntry>& entries) {
    for (Slot& slot : slots_) {
        if (slot.index != 0) slot.count = entries[slot.index].lngFrequency;
    }
}

void WordIndex::Renumber(const std::vector<uint32_t>& newIndexOf) {
    for (Slot& slot : slots_) {
        if (slot.index != 0) slot.index = newIndexOf[slot.index];
    }
}

}  // namespace zqf
