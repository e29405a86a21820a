// The word filters in front of the table: the 7-bit restriction, the words to ignore and the
// common words, and the copy of the filters for another table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

std::vector<std::u16string> CountedWords(const WordTable& table) {
    std::vector<std::u16string> words;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) words.push_back(table[i].strWord);
    return words;
}

struct FilterCase {
    const char* name;
    bool only7bit;
    bool ignoreCommon;
    std::u16string wordsToIgnore;
    int64_t numCommonWords;  // of the list "and", "of", "the"
    std::u16string word;
    std::vector<std::u16string> counted;
};

void PrintTo(const FilterCase& row, std::ostream* out) { *out << row.name; }

class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, Apply) {
    const FilterCase& c = GetParam();
    WordTable table;
    WordFilters filters(table);
    filters.options.chkOnly7bitASCII = c.only7bit;
    filters.options.chkIgnoreCommonWords = c.ignoreCommon;
    filters.strWordsToIgnore = c.wordsToIgnore;
    filters.CommonWords = {u"", u"and", u"of", u"the"};
    filters.lngNumCommonWords = c.numCommonWords;
    filters.GetWords2(c.word);
    EXPECT_EQ(CountedWords(table), c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    WordFilters, Filters,
    ::testing::Values(
        FilterCase{"SevenBitDropsAccented", true, false, u"", 0, u"naïve", {}},
        FilterCase{"SevenBitKeepsAscii", true, false, u"", 0, u"naive", {u"naive"}},
        FilterCase{"AccentedKeptWithoutSevenBit", false, false, u"", 0, u"naïve", {u"naïve"}},
        FilterCase{"IgnoredInAnyCaseCountedInOwnCase", false, false, u" the and ", 0, u"The", {}},
        FilterCase{"IgnoredLastWord", false, false, u" the and ", 0, u"AND", {}},
        FilterCase{"IgnoredAccentedCapital", false, false, u" école ", 0, u"École", {}},
        FilterCase{"IgnoreNeedsWholeWord", false, false, u" theme ", 0, u"the", {u"the"}},
        FilterCase{"IgnoreNeedsBothSpaces", false, false, u"the and ", 0, u"the", {u"the"}},
        FilterCase{"IgnoreWithDoubleSpaces", false, false, u"  the   and ", 0, u"and", {}},
        FilterCase{"CommonWordInCapitals", false, true, u"", 3, u"Of", {}},
        FilterCase{"CommonWordsNotChecked", false, false, u"", 3, u"of", {u"of"}},
        FilterCase{"CommonWordBeyondLoadedCount", false, true, u"", 2, u"the", {u"the"}},
        FilterCase{"CommonWordCountPastTheList", false, true, u"", 10, u"the", {}},
        FilterCase{"OtherWordKeepsItsCase", false, true, u" the ", 3, u"Them", {u"Them"}},
        FilterCase{"EmptyWordNotCounted", false, false, u"", 0, u"", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WordFilters, WordsToIgnoreFollowChangesToTheList) {
    WordTable table;
    WordFilters filters(table);
    filters.strWordsToIgnore = u" alpha ";
    filters.GetWords2(u"alpha");
    filters.GetWords2(u"beta");
    filters.strWordsToIgnore = u" beta ";
    filters.GetWords2(u"alpha");
    filters.GetWords2(u"beta");
    filters.strWordsToIgnore.clear();
    filters.GetWords2(u"beta");
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(table[1].lngFrequency, 1);
    EXPECT_EQ(table[2].lngFrequency, 2);
}

// A word of a word list is not filtered: it goes to the table as it is.
TEST(WordFilters, WordListWordsPassStraightOn) {
    WordTable table;
    WordFilters filters(table);
    filters.options.chkOnly7bitASCII = true;
    filters.strWordsToIgnore = u" the ";
    filters.AddWordToList(u"the");
    filters.AddWordToList(u"naïve");
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"naïve", u"the"}));
}

// The filters of a split scan's part or a corpus's worker: the copy filters as the original
// does, in front of an empty copy of the table with its limits.
TEST(WordFilters, ACopyInFrontOfAnEmptyTableKeepsTheFiltersAndDropsTheWords) {
    WordTable table;
    WordFilters filters(table);
    filters.options.chkOnly7bitASCII = true;
    filters.strWordsToIgnore = u" skip ";
    filters.CommonWords = {u"", u"and", u"the"};
    filters.lngNumCommonWords = 2;
    filters.options.chkIgnoreCommonWords = true;
    table.intMaxPermittedWordLength = 5;
    table.AddWordToList(u"kept");
    WordTable copy = table.EmptyCopy();
    WordFilters copyFilters(filters, copy);
    EXPECT_EQ(copy.lngNumWords, 0);
    for (std::u16string_view word : {u"skip", u"The", u"caf\u00e9", u"toolong", u"word"}) {
        copyFilters.GetWords2(word);
    }
    EXPECT_EQ(CountedWords(copy), (std::vector<std::u16string>{u"word"}));
}

}  // namespace
}  // namespace zqf
