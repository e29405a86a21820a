// The ascending sort of a string list used for the words to ignore: a quick sort into
// descending order followed by a reversal. With a start position past 1, elements that differ
// only before it keep the order this exact procedure gives them.
#include <algorithm>
#include <utility>

#include "word_table/ExactQuickSort.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

std::u16string_view PartFrom(const std::u16string& text, int start) {
    const size_t skip = start > 1 ? static_cast<size_t>(start - 1) : 0;
    return skip < text.size() ? std::u16string_view(text).substr(skip) : std::u16string_view();
}

}  // namespace

void QuickSort(std::vector<std::u16string>& list, int64_t lo, int64_t hi, int start) {
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, static_cast<int64_t>(list.size()) - 1);
    if (lo >= hi) return;
    ExactQuickSort(list.data(), lo, hi, [start](const std::u16string& a, const std::u16string& b) {
        return PartFrom(a, start) > PartFrom(b, start);
    });
    for (int64_t m = 0; lo + m < hi - m; ++m) std::swap(list[lo + m], list[hi - m]);
}

}  // namespace zqf
