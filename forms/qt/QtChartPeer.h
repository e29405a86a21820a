// The Qt Charts view behind a chart model: a QChartView whose chart is built anew from the
// model's plot each time the plot is replaced (horizontal bars on a category axis and a value
// axis from 0, or a marked line on linear or logarithmic axes), in the control's font.
#pragma once

#include <memory>

#include "forms/qt/QtControlPeer.h"

class QWidget;

namespace zqf {

class Chart;
class QtPlatform;

std::unique_ptr<QtControlPeer> CreateChartPeer(Chart& chart, QWidget* window, QtPlatform& platform);

}  // namespace zqf
