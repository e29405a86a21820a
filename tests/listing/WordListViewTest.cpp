// The word list as a table: the listed words only, in the listing's order; every column sorted
// both ways with ties in the list's order, from either listing order; the cells (the relative
// columns the same whatever the order, the cumulative one added up from its steps); filtering by
// part, start or the whole word, narrowed as the text grows and kept across sorts, also on
// several threads; the copied rows; and the rows shown as a list the output file writes, equal
// to the whole list's file when nothing is sorted or filtered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/ListingOptions.h"
#include "listing/OutputFile.h"
#include "listing/RelativeFrequencies.h"
#include "listing/WordListView.h"
#include "services/TextFunctions.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Checks a sortable, filterable table view against a counted word table whose results can be
// worked out by hand. The fixture feeds a word stream through the filters into the table, then
// runs the ordering steps, because the view reads ranks and the frequency chain from the finished
// table. Tests hand the table to the view with SetList, which also drops an earlier sort and
// filter, then compare its rows, cells, copied text and written bytes with literals or with a
// plain walk. The last test builds its own table, large enough for the threaded filter.
struct Counted {
    std::u16string word;
    int64_t count;
};

// Brings a freshly counted table into the state a listing needs. The sort comes first because the
// frequency chain links entries by their index in the table, so moving entries afterwards would
// leave the links pointing at other words. Marking precedes the totals and the chain, which cover
// the included words only.
void Order(WordTable& table) {
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

// Reads the rows through the view's public calls, so the result reflects both the current sort and
// the current filter.
std::vector<std::u16string> Words(const WordListView& view) {
    std::vector<std::u16string> words;
    for (int64_t row = 0; row < view.RowCount(); ++row) words.emplace_back(view.WordOf(row));
    return words;
}

class WordListViewTest : public ::testing::Test {
  protected:
    // Feeds each word once per occurrence, in an order that is neither alphabetical nor by
    // frequency, so a sort that did nothing would show. The listed counts are 4+3+3+2+4+1+3 = 20,
    // which makes one occurrence exactly 5 percent.
    WordListViewTest() {
        table.Reset();
        filters.strWordsToIgnore = u" the ";  // read, never listed
        const Counted stream[] = {{u"the", 6}, {u"ship", 4}, {u"wind", 3}, {u"ant", 3},
                                  {u"cat", 2}, {u"sea", 4},  {u"dog", 1},  {u"bird", 3}};
        for (const Counted& c : stream) {
            for (int64_t i = 0; i < c.count; ++i) filters.GetWords2(c.word);
        }
        Order(table);
    }

    // Declared before the filters, which are constructed with a reference to it and so must not
    // outlive it.
    WordTable table;
    WordFilters filters{table};
    WordListView view;
};

using W = std::vector<std::u16string>;
const W kAlphabetical = {u"ant", u"bird", u"cat", u"dog", u"sea", u"ship", u"wind"};
// Equal counts keep alphabetical order: sea and ship share 4, then ant, bird and wind share 3.
const W kByRank = {u"sea", u"ship", u"ant", u"bird", u"wind", u"cat", u"dog"};
// Not the reverse of the rank order: the counts rise, but words with equal counts still stand
// alphabetically, so sea comes before ship here too.
const W kByFrequencyAscending = {u"dog", u"cat", u"ant", u"bird", u"wind", u"sea", u"ship"};

// The braces pick the vector's range constructor, since a reverse iterator does not convert to a
// string.
W Reversed(W words) { return {words.rbegin(), words.rend()}; }

struct SortCase {
    const char* name;
    bool listByFrequency;
    // An empty value means no column is chosen and the rows follow the list's own order, which the
    // descending flag can still reverse.
    std::optional<WordListColumn> column;
    bool descending;
    W expected;
};

// Ties separate two kinds of descending sort. Ranks and cumulative shares differ for every word
// here, so descending is the exact reverse; frequencies and their shares have ties that stay in
// the list's order, so descending by frequency gives the rank order instead.
TEST_F(WordListViewTest, EveryColumnSortsBothWaysWithTiesInTheListsOrder) {
    const SortCase cases[] = {
        {"alphabetical list as listed", false, std::nullopt, false, kAlphabetical},
        {"alphabetical list reversed", false, std::nullopt, true, Reversed(kAlphabetical)},
        {"frequency list as listed", true, std::nullopt, false, kByRank},
        {"rank", false, WordListColumn::Rank, false, kByRank},
        {"rank descending", false, WordListColumn::Rank, true, Reversed(kByRank)},
        {"frequency descending", false, WordListColumn::Frequency, true, kByRank},
        {"frequency ascending", false, WordListColumn::Frequency, false, kByFrequencyAscending},
        {"frequency ascending, frequency list", true, WordListColumn::Frequency, false,
         kByFrequencyAscending},
        {"percent", false, WordListColumn::Percent, false, kByFrequencyAscending},
        {"per million descending", true, WordListColumn::PerMillion, true, kByRank},
        {"word", true, WordListColumn::Word, false, kAlphabetical},
        {"word descending", true, WordListColumn::Word, true, Reversed(kAlphabetical)},
        {"word descending, alphabetical list", false, WordListColumn::Word, true,
         Reversed(kAlphabetical)},
        {"cumulative percent", true, WordListColumn::CumulativePercent, false, kByRank},
        {"cumulative percent descending", false, WordListColumn::CumulativePercent, true,
         Reversed(kByRank)},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same view serves every case, so the list is set anew each time and no sort carries
        // over from the case before.
        view.SetList(ListingData::Of(table), c.listByFrequency);
        view.SortBy(c.column, c.descending);
        EXPECT_EQ(Words(view), c.expected);
        EXPECT_EQ(view.SortColumn(), c.column);
        EXPECT_EQ(view.SortDescending(), c.descending);
    }
}

TEST_F(WordListViewTest, CellsShowRankFrequencyAndSharesOfTheWholeList) {
    view.SetList(ListingData::Of(table), false);
    EXPECT_EQ(view.ListedWords(), 7);
    EXPECT_EQ(view.CountText(), u"7 of 7 words");
    // Walks the columns by number, so the texts come in the enum's order: rank, frequency, word,
    // percent, per million, cumulative percent.
    const auto cells = [&](int64_t row) {
        W texts;
        for (int c = 0; c < kWordListColumns; ++c) {
            texts.push_back(view.CellText(row, static_cast<WordListColumn>(c)));
        }
        return texts;
    };
    // 20 listed occurrences; "the" is left out.
    EXPECT_EQ(cells(4), (W{u"1", u"4", u"sea", u"20.0000", u"200000.00", u"20.0000"}));
    EXPECT_EQ(cells(5), (W{u"2", u"4", u"ship", u"20.0000", u"200000.00", u"40.0000"}));
    EXPECT_EQ(cells(3), (W{u"7", u"1", u"dog", u"5.0000", u"50000.00", u"100.0000"}));
    view.SortBy(WordListColumn::Word, true);
    view.Filter(u"o", WordSearch::Substring);
    EXPECT_EQ(Words(view), (W{u"dog"}));
    // Now row 0, dog keeps its rank and shares: neither the sort nor the filter changes the total
    // they are measured against.
    EXPECT_EQ(cells(0), (W{u"7", u"1", u"dog", u"5.0000", u"50000.00", u"100.0000"}));
    // A row past the last one gives an empty text instead of failing.
    EXPECT_EQ(view.CellText(1, WordListColumn::Word), u"");
    // Table indexes count from 1 in sorted order: ant 1, bird 2, cat 3, dog 4.
    EXPECT_EQ(view.TableIndexOf(0), 4);
}

TEST_F(WordListViewTest, FiltersByPartStartOrWholeWordAndKeepsTheFilterAcrossSorts) {
    view.SetList(ListingData::Of(table), false);
    view.Filter(u"i", WordSearch::Substring);
    EXPECT_EQ(Words(view), (W{u"bird", u"ship", u"wind"}));
    EXPECT_EQ(view.CountText(), u"3 of 7 words");
    view.Filter(u"in", WordSearch::Substring);  // narrows the rows left
    EXPECT_EQ(Words(view), (W{u"wind"}));
    view.Filter(u"i", WordSearch::Substring);  // a shorter text looks at every word again
    view.SortBy(WordListColumn::Frequency, true);
    // The sort works on the filtered rows: ship has 4, while bird and wind tie at 3 and stay
    // alphabetical.
    EXPECT_EQ(Words(view), (W{u"ship", u"bird", u"wind"}));
    view.Filter(u"s", WordSearch::Prefix);
    EXPECT_EQ(Words(view), (W{u"sea", u"ship"}));
    view.Filter(u"sh", WordSearch::Prefix);
    EXPECT_EQ(Words(view), (W{u"ship"}));
    // The previous filter left only ship, so finding sea shows that the search went back to the
    // whole list.
    view.Filter(u"sea", WordSearch::WholeWord);
    EXPECT_EQ(Words(view), (W{u"sea"}));
    // The start of a listed word is no match in this mode, although the same text would find sea
    // as a prefix.
    view.Filter(u"se", WordSearch::WholeWord);
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(view.CountText(), u"0 of 7 words");
    // An empty text lifts the filter even in whole-word mode, and the rows come back in the
    // frequency sort chosen earlier.
    view.Filter(u"", WordSearch::WholeWord);
    EXPECT_EQ(Words(view), kByRank);
    view.SetList(ListingData::Of(table), false);  // a new list: no sort, no filter
    EXPECT_EQ(Words(view), kAlphabetical);
    EXPECT_EQ(view.FilterText(), u"");
    view.Clear();
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(view.CountText(), u"0 of 0 words");
}

TEST_F(WordListViewTest, CopiesRowsAsTabSeparatedValuesWithTheTitles) {
    view.SetList(ListingData::Of(table), true);
    // Both ends of a range are included. The second range runs past the last row, 6, and is cut
    // off there, so it adds only dog.
    EXPECT_EQ(view.RowsAsTsv({{0, 1}, {6, 9}}),
              u"Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\r\n"
              u"1\t4\tsea\t20.0000\t200000.00\t20.0000\r\n"
              u"2\t4\tship\t20.0000\t200000.00\t40.0000\r\n"
              u"7\t1\tdog\t5.0000\t50000.00\t100.0000\r\n");
}

TEST_F(WordListViewTest, TheRowsShownAreWrittenAsTheListingWritesThem) {
    for (OutputFileKind kind :
         {OutputFileKind::Ansi, OutputFileKind::Csv, OutputFileKind::Tsv, OutputFileKind::Json}) {
        for (int order : {kOrderAlphabetical, kOrderByFrequency}) {
            SCOPED_TRACE(std::string(OutputFileKindName(kind)) + (order ? " alpha" : " freq"));
            ListingOptions options;
            options.outputFileKind = kind;
            options.intWordOrder = order;
            options.chkRelativeColumns = true;
            options.intDisplayFormat = kFormatRankWordFrequency;
            view.SetList(ListingData::Of(table), order == kOrderByFrequency);
            ListingOptions shown = options;
            shown.intWordOrder = kOrderByFrequency;  // the rows' chain is the order shown
            // Compared byte for byte, so the view's chain, ranks and shares must give the file
            // that the table itself gives for either order.
            EXPECT_EQ(OutputFileBytes(view.ShownRows(), shown),
                      OutputFileBytes(ListingData::Of(table), options));
        }
    }
    // Sorted and filtered: those rows in that order, the shares still of the whole list.
    view.SetList(ListingData::Of(table), false);
    view.SortBy(WordListColumn::Frequency, false);
    view.Filter(u"i", WordSearch::Substring);
    ListingOptions options;
    options.outputFileKind = OutputFileKind::Tsv;
    options.intWordOrder = kOrderByFrequency;
    options.chkRelativeColumns = true;
    // Each share is measured against the 20 listed occurrences, not the 10 shown, so bird's 3 give
    // 15 percent. The cumulative column adds up the rows written: ship ends at 15+15+20 = 50 here,
    // while its cell in the view shows 40.
    EXPECT_EQ(OutputFileBytes(view.ShownRows(), options),
              "Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\n"
              "4\t3\tbird\t15.0000\t150000.00\t15.0000\n"
              "5\t3\twind\t15.0000\t150000.00\t30.0000\n"
              "2\t4\tship\t20.0000\t200000.00\t50.0000\n");
}

TEST(WordListViewLarge, CumulativeSharesAndFiltersOnSeveralThreadsMatchAPlainWalk) {
    // 300,000 words, enough for the filter's threads; frequencies with many ties.
    WordTable table;
    table.Reset();
    std::u16string word = u"aaaa";
    // Writes k as four base-26 letters, the last letter changing fastest: 27 becomes aabb and is
    // added as waabb. Four letters give 456,976 combinations, so the 300,000 words are distinct.
    // The counts run from 1 to 7 and repeat, so tens of thousands of words tie on each.
    for (int k = 0; k < 300000; ++k) {
        int n = k;
        for (int i = 3; i >= 0; --i) {
            word[static_cast<size_t>(i)] = static_cast<char16_t>(u'a' + n % 26);
            n /= 26;
        }
        table.AddWordWithCount(u"w" + word, 1 + k % 7);
    }
    Order(table);
    WordListView view;
    view.SetList(ListingData::Of(table), false);
    view.SortBy(WordListColumn::Rank, false);
    // Keeps a running sum, so it must be given the frequencies once each and in rank order, which
    // is why the view is sorted by rank first.
    RelativeFrequencies running(ListedOccurrences(ListingData::Of(table)));
    for (int64_t row = 0; row < 200; ++row) {
        const RelativeColumns expected = running.Next(view.EntryOf(row).lngFrequency);
        ASSERT_EQ(view.CellText(row, WordListColumn::CumulativePercent), expected.cumulativePercent)
            << row;
    }
    view.Filter(u"qz", WordSearch::Substring);
    // The rows in rank order: the table's chain.
    std::vector<std::u16string> plain;
    int64_t current = table.lngFirstFreq;
    // Counts the included words instead of testing for the chain's end, and follows the links by
    // table index.
    for (int64_t n = 1; n <= table.lngNumWordsIncluded; ++n) {
        const WordEntryView entry = table.Entry(current);
        if (entry.strWord.find(u"qz") != std::u16string_view::npos)
            plain.emplace_back(entry.strWord);
        current = entry.lngNextByFreq;
    }
    EXPECT_EQ(Words(view), plain);
    // Two empty lists would compare equal, so this makes sure the filter had something to find,
    // such as waaqz from k = 441 (16 × 26 + 25).
    EXPECT_FALSE(plain.empty());
}

}  // namespace
}  // namespace zqf
