// The ascending sort of a string list used for the words to ignore: a quick sort into
// descending order followed by a reversal. With a start position past 1, elements that differ
// only before it keep the order this exact procedure gives them.
#include <algorithm>
#include <utility>

#include "word_table/WordTable.h"

namespace zqf {
namespace {

std::u16string_view PartFrom(const std::u16string& text, int start) {
    const size_t skip = start > 1 ? static_cast<size_t>(start - 1) : 0;
    return skip < text.size() ? std::u16string_view(text).substr(skip) : std::u16string_view();
}

void SortDescending(std::vector<std::u16string>& list, int64_t lo, int64_t hi, int start) {
    // The two parts left by a pass are disjoint, so sorting the smaller one first (and looping
    // on the larger) gives the same array as the plain recursion with a bounded stack.
    while (lo < hi) {
        // The pivot is a copy: exchanges move other elements through its place.
        const std::u16string pivot(PartFrom(list[lo + (hi - lo) / 2], start));
        int64_t i = lo;
        int64_t j = hi;
        while (i <= j) {
            while (i < hi && PartFrom(list[i], start) > pivot) ++i;
            while (j > lo && PartFrom(list[j], start) < pivot) --j;
            if (i <= j) {
                if (i < j) std::swap(list[i], list[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            SortDescending(list, lo, j, start);
            lo = i;
        } else {
            SortDescending(list, i, hi, start);
            hi = j;
        }
    }
}

}  // namespace

void QuickSort(std::vector<std::u16string>& list, int64_t lo, int64_t hi, int start) {
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, static_cast<int64_t>(list.size()) - 1);
    if (lo >= hi) return;
    SortDescending(list, lo, hi, start);
    for (int64_t m = 0; lo + m < hi - m; ++m) std::swap(list[lo + m], list[hi - m]);
}

}  // namespace zqf
