// A whole multi-line web page through the tokenizer, the word table and the ordering steps, as
// the file scan feeds it: comments and scripts open on one line and close on a later one,
// entities, plurals, words to ignore and common words, then the final table with its ranks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "recognition/WordScanner.h"
#include "support/TextLiterals.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Feeds a small web page line by line through the scanner, which passes words by way of the
// filters into the table, then runs the ordering steps and compares each entry with a hand-written
// row. The fixture owns the whole chain, and both tests share its page and word lists. Any option
// must be set before Scan, and Ordered must run before the totals are read. A row's rank is its
// place by frequency, while its next is the table index of the following entry, 0 at the end of
// the chain.
struct Row {
    std::u16string word;
    int64_t frequency;
    int64_t rank;
    int64_t next;
};

class WholeTextOrdering : public ::testing::Test {
  protected:
    WholeTextOrdering() : filters(table), scanner(filters, run) {
        scanner.options.chkDropFinalS = true;
        scanner.options.chkAllowWordsWithHyphens = true;
        // The list is one string with a space on both sides of the word. CommonWords below is
        // 1-based instead: slot 0 is a filler that the count of 2 leaves out.
        filters.strWordsToIgnore = u" end ";
        filters.CommonWords = {u"", u"and", u"had"};
        filters.lngNumCommonWords = 2;
        filters.options.chkIgnoreCommonWords = true;
    }

    void Scan(const std::vector<std::string>& lines) {
        table.Reset();
        scanner.Prepare(ScanSource::File, u"html");
        for (const std::string& line : lines) {
            std::u16string text = TrimControlChars(U(line));
            if (text.empty()) continue;
            LowerCaseWithAccentsInPlace(text);
            scanner.ScanLine(text);
        }
    }

    // The order matters: ranks and links refer to sorted positions, totals skip the entries marked
    // infrequent, and the frequency order builds on both.
    std::vector<Row> Ordered() {
        table.SortWordTable();
        table.MarkInfrequentWords();
        table.ComputeTotals();
        table.ComputeFrequencyOrder();
        std::vector<Row> rows;
        for (int64_t i = 1; i <= table.lngNumWords; ++i) {
            rows.push_back({table[i].strWord, table[i].lngFrequency, table[i].lngFreqRank,
                            table[i].lngNextByFreq});
        }
        return rows;
    }

    const std::vector<std::string> page = {
        "<html><head><title>Cats &amp; Dogs</title></head>",
        "<body><p>The cats chased the MICE.</p><!-- a comment",
        "that spans two lines --> The caf&eacute; had houses and cafe houses.",
        "<script>var ignored = \"the cats\";",
        "&#123; more ignored code</script> The end: cats, mice, the dogs&#8217;s houses.",
        "</body></html>"};

    // Declaration order is construction order: filters is built on table, and scanner on filters
    // and run.
    WordTable table;
    WordFilters filters;
    RunControl run;
    WordScanner scanner;
};

// The size check returns from this helper on a mismatch, so the loop can't index past the end of
// actual. Entries are numbered from 1 in the trace, as in the table.
void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(actual[i].word, expected[i].word);
        EXPECT_EQ(actual[i].frequency, expected[i].frequency);
        EXPECT_EQ(actual[i].rank, expected[i].rank);
        EXPECT_EQ(actual[i].next, expected[i].next);
    }
}

TEST_F(WholeTextOrdering, CountsSortsAndRanksThePage) {
    Scan(page);
    // Every word handed to the counting path, the ignored and common ones included.
    EXPECT_EQ(scanner.lngTotalNumOccurrences, 21);
    // The 21 words less "end", "had" and "and" leave 18 occurrences in 8 entries. "mice" counts
    // under "mouse", and "dogs&#8217;s" under "dog".
    EXPECT_EQ(table.lngNumWords, 8);
    // The quick sort is not stable: "café" and "cafe" share the key "cafe" and swap places.
    ExpectRows(Ordered(), {{u"café", 1, 6, 2},
                           {u"cafe", 1, 7, 4},
                           {u"cat", 3, 2, 6},
                           {u"chased", 1, 8, 0},
                           {u"dog", 2, 4, 7},
                           {u"house", 3, 3, 5},
                           {u"mouse", 2, 5, 1},
                           {u"the", 5, 1, 3}});
    // The chain starts at "the" and runs 8, 3, 6, 5, 7, 1, 2, 4: "cat" precedes "house" at 3 each
    // because it comes first in the table.
    EXPECT_EQ(table.lngFirstFreq, 8);
    EXPECT_EQ(table.lngNumWordsIncluded, 8);
    EXPECT_EQ(table.lngNumWordsExcluded, 0);
    EXPECT_EQ(table.lngNumOccurrences, 18);
    EXPECT_EQ(table.lngMaxFrequency, 5);
    EXPECT_EQ(table.intMaxWordLengthFound, 6);
}

// Rare words keep their places in the table but get rank and link 0, so the chain ends at "mouse".
// The three single words leave the totals: 18 - 3 = 15, and the longest word is now 5 letters, as
// "chased" is out.
TEST_F(WholeTextOrdering, ThresholdLeavesRareWordsOutOfTheChain) {
    table.options.chkIgnoreInfrequentWords = true;
    table.options.intThresholdFrequency = 2;
    Scan(page);
    ExpectRows(Ordered(), {{u"café", 1, 0, 0},
                           {u"cafe", 1, 0, 0},
                           {u"cat", 3, 2, 6},
                           {u"chased", 1, 0, 0},
                           {u"dog", 2, 4, 7},
                           {u"house", 3, 3, 5},
                           {u"mouse", 2, 5, 0},
                           {u"the", 5, 1, 3}});
    EXPECT_EQ(table.lngNumWordsIncluded, 5);
    EXPECT_EQ(table.lngNumWordsExcluded, 3);
    EXPECT_EQ(table.lngNumOccurrences, 15);
    EXPECT_EQ(table.intMaxWordLengthFound, 5);
}

}  // namespace
}  // namespace zqf
