// Application set-up: font substitutes for the faces the windows name.
#include "forms/qt/QtApplication.h"

#include <QApplication>
#include <QFont>

#include "forms/qt/QtPlatform.h"

namespace zqf {

QtApplication::QtApplication(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)), platform_(std::make_unique<QtPlatform>()) {
    // Liberation's faces are metric-compatible with Arial and Courier New; Tahoma and the
    // older sans face have no such twin, so they take the Arial one.
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans")});
    // The windows decide about ending: the main window's closing ends the program.
    app_->setQuitOnLastWindowClosed(false);
}

QtApplication::~QtApplication() { platform_.reset(); }

int QtApplication::Run() { return app_->exec(); }

}  // namespace zqf
