// The lookup behind the word table: an open-addressing hash index of entry numbers. A slot is
// sixteen bytes (the entry number, 32 bits of the word's hash and where the word's text is), so
// the index costs a few bytes per distinct word; the hash bits place a slot when the index
// grows, without reading a word, and spare most comparisons of words that only share a slot,
// and a word is compared with its text without a detour through its entry.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "word_table/PageArray.h"

namespace zqf {

class WordIndex {
  public:
    // Entry numbers are kept in 32 bits, 0 meaning an empty slot.
    static constexpr uint64_t kMaxEntries = 0xFFFFFFFEu;

    // Inline: it is on the path of every word counted.
    static uint64_t Hash(std::u16string_view word);
    // Whether the n units at a and b are the same, read in blocks as the hash reads them.
    static bool SameUnits(const char16_t* a, const char16_t* b, size_t n) {
        if (n >= 4) {
            for (size_t i = 0; i + 4 < n; i += 4) {
                if (FourUnits(a + i) != FourUnits(b + i)) return false;
            }
            return FourUnits(a + n - 4) == FourUnits(b + n - 4);
        }
        if (n >= 2) return TwoUnits(a) == TwoUnits(b) && TwoUnits(a + n - 2) == TwoUnits(b + n - 2);
        return n == 0 || a[0] == b[0];
    }
    static uint64_t FourUnits(const char16_t* units) {
        uint64_t block;
        std::memcpy(&block, units, sizeof block);
        return block;
    }
    static uint32_t TwoUnits(const char16_t* units) {
        uint32_t block;
        std::memcpy(&block, units, sizeof block);
        return block;
    }
    // The hash bits a slot keeps.
    static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    WordIndex() = default;

    // Forgets every word, keeping no memory; the first Grow makes room again.
    void Release();
    bool Empty() const { return used_ == 0; }

    // The entry whose word has this tag and for which sameWord(entry, text) holds, or 0; slot
    // is then the empty slot where that word goes.
    template <class SameWord>
    uint32_t Find(uint32_t tag, const SameWord& sameWord, size_t& slot) const {
        if (slots_.Empty()) {
            slot = 0;
            return 0;
        }
        size_t position = Home(tag);
        for (;;) {
            const Slot& s = slots_[position];
            if (s.entry == 0) {
                slot = position;
                return 0;
            }
            if (s.tag == tag && sameWord(s.entry, s.text)) return s.entry;
            position = (position + 1) & mask_;
        }
    }

    // Whether one more word fits without growing; Grow doubles the room (strong guarantee),
    // after which the empty slot of a word must be found again.
    bool HasRoomForOneMore() const { return 4 * (used_ + 1) <= 3 * slots_.Size(); }
    void Grow();
    // Room for words more words without growing on the way (strong guarantee).
    void Reserve(size_t words) {
        if (slots_.Empty()) Grow();
        while (4 * (used_ + words) > 3 * slots_.Size()) Grow();
    }
    // Fills the empty slot Find gave (with no Grow in between).
    void Fill(size_t slot, uint32_t entry, uint32_t tag, const char16_t* text) {
        slots_[slot] = Slot{text, entry, tag};
        ++used_;
    }

    // Brings the cache line of a word's first slot in ahead of its lookup.
    void Prefetch(uint32_t tag) const {
        if (!slots_.Empty()) __builtin_prefetch(&slots_[Home(tag)]);
    }
    // The entry and text in a word's first slot (0 and null when it is empty or holds another
    // word's tag): once Prefetch has brought the slot in, what a lookup will read next can be
    // fetched too.
    uint32_t PeekHome(uint32_t tag, const char16_t*& text) const {
        text = nullptr;
        if (slots_.Empty()) return 0;
        const Slot& s = slots_[Home(tag)];
        if (s.entry == 0 || s.tag != tag) return 0;
        text = s.text;
        return s.entry;
    }

  private:
    struct Slot {
        const char16_t* text = nullptr;
        uint32_t entry = 0;
        uint32_t tag = 0;
    };
    static_assert(sizeof(Slot) == 16);

    // The top bits of the tag choose the slot, so growing only spreads the slots further apart.
    size_t Home(uint32_t tag) const { return static_cast<size_t>(tag) >> shift_; }

    PageArray<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 32;
    size_t used_ = 0;
};

// Words are short: up to eight units are read as two (perhaps overlapping) blocks of four, up
// to three as two of two, so that hashing a word takes a few loads and multiplications.
[[gnu::always_inline]] inline uint64_t WordIndex::Hash(std::u16string_view word) {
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
            hash = std::rotl(hash ^ (FourUnits(units + i) * kMultiplier2), 29) * kMultiplier1;
        }
        first = FourUnits(units + i);
        last = FourUnits(units + size - 4);
    } else if (size >= 2) {
        first = TwoUnits(units);
        last = TwoUnits(units + size - 2);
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

}  // namespace zqf
