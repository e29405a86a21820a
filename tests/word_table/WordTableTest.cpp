// The word table's filters, its display of words as found, and the edge cases of the ordering
// steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "ReferenceWordTable.h"
#include "recognition/CharacterClasses.h"
#include "services/CodePage.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

using test::RecordingHooks;

std::vector<std::u16string> CountedWords(const WordTable& table) {
    std::vector<std::u16string> words;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) words.push_back(table[i].strWord);
    return words;
}

// "w0", "w1", ...: distinct words in any number.
std::u16string NumberedWord(int i) {
    std::u16string word = u"w";
    word.append(Utf8ToUtf16(std::to_string(i)));
    return word;
}

void Order(WordTable& table, RunControl* run = nullptr) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    if (run != nullptr) {
        table.ComputeFrequencyOrder(*run);
    } else {
        table.ComputeFrequencyOrder();
    }
}

// Follows the chain from lngFirstFreq.
std::vector<std::u16string> FrequencyChain(const WordTable& table) {
    std::vector<std::u16string> words;
    for (int64_t i = table.lngFirstFreq; i != 0; i = table[i].lngNextByFreq) {
        words.push_back(table[i].strWord);
    }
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
    table.options.chkOnly7bitASCII = c.only7bit;
    table.options.chkIgnoreCommonWords = c.ignoreCommon;
    table.strWordsToIgnore = c.wordsToIgnore;
    table.CommonWords = {u"", u"and", u"of", u"the"};
    table.lngNumCommonWords = c.numCommonWords;
    table.GetWords2(c.word);
    EXPECT_EQ(CountedWords(table), c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    WordTable, Filters,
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

TEST(WordTable, WordsToIgnoreFollowChangesToTheList) {
    WordTable table;
    table.strWordsToIgnore = u" alpha ";
    table.GetWords2(u"alpha");
    table.GetWords2(u"beta");
    table.strWordsToIgnore = u" beta ";
    table.GetWords2(u"alpha");
    table.GetWords2(u"beta");
    table.strWordsToIgnore.clear();
    table.GetWords2(u"beta");
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(table[1].lngFrequency, 1);
    EXPECT_EQ(table[2].lngFrequency, 2);
}

TEST(WordTable, CaseSignificantWordsAreSeparateEntries) {
    WordTable table;
    for (auto word : {u"the", u"The", u"the", u"café", u"cafe"}) table.GetWords2(word);
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"The", u"cafe", u"café", u"the"}));
    EXPECT_EQ(table[4].lngFrequency, 2);
    const WordEntry& entry = table[3];
    EXPECT_EQ(entry.strSortKey, u"cafe");
    EXPECT_TRUE(entry.blnIncluded);
    EXPECT_EQ(entry.lngFreqRank, 0);
}

// The table builds sort keys its own way; they must be MakeSortKey's for every character.
TEST(WordTable, SortKeysAreMakeSortKeyForEveryCharacter) {
    WordTable table;
    table.intMaxPermittedWordLength = 64;
    for (uint32_t first = 0; first < 0x10000; first += 64) {
        std::u16string word;
        for (uint32_t c = first; c < first + 64; ++c) word.push_back(static_cast<char16_t>(c));
        table.AddWordToList(word);
    }
    ASSERT_EQ(table.lngNumWords, 1024);
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        ASSERT_EQ(table[i].strSortKey, MakeSortKey(table[i].strWord)) << i;
    }
}

TEST(WordTable, LongestPermittedWordIsCounted) {
    WordTable table;
    table.AddWordToList(std::u16string(80, u'a'));
    table.AddWordToList(std::u16string(81, u'b'));
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{std::u16string(80, u'a')}));
}

TEST(WordTable, ResetEmptiesTheTable) {
    RecordingHooks hooks;
    WordTable table;
    table.hooks = &hooks;
    table.AddWordToList(u"one");
    table.AddWordToList(u"two");
    table.Reset();
    EXPECT_EQ(table.lngNumWords, 0);
    table.AddWordToList(u"two");
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"two"}));
    EXPECT_EQ(table[1].lngFrequency, 1);
    EXPECT_EQ(hooks.text, u"two ");
    EXPECT_EQ(table.WordsInDiscoveryOrder(), (std::vector<std::u16string>{u"two"}));
}

// Counting the parts of a word stream into tables of their own and adding those tables in
// order must leave what counting the whole stream into one table leaves, whatever is read of
// the parts in between (a read moves the counts out of the index and the entries into order).
TEST(WordTable, AddingTheTablesOfThePartsEqualsCountingTheWhole) {
    std::vector<std::u16string> stream;
    for (int i = 0; i < 5000; ++i) stream.push_back(NumberedWord(i * 7919 % 1300));
    WordTable whole;
    for (const std::u16string& word : stream) whole.AddWordToList(word);

    for (size_t partSize : {1u, 3u, 640u, 4999u}) {
        SCOPED_TRACE(partSize);
        WordTable merged;
        merged.AddWordToList(u"before");
        WordTable reference;
        reference.AddWordToList(u"before");
        for (size_t begin = 0; begin < stream.size(); begin += partSize) {
            WordTable part = merged.EmptyCopy();
            const size_t end = begin + partSize < stream.size() ? begin + partSize : stream.size();
            for (size_t i = begin; i < end; ++i) {
                part.AddWordToList(stream[i]);
                reference.AddWordToList(stream[i]);
            }
            if (begin % 2 == 0) (void)part[1];
            merged.AddWordsOf(part);
            if (begin % 3 == 0) (void)merged.Entries();
        }
        EXPECT_EQ(merged.lngNumWords, reference.lngNumWords);
        EXPECT_EQ(merged.WordsInDiscoveryOrder(), reference.WordsInDiscoveryOrder());
        EXPECT_EQ(merged.Entries(), reference.Entries());
        Order(merged);
        Order(reference);
        EXPECT_EQ(merged.Entries(), reference.Entries());
        EXPECT_EQ(FrequencyChain(merged), FrequencyChain(reference));
    }
    EXPECT_EQ(whole.lngNumWords, 1300);
}

TEST(WordTable, AnEmptyTableTakesTheWordsOfATableItIsGiven) {
    WordTable counted;
    for (int i = 0; i < 3000; ++i) counted.AddWordToList(NumberedWord(i * 31 % 700));
    WordTable source = counted.EmptyCopy();
    for (int i = 0; i < 3000; ++i) source.AddWordToList(NumberedWord(i * 31 % 700));

    WordTable taker;
    taker.AddWordsOf(std::move(source));
    EXPECT_EQ(source.lngNumWords, 0);
    EXPECT_EQ(taker.lngNumWords, 700);
    EXPECT_EQ(taker.WordsInDiscoveryOrder(), counted.WordsInDiscoveryOrder());
    EXPECT_EQ(taker.Entries(), counted.Entries());
    taker.AddWordToList(NumberedWord(5));
    taker.AddWordToList(u"new");
    counted.AddWordToList(NumberedWord(5));
    counted.AddWordToList(u"new");
    EXPECT_EQ(taker.Entries(), counted.Entries());

    // A table that shows its words adds them one by one, so that each is shown.
    RecordingHooks hooks;
    WordTable shown;
    shown.hooks = &hooks;
    WordTable few;
    few.AddWordToList(u"one");
    few.AddWordToList(u"two");
    few.AddWordToList(u"one");
    shown.AddWordsOf(std::move(few));
    EXPECT_EQ(hooks.text, u"one two ");
    EXPECT_EQ(shown[1].lngFrequency, 2);
}

// Adding a part's table tells where each of its words stands in the whole's order of discovery,
// which stays the entry's place through the sort by sort key; the part's words can be taken
// out whole, leaving the part's table with its settings.
TEST(WordTable, AddedWordsAreFoundAgainByTheirPlaceInTheOrderOfDiscovery) {
    WordTable whole;
    whole.intMaxPermittedWordLength = 7;
    for (std::u16string_view word : {u"sea", u"ship", u"harbour"}) whole.AddWordToList(word);
    WordTable part = whole.EmptyCopy();
    part.intMaxPermittedWordLength = 10;
    for (std::u16string_view word : {u"ship", u"anchor", u"sea", u"ship", u"lighthouse"}) {
        part.AddWordToList(word);
    }
    WordTable taken = part.TakeWords();
    EXPECT_EQ(part.lngNumWords, 0);
    EXPECT_EQ(part.intMaxPermittedWordLength, 10);
    EXPECT_EQ(taken.lngNumWords, 4);
    std::vector<std::pair<uint32_t, int64_t>> placed;
    whole.AddWordsOf(taken,
                     [&](uint32_t place, int64_t count) { placed.emplace_back(place, count); });
    // ship, anchor (new), sea, lighthouse (too long for the whole).
    EXPECT_EQ(placed, (std::vector<std::pair<uint32_t, int64_t>>{{2, 2}, {4, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(whole.lngNumWords, 4);
    Order(whole);
    for (int64_t i = 1; i <= whole.lngNumWords; ++i) {
        const int64_t place = whole.DiscoveryPlace(i);
        EXPECT_EQ(whole.WordsInDiscoveryOrder()[static_cast<size_t>(place - 1)], whole[i].strWord);
    }
    EXPECT_EQ(whole.DiscoveryPlace(0), 0);
    EXPECT_EQ(whole.DiscoveryPlace(5), 0);
}

TEST(WordTable, EmptyCopyKeepsTheFiltersAndDropsTheWords) {
    WordTable table;
    table.options.chkOnly7bitASCII = true;
    table.strWordsToIgnore = u" skip ";
    table.CommonWords = {u"", u"and", u"the"};
    table.lngNumCommonWords = 2;
    table.options.chkIgnoreCommonWords = true;
    table.intMaxPermittedWordLength = 5;
    table.AddWordToList(u"kept");
    WordTable copy = table.EmptyCopy();
    EXPECT_EQ(copy.lngNumWords, 0);
    for (std::u16string_view word : {u"skip", u"The", u"caf\u00e9", u"toolong", u"word"}) {
        copy.GetWords2(word);
    }
    EXPECT_EQ(CountedWords(copy), (std::vector<std::u16string>{u"word"}));
}

// A table that cannot take another word says so and stays as it was; the words it holds are
// still counted.
TEST(WordTable, TableThatCannotGrowThrowsAndKeepsItsWords) {
    WordTable table;
    table.SetCapacityLimit(2);
    table.AddWordToList(u"one");
    table.AddWordToList(u"two");
    EXPECT_THROW(table.AddWordToList(u"three"), std::length_error);
    table.AddWordToList(u"one");
    EXPECT_EQ(table.lngNumWords, 2);
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_EQ(table[1].lngFrequency, 2);
    WordTable part = table.EmptyCopy();
    part.AddWordToList(u"four");
    part.AddWordToList(u"one");
    EXPECT_THROW(table.AddWordsOf(part), std::length_error);
    EXPECT_EQ(table.WordsInDiscoveryOrder(), (std::vector<std::u16string>{u"one", u"two"}));
}

// Beyond two million entries the entries grow by blocks of a fixed size, and the texts by chunks
// of a fixed size (the room reserved ahead stays small under an address-space limit): every word
// is still found at its place, before and after the sort.
TEST(WordTable, AGreatManyWordsAreFoundAtTheirPlaces) {
    WordTable table;
    table.options.chkSuppressWords = true;
    constexpr int kWords = 2500000;
    const auto word = [](int i) {
        std::u16string text = u"qa";
        for (int n = i, k = 0; k < 5; ++k, n /= 26) text += static_cast<char16_t>(u'a' + n % 26);
        return text;
    };
    for (int i = 0; i < kWords; ++i) table.AddWordWithCount(word(i), 1 + i % 3);
    table.AddWordWithCount(word(2400000), 10);
    ASSERT_EQ(table.lngNumWords, kWords);
    EXPECT_EQ(table.TotalFrequency(), int64_t{kWords} / 3 * 6 + (kWords % 3 == 1 ? 1 : 0) + 10);
    const std::vector<std::u16string> discovered = table.WordsInDiscoveryOrder();
    for (int i : {0, 1023, 1024, 2097150, 2097151, 2097152, 2097153, 3145727, 3145728, 2499999}) {
        if (i >= kWords) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(discovered[static_cast<size_t>(i)], word(i));
    }
    table.SortWordTable();
    std::u16string previous;
    for (int64_t k = 1; k <= table.lngNumWords; k += 99991) {
        const WordEntry entry = table[k];
        EXPECT_LT(previous, entry.strWord);
        previous = entry.strWord;
    }
}

// Reads return values and never move entries: a view taken earlier still names its word after
// later reads, and tables that are only read can be read from several threads at once, the
// first read after new words working out their order.
TEST(WordTable, ReadsLeaveTheEntriesWhereTheyAre) {
    WordTable table;
    for (int i = 0; i < 3000; ++i) table.AddWordToList(NumberedWord(i * 7 % 2000));
    const WordEntryView first = table.Entry(1);
    const std::vector<WordEntry> entries = table.Entries();
    EXPECT_EQ(first.strWord, entries[1].strWord);
    table.AddWordToList(u"a");  // before every other word
    std::vector<std::vector<std::u16string>> seen(4);
    std::vector<std::thread> readers;
    for (auto& words : seen)
        readers.emplace_back([&table, &words] { words = CountedWords(table); });
    for (std::thread& reader : readers) reader.join();
    for (const auto& words : seen) {
        ASSERT_EQ(words.size(), 2001u);
        EXPECT_EQ(words[0], u"a");
        EXPECT_EQ(words[1], entries[1].strWord);
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    }
    EXPECT_EQ(first.strWord, entries[1].strWord);
}

// --- Display of words as found ---

class Display : public ::testing::Test {
  protected:
    void SetUp() override {
        hooks.text = u"Now checking file ...";
        table.hooks = &hooks;
    }
    RecordingHooks hooks;
    WordTable table;
};

TEST_F(Display, FirstWordReplacesTextLaterNewWordsAreAppended) {
    table.AddWordToList(u"gamma");
    EXPECT_EQ(hooks.text, u"gamma ");
    table.AddWordToList(u"alpha");
    table.AddWordToList(u"gamma");
    table.AddWordToList(u"beta");
    EXPECT_EQ(hooks.text, u"gamma alpha beta ");
    EXPECT_EQ(hooks.setCalls, 1);
    EXPECT_EQ(table.WordsInDiscoveryOrder(),
              (std::vector<std::u16string>{u"gamma", u"alpha", u"beta"}));
}

TEST_F(Display, NothingShownWhenSuppressed) {
    table.options.chkSuppressWords = true;
    table.AddWordToList(u"gamma");
    table.AddWordToList(u"alpha");
    EXPECT_EQ(hooks.text, u"Now checking file ...");
}

struct LimitCase {
    const char* name;
    size_t length;  // of the box's text before the new word
    bool appended;
};

void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class DisplayLimit : public Display, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DisplayLimit, AppendsUpToTheLimitThenNoticeOnce) {
    table.AddWordToList(u"first");
    hooks.text.assign(GetParam().length, u'x');
    const std::u16string before = hooks.text;
    table.AddWordToList(u"second");
    if (GetParam().appended) {
        EXPECT_EQ(hooks.text, before + u"second ");
        EXPECT_FALSE(table.options.chkSuppressWords);
        EXPECT_FALSE(table.blnDisplaySuppressed);
        EXPECT_EQ(hooks.suppressChecks, 0);
        return;
    }
    EXPECT_EQ(hooks.text,
              before + u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]");
    EXPECT_TRUE(table.options.chkSuppressWords);
    EXPECT_TRUE(table.blnDisplaySuppressed);
    EXPECT_EQ(hooks.suppressChecks, 1);
    const std::u16string full = hooks.text;
    table.AddWordToList(u"third");
    table.AddWordToList(u"second");
    EXPECT_EQ(hooks.text, full);
    EXPECT_EQ(table.lngNumWords, 3);
}

INSTANTIATE_TEST_SUITE_P(WordTable, DisplayLimit,
                         ::testing::Values(LimitCase{"WellBelow", 100, true},
                                           LimitCase{"AtTheLimit", 64900, true},
                                           LimitCase{"OnePast", 64901, false},
                                           LimitCase{"FarPast", 70000, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Display, NoSecondNoticeInTheSameRun) {
    table.blnDisplaySuppressed = true;  // shown earlier in the run; the user unticked the box
    table.AddWordToList(u"first");
    hooks.text.assign(65000, u'x');
    table.AddWordToList(u"second");
    EXPECT_EQ(hooks.text, std::u16string(65000, u'x'));
    EXPECT_TRUE(table.options.chkSuppressWords);
    EXPECT_EQ(hooks.suppressChecks, 1);
}

TEST_F(Display, LabelCountsCommonWordsAtEveryTenth) {
    table.blnReadingWords = true;
    for (int i = 0; i < 25; ++i) {
        std::u16string word = u"w";
        word.push_back(static_cast<char16_t>(u'a' + i));
        table.AddWordToList(word);
        table.AddWordToList(word);
    }
    EXPECT_EQ(hooks.captions,
              (std::vector<std::u16string>{u"Number of common words read so far: 10",
                                           u"Number of common words read so far: 20"}));
}

TEST_F(Display, LabelKeepsItsCaptionWhenCounting) {
    for (int i = 0; i < 20; ++i) {
        table.AddWordToList(u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    }
    EXPECT_EQ(hooks.captions, (std::vector<std::u16string>{u"", u""}));
}

// --- Ordering steps ---

TEST(WordTable, EmptyTableOrdersToNothing) {
    RecordingHooks hooks;
    WordTable table;
    table.hooks = &hooks;
    table.lngFirstFreq = 5;
    Order(table);
    EXPECT_EQ(table.lngNumWordsIncluded, 0);
    EXPECT_EQ(table.lngNumWordsExcluded, 0);
    EXPECT_EQ(table.lngNumOccurrences, 0);
    EXPECT_EQ(table.lngMaxFrequency, 0);
    EXPECT_EQ(table.intMaxWordLengthFound, 0);
    EXPECT_EQ(table.lngFirstFreq, 0);
    EXPECT_EQ(hooks.progressMarks, 0);
}

struct ThresholdCase {
    const char* name;
    bool ignoreInfrequent;
    int threshold;
    int64_t included;
    int64_t excluded;
    int64_t occurrences;
    int64_t maxFrequency;
    int maxLength;
    std::vector<std::u16string> chain;
};

void PrintTo(const ThresholdCase& row, std::ostream* out) { *out << row.name; }

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(Threshold, DecidesInclusionAndTotals) {
    const ThresholdCase& c = GetParam();
    WordTable table;
    table.options.chkIgnoreInfrequentWords = c.ignoreInfrequent;
    table.options.intThresholdFrequency = c.threshold;
    for (auto word :
         {u"three", u"once", u"twice", u"three", u"twice", u"three", u"extraordinary", u"also"}) {
        table.AddWordToList(word);
    }
    table.AddWordToList(u"also");
    Order(table);
    EXPECT_EQ(table.lngNumWordsIncluded, c.included);
    EXPECT_EQ(table.lngNumWordsExcluded, c.excluded);
    EXPECT_EQ(table.lngNumOccurrences, c.occurrences);
    EXPECT_EQ(table.lngMaxFrequency, c.maxFrequency);
    EXPECT_EQ(table.intMaxWordLengthFound, c.maxLength);
    EXPECT_EQ(FrequencyChain(table), c.chain);
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        EXPECT_EQ(table[i].lngFreqRank == 0, !table[i].blnIncluded) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WordTable, Threshold,
    ::testing::Values(ThresholdCase{"NotChecked",
                                    false,
                                    3,
                                    5,
                                    0,
                                    9,
                                    3,
                                    13,
                                    {u"three", u"also", u"twice", u"extraordinary", u"once"}},
                      ThresholdCase{
                          "ThresholdTwo", true, 2, 3, 2, 7, 3, 5, {u"three", u"also", u"twice"}},
                      ThresholdCase{"ThresholdThree", true, 3, 1, 4, 3, 3, 5, {u"three"}},
                      ThresholdCase{"ThresholdAboveAll", true, 4, 0, 5, 0, 0, 0, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WordTable, EqualHighestFrequencyRanksBySortKey) {
    WordTable table;
    for (auto word : {u"zebra", u"Apple", u"zebra", u"Apple", u"mango"}) table.AddWordToList(word);
    Order(table);
    EXPECT_EQ(FrequencyChain(table), (std::vector<std::u16string>{u"Apple", u"zebra", u"mango"}));
    EXPECT_EQ(table[1].strWord, u"Apple");
    EXPECT_EQ(table[1].lngFreqRank, 1);
    EXPECT_EQ(table[3].lngFreqRank, 2);
    EXPECT_EQ(table[2].lngFreqRank, 3);
    EXPECT_EQ(table.lngFirstFreq, 1);
}

// The sort is not stable: the spellings come out of the table in binary order (CAFE, Cafe,
// ECLAIR, cafe, café, eclair, Éclair) and leave the quick sort in the order its exchanges give.
TEST(WordTable, EqualSortKeysTakeTheQuickSortOrder) {
    WordTable table;
    for (auto word : {u"café", u"cafe", u"Cafe", u"CAFE", u"ECLAIR", u"Éclair", u"eclair"}) {
        table.AddWordToList(word);
    }
    table.SortWordTable();
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"cafe", u"café", u"CAFE", u"Cafe",
                                                                u"Éclair", u"eclair", u"ECLAIR"}));
}

struct MarkCase {
    const char* name;
    int words;
    int marks;
};

void PrintTo(const MarkCase& row, std::ostream* out) { *out << row.name; }

class ProgressMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ProgressMarks, OneForEachThousandPositions) {
    RecordingHooks hooks;
    WordTable table;
    table.hooks = &hooks;
    table.options.chkSuppressWords = true;
    for (int i = 0; i < GetParam().words; ++i) {
        table.AddWordToList(NumberedWord(i));
    }
    hooks.text.clear();
    Order(table);
    EXPECT_EQ(hooks.progressMarks, GetParam().marks);
    EXPECT_EQ(hooks.refreshes, GetParam().marks);
    EXPECT_EQ(hooks.text.size(), 2u * GetParam().marks);
    EXPECT_EQ(static_cast<int>(FrequencyChain(table).size()), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(WordTable, ProgressMarks,
                         ::testing::Values(MarkCase{"One", 1, 0}, MarkCase{"JustBelow", 999, 0},
                                           MarkCase{"Thousand", 1000, 1},
                                           MarkCase{"Below2000", 1999, 1},
                                           MarkCase{"TwoThousand", 2000, 2},
                                           MarkCase{"TwentyFiveHundred", 2500, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// The ordering yields while it ranks and, once start-up is complete, while it links.
TEST(WordTable, FrequencyOrderYields) {
    int handled = 0;
    RunControl run([&] { ++handled; }, std::chrono::milliseconds(0));
    WordTable table;
    run.blnStartUpCompleted = true;
    for (int i = 0; i < 500; ++i) table.AddWordToList(NumberedWord(i));
    Order(table, &run);
    EXPECT_GT(handled, 0);
}

// Totals that were not brought up to date name no included entry; the chain still ends.
TEST(WordTable, FrequencyOrderEndsWithoutIncludedTotal) {
    WordTable table;
    for (auto word : {u"alpha", u"beta", u"beta"}) table.AddWordToList(word);
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.lngMaxFrequency = 2;
    table.lngNumWordsIncluded = 0;
    table.ComputeFrequencyOrder();
    EXPECT_EQ(FrequencyChain(table), (std::vector<std::u16string>{u"beta", u"alpha"}));
}

TEST(WordTable, WordsInTableOrderAfterReadingCommonWords) {
    WordTable table;
    table.blnReadingWords = true;
    for (auto word : {u"the", u"of", u"and", u"the", u"a"}) table.AddWordToList(word);
    EXPECT_EQ(table.WordsInTableOrder(),
              (std::vector<std::u16string>{u"", u"a", u"and", u"of", u"the"}));
}

}  // namespace
}  // namespace zqf
