// The chart window on the headless backend: what it plots of a counted table with a threshold,
// excluded words and ties, in both views; the texts beside the plots; opening centred on its
// owner and closing as its Close command does; the layout on a small screen.
#include <gtest/gtest.h>

#include <vector>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "listing/windows/frmChart.h"
#include "services/windows/OwnerWindow.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// The window the chart belongs to, counting how often it got the focus back.
class OwnerStub : public Form, public OwnerWindow {
  public:
    explicit OwnerStub(Platform& platform) : Form(platform, "frmOwner") {}
    // The stub is its own form, which is what the chart takes as its parent and centres itself on.
    const Form& OwnerForm() const override { return *this; }
    void WindowClosed() override { ++focusReturned; }
    int focusReturned = 0;
};

class frmChartTest : public ::testing::Test {
  protected:
    // Prepares a visible owner and a finished table before a test runs. Each word goes through the
    // filters once per occurrence, and the four words that remain listed make 4+4+3+3 = 14
    // occurrences.
    frmChartTest() {
        owner.Move(Px(100), Px(50), Px(1000), Px(700));
        owner.Show();
        // sea and ship 4 times, bird and wind 3: listed. the: a word to ignore; and: a common
        // word; cat and dog: below the threshold of 3.
        table.Reset();
        // Needed only while the words are read; the counts stay in the table, so the filters can
        // go when the constructor ends.
        WordFilters filters(table);
        filters.strWordsToIgnore = u" the ";
        // Slot 0 is a placeholder: the words count from index 1, which is why the number set below
        // is 1 although the vector holds two strings.
        filters.CommonWords = {u"", u"and"};
        filters.lngNumCommonWords = 1;
        filters.options.chkIgnoreCommonWords = true;
        table.options.chkIgnoreInfrequentWords = true;
        table.options.intThresholdFrequency = 3;
        const std::pair<std::u16string, int> stream[] = {{u"the", 6}, {u"ship", 4}, {u"wind", 3},
                                                         {u"and", 5}, {u"cat", 2},  {u"sea", 4},
                                                         {u"dog", 1}, {u"bird", 3}};
        for (const auto& [word, count] : stream) {
            for (int i = 0; i < count; ++i) filters.GetWords2(word);
        }
        table.SortWordTable();
        // Marking must come before the totals and the frequency order, or cat and dog would still
        // count as listed and the summary's 14 would not hold.
        table.MarkInfrequentWords();
        table.ComputeTotals();
        table.ComputeFrequencyOrder();
    }

    // The bars follow rank order, with ties alphabetical: sea before ship, bird before wind.
    // Fields not set here keep their defaults, and since whole plots are compared, an unexpected
    // value in one of them fails the test as well.
    static ChartPlot ExpectedBars() {
        ChartPlot plot;
        plot.kind = ChartKind::HorizontalBars;
        plot.title = u"The 4 most frequent words";
        plot.bars = {{u"sea", 4}, {u"ship", 4}, {u"bird", 3}, {u"wind", 3}};
        plot.valueLabels = true;
        plot.xAxis.title = u"Frequency";
        return plot;
    }

    // Each point is a rank and its frequency. Tied words still take ranks of their own, so sea and
    // ship give two points of height 4 at ranks 1 and 2.
    static ChartPlot ExpectedRankFrequency() {
        ChartPlot plot;
        plot.kind = ChartKind::Line;
        plot.title = u"Frequency against rank (log\u2013log)";
        plot.points = {{1, 4}, {2, 4}, {3, 3}, {4, 3}};
        plot.xAxis = {u"Rank", true};
        plot.yAxis = {u"Frequency", true};
        return plot;
    }

    // Declared first because the owner and the chart are built on it; members are destroyed in
    // reverse order, so it also outlasts them.
    HeadlessPlatform platform;
    ScriptedUser user;
    OwnerStub owner{platform};
    WordTable table;
    frmChart chart{platform, owner};
};

TEST_F(frmChartTest, PlotsTheListedWordsInBothViews) {
    // A copy of the entries, to be compared after both views have been drawn.
    const std::vector<WordEntry> before = table.Entries();
    chart.ShowChart(ListingData::Of(table));
    EXPECT_TRUE(chart.Visible());
    EXPECT_EQ(chart.Caption(), u"ZQF Chart");
    EXPECT_TRUE(chart.optMostFrequent.Value());
    // The platform keeps the plots in the order shown, so a list of exactly one also proves that
    // opening does not draw twice.
    EXPECT_EQ(platform.PlotsShown(chart.chtWords), std::vector<ChartPlot>{ExpectedBars()});
    EXPECT_EQ(chart.lblSummary.Caption(), u"All 4 listed words, 14 occurrences in all.");

    ASSERT_TRUE(user.Click(chart.optRankFrequency));
    // Changing the view adds one plot to the record and leaves the first in place.
    EXPECT_EQ(platform.PlotsShown(chart.chtWords),
              (std::vector<ChartPlot>{ExpectedBars(), ExpectedRankFrequency()}));
    EXPECT_EQ(chart.lblSummary.Caption(),
              u"Every listed word: ranks 1 to 4, 14 occurrences in all.");
    EXPECT_EQ(chart.optRankFrequency.Caption(), u"Rank and frequency (log\u2013log)");

    // The window keeps its own copy and leaves the table as it was.
    EXPECT_EQ(table.Entries(), before);
    // With the table emptied, a window that went back to it on a change of view would have nothing
    // to plot.
    table.Reset();
    ASSERT_TRUE(user.Click(chart.optMostFrequent));
    EXPECT_EQ(chart.chtWords.Plot(), ExpectedBars());
}

TEST_F(frmChartTest, OpensCentredOnItsOwnerAndClosesLikeItsCommand) {
    EXPECT_EQ(chart.ParentForm(), &owner);
    chart.ShowChart(ListingData::Of(table));
    // Compares midpoints rather than edges, so the check holds whatever size the chart opens with.
    EXPECT_EQ(chart.Left() + chart.Width() / 2, owner.Left() + owner.Width() / 2);
    EXPECT_EQ(chart.Top() + chart.Height() / 2, owner.Top() + owner.Height() / 2);

    ASSERT_TRUE(user.PressEscape(chart));
    EXPECT_FALSE(chart.Visible());
    EXPECT_EQ(owner.focusReturned, 1);

    // Shown again with the other view chosen: it opens centred, in that view.
    chart.ShowChart(ListingData::Of(table));
    ASSERT_TRUE(user.Click(chart.optRankFrequency));
    ASSERT_TRUE(user.Click(chart.cmdClose));
    EXPECT_FALSE(chart.Visible());
    // The owner moves while the chart is hidden, so the chart must work out its position on
    // opening instead of reusing the last one.
    owner.Move(Px(20), Px(20), Px(900), Px(650));
    chart.ShowChart(ListingData::Of(table));
    EXPECT_EQ(chart.Left() + chart.Width() / 2, owner.Left() + owner.Width() / 2);
    // Closing only hides the window: the view chosen before is still selected and is drawn from
    // the new data.
    EXPECT_TRUE(chart.optRankFrequency.Value());
    EXPECT_EQ(chart.chtWords.Plot(), ExpectedRankFrequency());

    // While it is shown, a new list replaces the plot where the user put the window.
    chart.Move(Px(5), Px(5), chart.Width(), chart.Height());
    // Without the threshold cat and dog join the list, which makes six points. The table is not
    // sorted again because the option changes which words are listed, not their alphabetical
    // order.
    table.options.chkIgnoreInfrequentWords = false;
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    chart.ShowChart(ListingData::Of(table));
    EXPECT_EQ(chart.Left(), Px(5));
    EXPECT_EQ(chart.chtWords.Plot().points.size(), 6U);

    user.Close(chart);
    EXPECT_FALSE(chart.Visible());
    // One for each way of closing used above: Escape, the Close command and the window's own
    // close.
    EXPECT_EQ(owner.focusReturned, 3);
}

TEST_F(frmChartTest, NothingListedIsSaidInBothViews) {
    table.Reset();
    // The totals and the frequency order are computed for an empty table too, so the chart gets a
    // finished list with no words rather than leftovers from the fixture.
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    chart.ShowChart(ListingData::Of(table));
    EXPECT_EQ(chart.chtWords.Plot().title, u"No words were listed");
    EXPECT_TRUE(chart.chtWords.Plot().bars.empty());
    EXPECT_EQ(chart.lblSummary.Caption(), u"No words were listed.");
    ASSERT_TRUE(user.Click(chart.optRankFrequency));
    EXPECT_EQ(chart.chtWords.Plot().title, u"No words were listed");
    EXPECT_TRUE(chart.chtWords.Plot().points.empty());
}

// Fills the chart data by hand and calls the static text and plot functions, so a list of
// thousands of words needs no table and no window.
TEST_F(frmChartTest, SummariesOfABigList) {
    ChartData data;
    data.lngNumWordsIncluded = 12345;
    data.lngNumOccurrences = 790123;
    data.topWords.resize(kChartTopWords, {u"word", 1, 1});
    // Fewer points than listed words, which is what brings in the sentence about the ranks drawn;
    // with four words and four points the summary had none.
    data.rankFrequency.resize(402);
    EXPECT_EQ(frmChart::MostFrequentSummary(data),
              u"Ranks 1 to 30 of 12,345 listed words, 790,123 occurrences in all.");
    EXPECT_EQ(frmChart::RankFrequencySummary(data),
              u"Every listed word: ranks 1 to 12,345, 790,123 occurrences in all. Drawn at 402 "
              u"ranks, evenly spaced on the log scale.");
    EXPECT_EQ(frmChart::MostFrequentPlot(data).title, u"The 30 most frequent words");
    // A single word in a single occurrence has its own wording in the summary and in the title,
    // with no number or plural.
    ChartData one;
    one.lngNumWordsIncluded = 1;
    one.lngNumOccurrences = 1;
    one.topWords = {{u"ahoy", 1, 1}};
    one.rankFrequency = {{1, 1}};
    EXPECT_EQ(frmChart::MostFrequentSummary(one), u"The one listed word, 1 occurrence.");
    EXPECT_EQ(frmChart::MostFrequentPlot(one).title, u"The most frequent word");
    // A long word's bar is labelled with its start.
    one.topWords[0].strWord = u"pneumonoultramicroscopicsilicovolcanoconiosis";
    // The label is cut to 23 letters and an ellipsis, 24 characters in all.
    EXPECT_EQ(frmChart::MostFrequentPlot(one).bars[0].label, u"pneumonoultramicroscopi\u2026");
}

TEST_F(frmChartTest, FitsASmallScreenAndKeepsItsControlsInside) {
    // Set before the chart opens, because its size and place are worked out then.
    platform.screenWidth = Px(1024);
    platform.screenHeight = Px(600);
    owner.Move(0, 0, Px(1024), Px(560));
    chart.ShowChart(ListingData::Of(table));
    EXPECT_LE(chart.Width(), platform.screenWidth);
    EXPECT_LE(chart.Top() + chart.Height(), platform.screenHeight);
    EXPECT_GE(chart.Left(), 0);
    EXPECT_GE(chart.Top(), 0);
    // The three widths are read before the loop starts, so the first pass uses the width the chart
    // opened with. The height stays at its minimum throughout, where the controls have the least
    // room.
    for (int width : {chart.Width(), Px(900), chart.MinWidth()}) {
        user.Resize(chart, width, chart.MinHeight());
        for (Control* control : chart.Controls()) {
            SCOPED_TRACE(control->Name() + " at " + std::to_string(width));
            EXPECT_GE(control->Left(), 0);
            EXPECT_LE(control->Left() + control->Width(), chart.ScaleWidth());
            EXPECT_LE(control->Top() + control->Height(), chart.ScaleHeight());
        }
        // Staying inside the window does not rule out overlap, so the order from top to bottom is
        // checked too: view buttons, plot, Close.
        EXPECT_LE(chart.optRankFrequency.Top() + chart.optRankFrequency.Height(),
                  chart.chtWords.Top());
        EXPECT_LE(chart.chtWords.Top() + chart.chtWords.Height(), chart.cmdClose.Top());
    }
}

}  // namespace
}  // namespace zqf
