// The program's windows as a desktop user meets them on the Qt backend: a file dropped from a
// file manager, Escape in the secondary windows, where those windows open, the main window on
// the screen it has (pictured as frmMain-WIDTHxHEIGHT.png, with nothing overlapping or cut off),
// the names screen readers announce, and a count of a Russian text with words in every script.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "listing/windows/frmChart.h"
#include "main_window/windows/frmMain.h"
#include "services/windows/frmHelp.h"
#include "services/windows/frmManual.h"
#include "services/windows/frmPopUp.h"
#include "settings/windows/frmLanguageSelection.h"
#include "settings/windows/frmParams.h"

namespace zqf {
namespace {

class DesktopConventionsTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A file named here offers the common words of its language: the user declines.
        DeclineCommonWords();
    }

    // Drops the local files on target as a file manager does: the drag enters, then drops.
    static bool DropFiles(QWidget* target, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

TEST_F(DesktopConventionsTest, AFileDroppedOnTheWindowOrAFileBoxIsTheInputFile) {
    const QString utf8 = QStringLiteral(ZQF_TEST_DATA_DIR "/utf8_text.txt");
    const QString ansi = QStringLiteral(ZQF_TEST_DATA_DIR "/ansi_text.txt");
    auto* input = Child<QLineEdit>(window, "txbFile(0)");
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(Child<QAbstractButton>(window, "optOnClipboard"), Qt::LeftButton);
    ASSERT_TRUE(DropFiles(window, {utf8}));
    EXPECT_EQ(input->text(), utf8);
    EXPECT_TRUE(Child<QCheckBox>(window, "chkUTF8")->isChecked());
    EXPECT_TRUE(Child<QAbstractButton>(window, "optInFile")->isChecked());
    EXPECT_EQ(Child<QWidget>(window, "lblFilesize")->property("text").toString(),
              QStringLiteral("Filesize: 1.10 Kb"));
    // On the output box, or on the output file's box, it still names the input file.
    ASSERT_TRUE(DropFiles(Child<QPlainTextEdit>(window, "txbOutput")->viewport(), {ansi}));
    EXPECT_EQ(input->text(), ansi);
    EXPECT_FALSE(Child<QCheckBox>(window, "chkUTF8")->isChecked());
    ASSERT_TRUE(DropFiles(input, {utf8}));
    EXPECT_EQ(input->text(), utf8);
    EXPECT_TRUE(Child<QLineEdit>(window, "txbFile(1)")->text().isEmpty());
    // Text that is not a file is not taken.
    QMimeData text;
    text.setText(QStringLiteral("some words"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// Escape does what each window's own close command does; the settings window and the help
// window open over or beside the main window, the chooser over the settings window.
TEST_F(DesktopConventionsTest, EscapeClosesTheSecondaryWindowsWhichOpenByTheirOwners) {
    const QRect mainFrame = window->frameGeometry();
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    EXPECT_TRUE(params->frameGeometry().intersects(mainFrame) ||
                params->frameGeometry().left() >= mainFrame.right())
        << "beside or over the main window";
    EXPECT_NE(params->pos(), QPoint(0, 0));

    QRect chooserFrame;
    bool chooserSeen = false;
    QTimer::singleShot(300, [&] {
        QWidget* chooser = TopLevel("frmLanguageSelection");
        ASSERT_NE(chooser, nullptr);
        chooserSeen = chooser->isVisible();
        chooserFrame = chooser->frameGeometry();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    QTest::mouseClick(Child<QPushButton>(params, "cmdSelectCommonWordsFile(1)"), Qt::LeftButton);
    EXPECT_TRUE(chooserSeen);
    EXPECT_FALSE(TopLevel("frmLanguageSelection")->isVisible());
    EXPECT_EQ(main->Params().LanguageSelection().intLanguageSelected, -1);
    EXPECT_LE((chooserFrame.center() - params->frameGeometry().center()).manhattanLength(), 4)
        << "centred over the settings window";

    auto* wordsToIgnore = Child<QLineEdit>(params, "txbWordsToIgnore");
    QTest::mouseClick(wordsToIgnore, Qt::LeftButton);
    QTest::keyClick(wordsToIgnore, Qt::Key_Escape);
    EXPECT_FALSE(params->isVisible());

    QTest::mouseClick(Child<QPushButton>(window, "cmdHelp"), Qt::LeftButton);
    QWidget* help = TopLevel("frmHelp");
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(help->frameGeometry().intersects(mainFrame));
    auto* helpText = Child<QPlainTextEdit>(help, "txbHelpScreen");
    QTest::mouseClick(helpText->viewport(), Qt::LeftButton);
    QTest::keyClick(helpText, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// What overlaps or is cut off among the visible controls of a window: pairs of controls that
// share pixels (a frame only with what it does not hold), and controls that leave the window.
QStringList LayoutFaults(QWidget* window) {
    QStringList faults;
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isVisible() && !widget->objectName().isEmpty() &&
            !widget->isWindow()) {
            controls << widget;
        }
    }
    for (QWidget* control : controls) {
        if (!window->rect().contains(control->geometry())) {
            faults << control->objectName() + QStringLiteral(" is cut off");
        }
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect a = controls[i]->geometry(), b = controls[j]->geometry();
            const bool aFrame = qobject_cast<QGroupBox*>(controls[i]) != nullptr;
            const bool bFrame = qobject_cast<QGroupBox*>(controls[j]) != nullptr;
            if (!a.intersects(b)) continue;
            if ((aFrame && a.contains(b)) || (bFrame && b.contains(a))) continue;
            faults << controls[i]->objectName() + QStringLiteral(" overlaps ") +
                          controls[j]->objectName();
        }
    }
    return faults;
}

// Run on 1024x600, 1366x768 and 1920x1080 screens: the window fits the screen at start-up, and
// at its start-up size and its smallest nothing overlaps or is cut off.
TEST_F(DesktopConventionsTest, TheMainWindowFitsTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << size.toStdString();
    EXPECT_LE(window->minimumSize().width(), screen.width());
    EXPECT_LE(window->minimumSize().height(), screen.height());
    main->NameInputFile(FromQString(QStringLiteral(ZQF_TEST_DATA_DIR "/ansi_text.txt")));
    QApplication::processEvents();
    EXPECT_EQ(LayoutFaults(window), QStringList()) << size.toStdString();
    SaveScreenshot(window, ("frmMain-" + size.toStdString()).c_str());
    window->resize(window->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(LayoutFaults(window), QStringList()) << "smallest";
    SaveScreenshot(window, ("frmMain-" + size.toStdString() + "-smallest").c_str());
}

// The windows carry the program's icon and the desktop's name of the program, by which a dock
// matches them to the program's launcher (the desktop entry org.example.zqf.desktop).
TEST_F(DesktopConventionsTest, TheWindowsHaveTheProgramsIconAndDesktopName) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.zqf"));
    application->SetWindowIcon("zqf", ZQF_SOURCE_DIR "/packaging/zqf.svg");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull()) << "the SVG icon is drawn";
}

// Every control's widget in every window carries a name for screen readers.
TEST_F(DesktopConventionsTest, EveryWidgetOfEveryWindowHasAnAccessibleName) {
    main->Chart().Load();
    main->Help().Load();
    main->PopUpWindow().Load();
    main->Manual().Load();
    // A label's name reaches its widget with its caption, when events are served.
    QApplication::processEvents();
    const Form* forms[] = {
        main.get(),     &main->Params(),      &main->Params().LanguageSelection(),
        &main->Help(),  &main->PopUpWindow(), &main->Chart(),
        &main->Manual()};
    int checked = 0;
    for (const Form* form : forms) {
        QWidget* top = TopLevel(form->Name().c_str());
        ASSERT_NE(top, nullptr) << form->Name();
        for (const Control* control : form->Controls()) {
            if (control->Kind() == ControlKind::Timer) continue;
            std::string name = control->Name();
            if (control->Index() >= 0) name += "(" + std::to_string(control->Index()) + ")";
            auto* widget = top->findChild<QWidget*>(QString::fromStdString(name));
            ASSERT_NE(widget, nullptr) << form->Name() << "." << name;
            EXPECT_FALSE(widget->accessibleName().trimmed().isEmpty())
                << form->Name() << "." << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
    EXPECT_EQ(Child<QWidget>(window, "txbFile(0)")->accessibleName(), QStringLiteral("Input file"));
    EXPECT_EQ(Child<QWidget>(window, "cmdListWords")->accessibleName(),
              QStringLiteral("Count words"));
}

// Without a desktop opener on the path no browser can be started for the manual: the program
// shows it in its own window, with its pictures, and no notice; a link to a place in the manual
// scrolls there. The window is pictured as frmManual.png.
TEST_F(DesktopConventionsTest, TheManualWithoutABrowserOpensInTheProgramsOwnWindow) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));
    QStringList boxes;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            box->accept();
        }
    });
    user.start();
    QTest::mouseClick(Child<QWidget>(window, "lblOnlineDocumentation"), Qt::LeftButton);
    QWidget* viewer = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((viewer = ShownTopLevel("frmManual")) != nullptr, 10000);
    user.stop();
    qputenv("PATH", path);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("ZQF user manual"));
    auto* page = Child<QTextBrowser>(viewer, "htmManual");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isReadOnly());
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("zqf-count"))) << "the manual's text";
    // Its pictures come from beside the page.
    const QVariant picture = page->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("manual/frmMain-counted.png")));
    EXPECT_TRUE(picture.isValid());
    QApplication::processEvents();
    SaveScreenshot(viewer, "frmManual");
    const int top = page->verticalScrollBar()->value();
    emit page->anchorClicked(QUrl(page->source().toString() + QStringLiteral("#keyboard")));
    QApplication::processEvents();
    EXPECT_GT(page->verticalScrollBar()->value(), top) << "scrolled to the keyboard section";
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

// A Russian manual page counted with words in every script: the list shows Cyrillic words.
TEST_F(DesktopConventionsTest, ARussianTextCountedWithWordsInEveryScript) {
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    auto* unicode = Child<QCheckBox>(params, "chkUnicodeWords");
    ASSERT_NE(unicode, nullptr);
    EXPECT_EQ(unicode->text(), QStringLiteral("Wor&ds in every script (Unicode)"));
    QTest::mouseClick(unicode, Qt::LeftButton);
    ASSERT_TRUE(unicode->isChecked());
    QTest::mouseClick(Child<QPushButton>(params, "cmdClose"), Qt::LeftButton);

    ASSERT_TRUE(DropFiles(window, {QStringLiteral(ZQF_TEST_DATA_DIR "/ru_manual_page.txt")}));
    EXPECT_TRUE(Child<QCheckBox>(window, "chkUTF8")->isChecked());
    QStringList boxes;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            box->accept();
        }
    });
    user.start();
    QPushButton* count = Child<QPushButton>(window, "cmdListWords");
    QTest::mouseClick(count, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 30000);
    user.stop();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral("; ")).toStdString();

    const QString list = Child<QPlainTextEdit>(window, "txbOutput")->toPlainText();
    const QRegularExpression cyrillicWord(QStringLiteral("^\\s+\\d+\\s+\\d+\\s+(\\p{Cyrillic}+)$"),
                                          QRegularExpression::MultilineOption);
    QStringList words;
    for (auto match = cyrillicWord.globalMatch(list); match.hasNext();) {
        words << match.next().captured(1);
    }
    EXPECT_GE(words.size(), 20) << list.left(400).toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("справочных"))) << list.left(400).toStdString();
    SaveScreenshot(window, "unicode_count");
}

}  // namespace
}  // namespace zqf
