// Application set-up: font substitutes for the faces the windows name.
#include "forms/qt/QtApplication.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QRadioButton>

#include "forms/qt/QtPlatform.h"

namespace zqf {

namespace {

// An option button as assistive technology sees it: a radio button, checked or not. Qt's own
// interface calls a radio button that is not exclusive among its siblings a check box, and the
// models keep the groups themselves (by frame), so Qt's exclusivity is off.
class OptionButtonAccessible : public QAccessibleWidget {
  public:
    explicit OptionButtonAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = button()->text().remove(QLatin1Char('&'));
        }
        return text;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction()) button()->click();
    }

  private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* OptionButtonInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton") && object != nullptr && object->isWidgetType()) {
        return new OptionButtonAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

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
    QAccessible::installFactory(OptionButtonInterface);
    // The desktop matches the windows to the program's launcher (its desktop entry) by this
    // name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zqf"));
    // The windows decide about ending: the main window's closing ends the program.
    app_->setQuitOnLastWindowClosed(false);
}

QtApplication::~QtApplication() { platform_.reset(); }

void QtApplication::SetWindowIcon(const std::string& themeName, const std::string& fallbackFile) {
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QString::fromStdString(themeName),
                                                    QIcon(QString::fromStdString(fallbackFile))));
}

int QtApplication::Run() { return app_->exec(); }

}  // namespace zqf
