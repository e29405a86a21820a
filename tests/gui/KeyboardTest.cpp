// The windows with the keyboard alone, on the real widgets: Tab and Shift+Tab reach every control
// that can be used, in every window (the word list's and the concordance's are walked in their own
// test, on a count that has listed words), and a file is counted with keys only (Ctrl+O, the path
// typed into the file dialog, Enter, Ctrl+Return), its list read from the output box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <string>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "gui/TabWalk.h"
#include "listing/windows/frmChart.h"
#include "main_window/windows/frmMain.h"
#include "services/ProgramText.h"
#include "services/windows/frmHelp.h"
#include "services/windows/frmManual.h"
#include "settings/windows/frmLanguageSelection.h"
#include "settings/windows/frmParams.h"

namespace zqf {
namespace {

using KeyboardTest = MainWindowFixture;

TEST_F(KeyboardTest, TabAndShiftTabReachEveryUsableControlOfEveryWindow) {
    DeclineCommonWords();
    main->NameInputFile(FromQString(QStringLiteral(ZQF_TEST_DATA_DIR "/ansi_text.txt")));
    QApplication::processEvents();
    ASSERT_TRUE(Activate(window));
    ExpectTabsReachEveryControl(*main, window);

    main->Params().Show();
    QWidget* params = TopLevel("frmParams");
    ASSERT_TRUE(Activate(params));
    ExpectTabsReachEveryControl(main->Params(), params);

    // The language chooser is modal: it is walked while it is up, and left with Escape.
    bool chooserWalked = false;
    QTimer::singleShot(300, [&] {
        QWidget* chooser = TopLevel("frmLanguageSelection");
        if (chooser != nullptr && Activate(chooser)) {
            ExpectTabsReachEveryControl(main->Params().LanguageSelection(), chooser);
            chooserWalked = true;
        }
        if (QApplication::focusWidget() != nullptr) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        main->Params().LanguageSelection().Hide();
    });
    main->Params().cmdSelectCommonWordsFile(1).RunClick();
    EXPECT_TRUE(chooserWalked);
    main->Params().Hide();

    main->Help().Show();
    QWidget* help = TopLevel("frmHelp");
    ASSERT_TRUE(Activate(help));
    ExpectTabsReachEveryControl(main->Help(), help);
    main->Help().Hide();

    main->Manual().ShowPage(ResolveProgramAddress(GetProgramText(kTextManual)));
    QWidget* manual = TopLevel("frmManual");
    ASSERT_TRUE(Activate(manual));
    // Tab first goes through the manual's links, each of which Enter follows.
    ExpectTabsReachEveryControl(main->Manual(), manual, 1000);
    main->Manual().Hide();

    // The chart of a count.
    StopDecliningCommonWords();
    auto* count = Child<QPushButton>(window, "cmdListWords");
    QTest::mouseClick(count, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(window, "cmdChart")->isEnabled(), 30000);
    QTest::mouseClick(Child<QPushButton>(window, "cmdChart"), Qt::LeftButton);
    QWidget* chart = TopLevel("frmChart");
    ASSERT_TRUE(Activate(chart));
    ExpectTabsReachEveryControl(main->Chart(), chart);
    main->Chart().Hide();
}

// Ctrl+O opens the input-file dialog, the path is typed and Enter accepts it; Ctrl+Return counts
// (the question about common words answered No with Escape, as a keyboard user would); the list
// is in the output box, which keeps the focus nowhere near a typing trap.
TEST_F(KeyboardTest, AFileIsCountedWithTheKeyboardOnly) {
    const QString path = QStringLiteral(ZQF_TEST_DATA_DIR "/ansi_text.txt");
    QStringList dialogs, boxes;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A busy machine may serve the timer before the focus has moved into the new window:
        // the keys go to that window only.
        if (modal == nullptr || QApplication::focusWidget() == nullptr ||
            QApplication::focusWidget()->window() != modal) {
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialogs.contains(dialog->windowTitle())) return;
            dialogs << dialog->windowTitle();
            // The dialog opens with the focus in its file name box.
            QTest::keyClicks(QApplication::focusWidget(), path);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle();
            QTest::keyClick(QApplication::focusWidget(),
                            box->escapeButton() != nullptr ? Qt::Key_Escape : Qt::Key_Return);
        }
    });
    user.start();
    ASSERT_TRUE(Activate(window));
    QTest::keyClick(KeyTarget(window), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Specify input file")});
    QTRY_COMPARE(Child<QLineEdit>(window, "txbFile(0)")->text(), path);

    auto* count = Child<QPushButton>(window, "cmdListWords");
    auto* output = Child<QPlainTextEdit>(window, "txbOutput");
    // The question about common words has been answered: the window is the active one again.
    ASSERT_TRUE(Activate(window));
    QTest::keyClick(KeyTarget(window), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(output->toPlainText().startsWith(QStringLiteral("   Rank")), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 30000);
    user.stop();
    const QString list = output->toPlainText();
    EXPECT_TRUE(list.startsWith(QStringLiteral("   Rank    Freq  Word")))
        << list.left(200).toStdString();
    EXPECT_GT(list.count(QLatin1Char('\n')), 20);
    EXPECT_FALSE(boxes.contains(QStringLiteral("File not found")));
}

// Alt and the underlined letter: the count button shows its key; Alt+W gives the focus to the
// word-order list its label names; Alt+S opens the settings window.
TEST_F(KeyboardTest, AccessKeysWorkOnTheRealWidgets) {
    ASSERT_TRUE(Activate(window));
    EXPECT_EQ(Child<QPushButton>(window, "cmdListWords")->text(), QStringLiteral("&Count words"));
    EXPECT_EQ(Child<QPushButton>(window, "cmdListWords")->accessibleName(),
              QStringLiteral("Count words"));
    QTest::keyClick(KeyTarget(window), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), Child<QWidget>(window, "cboWordOrder"));
    QTest::keyClick(KeyTarget(window), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(main->Params().Visible());
    main->Params().Hide();
    // A link's key opens it: here, with no program for web pages, the manual's own window.
    ASSERT_TRUE(Activate(window));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));
    QTest::keyClick(KeyTarget(window), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(main->Manual().Visible(), 10000);
    qputenv("PATH", path);
    main->Manual().Hide();
}

}  // namespace
}  // namespace zqf
