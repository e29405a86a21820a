// The chart model and the headless record of what it plotted: each plot as it reached the
// screen, only the last one between two servings, nothing for the same plot again; and the name
// it is announced by.
#include <gtest/gtest.h>

#include <vector>

#include "forms/support/TestForm.h"

namespace zqf {
namespace {

struct ChartFixture : ::testing::Test {
    HeadlessPlatform platform;
    TestForm form{platform};
};

ChartPlot Bars(std::u16string title, std::vector<ChartBar> bars) {
    ChartPlot plot;
    plot.kind = ChartKind::HorizontalBars;
    plot.title = std::move(title);
    plot.bars = std::move(bars);
    plot.valueLabels = true;
    plot.xAxis.title = u"Frequency";
    return plot;
}

TEST_F(ChartFixture, PlotsAreRecordedAsTheyReachTheScreen) {
    const ChartPlot first = Bars(u"Two words", {{u"the", 18}, {u"and", 4}});
    form.chtCounts.SetPlot(first);
    form.Show();  // what the window shows once it is loaded

    ChartPlot line;
    line.kind = ChartKind::Line;
    line.title = u"Frequency against rank";
    line.points = {{1, 18}, {2, 4}, {3, 4}};
    line.xAxis = {u"Rank", true};
    line.yAxis = {u"Frequency", true};
    form.chtCounts.SetPlot(Bars(u"Never shown", {{u"sea", 2}}));
    form.chtCounts.SetPlot(line);
    platform.ServePendingEvents();
    form.chtCounts.SetPlot(line);  // the same plot changes nothing
    form.chtCounts.Refresh();
    form.chtCounts.Clear();

    EXPECT_EQ(platform.PlotsShown(form.chtCounts), (std::vector<ChartPlot>{first, line, {}}));
    EXPECT_EQ(platform.Repaints(form.chtCounts), 1);
    platform.ForgetShownTexts();
    EXPECT_TRUE(platform.PlotsShown(form.chtCounts).empty());
    form.chtCounts.SetPlot(first);
    EXPECT_EQ(platform.PlotsShown(form.chtCounts), (std::vector<ChartPlot>{first}));
}

TEST_F(ChartFixture, AnnouncedByItsTitleUnlessNamed) {
    EXPECT_EQ(form.chtCounts.Kind(), ControlKind::Chart);
    EXPECT_FALSE(form.chtCounts.CanTakeFocus());
    form.chtCounts.SetPlot(Bars(u"The 2 most frequent words", {{u"the", 18}, {u"and", 4}}));
    EXPECT_EQ(form.chtCounts.AccessibleName(), u"The 2 most frequent words");
    form.chtCounts.SetAccessibleName(u"Chart");
    form.chtCounts.Clear();
    EXPECT_EQ(form.chtCounts.AccessibleName(), u"Chart");
}

}  // namespace
}  // namespace zqf
