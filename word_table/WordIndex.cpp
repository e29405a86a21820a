// The word table's hash index: linear probing at a load of at most three quarters, doubling as
// it fills.
#include "word_table/WordIndex.h"

#include <bit>
#include <cstring>

namespace zqf {
namespace {

constexpr size_t kStartingSlots = 1024;  // room for the 500 entries a fresh table starts with

}  // namespace

namespace {

uint64_t Load4(const char16_t* units) {
    uint64_t block;
    std::memcpy(&block, units, sizeof block);
    return block;
}

uint32_t Load2(const char16_t* units) {
    uint32_t block;
    std::memcpy(&block, units, sizeof block);
    return block;
}

}  // namespace

// Words are short: up to eight units are read as two (perhaps overlapping) blocks of four, up
// to three as two of two, so that hashing a word takes a few loads and multiplications.
uint64_t WordIndex::Hash(std::u16string_view word) {
    constexpr uint64_t kMultiplier1 = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t kMultiplier2 = 0xC2B2AE3D27D4EB4Full;
    const char16_t* units = word.data();
    const size_t size = word.size();
    uint64_t hash = (size + 1) * kMultiplier1;
    uint64_t first = 0;
    uint64_t last = 0;
    if (size >= 4) {
        size_t i = 0;
        for (; i + 8 < size; i += 4) {
            hash = std::rotl(hash ^ (Load4(units + i) * kMultiplier2), 29) * kMultiplier1;
        }
        first = Load4(units + i);
        last = Load4(units + size - 4);
    } else if (size >= 2) {
        first = Load2(units);
        last = Load2(units + size - 2);
    } else if (size == 1) {
        first = units[0];
    }
    hash = std::rotl(hash ^ (first * kMultiplier2), 29) * kMultiplier1;
    hash = std::rotl(hash ^ (last * kMultiplier2), 31) * kMultiplier1;
    // Final avalanche, so that the high bits (the slot and the tag) depend on every character.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return hash;
}

void WordIndex::Release() {
    slots_ = PageArray<Slot>();
    mask_ = 0;
    shift_ = 32;
    used_ = 0;
}

void WordIndex::Grow() {
    const size_t size = slots_.Empty() ? kStartingSlots : 2 * slots_.Size();
    PageArray<Slot> grown(size);
    const size_t mask = size - 1;
    const int shift = 32 - std::countr_zero(size);
    for (size_t i = 0; i < slots_.Size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) continue;
        size_t position = static_cast<size_t>(slot.tag) >> shift;
        while (grown[position].entry != 0) position = (position + 1) & mask;
        grown[position] = slot;
    }
    slots_.Swap(grown);
    mask_ = mask;
    shift_ = shift;
}

}  // namespace zqf
