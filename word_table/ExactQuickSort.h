// The quick sort of the word table and of the string lists, whose exact sequence of exchanges
// decides where equal elements end up: the middle element as pivot (a copy), i moves up while
// its element comes before the pivot, j moves down while the pivot comes before its element,
// and the two are exchanged whole.
#pragma once

#include <cstdint>
#include <utility>

namespace zqf {

// Sorts items[lo..hi] so that no element comes before one to its left; before(a, b) says that
// a comes before b (a < b for an ascending sort, a > b for a descending one). The two parts a
// pass leaves are disjoint, so sorting the smaller one first and looping on the larger leaves
// the same array as the plain recursion, with a bounded stack.
template <class T, class Before>
void ExactQuickSort(T* items, int64_t lo, int64_t hi, const Before& before) {
    while (lo < hi) {
        const T pivot = items[lo + (hi - lo) / 2];
        int64_t i = lo;
        int64_t j = hi;
        while (i <= j) {
            while (i < hi && before(items[i], pivot)) ++i;
            while (j > lo && before(pivot, items[j])) --j;
            if (i <= j) {
                if (i < j) std::swap(items[i], items[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            ExactQuickSort(items, lo, j, before);
            lo = i;
        } else {
            ExactQuickSort(items, i, hi, before);
            hi = j;
        }
    }
}

}  // namespace zqf
