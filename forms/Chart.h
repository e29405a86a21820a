// A chart: one titled plot, either labelled values drawn as horizontal bars or x-y points joined
// by a line, each axis with a title and a linear or logarithmic scale. The model holds what is
// plotted, as one value; its peer draws it whole whenever it is replaced.
#pragma once

#include <string>
#include <vector>

#include "forms/Control.h"

namespace zqf {

enum class ChartKind { Empty, HorizontalBars, Line };

struct ChartBar {
    std::u16string label;
    double value = 0;

    bool operator==(const ChartBar&) const = default;
};

struct ChartPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ChartPoint&) const = default;
};

struct ChartAxis {
    std::u16string title;  // empty: no title
    // Powers of ten evenly spaced; only values above 0 can be drawn on it.
    bool logarithmic = false;

    bool operator==(const ChartAxis&) const = default;
};

struct ChartPlot {
    ChartKind kind = ChartKind::Empty;
    std::u16string title;
    // HorizontalBars: the bars from the top down. xAxis is the value axis along them (starting
    // at 0), yAxis the axis of their labels (its scale is not used); the labels' font may get
    // smaller than the control's so that each fits beside its bar.
    std::vector<ChartBar> bars;
    // HorizontalBars: each bar's value is written at its end.
    bool valueLabels = false;
    // Line: the points in the order they are joined (each one marked while they are few).
    std::vector<ChartPoint> points;
    ChartAxis xAxis;
    ChartAxis yAxis;

    bool operator==(const ChartPlot&) const = default;
};

class Chart : public Control {
  public:
    using Control::Control;
    ControlKind Kind() const override { return ControlKind::Chart; }
    // Announced as its title unless a name is set.
    std::u16string AccessibleName() const override;

    const ChartPlot& Plot() const { return plot_; }
    // Replaces what is plotted; the same plot again changes nothing.
    void SetPlot(ChartPlot plot);
    void Clear() { SetPlot({}); }

  private:
    ChartPlot plot_;
};

}  // namespace zqf
