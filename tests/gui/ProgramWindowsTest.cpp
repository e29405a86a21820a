// The program on the Qt backend: starts the main window as the program does, clicks Settings
// and Help through the widgets, checks the windows and their captions, types and appends text
// through both sides, counts a file through the widgets (the bench text when the checkout has it
// beside the project or ZQF_BENCH_DIR names its folder, else the corpus's ANSI text), chooses the
// common words of a language in the language chooser, and saves screenshots of the windows for
// people to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "main_window/windows/frmMain.h"
#include "services/ProgramText.h"
#include "services/windows/frmHelp.h"
#include "services/windows/frmPopUp.h"
#include "settings/windows/frmLanguageSelection.h"
#include "settings/windows/frmParams.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

using ProgramWindowsTest = MainWindowFixture;

TEST_F(ProgramWindowsTest, MainWindowSettingsAndHelpAppearWithTheirCaptions) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZQF word frequency counter"));
    QPushButton* settings = Child<QPushButton>(window, "cmdSetParameters");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->text(), QStringLiteral("&Settings"));
    EXPECT_EQ(Child<QPushButton>(window, "cmdFile(0)")->text(), QStringLiteral("&Input file"));
    SaveScreenshot(window, "frmMain");

    QTest::mouseClick(settings, Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    EXPECT_EQ(params->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(Child<QCheckBox>(params, "chkIgnoreNoVowel")->isChecked(), true);
    SaveScreenshot(params, "frmParams");
    // The whole 1366 by 768 screen, to see how the windows share it.
    QDir().mkpath(QStringLiteral(ZQF_SCREENSHOT_DIR));
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral(ZQF_SCREENSHOT_DIR "/screen.png"));

    QTest::mouseClick(Child<QPushButton>(params, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(params->isVisible());

    QTest::mouseClick(Child<QPushButton>(window, "cmdHelp"), Qt::LeftButton);
    QWidget* help = TopLevel("frmHelp");
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ZQF Help"));
    EXPECT_TRUE(Child<QPlainTextEdit>(help, "txbHelpScreen")
                    ->toPlainText()
                    .contains(QStringLiteral("docx")));
    SaveScreenshot(help, "frmHelp");

    // A resize by the window system reaches the model and the layout rules.
    help->resize(500, 400);
    QApplication::processEvents();
    QWidget* text = Child<QPlainTextEdit>(help, "txbHelpScreen");
    EXPECT_EQ(main->Help().Width(), 500 * 15 + Form::kFrameWidth);
    EXPECT_EQ(text->width(), (main->Help().Width() - 350) / 15);
}

// The Unicode word mode's boxes and the output file's format list on real widgets: a click and
// a pick reach the settings record, and the window is pictured with them set.
TEST_F(ProgramWindowsTest, SettingsWindowTakesTheUnicodeModeAndTheOutputFileFormat) {
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    QCheckBox* unicode = Child<QCheckBox>(params, "chkUnicodeWords");
    ASSERT_NE(unicode, nullptr);
    EXPECT_EQ(unicode->text(), QStringLiteral("Wor&ds in every script (Unicode)"));
    QTest::mouseClick(unicode, Qt::LeftButton);
    QComboBox* format = Child<QComboBox>(params, "cboOutputFileFormat");
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->count(), 5);
    EXPECT_EQ(format->itemText(2), QStringLiteral("CSV, UTF-8 with byte-order mark"));
    // Picked with the keyboard, as a user may pick.
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, Qt::Key_Down);
    QComboBox* separator = Child<QComboBox>(params, "cboCsvDelimiter");
    ASSERT_NE(separator, nullptr);
    separator->setFocus();
    QTest::keyClick(separator, Qt::Key_Down);
    QTest::mouseClick(Child<QCheckBox>(params, "chkRelativeColumns"), Qt::LeftButton);
    QApplication::processEvents();

    const SavedSettings settings = main->CurrentSettings();
    EXPECT_EQ(settings.chkUnicodeWords, 1);
    EXPECT_EQ(settings.intOutputFileFormat, 2);
    EXPECT_EQ(settings.csvDelimiter, u';');
    EXPECT_EQ(settings.chkRelativeColumns, 1);
    // The longest item shows whole in the list's box.
    EXPECT_GE(format->width(), format->sizeHint().width());
    SaveScreenshot(params, "frmParams-unicode");
}

TEST_F(ProgramWindowsTest, TypingReachesTheModelAndAppendedTextReachesTheWidget) {
    TempFolder folder;
    const std::string path = folder.Write("in.txt", "The sea and the harbour.\r\n");
    // Leaving the box offers the English common words: the user answers No.
    QStringList boxes;
    QTimer answers;
    answers.setInterval(50);
    QObject::connect(&answers, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->windowTitle();
            box->button(QMessageBox::No) != nullptr ? box->button(QMessageBox::No)->click()
                                                    : box->accept();
        }
    });
    answers.start();
    QPushButton* clear = Child<QPushButton>(window, "cmdClearFile(0)");
    QLineEdit* input = Child<QLineEdit>(window, "txbFile(0)");
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input, Qt::LeftButton);
    QTest::keyClicks(input, QString::fromStdString(path));
    EXPECT_EQ(main->txbFile(0).Text(), FromQString(QString::fromStdString(path)));
    EXPECT_EQ(main->ActiveControl(), &main->txbFile(0));
    main->SetTheFocus();
    answers.stop();
    EXPECT_EQ(boxes, QStringList{ToQString(GetProgramText(42))});
    EXPECT_TRUE(clear->isEnabled());

    auto* output = Child<QPlainTextEdit>(window, "txbOutput");
    application->Platform().ServePendingEvents();
    for (int i = 0; i < 5000; ++i) main->txbOutput.AppendText(u"word\r\n");
    EXPECT_TRUE(output->toPlainText().isEmpty());  // not pushed per word
    application->Platform().ServePendingEvents();
    EXPECT_EQ(output->document()->blockCount(), 5001);
    main->txbOutput.SetText(u"one\r\ntwo");
    main->txbOutput.SetSelStart(5);
    main->txbOutput.SetSelLength(3);
    EXPECT_EQ(output->textCursor().selectedText(), QStringLiteral("two"));

    // The twirler's symbol-font codes are drawn as arrows. A label's caption, like a text box's
    // text, reaches the widget (and assistive technology) when events are served, once however
    // often it changed since.
    auto* twirler = Child<QLabel>(window, "lblTwirler");
    for (char16_t code : {char16_t{172}, char16_t{173}, char16_t{174}}) {
        main->lblTwirler.SetCaption(std::u16string(1, code));
    }
    EXPECT_EQ(twirler->text(), QStringLiteral(" "));
    application->Platform().ServePendingEvents();
    EXPECT_EQ(twirler->text(), QString(QChar(0x2192)));

    QTest::mouseClick(Child<QCheckBox>(window, "chkUTF8"), Qt::LeftButton);
    EXPECT_EQ(main->chkUTF8.Value(), 1);
}

std::string TextToCount() {
    const char* folder = std::getenv("ZQF_BENCH_DIR");
    std::string bench =
        std::string(folder != nullptr ? folder : ZQF_SOURCE_DIR "/../shared/bench") +
        "/kjvbible.txt";
    // The file dialog hands back the path without "..", so the test names it that way too.
    if (std::filesystem::exists(bench)) return std::filesystem::weakly_canonical(bench).string();
    return ZQF_TEST_DATA_DIR "/ansi_text.txt";
}

// The first lines of a text, each without its line end.
QStringList FirstLines(const QString& text, int count) {
    return text.split(QLatin1Char('\n')).mid(0, count);
}

// A user counts a file: picks it in the input-file dialog, clicks "Count words", answers the
// questions on the way, and reads the list, the statistics and the chart.
TEST_F(ProgramWindowsTest, CountingAFileThroughTheWidgets) {
    const std::string path = TextToCount();
    const bool bench = path.ends_with("kjvbible.txt");
    // The user at the modal windows on the way: the file dialog is given the file; the offer of
    // the input's common words and the large input question are answered No (no output file);
    // the notice that the list is too long for the box is read and closed.
    QStringList boxes;
    QString dialogTitle;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialogTitle = dialog->windowTitle();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle();
            QAbstractButton* no = box->button(QMessageBox::No);
            if (no != nullptr) {
                no->click();
            } else {
                box->accept();
            }
        }
    });
    user.start();
    QTest::mouseClick(Child<QPushButton>(window, "cmdFile(0)"), Qt::LeftButton);
    EXPECT_EQ(dialogTitle, QStringLiteral("Specify input file"));
    EXPECT_EQ(Child<QLineEdit>(window, "txbFile(0)")->text(), QString::fromStdString(path));

    QPushButton* count = Child<QPushButton>(window, "cmdListWords");
    EXPECT_EQ(count->text(), QStringLiteral("&Count words"));
    QTest::mouseClick(count, Qt::LeftButton);
    // The run ends within the click; the button is the count command again.
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 30000);
    user.stop();
    QApplication::processEvents();

    auto* output = Child<QPlainTextEdit>(window, "txbOutput");
    const QStringList lines = FirstLines(output->toPlainText(), 4);
    auto label = [&](const char* name) { return Child<QLabel>(window, name)->text(); };
    if (bench) {
        // The words shown as found fill the box, which ticks "Don't display words as found"
        // for the count; putting it back after the scan gives its notice.
        EXPECT_EQ(boxes,
                  (QStringList{ToQString(GetProgramText(42)), QStringLiteral("Large input file"),
                               QStringLiteral("Display words"), ToQString(GetProgramText(27))}));
        EXPECT_EQ(lines,
                  (QStringList{QStringLiteral("   Rank    Freq  Word (longest has 18 characters)"),
                               QStringLiteral("    229     350  aaron"),
                               QStringLiteral("   6838       2  aaronites"),
                               QStringLiteral("   8577       1  abaddon")}));
        EXPECT_EQ(label("lblNumberOfWords"),
                  QStringLiteral("Number of words in this list:  12,528"));
        EXPECT_EQ(label("lblTotalNumOccurrences"),
                  QStringLiteral("Total number of instances of words: 639,988"));
    } else {
        // Only the offer of the English common words, answered No.
        EXPECT_EQ(boxes, QStringList{ToQString(GetProgramText(42))})
            << boxes.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(lines,
                  (QStringList{QStringLiteral("   Rank    Freq  Word (longest has 12 characters)"),
                               QStringLiteral("      8       1  after"),
                               QStringLiteral("      2       4  and"),
                               QStringLiteral("      9       1  anemometer")}));
        EXPECT_EQ(label("lblNumberOfWords"), QStringLiteral("Number of words in this list:  84"));
        EXPECT_EQ(label("lblNumWordsExcluded"), QStringLiteral("Number of words ignored:   0"));
        EXPECT_EQ(label("lblNumOccurrences"),
                  QStringLiteral("Number of instances of words in this list: 109"));
        EXPECT_EQ(label("lblTotalNumOccurrences"),
                  QStringLiteral("Total number of instances of words: 109"));
    }
    EXPECT_TRUE(Child<QLabel>(window, "lblTotalNumOccurrences")->isVisible());
    QPushButton* chart = Child<QPushButton>(window, "cmdChart");
    EXPECT_TRUE(chart->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(window, "cmdFile(1)")->isEnabled());
    SaveScreenshot(window, "frmMain-counted");
    // And at the smallest size the user can give the window.
    const QSize size = window->size();
    window->resize(window->minimumSize());
    QApplication::processEvents();
    SaveScreenshot(window, "frmMain-counted-smallest");
    window->resize(size);
    QApplication::processEvents();

    QTest::mouseClick(chart, Qt::LeftButton);
    QWidget* chartWindow = TopLevel("frmChart");
    ASSERT_NE(chartWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chartWindow));
    SaveScreenshot(chartWindow, "frmMain-chart");
}

TEST_F(ProgramWindowsTest, ModalWindowsBlockTheCallerUntilTheyAreHidden) {
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    bool chooserSeen = false;
    QTimer::singleShot(300, [&] {
        QWidget* chooser = TopLevel("frmLanguageSelection");
        ASSERT_NE(chooser, nullptr);
        chooserSeen = chooser->isVisible() && chooser->isModal();
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Select common words in some language"));
        SaveScreenshot(chooser, "frmLanguageSelection");
        QTest::mouseClick(Child<QPushButton>(chooser, "cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(params, "cmdSelectCommonWordsFile(1)"), Qt::LeftButton);
    EXPECT_TRUE(chooserSeen);
    EXPECT_EQ(main->Params().LanguageSelection().intLanguageSelected, -1);

    bool noticeSeen = false;
    QTimer::singleShot(100, [&] {
        QWidget* notice = TopLevel("frmPopUp");
        noticeSeen = notice && notice->isVisible();
        if (notice) SaveScreenshot(notice, "frmPopUp");
    });
    QElapsedTimer clock;
    clock.start();
    main->PopUpWindow().PopUpCenterScreen(u"Settings saved.", 2400, 300, 600);
    EXPECT_GE(clock.elapsed(), 550);
    EXPECT_TRUE(noticeSeen);
    EXPECT_FALSE(TopLevel("frmPopUp")->isVisible());
}

// A user chooses the German common words: "Select common words in some language" in the
// settings window, the language picked in the chooser's list with the keyboard, its accept
// command clicked, and the notice of the loaded words read and closed.
TEST_F(ProgramWindowsTest, ChoosingALanguageInTheLanguageChooser) {
    QTest::mouseClick(Child<QPushButton>(window, "cmdSetParameters"), Qt::LeftButton);
    QWidget* params = TopLevel("frmParams");
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    QStringList boxes;
    QString acceptCaption;
    bool chooserSeen = false;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle();
            box->accept();
            return;
        }
        QWidget* chooser = TopLevel("frmLanguageSelection");
        if (chooserSeen || chooser == nullptr || !chooser->isVisible()) return;
        chooserSeen = true;
        auto* list = Child<QComboBox>(chooser, "cboCommonWordsFiles");
        auto* accept = Child<QPushButton>(chooser, "cmdAccept");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(accept, nullptr);
        EXPECT_FALSE(accept->isEnabled());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // English
        QTest::keyClick(list, Qt::Key_Down);  // German
        QApplication::processEvents();
        EXPECT_EQ(list->currentText(), QStringLiteral("German"));
        acceptCaption = accept->text();
        SaveScreenshot(chooser, "frmLanguageSelection-german");
        // Both windows as the user sees them, the chooser over the settings window.
        QDir().mkpath(QStringLiteral(ZQF_SCREENSHOT_DIR));
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral(ZQF_SCREENSHOT_DIR "/frmParams-with-chooser.png"));
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    user.start();
    QTest::mouseClick(Child<QPushButton>(params, "cmdSelectCommonWordsFile(1)"), Qt::LeftButton);
    user.stop();
    QApplication::processEvents();
    EXPECT_TRUE(chooserSeen);
    EXPECT_EQ(acceptCaption, QStringLiteral("&Load common words file for this language"));
    EXPECT_EQ(main->Params().LanguageSelection().intLanguageSelected, 1);
    EXPECT_TRUE(boxes.contains(QStringLiteral("Common words loaded")))
        << boxes.join(QStringLiteral(", ")).toStdString();
    auto* file = Child<QLineEdit>(params, "txbCommonWordsFile");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->text().endsWith(QStringLiteral("/cwds_de.txt")))
        << file->text().toStdString();
    EXPECT_TRUE(Child<QCheckBox>(params, "chkIgnoreCommonWords")->isChecked());
    EXPECT_TRUE(params->isVisible());
    SaveScreenshot(params, "frmParams-german-common-words");
}

TEST_F(ProgramWindowsTest, MessageBoxHasItsIconButtonsAndDefault) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    int buttons = 0;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);  // the default button
    });
    MsgAnswer answer = application->Platform().Messages().Show(
        u"Stop now?\r\nThe words found so far stay.", MsgIcon::Exclamation, MsgButtons::YesNo,
        u"Stop", MsgDefault::Second);
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, QStringLiteral("Stop"));
    EXPECT_EQ(text, QStringLiteral("Stop now?\nThe words found so far stay."));
    EXPECT_EQ(buttons, 2);
}

}  // namespace
}  // namespace zqf
