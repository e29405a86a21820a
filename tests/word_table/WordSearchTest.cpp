// Binary search over 1-based lists: found positions, negative insertion points, the start
// position, and agreement with a plain lower bound on random sorted lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Checks the 1-based binary searches in two ways: a table of hand-made cases over a four-element
// list, and random lists compared with std::lower_bound. A hit gives the element's index, and a
// miss gives minus the index where the key would be inserted. In b, d, f, h the key "c" gives -2
// and "i" gives -5, one past the end. Slot 0 is a filler, so a position of 0 is not a valid
// answer.
struct SearchCase {
    const char* name;
    std::u16string key;
    int64_t n;
    int start;
    bool found;
    int64_t pos;
};

// GoogleTest finds this through the type's namespace and prints the case name in failures in place
// of the raw bytes of the struct.
void PrintTo(const SearchCase& row, std::ostream* out) { *out << row.name; }

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, GivesPosition) {
    const SearchCase& c = GetParam();
    const std::vector<std::u16string> list = {u"", u"b", u"d", u"f", u"h"};
    // Sorted by the tail from the second character but not as whole strings, so a search that
    // ignored the start position would go astray here.
    const std::vector<std::u16string> prefixed = {u"", u"xb", u"yd", u"zf", u"wh"};
    std::vector<WordEntry> entries(list.size());
    for (size_t i = 0; i < list.size(); ++i) entries[i].strWord = list[i];

    // Zero is neither a hit nor an insertion point, so a search that leaves pos untouched fails
    // the check.
    int64_t pos = 0;
    EXPECT_EQ(BinarySearch(c.key, c.start == 1 ? list : prefixed, c.n, pos, c.start), c.found);
    EXPECT_EQ(pos, c.pos);
    // FindWordPosition takes no start position, so it can be compared just for whole-string cases.
    if (c.start == 1) {
        pos = 0;
        EXPECT_EQ(FindWordPosition(c.key, entries, c.n, pos), c.found);
        EXPECT_EQ(pos, c.pos);
    }
}

// CountPastTheList passes a count of 9 for four elements and still expects slot 4. In
// StartPastEveryElement all tails are empty and equal the empty key, and the expected hit is slot
// 2.
INSTANTIATE_TEST_SUITE_P(
    WordTable, Search,
    ::testing::Values(
        SearchCase{"EmptyList", u"b", 0, 1, false, -1},
        SearchCase{"BeforeFirst", u"a", 4, 1, false, -1}, SearchCase{"First", u"b", 4, 1, true, 1},
        SearchCase{"BetweenFirstAndSecond", u"c", 4, 1, false, -2},
        SearchCase{"Second", u"d", 4, 1, true, 2}, SearchCase{"Middle", u"e", 4, 1, false, -3},
        SearchCase{"Third", u"f", 4, 1, true, 3}, SearchCase{"BeforeLast", u"g", 4, 1, false, -4},
        SearchCase{"Last", u"h", 4, 1, true, 4}, SearchCase{"AfterLast", u"i", 4, 1, false, -5},
        SearchCase{"OnlyEntry", u"b", 1, 1, true, 1},
        SearchCase{"AfterOnlyEntry", u"c", 1, 1, false, -2},
        SearchCase{"PrefixOfAnEntry", u"", 4, 1, false, -1},
        SearchCase{"CountPastTheList", u"h", 9, 1, true, 4},
        SearchCase{"FromSecondCharacter", u"d", 4, 2, true, 2},
        SearchCase{"FromSecondCharacterMissing", u"e", 4, 2, false, -3},
        SearchCase{"StartPastEveryElement", u"", 4, 3, true, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WordTable, SearchAgreesWithLowerBound) {
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::u16string> words;
        const int size = static_cast<int>(rng() % 40);
        for (int i = 0; i < size; ++i) {
            // One letter repeated one to three times, which makes many words prefixes of others.
            words.push_back(std::u16string(1 + rng() % 3, static_cast<char16_t>(u'a' + rng() % 6)));
        }
        std::sort(words.begin(), words.end());
        // Duplicates must go: a binary search may hit any of several equal elements, while
        // lower_bound gives the first.
        words.erase(std::unique(words.begin(), words.end()), words.end());
        std::vector<std::u16string> list = {u""};
        list.insert(list.end(), words.begin(), words.end());
        // The keys go one letter and one length beyond what the lists can hold, so misses past the
        // end are covered as well as hits.
        for (char16_t c = u'a'; c <= u'g'; ++c) {
            for (int length = 1; length <= 4; ++length) {
                const std::u16string key(length, c);
                const auto it = std::lower_bound(list.begin() + 1, list.end(), key);
                const bool present = it != list.end() && *it == key;
                // Counted from the filler element, so the index is already 1-based. For an empty
                // list it is 1 and the expected position is -1.
                const int64_t index = it - list.begin();
                int64_t pos = 0;
                SCOPED_TRACE(round);
                ASSERT_EQ(BinarySearch(key, list, static_cast<int64_t>(words.size()), pos, 1),
                          present);
                ASSERT_EQ(pos, present ? index : -index);
            }
        }
    }
}

}  // namespace
}  // namespace zqf
