// Binary search over a 1-based ascending list: the lookup of the common words and of the word
// table's entries by their exact text, with the insertion point of a missing word.
#include <algorithm>

#include "word_table/WordTable.h"

namespace zqf {
namespace {

// The search walks mid towards the key by halving the distance to the end it moves from, and
// the negative result names the index at which the key would have to be inserted. On a list
// that is out of order it still ends, with the same results as before.
template <class KeyAt>
bool SearchAscending(std::u16string_view key, int64_t n, int64_t& pos, KeyAt keyAt) {
    if (n <= 0 || key < keyAt(1)) {
        pos = -1;
        return false;
    }
    if (key > keyAt(n)) {
        pos = -(n + 1);
        return false;
    }
    if (n == 1) {
        pos = 1;
        return true;
    }
    int64_t lo = 1;
    int64_t hi = n;
    int64_t mid = n / 2;
    for (;;) {
        const std::u16string_view probe = keyAt(mid);
        if (key == probe) {
            pos = mid;
            return true;
        }
        if (key < probe) {
            if (mid == lo) {
                pos = -lo;
                return false;
            }
            hi = mid - 1;
            mid -= (mid - lo + 1) / 2;
        } else {
            if (mid == hi) {
                pos = -(hi + 1);
                return false;
            }
            lo = mid + 1;
            mid += (hi - mid + 1) / 2;
        }
    }
}

std::u16string_view PartFrom(std::u16string_view text, int start) {
    const size_t skip = start > 1 ? static_cast<size_t>(start - 1) : 0;
    return skip < text.size() ? text.substr(skip) : std::u16string_view();
}

// A count larger than the list is taken as the list's length.
int64_t UsableCount(int64_t n, size_t size) {
    return std::min<int64_t>(n, static_cast<int64_t>(size) - 1);
}

}  // namespace

bool BinarySearch(std::u16string_view key, const std::vector<std::u16string>& list, int64_t n,
                  int64_t& pos, int start) {
    return SearchAscending(key, UsableCount(n, list.size()), pos,
                           [&](int64_t i) { return PartFrom(list[i], start); });
}

bool FindWordPosition(std::u16string_view word, const std::vector<WordEntry>& table, int64_t n,
                      int64_t& pos) {
    return SearchAscending(word, UsableCount(n, table.size()), pos,
                           [&](int64_t i) { return std::u16string_view(table[i].strWord); });
}

}  // namespace zqf
