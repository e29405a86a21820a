// The word table: counting, merging the tables of parts, reading, and the edge cases of the
// ordering steps.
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

// Checks a table that counts words, holds them in entries numbered from 1 and then orders them by
// frequency. Tests feed words through GetWords2 or straight to AddWordToList and read them back
// with the helpers here, CountedWords for table order and FrequencyChain for frequency order.
// Before the sort, table order is the binary order of the spellings; Order then runs the four
// ordering steps in the sequence they depend on. Where displayed text, captions or progress marks
// matter, a RecordingHooks object collects them. The parametrised suites keep settings and
// expected results together, one row per case.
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

void Order(WordTable& table, RunControl* run = nullptr,
           FrequencyOrderProgress* progress = nullptr) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    RunControl quiet;
    table.ComputeFrequencyOrder(run != nullptr ? *run : quiet, progress);
}

// Follows the chain from lngFirstFreq.
std::vector<std::u16string> FrequencyChain(const WordTable& table) {
    std::vector<std::u16string> words;
    // Links are entry numbers and 0 ends the chain, so a table with no included entry gives an
    // empty list. A chain that led back into itself would keep this loop running.
    for (int64_t i = table.lngFirstFreq; i != 0; i = table[i].lngNextByFreq) {
        words.push_back(table[i].strWord);
    }
    return words;
}

TEST(WordTable, CaseSignificantWordsAreSeparateEntries) {
    WordTable table;
    for (auto word : {u"the", u"The", u"the", u"café", u"cafe"}) table.GetWords2(word);
    // Spellings that differ in case or accent stay apart and stand in code unit order: capitals
    // before small letters, and "cafe" before "café" because é comes after e.
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"The", u"cafe", u"café", u"the"}));
    EXPECT_EQ(table[4].lngFrequency, 2);
    // Before any ordering step an entry already has its sort key, without the accent, and counts
    // as included; rank 0 says that it has not been ranked.
    const WordEntry& entry = table[3];
    EXPECT_EQ(entry.strSortKey, u"cafe");
    EXPECT_TRUE(entry.blnIncluded);
    EXPECT_EQ(entry.lngFreqRank, 0);
}

// The table builds sort keys its own way; they must be MakeSortKey's for every character.
TEST(WordTable, SortKeysAreMakeSortKeyForEveryCharacter) {
    WordTable table;
    // Exactly the length of the words built below, so that none is dropped as too long.
    table.intMaxPermittedWordLength = 64;
    // The 65536 code units in blocks of 64 make 1024 distinct words, and the count asserted below
    // shows that none was dropped or merged. Surrogates and the zero character go in as single
    // units like the rest.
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

// The limit is inclusive: by default 80 letters are counted, while 81 are left out without an
// exception.
TEST(WordTable, LongestPermittedWordIsCounted) {
    WordTable table;
    table.AddWordToList(std::u16string(80, u'a'));
    table.AddWordToList(std::u16string(81, u'b'));
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{std::u16string(80, u'a')}));
}

TEST(WordTable, ResetEmptiesTheTable) {
    WordTable table;
    table.AddWordToList(u"one");
    table.AddWordToList(u"two");
    table.Reset();
    EXPECT_EQ(table.lngNumWords, 0);
    table.AddWordToList(u"two");
    EXPECT_EQ(CountedWords(table), (std::vector<std::u16string>{u"two"}));
    EXPECT_EQ(table[1].lngFrequency, 1);
    EXPECT_EQ(table.WordsInDiscoveryOrder(), (std::vector<std::u16string>{u"two"}));
}

// Counting the parts of a word stream into tables of their own and adding those tables in
// order must leave what counting the whole stream into one table leaves, whatever is read of
// the parts in between (a read moves the counts out of the index and the entries into order).
TEST(WordTable, AddingTheTablesOfThePartsEqualsCountingTheWhole) {
    std::vector<std::u16string> stream;
    // 7919 leaves 119 when divided by 1300, and 119 shares no factor with 1300, so all 1300 words
    // appear in scattered order before one repeats. In 5000 additions each comes three or four
    // times.
    for (int i = 0; i < 5000; ++i) stream.push_back(NumberedWord(i * 7919 % 1300));
    WordTable whole;
    for (const std::u16string& word : stream) whole.AddWordToList(word);

    // These sizes give a table for each word, many small parts, eight larger ones, and finally a
    // large part followed by one of a single word.
    for (size_t partSize : {1u, 3u, 640u, 4999u}) {
        SCOPED_TRACE(partSize);
        WordTable merged;
        // With a word already present, even the first part is added to a table that is not empty.
        // Adding to an empty table has a test of its own below.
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
            // Reading an entry brings the part into order before it is added. Parts that begin at
            // an odd position stay unread, so size 1 alternates between both states, while at size
            // 640 each part is read.
            if (begin % 2 == 0) (void)part[1];
            merged.AddWordsOf(part);
            // Does the same to the growing table, so that later parts also meet a table that has
            // been read since its last addition.
            if (begin % 3 == 0) (void)merged.Entries();
        }
        EXPECT_EQ(merged.lngNumWords, reference.lngNumWords);
        EXPECT_EQ(merged.WordsInDiscoveryOrder(), reference.WordsInDiscoveryOrder());
        EXPECT_EQ(merged.Entries(), reference.Entries());
        // The entries are compared a second time after ordering because these steps fill in the
        // ranks and links, which depend on the order in which the entries stand.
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
}

// Adding a part's table tells where each of its words stands in the whole's order of discovery,
// which stays the entry's place through the sort by sort key; the part's words can be taken
// out whole, leaving the part's table with its settings.
TEST(WordTable, AddedWordsAreFoundAgainByTheirPlaceInTheOrderOfDiscovery) {
    WordTable whole;
    // "harbour" has exactly 7 letters and still fits. The part permits 10, so "lighthouse" is
    // counted there and then refused by the whole.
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
    // The callback runs once for each distinct word of the part, in the part's order of discovery,
    // with the word's count there. "ship" is second in the whole and came twice, hence 2 and 2;
    // place 0 reports a word that was not added.
    whole.AddWordsOf(taken,
                     [&](uint32_t place, int64_t count) { placed.emplace_back(place, count); });
    // ship, anchor (new), sea, lighthouse (too long for the whole).
    EXPECT_EQ(placed, (std::vector<std::pair<uint32_t, int64_t>>{{2, 2}, {4, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(whole.lngNumWords, 4);
    Order(whole);
    for (int64_t i = 1; i <= whole.lngNumWords; ++i) {
        // After the sort the entries are anchor, harbour, sea and ship, with places 4, 3, 1 and 2.
        // Places count from 1 and the vector from 0, hence the subtraction below.
        const int64_t place = whole.DiscoveryPlace(i);
        EXPECT_EQ(whole.WordsInDiscoveryOrder()[static_cast<size_t>(place - 1)], whole[i].strWord);
    }
    // Numbers outside the entries, here on either side of 1 to 4, give 0 instead of an error.
    EXPECT_EQ(whole.DiscoveryPlace(0), 0);
    EXPECT_EQ(whole.DiscoveryPlace(5), 0);
}

// A table that cannot take another word says so and stays as it was; the words it holds are
// still counted.
TEST(WordTable, TableThatCannotGrowThrowsAndKeepsItsWords) {
    WordTable table;
    // Two words fill the table. "three" would need a third entry and throws, while a repeated
    // "one" needs no new entry and raises its count to 2.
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
    // There is no room for "four", so the addition throws, and the whole must not be left with a
    // new word from it.
    EXPECT_THROW(table.AddWordsOf(part), std::length_error);
    EXPECT_EQ(table.WordsInDiscoveryOrder(), (std::vector<std::u16string>{u"one", u"two"}));
}

// Beyond two million entries the entries grow by blocks of a fixed size, and the texts by chunks
// of a fixed size (the room reserved ahead stays small under an address-space limit): every word
// is still found at its place, before and after the sort.
TEST(WordTable, AGreatManyWordsAreFoundAtTheirPlaces) {
    WordTable table;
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
    // This view is kept across the later addition and the threaded reads, while Entries gives a
    // separate list to compare it with.
    const WordEntryView first = table.Entry(1);
    const std::vector<WordEntry> entries = table.Entries();
    EXPECT_EQ(first.strWord, entries[1].strWord);
    table.AddWordToList(u"a");  // before every other word
    // Sized before the threads start, so the references they hold stay valid. Each thread writes
    // only to its own list.
    std::vector<std::vector<std::u16string>> seen(4);
    std::vector<std::thread> readers;
    for (auto& words : seen)
        readers.emplace_back([&table, &words] { words = CountedWords(table); });
    // The lists may be read only after the threads that fill them have ended.
    for (std::thread& reader : readers) reader.join();
    for (const auto& words : seen) {
        // 7 and 2000 share no factor, so 3000 additions make 2000 numbered words, and "a" is one
        // more. These lists count from 0, so words[1] is the entry that was number 1 before "a"
        // came.
        ASSERT_EQ(words.size(), 2001u);
        EXPECT_EQ(words[0], u"a");
        EXPECT_EQ(words[1], entries[1].strWord);
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    }
    EXPECT_EQ(first.strWord, entries[1].strWord);
}

// --- Ordering steps ---

TEST(WordTable, EmptyTableOrdersToNothing) {
    RecordingHooks hooks;
    WordTable table;
    table.lngFirstFreq = 5;
    Order(table, nullptr, &hooks);
    EXPECT_EQ(table.lngNumWordsIncluded, 0);
    EXPECT_EQ(table.lngNumWordsExcluded, 0);
    EXPECT_EQ(table.lngNumOccurrences, 0);
    EXPECT_EQ(table.lngMaxFrequency, 0);
    EXPECT_EQ(table.intMaxWordLengthFound, 0);
    EXPECT_EQ(table.lngFirstFreq, 0);
    EXPECT_EQ(hooks.progressMarks, 0);
}

// The threshold counts only when ignoreInfrequent is set. The occurrences, highest frequency and
// longest length expected here cover the included words alone.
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
    // Together with the "also" added after the loop this makes "three" 3 times, "twice" and "also"
    // 2 times each, and "once" and "extraordinary" 1 time each: 9 occurrences of 5 words.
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
    // Rank 0 is kept for entries outside the frequency order, so each included entry must have a
    // rank and each excluded one must not.
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        EXPECT_EQ(table[i].lngFreqRank == 0, !table[i].blnIncluded) << i;
    }
}

// A word stays when its frequency is at least the threshold. At 2, "three", "also" and "twice"
// stay with 3 + 2 + 2 = 7 occurrences, and the longest length falls from 13 to 5 as
// "extraordinary" drops out. Equal frequencies follow the sort key, so "also" precedes "twice".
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
    // Entry numbers follow the sort key and ranks the frequency: "mango" is entry 2 but ranks
    // third, behind the two words that share the highest count of 2.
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
    // The first pass takes the fourth entry, cafe, as pivot. Equal elements stop both scans and
    // are exchanged, CAFE with café and then Cafe with cafe, leaving café, cafe, ECLAIR, Cafe,
    // CAFE, eclair, Éclair. The left pair is exchanged once more, which puts cafe before café in
    // the result.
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
    for (int i = 0; i < GetParam().words; ++i) {
        table.AddWordToList(NumberedWord(i));
    }
    hooks.text.clear();
    Order(table, nullptr, &hooks);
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
    // How often the handler runs is left open; it must have run at least once, and only the
    // ordering is given the run.
    EXPECT_GT(handled, 0);
}

// Totals that were not brought up to date name no included entry; the chain still ends.
TEST(WordTable, FrequencyOrderEndsWithoutIncludedTotal) {
    WordTable table;
    for (auto word : {u"alpha", u"beta", u"beta"}) table.AddWordToList(word);
    table.SortWordTable();
    table.MarkInfrequentWords();
    // Set by hand in place of ComputeTotals: the highest count is right, as "beta" came twice, but
    // no entry is said to be included. Linking must therefore end by itself and still reach both
    // words.
    table.lngMaxFrequency = 2;
    table.lngNumWordsIncluded = 0;
    table.ComputeFrequencyOrder();
    EXPECT_EQ(FrequencyChain(table), (std::vector<std::u16string>{u"beta", u"alpha"}));
}

TEST(WordTable, WordsInTableOrderAfterReadingCommonWords) {
    WordTable table;
    for (auto word : {u"the", u"of", u"and", u"the", u"a"}) table.AddWordToList(word);
    EXPECT_EQ(table.WordsInTableOrder(),
              (std::vector<std::u16string>{u"", u"a", u"and", u"of", u"the"}));
}

}  // namespace
}  // namespace zqf
