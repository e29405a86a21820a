// The program's main window started on the Qt backend as the program starts it, for the GUI
// tests of its windows; and the pause a test makes after the program has quit, before it starts
// the program again in the same process.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLatin1String>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "forms/qt/QtPlatform.h"
#include "gui/GuiApplication.h"
#include "main_window/windows/frmMain.h"

namespace zqf {

// The shown top-level window of that object name (the windows of an earlier start may not be
// deleted yet); nullptr when there is none.
inline QWidget* ShownTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
}

// A quit asks the event loop to end; asked while no loop was running, that request would end
// the next loop a test runs. One loop is run here to take it.
inline void LetAQuitSettle() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    if (loop.exec() != 7) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override {
        commonWordsAnswer.stop();
        main.reset();
    }

    // Starts the main window as the program does and waits until it is on the screen.
    void StartProgram() {
        application = &GuiApplication();
        main = std::make_unique<frmMain>(application->Platform());
        main->Load();
        window = ShownTopLevel("frmMain");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    template <class T>
    T* Child(QWidget* parent, const char* name) {
        return ChildOf<T>(parent, name);
    }

    // From now on the user declines the common words that naming a file offers (the question
    // "Common words", answered No), until StopDecliningCommonWords.
    void DeclineCommonWords() {
        commonWordsAnswer.setInterval(50);
        QObject::connect(&commonWordsAnswer, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->windowTitle() == QStringLiteral("Common words") &&
                box->button(QMessageBox::No) != nullptr) {
                box->button(QMessageBox::No)->click();
            }
        });
        commonWordsAnswer.start();
    }
    void StopDecliningCommonWords() { commonWordsAnswer.stop(); }

    QtApplication* application = nullptr;
    std::unique_ptr<frmMain> main;
    QWidget* window = nullptr;
    QTimer commonWordsAnswer;
};

}  // namespace zqf
