// Line layouts of the ten display formats in both layouts, the two listing orders, and the
// text-box pass with its 20-line updates, its limit and its stop notices.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "listing/OutputBoxListing.h"
#include "listing/OutputFile.h"
#include "listing/WordLister.h"
#include "listing/support/ThreeWords.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Pins the exact text of word listings, spaces and line ends included, for small hand-built lists.
// A WordLister walks the entries in alphabetical order or along the frequency chain, builds a line
// for each listed entry and passes it to a sink. OutputFileBytes gives the file form, which starts
// with the import note repeated here, while OutputBoxListing collects lines and adds them to a
// text box in batches of twenty. ComputeColumnWidths has to run before BuildLine, which uses its
// widths. The later tests cover what remains in the box when the text does not fit or the run is
// stopped.
std::string FileHead(bool commas) {
    return std::string("\"To open this file in Excel state that it is delimited by ") +
           (commas ? "commas." : "spaces.") +
           "\r\n\"Set File Origin: Windows (ANSI) & Text qualifier: double-quote.\r\n\r\n";
}

// The last line gets its CR LF too, which suits the formats with one entry per line. The one-line
// format has no final line end in the file, so its tests do not use this helper.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

struct LayoutCase {
    // Becomes the last part of the test's name through RowName, so it must be unique within its
    // table and hold only letters, digits and underscores.
    const char* name;
    int format;
    // Read by the file tests only. The box tests turn the comma option on for every row, to show
    // that it has no effect there.
    bool commas;
    // Header (when the format has one), then alpha, beta, gamma.
    std::vector<std::string> lines;
};

// Words are padded to a common width so that a number after them lines up: "alpha" is followed by
// 7 spaces and "beta" by 8 in format 6. A leading number usually takes 7 characters, but the
// leading frequency of format 5 takes 8. These rows serve both the file and the box tests, so a
// change here must hold for both.
const LayoutCase kSpaceRows[] = {
    LayoutCase{"RankFrequencyWordSpaces",
               0,
               false,
               {"   Rank    Freq  Word (longest has 5 characters)", "      2       3  alpha",
                "      3       1  beta", "      1      12  gamma"}},
    LayoutCase{"RankWordFrequencySpaces",
               1,
               false,
               {"   Rank  Word      Freq", "      2  alpha        3", "      3  beta         1",
                "      1  gamma       12"}},
    LayoutCase{"RankFrequencySpaces",
               2,
               false,
               {"   Rank    Freq", "      2       3", "      3       1", "      1      12"}},
    LayoutCase{"RankWordSpaces",
               3,
               false,
               {"   Rank  Word (longest has 5 characters)", "      2  alpha", "      3  beta",
                "      1  gamma"}},
    LayoutCase{"FrequencyRankSpaces",
               4,
               false,
               {"   Freq    Rank", "      3       2", "      1       3", "     12       1"}},
    LayoutCase{"FrequencyWordSpaces",
               5,
               false,
               {"    Freq  Word (longest has 5 characters)", "       3  alpha", "       1  beta",
                "      12  gamma"}},
    LayoutCase{"WordRankSpaces",
               6,
               false,
               {"  Word     Rank", "  alpha       2", "  beta        3", "  gamma       1"}},
    LayoutCase{"WordFrequencySpaces",
               7,
               false,
               {"  Word     Freq", "  alpha       3", "  beta        1", "  gamma      12"}},
    LayoutCase{
        "WordSpaces", 8, false, {"Word (longest has 5 characters)", "alpha", "beta", "gamma"}}};

// With commas the words are not padded: the comma follows the last letter directly, so "alpha,"
// and "beta," leave the next number in different columns. That number still has a fixed width of 7
// after the comma. A leading rank takes 8 characters here against 7 in the space layout, while
// format 8 has a single column and looks the same in both.
const LayoutCase kCommaRows[] = {
    LayoutCase{"RankFrequencyWordCommas",
               0,
               true,
               {"    Rank,    Freq,  Word (longest has 5 characters)", "       2,       3,  alpha",
                "       3,       1,  beta", "       1,      12,  gamma"}},
    LayoutCase{"RankWordFrequencyCommas",
               1,
               true,
               {"    Rank,  Word,   Freq", "       2,  alpha,      3", "       3,  beta,      1",
                "       1,  gamma,     12"}},
    LayoutCase{
        "RankFrequencyCommas",
        2,
        true,
        {"    Rank,    Freq", "       2,       3", "       3,       1", "       1,      12"}},
    LayoutCase{"RankWordCommas",
               3,
               true,
               {"    Rank,  Word (longest has 5 characters)", "       2,  alpha", "       3,  beta",
                "       1,  gamma"}},
    LayoutCase{
        "FrequencyRankCommas",
        4,
        true,
        {"    Freq,    Rank", "       3,       2", "       1,       3", "      12,       1"}},
    LayoutCase{"FrequencyWordCommas",
               5,
               true,
               {"    Freq,  Word (longest has 5 characters)", "       3,  alpha", "       1,  beta",
                "      12,  gamma"}},
    LayoutCase{"WordRankCommas",
               6,
               true,
               {"  Word,   Rank", "  alpha,      2", "  beta,      3", "  gamma,      1"}},
    LayoutCase{"WordFrequencyCommas",
               7,
               true,
               {"  Word,   Freq", "  alpha,      3", "  beta,      1", "  gamma,     12"}},
    LayoutCase{
        "WordCommas", 8, true, {"Word (longest has 5 characters)", "alpha", "beta", "gamma"}}};

std::string RowName(const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; }

class FileLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FileLayouts, GetExactLines) {
    const LayoutCase& c = GetParam();
    ThreeWords words;
    ListingOptions options;
    options.intDisplayFormat = c.format;
    // The rows list alpha, beta, gamma after the header, so the order is set here instead of being
    // left to the default.
    options.intWordOrder = kOrderAlphabetical;
    options.chkOutputWithCommas = c.commas;
    EXPECT_EQ(OutputFileBytes(words.data, options), FileHead(c.commas) + JoinCrLf(c.lines));
}

INSTANTIATE_TEST_SUITE_P(Spaces, FileLayouts, ::testing::ValuesIn(kSpaceRows), RowName);
INSTANTIATE_TEST_SUITE_P(Commas, FileLayouts, ::testing::ValuesIn(kCommaRows), RowName);

class BoxLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BoxLayouts, AlwaysGetTheSpaceLayout) {
    const LayoutCase& c = GetParam();
    ThreeWords words;
    ListingOptions options;
    options.intDisplayFormat = c.format;
    options.chkOutputWithCommas = true;  // ignored outside the file pass
    StringOutputBox box;
    // The limit of 65000 characters is far above these few lines, so the layout is tested without
    // the listing being cut short.
    OutputBoxListing sink(box, 65000, false);
    WordLister lister(words.data, options, sink);
    EXPECT_EQ(lister.ListWordsAlphabetically(), ListingEnd::Completed);
    EXPECT_EQ(box.text, U(JoinCrLf(c.lines)));
}

// The comma rows are left out because the box is expected to show the space layout whatever the
// option says.
INSTANTIATE_TEST_SUITE_P(Spaces, BoxLayouts, ::testing::ValuesIn(kSpaceRows), RowName);

TEST(WordLister, OneLineFormatInTheFileHasNoHeaderAndNoFinalLineEnd) {
    ThreeWords words;
    for (bool commas : {false, true}) {
        SCOPED_TRACE(commas);
        ListingOptions options;
        options.intDisplayFormat = kFormatWordCommas;
        options.chkOutputWithCommas = commas;
        // The comma option changes only the import note here. The words are joined by a comma and
        // a space in both cases.
        EXPECT_EQ(OutputFileBytes(words.data, options), FileHead(commas) + "alpha, beta, gamma");
        options.intWordOrder = kOrderByFrequency;
        EXPECT_EQ(OutputFileBytes(words.data, options), FileHead(commas) + "gamma, alpha, beta");
    }
}

TEST(WordLister, OneLineFormatInTheBoxEndsWithALineEndAndNoComma) {
    ThreeWords words;
    ListingOptions options;
    options.intDisplayFormat = kFormatWordCommas;
    StringOutputBox box;
    OutputBoxListing sink(box, 65000, true);
    WordLister(words.data, options, sink).ListInChosenOrder();
    // While listing, the box gets a separator after every word, the last one included. The caller
    // has to run FinishOneLineFormat afterwards, which takes off the trailing ", " and adds CR LF.
    EXPECT_EQ(box.text, u"alpha, beta, gamma, ");
    FinishOneLineFormat(box);
    EXPECT_EQ(box.text, u"alpha, beta, gamma\r\n");
}

TEST(WordLister, FrequencyOrderFollowsTheChainAndKeepsRanks) {
    ThreeWords words;
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    options.intDisplayFormat = 0;
    // The chain runs from gamma to alpha to beta, while the table holds them as alpha, beta,
    // gamma. Ranks are stored in the entries and not counted during the walk, which is why the
    // alphabetical rows show them as 2, 3, 1.
    EXPECT_EQ(OutputFileBytes(words.data, options),
              FileHead(false) + JoinCrLf({"   Rank    Freq  Word (longest has 5 characters)",
                                          "      1      12  gamma", "      2       3  alpha",
                                          "      3       1  beta"}));
}

TEST(WordLister, AlphabeticalOrderSkipsEntriesNotIncluded) {
    ThreeWords words;
    words.entries[2].blnIncluded = false;
    // The frequency order follows the links, so beta is taken out by ending the chain at alpha.
    // Flag, chain and count are changed together because the two orders and the column widths each
    // depend on a different one of them.
    words.entries[1].lngNextByFreq = 0;
    words.data.lngNumWordsIncluded = 2;
    ListingOptions options;
    options.intDisplayFormat = kFormatWord;
    EXPECT_EQ(OutputFileBytes(words.data, options),
              FileHead(false) + JoinCrLf({"Word (longest has 5 characters)", "alpha", "gamma"}));
    options.intWordOrder = kOrderByFrequency;
    EXPECT_EQ(OutputFileBytes(words.data, options),
              FileHead(false) + JoinCrLf({"Word (longest has 5 characters)", "gamma", "alpha"}));
}

TEST(WordLister, ExamplesOfTheFieldRules) {
    // the: rank 1, frequency 1234, all widths 6.
    std::vector<WordEntry> entries(2);
    entries[1] = {u"the", u"the", 1234, 1, 0, true};
    ListingData data = ListingData::Of(entries);
    data.lngNumWordsIncluded = 1;
    data.lngFirstFreq = 1;
    data.lngMaxFrequency = 1234;
    data.intMaxWordLengthFound = 12;
    StringOutputBox box;
    OutputBoxListing sink(box, 0, false);
    ListingOptions options;
    WordLister lister(data, options, sink);
    int r = 0, f = 0, w = 0;
    // Besides filling the three widths this sends the header to the sink, which is why the box
    // already holds a line before any entry is listed. Rank and frequency have a minimum width of
    // 6, so one digit and four digits give the same result, and the header arrives although the
    // limit is 0.
    lister.ComputeColumnWidths(r, f, w);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(f, 6);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(box.text, u"   Rank    Freq  Word (longest has 12 characters)\r\n");
    EXPECT_EQ(lister.BuildLine(1), u"      1    1234  the");

    options.intDisplayFormat = kFormatWordRank;
    data.intMaxWordLengthFound = 3;
    WordLister formatSix(data, options, sink);
    formatSix.ComputeColumnWidths(r, f, w);
    // The longest word now has 3 letters, yet the rank ends in the same column as in the format 6
    // rows above, where it has 5. The word column therefore has a minimum width too.
    EXPECT_EQ(formatSix.BuildLine(1), u"  the         1");

    options.intDisplayFormat = kFormatRankWordFrequency;
    options.chkOutputWithCommas = true;
    WordLister commaOne(data, options, sink);
    // Set before the widths are computed, because the comma option counts only in the file pass.
    // Without it the line would come out in the space layout.
    commaOne.blnWritingToFile = true;
    commaOne.ComputeColumnWidths(r, f, w);
    EXPECT_EQ(commaOne.BuildLine(1), u"       1,  the,   1234");
}

TEST(WordLister, RankColumnGrowsWithTheNumberOfWordsListed) {
    std::vector<WordEntry> entries(2);
    entries[1] = {u"word", u"word", 1, 1, 0, true};
    ListingData data = ListingData::Of(entries);
    StringOutputBox box;
    OutputBoxListing sink(box, 0, false);
    int r = 0, f = 0, w = 0;
    // The rank width comes from the count of included words and not from the table, which holds a
    // single word here. Twelve words need 2 digits and get the minimum of 6, while 1234567 needs 7
    // digits and gets 7.
    for (auto [included, width] : {std::pair{int64_t{12}, 6}, std::pair{int64_t{1234567}, 7}}) {
        data.lngNumWordsIncluded = included;
        WordLister lister(data, ListingOptions{}, sink);
        lister.ComputeColumnWidths(r, f, w);
        EXPECT_EQ(r, width) << included;
    }
}

// n words w0001 ... with frequency 1, in both orders.
struct ManyWords {
    explicit ManyWords(int n) {
        // One extra element leaves index 0 unused, because a next index of 0 marks the end of the
        // frequency chain.
        entries.resize(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            char word[16];
            // Four padded digits make alphabetical and numerical order agree. They also keep each
            // word at the 5 characters stated below, which holds up to n = 9999.
            std::snprintf(word, sizeof word, "w%04d", i);
            entries[static_cast<size_t>(i)] = {U(word), U(word), 1, i, i < n ? i + 1 : 0, true};
        }
        data = ListingData::Of(entries);
        data.lngNumWordsIncluded = n;
        data.lngFirstFreq = 1;
        data.lngMaxFrequency = 1;
        data.intMaxWordLengthFound = 5;
    }
    std::vector<WordEntry> entries;
    ListingData data;
};

// Counts the box updates.
class CountingBox : public StringOutputBox {
  public:
    void AppendText(std::u16string_view value) override {
        StringOutputBox::AppendText(value);
        ++appends;
    }
    int appends = 0;
};

TEST(OutputBoxListing, UpdatesTheBoxEveryTwentyLines) {
    // A batch is added after each twentieth line and a remainder once after the loop. So 19 words
    // give one late update, 20 give one and no empty extra, and 41 give 20 + 20 + 1, which is
    // three.
    for (auto [n, updates] : {std::pair{19, 1}, std::pair{20, 1}, std::pair{41, 3}}) {
        for (int order : {kOrderAlphabetical, kOrderByFrequency}) {
            SCOPED_TRACE(testing::Message() << n << " words, order " << order);
            ManyWords words(n);
            CountingBox box;
            OutputBoxListing sink(box, 65000, false);
            ListingOptions options;
            options.intWordOrder = order;
            options.intDisplayFormat = kFormatWord;
            WordLister(words.data, options, sink).ListInChosenOrder();
            EXPECT_EQ(box.appends, 1 + updates);  // the header, then the batches
            // The caret is back at the start after the last update, so the box shows the top of
            // the list.
            EXPECT_EQ(box.caret, 0u);
        }
    }
}

TEST(OutputBoxListing, AListThatDoesNotFitStopsAtATwentyLineBoundary) {
    ManyWords words(100);
    // Header 33 characters with CR LF; each line "w0001" + CR LF is 7.
    StringOutputBox box;
    // There is room for 50 lines, but text goes in by whole batches. After 40 lines the box holds
    // 313 characters; the third batch would make it 453, above the limit of 383, so it is dropped
    // as a whole although ten of its lines would have fitted.
    OutputBoxListing sink(box, 33 + 7 * 50, false);
    ListingOptions options;
    options.intDisplayFormat = kFormatWord;
    EXPECT_EQ(WordLister(words.data, options, sink).ListWordsAlphabetically(),
              ListingEnd::DidNotFit);
    EXPECT_EQ(box.text.size(), 33u + 7 * 40);
    EXPECT_TRUE(box.text.ends_with(u"w0040\r\n"));
    EXPECT_EQ(box.errorNumber, -6);
    EXPECT_EQ(box.errorDescription, u"");
    // The letter tells where the text ran out of room: A for a full batch inside the loop, B for
    // the remainder after it.
    EXPECT_EQ(box.errorProcedure, u"ListWordsAlphabetically A");
    // The twirler is put back to -1 even though the listing ended early.
    EXPECT_EQ(box.twirler, -1);
}

TEST(OutputBoxListing, ARemainderThatDoesNotFitIsReportedAfterTheLoop) {
    ManyWords words(45);
    StringOutputBox box;
    // Both full batches fit and leave 313 characters. The last five lines need 35 more, which
    // makes 348 against a limit of 341, so the failure comes only when the remainder is added.
    OutputBoxListing sink(box, 33 + 7 * 44, false);
    ListingOptions options;
    options.intDisplayFormat = kFormatWord;
    options.intWordOrder = kOrderByFrequency;
    EXPECT_EQ(WordLister(words.data, options, sink).ListInChosenOrder(), ListingEnd::DidNotFit);
    EXPECT_EQ(box.text.size(), 33u + 7 * 40);
    EXPECT_EQ(box.errorProcedure, u"ListWordsByFrequency B");
}

// Sets the stop flag once the entry at table index 3 has been listed, as a click on the stop
// command served between two entries would.
class StoppingBox : public StringOutputBox {
  public:
    explicit StoppingBox(RunControl& run) : run_(run) {}
    void ShowTwirler(int position) override {
        // The base class still records the position, so the box behaves as usual apart from
        // raising the flag.
        StringOutputBox::ShowTwirler(position);
        if (position == 3) run_.blnStop = true;
    }

  private:
    RunControl& run_;
};

TEST(OutputBoxListing, StopDuringTheTextBoxPassLeavesTheLinesSoFar) {
    ManyWords words(30);
    RunControl stop;
    StoppingBox box(stop);
    OutputBoxListing sink(box, 65000, false);
    ListingOptions options;
    options.intDisplayFormat = kFormatWord;
    WordLister lister(words.data, options, sink);
    // Lister and box have to share one RunControl: the box raises the flag and the lister checks
    // it between entries. It is declared before both, so it outlives them.
    lister.run = &stop;
    EXPECT_EQ(lister.ListWordsAlphabetically(), ListingEnd::Stopped);
    ShowListingStopped(box);
    // Three lines are less than a batch, yet they reach the box: a stop still adds the lines
    // collected so far.
    std::u16string listed = u"Word (longest has 5 characters)\r\nw0001\r\nw0002\r\nw0003\r\n";
    EXPECT_EQ(box.text, listed + u"\r\nListing stopped.\r\n");
    // The caret stands right behind the listed lines, in front of the notice, which
    // ShowListingStopped adds and not the lister.
    EXPECT_EQ(box.caret, listed.size());
}

TEST(OutputBoxListing, StopDuringTheFilePassShowsTheTerminationNotice) {
    StringOutputBox box;
    box.text = u"Now processing and writing to output file ...";
    // This notice replaces the progress text in the box, whereas the one for a stopped box listing
    // is added below the lines.
    ShowOutputToFileTerminated(box);
    EXPECT_EQ(box.text, u"\r\nOutput to file was terminated.");
}

}  // namespace
}  // namespace zqf
