// A real text counted and ordered by the word table, then listed: both orders hold the same
// lines, ranks follow the frequency chain, and the output file matches the box lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/LineReader.h"
#include "listing/ListingData.h"
#include "listing/OutputBoxListing.h"
#include "listing/OutputFile.h"
#include "listing/WordLister.h"
#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Runs a known ANSI text through counting and listing and compares what comes out. The fixture
// decodes, trims and lower-cases the text line by line, scans it into one word table and finishes
// that table before a test body starts. The tests then list this table into a string and compare
// the lines between the two orders, or with the bytes of the output file. The table and the run
// control are declared before the scanner because it is built from them.
class CountedText : public ::testing::Test {
  protected:
    CountedText() : scanner(table, run) {
        scanner.SetMarkupMode(u"txt");
        scanner.options.chkAllowWordsWithHyphens = true;
        scanner.options.chkIgnoreNoVowel = true;
        scanner.SetExtraWordChars();
        LineReader reader;
        // A gtest fatal assertion cannot stand in a constructor, so a failed open is reported here
        // and the loop below still runs.
        EXPECT_FALSE(reader.Open(std::string(ZQF_TEST_DATA_DIR) + "/ansi_text.txt"));
        std::string_view bytes;
        while (reader.ReadLine(bytes)) {
            std::u16string line = TrimControlChars(DecodeAnsi(bytes));
            if (line.empty()) continue;
            LowerCaseWithAccentsInPlace(line);
            scanner.ScanLine(line);
        }
        table.SortWordTable();
        table.MarkInfrequentWords();
        table.ComputeTotals();
        table.ComputeFrequencyOrder();
    }

    // The split counts on CR LF after each line, the last one too: start moves on to end + 2, and
    // the loop stops when that reaches the end of the text.
    std::vector<std::u16string> BoxLines(int order, int format) {
        ListingOptions options;
        options.intWordOrder = order;
        options.intDisplayFormat = format;
        ListingData data = ListingData::Of(table);
        StringOutputBox box;
        OutputBoxListing sink(box, 0, false);
        WordLister(data, options, sink).ListInChosenOrder();
        std::vector<std::u16string> lines;
        size_t start = 0;
        while (start < box.text.size()) {
            size_t end = box.text.find(u"\r\n", start);
            lines.push_back(box.text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    WordTable table;
    RunControl run;
    WordScanner scanner;
};

TEST_F(CountedText, BothOrdersListTheSameLines) {
    ASSERT_GT(table.lngNumWordsIncluded, 50);
    std::vector<std::u16string> byFrequency = BoxLines(kOrderByFrequency, 0);
    std::vector<std::u16string> alphabetical = BoxLines(kOrderAlphabetical, 0);
    ASSERT_EQ(byFrequency.size(), static_cast<size_t>(table.lngNumWordsIncluded) + 1);
    EXPECT_EQ(byFrequency[0], u"   Rank    Freq  Word (longest has 12 characters)");
    // "the" occurs 18 times outside the comments; "and" 4 times.
    EXPECT_EQ(byFrequency[1], u"      1      18  the");
    EXPECT_EQ(byFrequency[2], u"      2       4  and");
    EXPECT_EQ(alphabetical[0], byFrequency[0]);
    // The heading stays in place. The lines hold rank and frequency beside the word, so equality
    // after sorting also shows that a word has the same rank in both orders.
    std::sort(byFrequency.begin() + 1, byFrequency.end());
    std::sort(alphabetical.begin() + 1, alphabetical.end());
    EXPECT_EQ(byFrequency, alphabetical);
    for (const std::u16string& line : alphabetical) {
        EXPECT_EQ(line.find(u"clock"), std::u16string::npos) << "a word from a comment";
    }
}

TEST_F(CountedText, TheFileHoldsTheBoxLinesAfterItsHints) {
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    options.intDisplayFormat = kFormatFrequencyWord;
    std::string expected =
        "\"To open this file in Excel state that it is delimited by spaces.\r\n"
        "\"Set File Origin: Windows (ANSI) & Text qualifier: double-quote.\r\n"
        "\r\n";
    for (const std::u16string& line : BoxLines(kOrderByFrequency, kFormatFrequencyWord)) {
        expected += EncodeAnsi(line) + "\r\n";
    }
    EXPECT_EQ(OutputFileBytes(ListingData::Of(table), options), expected);
    // expected was itself built with EncodeAnsi, so this looks for the literal bytes: the accented
    // letter must be the single byte E9.
    EXPECT_NE(expected.find("  caf\xE9\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zqf
