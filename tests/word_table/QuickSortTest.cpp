// The string-list sort: ascending on whole strings, limited to the given range, and with a
// later start position the exact order of elements whose tails are equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "word_table/WordTable.h"

namespace zqf {
namespace {

TEST(QuickSort, SortsLikeStdSort) {
    std::mt19937 rng(5);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::u16string> list = {u"unused"};
        const int size = static_cast<int>(rng() % 60);
        for (int i = 0; i < size; ++i) {
            list.push_back(std::u16string(rng() % 4, static_cast<char16_t>(u'a' + rng() % 5)) +
                           std::u16string(1, static_cast<char16_t>(0xE0 + rng() % 3)));
        }
        std::vector<std::u16string> expected = list;
        std::sort(expected.begin() + 1, expected.end());
        QuickSort(list, 1, size, 1);
        ASSERT_EQ(list, expected) << round;
    }
}

TEST(QuickSort, TouchesOnlyTheRange) {
    std::vector<std::u16string> list = {u"z", u"d", u"c", u"b", u"a"};
    QuickSort(list, 1, 3, 1);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"z", u"b", u"c", u"d", u"a"}));
}

TEST(QuickSort, EmptyAndSingleRangesStay) {
    std::vector<std::u16string> list = {u"", u"b", u"a"};
    QuickSort(list, 2, 2, 1);
    QuickSort(list, 2, 1, 1);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"", u"b", u"a"}));
}

// All four tails are "b": the descending pass exchanges them into eb gb ab cb, and the
// reversal gives the result.
TEST(QuickSort, EqualTailsKeepTheExchangeOrder) {
    std::vector<std::u16string> list = {u"", u"ab", u"cb", u"eb", u"gb"};
    QuickSort(list, 1, 4, 2);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"", u"cb", u"ab", u"gb", u"eb"}));
}

TEST(QuickSort, SortsByTheTail) {
    std::vector<std::u16string> list = {u"", u"zc", u"ya", u"xb"};
    QuickSort(list, 1, 3, 2);
    EXPECT_EQ(list, (std::vector<std::u16string>{u"", u"ya", u"xb", u"zc"}));
}

}  // namespace
}  // namespace zqf
