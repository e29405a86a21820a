// The chart's plot and the name it is announced by.
#include "forms/Chart.h"

namespace zqf {

std::u16string Chart::AccessibleName() const {
    if (!ExplicitAccessibleName().empty()) return ExplicitAccessibleName();
    return plot_.title;
}

void Chart::SetPlot(ChartPlot plot) {
    if (plot == plot_) return;
    bool titleChanged = plot.title != plot_.title;
    plot_ = std::move(plot);
    Changed(ControlProperty::Plot);
    if (titleChanged && ExplicitAccessibleName().empty()) Changed(ControlProperty::AccessibleName);
}

}  // namespace zqf
