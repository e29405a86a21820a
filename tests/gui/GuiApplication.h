// The one Qt application of the GUI tests, made by their main before any test runs, and the
// look-ups of windows and widgets the tests share.
#pragma once

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QWidget>

#include "forms/qt/QtApplication.h"

namespace zqf {

QtApplication& GuiApplication();

// The shown top-level window of that object name; nullptr when there is none.
QWidget* TopLevel(const char* name);

// The child widget of that object name; a failure when there is none.
template <class T>
T* ChildOf(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Saves a picture of the window to the screenshot folder as NAME.png.
void SaveScreenshot(QWidget* window, const char* name);

}  // namespace zqf
