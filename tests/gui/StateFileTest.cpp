// The settings survive a restart on real widgets: the program starts in a fresh configuration
// folder, two settings are changed through the widgets with "Save settings on quit" checked,
// Quit is clicked, and the program started again shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "forms/qt/QtPlatform.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "main_window/windows/frmMain.h"
#include "settings/windows/frmParams.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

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
    QWidget* window = ShownTopLevel("frmMain");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QTest::mouseClick(ChildOf<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = ShownTopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    QCheckBox* caseSignificant = ChildOf<QCheckBox>(params, "chkCaseSignificant");
    ASSERT_NE(caseSignificant, nullptr);
    ASSERT_FALSE(caseSignificant->isChecked());
    QTest::mouseClick(caseSignificant, Qt::LeftButton);
    // On the box itself: the middle of a wide check box is past its short caption.
    QCheckBox* saveOnQuit = ChildOf<QCheckBox>(params, "chkSaveStateOnQuit");
    ASSERT_NE(saveOnQuit, nullptr);
    QTest::mouseClick(saveOnQuit, Qt::LeftButton, {}, QPoint(8, saveOnQuit->height() / 2));
    QComboBox* format = ChildOf<QComboBox>(window, "cboDisplayFormat");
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
    QTest::mouseClick(ChildOf<QPushButton>(window, "cmdQuit"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(config.File("zqf/zqf.usr")));
    main.reset();
    LetAQuitSettle();

    main = Start();
    window = ShownTopLevel("frmMain");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(ChildOf<QComboBox>(window, "cboDisplayFormat")->currentIndex(), 2);
    QTest::mouseClick(ChildOf<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    params = ShownTopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    EXPECT_TRUE(ChildOf<QCheckBox>(params, "chkCaseSignificant")->isChecked());
    EXPECT_TRUE(ChildOf<QCheckBox>(params, "chkSaveStateOnQuit")->isChecked());
    EXPECT_FALSE(ChildOf<QCheckBox>(params, "chkAllowWordsWithNumerals")->isChecked());
    EXPECT_EQ(main->Params().chkCaseSignificant.Value(), 1);
    SaveScreenshot(params, "frmParams-restored");
    SaveScreenshot(window, "frmMain-restored");
    // This start ends without saving anything.
    main->Params().chkSaveStateOnQuit.SetValue(0);
    main.reset();
}

}  // namespace
}  // namespace zqf
