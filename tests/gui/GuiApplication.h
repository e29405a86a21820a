// The one Qt application of the GUI tests, made by their main before any test runs.
#pragma once

#include <QWidget>

#include "forms/qt/QtApplication.h"

namespace zqf {

QtApplication& GuiApplication();

// The shown top-level window of that object name; nullptr when there is none.
QWidget* TopLevel(const char* name);

// Saves a picture of the window to the screenshot folder as NAME.png.
void SaveScreenshot(QWidget* window, const char* name);

}  // namespace zqf
