// The settings survive a restart on real widgets: the program starts in a fresh configuration
// folder, two settings are changed through the widgets with "Save settings on quit" checked,
// Quit is clicked, and the program started again shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "forms/qt/QtPlatform.h"
#include "gui/GuiApplication.h"
#include "main_window/windows/frmMain.h"
#include "settings/windows/frmParams.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

template <class T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The shown top-level window of that name (the windows of an earlier start may not be deleted
// yet).
QWidget* Shown(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
}

// Starts the program's main window as the program does.
std::unique_ptr<frmMain> Start() {
    auto main = std::make_unique<frmMain>(GuiApplication().Platform());
    main->Load();
    return main;
}

TEST(StateFileTest, SettingsChangedInTheWindowsAreThereAfterQuitAndStart) {
    TempFolder config;
    ScopedEnv env("XDG_CONFIG_HOME", config.Path());
    std::unique_ptr<frmMain> main = Start();
    QWidget* window = Shown("frmMain");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = Shown("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    QCheckBox* caseSignificant = Child<QCheckBox>(params, "chkCaseSignificant");
    ASSERT_NE(caseSignificant, nullptr);
    ASSERT_FALSE(caseSignificant->isChecked());
    QTest::mouseClick(caseSignificant, Qt::LeftButton);
    // On the box itself: the middle of a wide check box is past its short caption.
    QCheckBox* saveOnQuit = Child<QCheckBox>(params, "chkSaveStateOnQuit");
    ASSERT_NE(saveOnQuit, nullptr);
    QTest::mouseClick(saveOnQuit, Qt::LeftButton, {}, QPoint(8, saveOnQuit->height() / 2));
    QComboBox* format = Child<QComboBox>(window, "cboDisplayFormat");
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->currentIndex(), 0);
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(main->cboDisplayFormat.ListIndex(), 2);
    ASSERT_EQ(main->Params().chkCaseSignificant.Value(), 1);
    ASSERT_EQ(main->Params().chkSaveStateOnQuit.Value(), 1);

    // Quit: the state is saved (with its notice) and the windows go.
    QTest::mouseClick(Child<QPushButton>(window, "cmdQuit"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(config.File("zqf/zqf.usr")));
    main.reset();
    // The quit asked of an event loop that was not running must not end the next one early.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    if (loop.exec() != 7) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    main = Start();
    window = Shown("frmMain");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(Child<QComboBox>(window, "cboDisplayFormat")->currentIndex(), 2);
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    params = Shown("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    EXPECT_TRUE(Child<QCheckBox>(params, "chkCaseSignificant")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(params, "chkSaveStateOnQuit")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(params, "chkAllowWordsWithNumerals")->isChecked());
    EXPECT_EQ(main->Params().chkCaseSignificant.Value(), 1);
    SaveScreenshot(params, "frmParams-restored");
    SaveScreenshot(window, "frmMain-restored");
    // This start ends without saving anything.
    main->Params().chkSaveStateOnQuit.SetValue(0);
    main.reset();
}

}  // namespace
}  // namespace zqf
