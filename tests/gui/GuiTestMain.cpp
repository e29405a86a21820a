// The GUI tests' main: one Qt application for all of them, on the Qt backend, with a
// configuration folder of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <memory>

#include "gui/GuiApplication.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {

namespace {
// main owns the one application and lends it out through this pointer while the tests run;
// GuiApplication() dereferences it unchecked, so it may be called just from within RUN_ALL_TESTS.
QtApplication* application = nullptr;
}  // namespace

QtApplication& GuiApplication() { return *application; }

// Qt's list holds hidden windows too, so a caller that cares about visibility must ask isVisible()
// itself.
QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) return widget;
    }
    return nullptr;
}

void SaveScreenshot(QWidget* window, const char* name) {
    QDir().mkpath(QStringLiteral(ZQF_SCREENSHOT_DIR));
    QString path = QStringLiteral(ZQF_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name));
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace zqf

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows read and write the state file in the user's configuration folder: a fresh one
    // for the tests, never the real user's.
    // Temporary files in a folder of the tests' own: the file dialogs watch the folders they
    // show, and a shared temporary folder where other programs rewrite large files keeps them busy.
    zqf::TempFolder temporary;
    zqf::ScopedEnv temporaryEnv("TMPDIR", temporary.Path());
    zqf::TempFolder config;
    zqf::ScopedEnv configEnv("XDG_CONFIG_HOME", config.Path());
    auto application = std::make_unique<zqf::QtApplication>(argc, argv);
    zqf::application = application.get();
    int status = RUN_ALL_TESTS();
    zqf::application = nullptr;
    return status;
}
