// The fast table against the plain binary-insertion table: random word streams full of case
// variants, accents and equal sort keys must leave the same entries, ranks, chain, totals and
// progress marks.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "ReferenceWordTable.h"
#include "services/CaseMapping.h"
#include "services/CodePage.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

using test::RecordingHooks;
using test::ReferenceWordTable;

// Words that collide on their sort keys: ascii stems and their capitalised, upper-case,
// accented and expanded spellings, plus the classic groups.
std::vector<std::u16string> MakeVocabulary(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    static const std::u16string_view kStemLetters = u"abcdeilmnorstu";
    std::set<std::u16string> words = {u"café",   u"cafe",    u"Café",   u"CAFE",    u"Éclair",
                                      u"eclair", u"ECLAIR",  u"Müller", u"Mueller", u"Muller",
                                      u"Straße", u"strasse", u"Œuvre",  u"œuvre",   u"oeuvre",
                                      u"Ðór",    u"dor",     u"ðór"};
    // The set drops duplicates, so the loop runs until there are enough distinct spellings, not
    // for a fixed number of rounds. The list above holds 18 words; a size of 18 or less adds no
    // random stems at all.
    while (words.size() < size) {
        std::u16string stem;
        const size_t length = 3 + rng() % 6;
        for (size_t i = 0; i < length; ++i)
            stem.push_back(kStemLetters[rng() % kStemLetters.size()]);
        words.insert(stem);
        // Values 4 and 5 reach the default, so about a third of the stems stay without a variant
        // spelling.
        switch (rng() % 6) {
            case 0: {
                std::u16string capital = stem;
                capital[0] = SimpleUpper(capital[0]);
                words.insert(capital);
                break;
            }
            case 1:
                words.insert(ToUpperSimple(stem));
                break;
            case 2: {
                // Every e and o is replaced: "cone" gives "cöné". A stem with neither letter comes
                // out unchanged and the set ignores it.
                std::u16string accented = stem;
                for (char16_t& c : accented) {
                    if (c == u'e') c = u'é';
                    if (c == u'o') c = u'ö';
                }
                words.insert(accented);
                break;
            }
            case 3: {
                // "bär" and "baer" share the key "baer".
                std::u16string expanded = stem;
                // Only the first a is expanded: "tabla" adds "taebla" and "täbla". A stem without
                // an a adds nothing more.
                const size_t a = expanded.find(u'a');
                if (a != std::u16string::npos) {
                    words.insert(expanded.substr(0, a) + u"ae" + expanded.substr(a + 1));
                    expanded[a] = u'ä';
                    words.insert(expanded);
                }
                break;
            }
            default:
                break;
        }
    }
    // The last round can overshoot the size by up to two words. The set hands its words out in
    // sorted order, so the shuffle comes before the cut; otherwise the greatest words would always
    // be lost and the stream's favourites would be the alphabetically first. How std::shuffle uses
    // the generator varies between standard libraries, but that does no harm, since both tables
    // are fed the same stream.
    std::vector<std::u16string> result(words.begin(), words.end());
    std::shuffle(result.begin(), result.end(), rng);
    result.resize(size);
    return result;
}

// Skewed towards the first words, so that frequencies spread out and tie often.
std::vector<std::u16string> MakeStream(const std::vector<std::u16string>& vocabulary,
                                       size_t occurrences, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::u16string> stream;
    stream.reserve(occurrences);
    for (size_t i = 0; i < occurrences; ++i) {
        // The divisor is 2 to the 32nd, so u stays below 1 and the index inside the vocabulary.
        // Cubing u crowds the draws to the front: half of them have u below 0.5 and land in the
        // first eighth, for 200 words the indexes 0 to 24.
        const double u = static_cast<double>(rng()) / 4294967296.0;
        stream.push_back(vocabulary[static_cast<size_t>(u * u * u * vocabulary.size())]);
    }
    return stream;
}

// Entries count from 1 in both tables. A differing word count ends the comparison before the loop
// could index past the shorter table, but the assertion leaves only this helper and the calling
// test goes on.
void ExpectSameEntries(const WordTable& table, const ReferenceWordTable& reference) {
    ASSERT_EQ(table.lngNumWords, reference.numWords);
    for (int64_t i = 1; i <= reference.numWords; ++i) {
        // One misplaced entry shifts those after it, so only the first difference is reported.
        if (!(table[i] == reference.table[i])) {
            ADD_FAILURE() << "entry " << i << " differs: got " << Utf16ToUtf8(table[i].strWord)
                          << " freq " << table[i].lngFrequency << " rank " << table[i].lngFreqRank
                          << " next " << table[i].lngNextByFreq << ", expected "
                          << Utf16ToUtf8(reference.table[i].strWord) << " freq "
                          << reference.table[i].lngFrequency << " rank "
                          << reference.table[i].lngFreqRank << " next "
                          << reference.table[i].lngNextByFreq;
            return;
        }
    }
}

struct StreamCase {
    const char* name;
    uint32_t seed;
    size_t vocabulary;
    size_t occurrences;
    bool ignoreInfrequent;
    int threshold;
    int dominantRepeats = 0;  // extra occurrences of one word, for a very high frequency
};

void PrintTo(const StreamCase& row, std::ostream* out) { *out << row.name; }

class RandomStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(RandomStream, MatchesBinaryInsertionTable) {
    const StreamCase& c = GetParam();
    auto stream = MakeStream(MakeVocabulary(c.vocabulary, c.seed), c.occurrences, c.seed);
    // The repeats go in as one block in the middle, between ordinary words; a count of 0 inserts
    // nothing.
    stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2),
                  static_cast<size_t>(c.dominantRepeats), u"the");

    ReferenceWordTable reference;
    reference.ignoreInfrequent = c.ignoreInfrequent;
    reference.threshold = c.threshold;
    RecordingHooks hooks;
    WordTable table;
    table.options.chkIgnoreInfrequentWords = c.ignoreInfrequent;
    table.options.intThresholdFrequency = c.threshold;
    table.Reset();
    for (const auto& word : stream) {
        reference.Add(word);
        table.AddWordToList(word);
    }

    // Compared once before ordering, so that an error in counting shows apart from one in the sort
    // or the ranking.
    ExpectSameEntries(table, reference);
    EXPECT_EQ(table.WordsInDiscoveryOrder(), reference.discovered);

    // The order of the steps matters: ranks and links name positions, so the sort comes first; the
    // totals depend on which words are marked as included; and the frequency order starts from the
    // totals.
    reference.Order();
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    RunControl run;
    table.ComputeFrequencyOrder(run, &hooks);

    ExpectSameEntries(table, reference);
    EXPECT_EQ(table.lngNumWordsIncluded, reference.numIncluded);
    EXPECT_EQ(table.lngNumWordsExcluded, reference.numExcluded);
    EXPECT_EQ(table.lngNumOccurrences, reference.numOccurrences);
    EXPECT_EQ(table.lngMaxFrequency, reference.maxFrequency);
    EXPECT_EQ(table.intMaxWordLengthFound, reference.maxWordLength);
    EXPECT_EQ(table.lngFirstFreq, reference.firstFreq);
    // Each progress mark goes with one refresh, so both counters are held to the same reference
    // number.
    EXPECT_EQ(hooks.progressMarks, reference.progressMarks);
    EXPECT_EQ(hooks.refreshes, reference.progressMarks);
}

// A vocabulary of 18 leaves just the fixed groups of equal keys. A threshold of 1000 is out of
// reach with 600 occurrences, so no word is included. The 70000 repeats give one word a frequency
// above what 16 bits hold.
INSTANTIATE_TEST_SUITE_P(
    WordTable, RandomStream,
    ::testing::Values(StreamCase{"SmallSkewed", 1, 200, 2000, false, 2},
                      StreamCase{"ThresholdThree", 2, 3000, 20000, true, 3},
                      StreamCase{"ManyIncludedWithMarks", 3, 6000, 40000, false, 2},
                      StreamCase{"HighThreshold", 4, 1000, 50000, true, 40},
                      StreamCase{"NothingReachesThreshold", 5, 300, 600, true, 1000},
                      StreamCase{"EqualKeyGroupsOnly", 6, 18, 500, false, 2},
                      StreamCase{"OneWordFarAboveTheRest", 7, 100, 1000, true, 2, 70000}),
    [](const auto& row) { return std::string(row.param.name); });

// Reading the table part way through a scan orders what is there; words found afterwards
// still end up in the same places as with binary insertion.
TEST(WordTable, ReadsDuringTheScanKeepTheOrder) {
    const auto stream = MakeStream(MakeVocabulary(800, 11), 6000, 11);
    ReferenceWordTable reference;
    WordTable table;
    for (size_t i = 0; i < stream.size(); ++i) {
        reference.Add(stream[i]);
        table.AddWordToList(stream[i]);
        // Reads at 0, 997, 1994 and so on up to 5982, seven in all, the first with a single word
        // in the table.
        if (i % 997 == 0) {
            SCOPED_TRACE(i);
            ExpectSameEntries(table, reference);
        }
    }
    ExpectSameEntries(table, reference);
    EXPECT_EQ(table.WordsInDiscoveryOrder(), reference.discovered);
}

// Many distinct words take the index through several growths; std::map is the reference here
// because binary insertion would be too slow at this size.
TEST(WordTable, CountsManyDistinctWords) {
    std::mt19937 rng(7);
    std::map<std::u16string, int64_t> counts;
    std::vector<std::u16string> firstSeen;
    WordTable table;
    for (int i = 0; i < 400000; ++i) {
        std::u16string word;
        const uint32_t value = rng() % 150000;
        // Writes the value in base 23, lowest digit first, padded with "a" to three letters: 0
        // gives "aaa" and 25 gives "cba". Values from 12167 up take a fourth letter that is never
        // "a", so different values never share a word.
        for (uint32_t v = value; v != 0 || word.size() < 3; v /= 23) {
            word.push_back(static_cast<char16_t>(u'a' + v % 23));
        }
        // The increment yields the old count, which is 0 just at a word's first occurrence.
        if (counts[word]++ == 0) firstSeen.push_back(word);
        table.AddWordToList(word);
    }
    ASSERT_EQ(table.lngNumWords, static_cast<int64_t>(counts.size()));
    // The map iterates in the order of the words' UTF-16 code units, which is the table's order
    // before SortWordTable, so both can be walked side by side, the table from 1.
    int64_t i = 1;
    for (const auto& [word, count] : counts) {
        ASSERT_EQ(table[i].strWord, word);
        ASSERT_EQ(table[i].lngFrequency, count);
        ++i;
    }
    EXPECT_EQ(table.WordsInDiscoveryOrder(), firstSeen);
    // The list keeps an empty string at position 0 so that its indexes match the table's; hence
    // the extra element and the sort check starting one further on.
    const auto listed = table.WordsInTableOrder();
    ASSERT_EQ(listed.size(), counts.size() + 1);
    EXPECT_TRUE(std::is_sorted(listed.begin() + 1, listed.end()));
}

}  // namespace
}  // namespace zqf
