// A long list laid out in chunks on several threads writes the very bytes of one pass over it,
// in every kind of output file, order and layout; a stop ends it after whole chunks.
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <vector>

#include "listing/ChunkedListing.h"
#include "listing/ListingData.h"
#include "listing/OutputFile.h"
#include "word_table/ParallelWork.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Words "w0" ... with counts that repeat in runs, so that ranks, ties and the relative columns
// all vary; with a few that the ANSI file cannot hold.
class LongList : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        table = new WordTable;
        for (int n = 0; n < 220000; ++n) {
            std::u16string word = u"w";
            for (char c : std::to_string(n * 7919 % 1000003)) word += static_cast<char16_t>(c);
            if (n % 70000 == 7) word += u'\u0416';
            table->AddWordWithCount(word, 1 + (n % 97) * (n % 5));
        }
        table->options.chkIgnoreInfrequentWords = true;
        table->options.intThresholdFrequency = 2;
        table->SortWordTable();
        table->MarkInfrequentWords();
        table->ComputeTotals();
        table->ComputeFrequencyOrder();
    }
    static void TearDownTestSuite() { delete table; }

    // The bytes of the file pass as on a machine of one CPU, where no listing is cut in chunks.
    static std::string OnOneCpu(const ListingData& data, const ListingOptions& options) {
        cpu_set_t all;
        CPU_ZERO(&all);
        EXPECT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        EXPECT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(UsableCpus(), 1u);
        EXPECT_TRUE(ChunkedListingOrder(data, options).empty());
        std::string bytes = OutputFileBytes(data, options);
        EXPECT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
        return bytes;
    }

    static WordTable* table;
};

WordTable* LongList::table = nullptr;

TEST_F(LongList, ChunksWriteTheBytesOfOnePass) {
    if (UsableCpus() < 2) GTEST_SKIP() << "one CPU: no listing is cut in chunks";
    struct Case {
        const char* name;
        OutputFileKind kind;
        int order;
        int format;
        bool commas = false;
        bool relative = false;
        int64_t top = 0;
        char16_t delimiter = u',';
    };
    const Case cases[] = {
        {"ansi by frequency", OutputFileKind::Ansi, kOrderByFrequency, kFormatRankFrequencyWord},
        {"ansi alphabetical, commas", OutputFileKind::Ansi, kOrderAlphabetical, 1, true},
        {"ansi one line", OutputFileKind::Ansi, kOrderByFrequency, kFormatWordCommas},
        {"ansi one line, commas", OutputFileKind::Ansi, kOrderAlphabetical, kFormatWordCommas,
         true},
        {"ansi top ranks", OutputFileKind::Ansi, kOrderAlphabetical, 6, false, false, 150000},
        {"json relative by frequency", OutputFileKind::Json, kOrderByFrequency, 0, false, true},
        {"json relative alphabetical", OutputFileKind::Json, kOrderAlphabetical, 0, false, true},
        {"csv relative, semicolons", OutputFileKind::Csv, kOrderByFrequency, 0, false, true, 0,
         u';'},
        {"csv with a mark, top ranks", OutputFileKind::CsvWithBom, kOrderAlphabetical, 0, false,
         true, 145000},
        {"tsv", OutputFileKind::Tsv, kOrderByFrequency, 0},
    };
    const ListingData data = ListingData::Of(*table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListingOptions options;
        options.outputFileKind = c.kind;
        options.intWordOrder = c.order;
        options.intDisplayFormat = c.format;
        options.chkOutputWithCommas = c.commas;
        options.chkRelativeColumns = c.relative;
        options.lngTop = c.top;
        options.csvDelimiter = c.delimiter;
        ASSERT_GT(ChunkedListingOrder(data, options).size(), 4 * kListingChunkEntries);
        const std::string whole = OnOneCpu(data, options);
        EXPECT_EQ(OutputFileBytes(data, options), whole);
    }
}

// A list by frequency whose ranks are not known to follow its chain is listed along the chain.
TEST_F(LongList, ByFrequencyOnlyWhenTheRanksFollowTheChain) {
    ListingData data = ListingData::Of(*table);
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    data.blnRanksInChainOrder = false;
    EXPECT_TRUE(ChunkedListingOrder(data, options).empty());
    options.intWordOrder = kOrderAlphabetical;
    EXPECT_FALSE(ChunkedListingOrder(data, options).empty() && UsableCpus() > 1);
}

// A stop requested before the listing ends it after the chunks written: the file is what one
// pass had written up to a chunk's end.
TEST_F(LongList, AStopEndsTheListingAfterWholeChunks) {
    if (UsableCpus() < 2) GTEST_SKIP() << "one CPU: no listing is cut in chunks";
    const ListingData data = ListingData::Of(*table);
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    const std::string whole = OnOneCpu(data, options);
    RunControl run;
    run.RequestStop();
    std::string written;
    const OutputFilePass pass = WriteOutputFilePass(
        [&written](std::string_view bytes) {
            written += bytes;
            return true;
        },
        data, options, &run);
    EXPECT_EQ(pass.end, ListingEnd::Stopped);
    EXPECT_FALSE(pass.writeFailed);
    ASSERT_LT(written.size(), whole.size());
    EXPECT_EQ(whole.compare(0, written.size(), written), 0);
    EXPECT_EQ(written.back(), '\n');
}

}  // namespace
}  // namespace zqf
