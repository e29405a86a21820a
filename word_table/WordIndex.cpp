// The word table's hash index: linear probing at a load of at most one half, doubling as it
// fills; a word's hash is recomputed from its entry when the index grows.
#include "word_table/WordIndex.h"

#include <bit>
#include <cstring>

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
    slots_.assign(kStartingSlots, 0);
    slots_.shrink_to_fit();
    mask_ = kStartingSlots - 1;
    used_ = 0;
}

void WordIndex::Insert(uint64_t hash, uint32_t index, const std::vector<WordEntry>& entries) {
    if (2 * (used_ + 1) > slots_.size()) Grow(entries, index - 1);
    Place(hash, index);
    ++used_;
}

void WordIndex::Place(uint64_t hash, uint32_t index) {
    size_t slot = hash & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = ((hash >> 32) << 32) | index;
}

void WordIndex::Grow(const std::vector<WordEntry>& entries, uint32_t count) {
    slots_.assign(2 * slots_.size(), 0);
    mask_ = slots_.size() - 1;
    for (uint32_t i = 1; i <= count; ++i) Place(Hash(entries[i].strWord), i);
}

void WordIndex::Renumber(const std::vector<uint32_t>& newIndexOf) {
    for (uint64_t& value : slots_) {
        if (value != 0) {
            value = (value & 0xFFFFFFFF00000000ull) | newIndexOf[static_cast<uint32_t>(value)];
        }
    }
}

}  // namespace zqf
