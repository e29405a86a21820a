// The word table's hash index: linear probing at a load of at most three quarters, doubling as
// it fills.
#include "word_table/WordIndex.h"

#include <bit>

namespace zqf {
namespace {

constexpr size_t kStartingSlots = 1024;  // room for the 500 entries a fresh table starts with

}  // namespace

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
