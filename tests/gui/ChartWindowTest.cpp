// The chart window on the Qt backend for a counted text: the bars and the log–log plot reach
// Qt Charts as the model holds them, the option buttons switch the view, Escape closes it, and
// screenshots of both views are saved. The text is the long bench text when the checkout has it
// beside the project (or ZQF_BENCH_DIR names its folder), else the corpus's ANSI text.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "input/CountWordsInFile.h"
#include "listing/windows/frmChart.h"
#include "services/windows/OwnerWindow.h"
#include "support/ScriptedMessageBoxService.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

class OwnerWindowStub : public Form, public OwnerWindow {
  public:
    explicit OwnerWindowStub(Platform& platform) : Form(platform, "frmChartOwner") {}
    const Form& OwnerForm() const override { return *this; }
    void WindowClosed() override {}
};

std::string TextToChart() {
    const char* folder = std::getenv("ZQF_BENCH_DIR");
    std::string bench =
        std::string(folder != nullptr ? folder : ZQF_SOURCE_DIR "/../shared/bench") +
        "/kjvbible.txt";
    if (std::filesystem::exists(bench)) return bench;
    return ZQF_TEST_DATA_DIR "/ansi_text.txt";
}

// The text counted with the default rules and ordered, as a count run leaves the table.
void Count(const std::string& path, WordTable& table) {
    RunControl run;
    WordScanner scanner(table, run);
    scanner.SetExtraWordChars();
    FileScanSettings settings;
    settings.path = path;
    settings.extension = u"txt";
    settings.totalBytes = static_cast<int64_t>(std::filesystem::file_size(path));
    ScriptedMessageBoxService boxes;
    FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
    ASSERT_FALSE(result.error);
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
}

TEST(ChartWindowTest, ShowsBothViewsOfACountedText) {
    QtPlatform& platform = GuiApplication().Platform();
    OwnerWindowStub owner(platform);
    owner.Move(Px(40), Px(30), Px(1200), Px(700));
    owner.Show();
    WordTable table;
    Count(TextToChart(), table);
    ASSERT_GT(table.lngNumWordsIncluded, 30);

    frmChart chart(platform, owner);
    chart.ShowChart(ListingData::Of(table));
    QWidget* window = TopLevel("frmChart");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZQF Chart"));
    auto* view = window->findChild<QChartView*>(QStringLiteral("chtWords"));
    ASSERT_NE(view, nullptr);

    // Thirty bars, the most frequent at the top (Qt's last category), with their frequencies.
    const ChartData& data = chart.Data();
    ASSERT_EQ(data.topWords.size(), kChartTopWords);
    EXPECT_EQ(view->chart()->title(), QStringLiteral("The 30 most frequent words"));
    EXPECT_EQ(view->accessibleName(), view->chart()->title());
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* bars = qobject_cast<QHorizontalBarSeries*>(view->chart()->series().front());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    QBarSet* set = bars->barSets().front();
    ASSERT_EQ(set->count(), 30);
    EXPECT_EQ(set->at(29), static_cast<double>(data.topWords[0].lngFrequency));
    EXPECT_EQ(set->at(0), static_cast<double>(data.topWords[29].lngFrequency));
    auto* words = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Vertical).front());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->categories().back(), ToQString(data.topWords[0].strWord));
    QTest::qWait(50);
    SaveScreenshot(window, "frmChart-bars");
    EXPECT_EQ(words->labelsFont().pointSize(), 9);
    // Qt leaves out a label taller than its share of the axis less two pixels.
    auto labelsFit = [&] {
        return (QFontMetrics(words->labelsFont()).height() + 2) * 30 <=
               view->chart()->plotArea().height();
    };
    EXPECT_TRUE(labelsFit());

    // At the window's smallest size every word still has its line beside its bar.
    const int width = chart.Width(), height = chart.Height();
    chart.Move(chart.Left(), chart.Top(), chart.MinWidth(), chart.MinHeight());
    QTest::qWait(50);
    EXPECT_EQ(window->height(), chart.ScaleHeight() / kTwipsPerPixel);
    EXPECT_TRUE(labelsFit()) << words->labelsFont().pointSize();
    EXPECT_GE(words->labelsFont().pointSize(), 7);
    SaveScreenshot(window, "frmChart-bars-smallest");
    chart.Move(chart.Left(), chart.Top(), width, height);
    QTest::qWait(50);

    QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("optRankFrequency")),
                      Qt::LeftButton);
    EXPECT_TRUE(chart.optRankFrequency.Value());
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Frequency against rank (log\u2013log)"));
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(view->chart()->series().front());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->count(), static_cast<int>(data.rankFrequency.size()));
    EXPECT_EQ(line->at(0), QPointF(1, static_cast<double>(data.topWords[0].lngFrequency)));
    EXPECT_EQ(line->at(line->count() - 1).x(), static_cast<double>(table.lngNumWordsIncluded));
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* axis = qobject_cast<QLogValueAxis*>(view->chart()->axes(orientation).front());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->base(), 10);
    }
    QTest::qWait(50);
    SaveScreenshot(window, "frmChart-zipf");
    chart.Move(chart.Left(), chart.Top(), chart.MinWidth(), chart.MinHeight());
    QTest::qWait(50);
    SaveScreenshot(window, "frmChart-zipf-smallest");

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(chart.Visible());
}

}  // namespace
}  // namespace zqf
