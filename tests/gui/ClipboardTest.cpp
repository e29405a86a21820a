// The clipboard source on the Qt backend: text put on the system clipboard through Qt is
// measured when the clipboard is chosen, counted in the real window and pasted into the output
// box by a click on the introduction; an empty clipboard gives its notice. Screenshots of the
// counted and the pasted text are saved for people to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "main_window/windows/frmMain.h"

namespace zqf {
namespace {

class ClipboardTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The user at the message boxes: each is read (its title kept) and closed.
        QObject::connect(&user, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->windowTitle();
                box->accept();
            }
        });
        user.setInterval(50);
        user.start();
    }
    void TearDown() override {
        user.stop();
        MainWindowFixture::TearDown();
    }

    template <class T>
    T* Child(const char* name) {
        return ChildOf<T>(window, name);
    }
    void ClickCount() {
        auto* count = Child<QPushButton>("cmdListWords");
        QTest::mouseClick(count, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 30000);
        QApplication::processEvents();
    }
    QString Output() { return Child<QPlainTextEdit>("txbOutput")->toPlainText(); }

    QTimer user;
    QStringList boxes;
};

TEST_F(ClipboardTest, TextOnTheSystemClipboardIsCountedAndPasted) {
    const QString text = QStringLiteral(
        "The sea, the sea and the harbour.\nThe ship sails.\n"
        "// Text that looks like a comment is counted: the harbour");
    QGuiApplication::clipboard()->setText(text);
    auto* clipboard = Child<QRadioButton>("optOnClipboard");
    QTest::mouseClick(clipboard, Qt::LeftButton);
    EXPECT_TRUE(clipboard->isChecked());
    // A label's caption reaches the screen when events are next served.
    QApplication::processEvents();
    EXPECT_EQ(Child<QLabel>("lblSizeOfClipboardContents")->text(),
              QString::number(text.size()) + QStringLiteral(" bytes on the clipboard."));

    ClickCount();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(Output().split(QLatin1Char('\n')).mid(0, 5).join(QLatin1Char('|')).toStdString(),
              "   Rank    Freq  Word (longest has 7 characters)|"
              "      4       1  and|"
              "      5       1  comment|"
              "      6       1  counted|"
              "      2       2  harbour");
    EXPECT_EQ(Child<QLabel>("lblTotalNumOccurrences")->text(),
              QStringLiteral("Total number of instances of words: 18"));
    EXPECT_TRUE(clipboard->isChecked());
    SaveScreenshot(window, "frmMain-clipboard-counted");

    // A click on the introduction pastes the clipboard's text into the output box.
    const QString pasted = QStringLiteral("Text to read before it is counted.");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::mouseClick(Child<QPlainTextEdit>("txbIntro")->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Output(), pasted);
    EXPECT_FALSE(Child<QLabel>("lblTotalNumOccurrences")->isVisible());
    SaveScreenshot(window, "frmMain-clipboard-pasted");

    // With nothing on the clipboard the count says so and the file source comes back.
    QGuiApplication::clipboard()->clear();
    ClickCount();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Clipboard empty")});
    EXPECT_TRUE(Child<QRadioButton>("optInFile")->isChecked());
    EXPECT_EQ(Output(), QString());
}

}  // namespace
}  // namespace zqf
