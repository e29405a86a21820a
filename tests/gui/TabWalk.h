// Walking a window with the keyboard on the real widgets, for the GUI tests: making a window the
// active one, where a key goes, and Tab and Shift+Tab through the controls that can be used.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <string>

#include "forms/Control.h"
#include "forms/Form.h"

namespace zqf {

// Makes the window the active one, as a click on it would (there may be no window manager to
// do it): keys go to its focus widget, and its shortcuts work.
inline bool Activate(QWidget* window) {
    if (window == nullptr) return false;
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Where a key pressed in the window goes: the widget with the focus.
inline QWidget* KeyTarget(QWidget* window) {
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return window->focusWidget() != nullptr ? window->focusWidget() : window;
}

inline QString WidgetName(const Control& control) {
    return QString::fromStdString(control.Index() < 0 ? control.Name()
                                                      : control.Name() + "(" +
                                                            std::to_string(control.Index()) + ")");
}

// The widgets of the form's controls that the user can use now, which Tab must reach.
inline QSet<QString> UsableControls(const Form& form) {
    QSet<QString> names;
    for (const Control* control : form.Controls()) {
        if (control->CanTakeFocus() && control->Enabled() && control->Visible()) {
            names.insert(WidgetName(*control));
        }
    }
    return names;
}

// The widgets that have the focus as Tab (or Shift+Tab) is pressed, twice round the window.
inline QSet<QString> WalkTabs(QWidget* window, int steps, bool backwards) {
    QSet<QString> visited;
    for (int step = 0; step < steps; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || focused->window() != window) {
            ADD_FAILURE() << "the focus left " << window->objectName().toStdString();
            break;
        }
        QTest::keyClick(focused, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (QApplication::focusWidget() != nullptr) {
            visited.insert(QApplication::focusWidget()->objectName());
        }
    }
    return visited;
}

// extraSteps: the Tab presses that stay inside a control (the links of a page).
inline void ExpectTabsReachEveryControl(const Form& form, QWidget* window, int extraSteps = 0) {
    const QSet<QString> usable = UsableControls(form);
    const int steps = 2 * static_cast<int>(form.Controls().size()) + extraSteps;
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(form.Name() + (backwards ? " Shift+Tab" : " Tab"));
        const QSet<QString> visited = WalkTabs(window, steps, backwards);
        QStringList missed(usable.begin(), usable.end());
        missed.removeIf([&](const QString& name) { return visited.contains(name); });
        missed.sort();
        EXPECT_EQ(missed.join(QStringLiteral(", ")).toStdString(), "");
        QStringList strays(visited.begin(), visited.end());
        strays.removeIf([&](const QString& name) { return usable.contains(name); });
        strays.sort();
        EXPECT_EQ(strays.join(QStringLiteral(", ")).toStdString(), "")
            << "reached, though not usable";
    }
}

}  // namespace zqf
