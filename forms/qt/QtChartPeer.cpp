// Building a QChart from a chart's plot: the series, the axes and their scales, the fonts.
#include "forms/qt/QtChartPeer.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPointer>
#include <QStringList>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/Chart.h"
#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// A step of 1, 2 or 5 times a power of ten that cuts 0..maximum into about six intervals; whole
// values get whole steps, so no tick is labelled twice after rounding.
double NiceStep(double maximum, bool whole) {
    double raw = maximum / 6;
    if (raw <= 0) return 1;
    double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= raw) break;
    }
    return whole ? std::max(step, 1.0) : step;
}

bool AllWhole(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::floor(v) == v && std::abs(v) < 1e15; });
}

// A value axis from 0 with room beyond the largest value for the labels written at the bars'
// ends.
QValueAxis* ValueAxisFrom0(const std::vector<double>& values, bool roomForLabels) {
    double maximum = 0;
    for (double v : values) maximum = std::max(maximum, v);
    if (roomForLabels) maximum *= 1.12;
    bool whole = AllWhole(values);
    double step = NiceStep(maximum, whole);
    double top = std::max(step, std::ceil(maximum / step) * step);
    auto* axis = new QValueAxis;
    axis->setRange(0, top);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return axis;
}

QValueAxis* LinearAxis(const std::vector<double>& values) {
    auto [low, high] = std::minmax_element(values.begin(), values.end());
    auto* axis = new QValueAxis;
    if (low != values.end()) axis->setRange(*low, *high > *low ? *high : *low + 1);
    axis->applyNiceNumbers();
    axis->setLabelFormat(AllWhole(values) ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return axis;
}

// A base-10 axis over the values above 0 with a little room at both ends, so that no point sits
// on the plot's edge; Qt ticks and labels it at the powers of ten inside.
QLogValueAxis* LogAxis(const std::vector<double>& values) {
    double low = std::numeric_limits<double>::infinity();
    double high = 0;
    for (double v : values) {
        if (v <= 0) continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (high <= 0) low = high = 1;
    const double room = 1.25;
    double from = low / room;
    double to = std::max(high * room, low * 10);
    auto* axis = new QLogValueAxis;
    axis->setBase(10);
    axis->setRange(from, to);
    axis->setMinorTickCount(8);
    axis->setLabelFormat(low >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    return axis;
}

class ChartPeer : public QtControlPeer {
  public:
    ChartPeer(Chart& chart, QWidget* window, QtPlatform& platform)
        : QtControlPeer(chart, new QChartView(window), platform), chart_(chart) {
        view()->setRenderHint(QPainter::Antialiasing);
        view()->setFocusPolicy(Qt::NoFocus);
    }

  protected:
    QChartView* view() const { return static_cast<QChartView*>(widget_.data()); }

    void Push(ControlProperty property) override {
        if (property == ControlProperty::Plot || property == ControlProperty::Font) Build();
    }

  private:
    // Points are marked while there are this many or fewer; more would merge into a thick line.
    static constexpr size_t kMostMarkedPoints = 100;

    // Each bar's label fits its share of the axis: Qt leaves out a label that is taller than
    // that share less two pixels, so the labels' font (and the values' at the bars' ends) gets
    // smaller, down to 6 points, as the plot gets lower. Called whenever the plot area changes.
    void FitCategoryLabels(double plotHeight) {
        QChartView* chartView = view();
        if (chartView == nullptr || !categories_ || categories_->count() == 0) return;
        QFont font = chartView->font();
        const double share = plotHeight / categories_->count();
        while (font.pointSize() > 6 && QFontMetrics(font).height() + 2 > share) {
            font.setPointSize(font.pointSize() - 1);
        }
        if (font != categories_->labelsFont()) categories_->setLabelsFont(font);
        if (bars_ && font != bars_->labelFont()) bars_->setLabelFont(font);
    }

    void Build() {
        QChartView* chartView = view();
        if (chartView == nullptr) return;
        const ChartPlot& plot = chart_.Plot();
        auto* chart = new QChart;
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(2, 2, 12, 2));
        QFont font = chartView->font();
        QFont titleFont = font;
        titleFont.setBold(true);
        titleFont.setPointSize(font.pointSize() + 2);
        chart->setTitleFont(titleFont);
        chart->setTitle(ToQString(plot.title));
        switch (plot.kind) {
            case ChartKind::HorizontalBars:
                categories_ = AddBars(*chart, plot, font);
                bars_ = plot.valueLabels ? BarSetOf(*chart) : nullptr;
                break;
            case ChartKind::Line:
                AddLine(*chart, plot, font);
                break;
            case ChartKind::Empty:
                break;
        }
        connect(chart, &QChart::plotAreaChanged, this,
                [this](const QRectF& area) { FitCategoryLabels(area.height()); });
        // The view owns its chart and deletes the one it had.
        chartView->setChart(chart);
    }

    static void StyleAxis(QAbstractAxis& axis, const ChartAxis& model, const QFont& font) {
        axis.setLabelsFont(font);
        QFont titleFont = font;
        titleFont.setBold(true);
        axis.setTitleFont(titleFont);
        axis.setTitleText(ToQString(model.title));
    }

    static QBarSet* BarSetOf(QChart& chart) {
        auto* series = qobject_cast<QHorizontalBarSeries*>(chart.series().value(0));
        return series && !series->barSets().empty() ? series->barSets().front() : nullptr;
    }

    // Returns the axis of the bars' labels.
    static QBarCategoryAxis* AddBars(QChart& chart, const ChartPlot& plot, const QFont& font) {
        auto* set = new QBarSet(ToQString(plot.title));
        QStringList labels;
        std::vector<double> values;
        // Qt draws the first category at the bottom: the model's first bar goes in last.
        for (auto bar = plot.bars.rbegin(); bar != plot.bars.rend(); ++bar) {
            QString label = ToQString(bar->label);
            // A category axis refuses a label twice; an invisible mark keeps each one.
            while (labels.contains(label)) label += QChar(0x200B);
            labels.append(label);
            set->append(bar->value);
            values.push_back(bar->value);
        }
        auto* series = new QHorizontalBarSeries;
        series->append(set);
        series->setBarWidth(0.75);
        if (plot.valueLabels) {
            series->setLabelsVisible(true);
            series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            series->setLabelsFormat(QStringLiteral("@value"));
            series->setLabelsPrecision(15);
            set->setLabelFont(font);
            set->setLabelColor(Qt::black);
        }
        chart.addSeries(series);

        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        StyleAxis(*categories, plot.yAxis, font);
        categories->setGridLineVisible(false);
        // Qt shortens a label that is taller than its share of the axis, which 30 bars on a
        // small window are by a pixel or two: the words stay whole.
        categories->setTruncateLabels(false);
        chart.addAxis(categories, Qt::AlignLeft);
        series->attachAxis(categories);

        QValueAxis* values0 = ValueAxisFrom0(values, plot.valueLabels);
        StyleAxis(*values0, plot.xAxis, font);
        chart.addAxis(values0, Qt::AlignBottom);
        series->attachAxis(values0);
        return categories;
    }

    static void AddLine(QChart& chart, const ChartPlot& plot, const QFont& font) {
        auto* series = new QLineSeries;
        std::vector<double> xs, ys;
        for (const ChartPoint& point : plot.points) {
            // A logarithmic axis has no place for 0 or less.
            if ((plot.xAxis.logarithmic && point.x <= 0) ||
                (plot.yAxis.logarithmic && point.y <= 0)) {
                continue;
            }
            series->append(point.x, point.y);
            xs.push_back(point.x);
            ys.push_back(point.y);
        }
        if (xs.size() <= kMostMarkedPoints) {
            series->setPointsVisible(true);
            series->setMarkerSize(5);
        }
        chart.addSeries(series);
        QAbstractAxis* x = plot.xAxis.logarithmic ? static_cast<QAbstractAxis*>(LogAxis(xs))
                                                  : static_cast<QAbstractAxis*>(LinearAxis(xs));
        QAbstractAxis* y = plot.yAxis.logarithmic ? static_cast<QAbstractAxis*>(LogAxis(ys))
                                                  : static_cast<QAbstractAxis*>(LinearAxis(ys));
        StyleAxis(*x, plot.xAxis, font);
        StyleAxis(*y, plot.yAxis, font);
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    }

    Chart& chart_;
    QPointer<QBarCategoryAxis> categories_;
    QPointer<QBarSet> bars_;
};

}  // namespace

std::unique_ptr<QtControlPeer> CreateChartPeer(Chart& chart, QWidget* window,
                                               QtPlatform& platform) {
    return std::make_unique<ChartPeer>(chart, window, platform);
}

}  // namespace zqf
