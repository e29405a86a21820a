// The lookup behind the word table: an open-addressing hash index of entry numbers. A slot is
// sixteen bytes (the entry number, 32 bits of the word's hash and where the word's text is), so
// the index costs a few bytes per distinct word; the hash bits place a slot when the index
// grows, without reading a word, and spare most comparisons of words that only share a slot,
// and a word is compared with its text without a detour through its entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "word_table/PageArray.h"

namespace zqf {

class WordIndex {
  public:
    // Entry numbers are kept in 32 bits, 0 meaning an empty slot.
    static constexpr uint64_t kMaxEntries = 0xFFFFFFFEu;

    static uint64_t Hash(std::u16string_view word);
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

}  // namespace zqf
