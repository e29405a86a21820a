// A user's whole journey through the real window, one stage after another, with nothing but
// the Qt widgets: a fresh configuration folder, an input file chosen in the file dialog, a
// count, a long count stopped and listed, the order and the format changed, an output file that
// is byte for byte the command line's, common words chosen by their language, a document counted,
// settings saved to a file and loaded back, kept over a quit and a new start, and the clipboard
// counted. Each stage leaves a screenshot (journey-NN-stage.png) in the screenshot folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "forms/qt/QtPlatform.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "main_window/windows/frmMain.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// The user at the modal windows: every few milliseconds the active modal window is looked at
// and answered by the first rule that knows it. A box no rule knows is closed with its escape
// button and remembered, so a stage can say it met no surprise.
class ModalUser {
  public:
    ModalUser() {
        DeclineCommonWords();
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    // A file dialog of this title is given the path.
    void AnswerFileDialog(const QString& title, const QString& path) {
        fileDialogs_.push_back({title, path});
    }
    // A message box whose title or text contains the words is answered with the button.
    void AnswerBox(const QString& words, QMessageBox::StandardButton button) {
        boxes_.push_back({words, button});
    }
    void Forget() {
        fileDialogs_.clear();
        boxes_.clear();
        seen.clear();
        unexpected.clear();
        DeclineCommonWords();
    }
    // A file named offers the common words of its language; unless a stage says otherwise the
    // user declines.
    void DeclineCommonWords() {
        AnswerBox(QStringLiteral("Leave out the common words"), QMessageBox::No);
    }

    QStringList seen;        // every box's title, in order
    QStringList unexpected;  // the titles and texts of boxes no rule knew

  private:
    struct FileAnswer {
        QString title;
        QString path;
    };
    struct BoxAnswer {
        QString words;
        QMessageBox::StandardButton button;
    };

    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == answering_) return;
        // Answered after this timer's turn, so that a window the answer opens is seen too. A
        // dialog kept for the next time is answered again once it has closed.
        answering_ = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            QObject::connect(
                dialog, &QDialog::finished, dialog, [this] { answering_ = nullptr; },
                Qt::SingleShotConnection);
        }
        QTimer::singleShot(0, [this, window = QPointer<QWidget>(modal)] {
            if (window) Answer(window);
        });
    }

    void Answer(QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen << dialog->windowTitle();
            for (const FileAnswer& answer : fileDialogs_) {
                if (answer.title != dialog->windowTitle()) continue;
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name != nullptr) name->setText(answer.path);
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
            unexpected << dialog->windowTitle();
            dialog->reject();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        seen << box->windowTitle();
        for (const BoxAnswer& answer : boxes_) {
            if (!box->windowTitle().contains(answer.words) && !box->text().contains(answer.words)) {
                continue;
            }
            if (QAbstractButton* button = box->button(answer.button)) {
                button->click();
                return;
            }
        }
        unexpected << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
        } else {
            box->accept();
        }
    }

    QTimer timer_;
    QPointer<QWidget> answering_;
    std::vector<FileAnswer> fileDialogs_;
    std::vector<BoxAnswer> boxes_;
};

// Distinct words enough that counting them in the window takes seconds: two letters, a vowel
// among them, then six letters that run through the alphabet.
std::string WriteManyWords(const TempFolder& folder, int count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 9);
    for (int i = 0; i < count; ++i) {
        std::string word = "ba";
        for (int n = i, k = 0; k < 6; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
        text += word;
        text += (i % 12 == 11) ? "\n" : " ";
    }
    return folder.Write("many-words.txt", text);
}

class JourneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A user who never ran the program: no settings of an earlier run.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old != nullptr) savedConfig_ = old;
        hadConfig_ = old != nullptr;
        ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        Start();
    }
    void TearDown() override {
        main_.reset();
        if (hadConfig_) {
            ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    void Start() {
        main_ = std::make_unique<frmMain>(GuiApplication().Platform());
        main_->Load();
        window_ = ShownTopLevel("frmMain");
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }

    template <class T>
    T* Child(const char* name) {
        return ChildOf<T>(window_, name);
    }
    QString LabelText(const char* name) { return Child<QLabel>(name)->text(); }
    // The first lines of the output box, one per line.
    std::string OutputLines(int count) {
        return Child<QPlainTextEdit>("txbOutput")
            ->toPlainText()
            .split(QLatin1Char('\n'))
            .mid(0, count)
            .join(QLatin1Char('\n'))
            .toStdString();
    }

    void Click(const char* name) {
        QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Clicks "Count words" and waits until the button is the count command again.
    void CountAndWait() {
        QPushButton* count = Child<QPushButton>("cmdListWords");
        ASSERT_EQ(count->text(), QStringLiteral("&Count words"));
        QTest::mouseClick(count, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 60000);
        QApplication::processEvents();
    }

    // Picks an item of a list as a user does, with the keyboard.
    void Pick(const char* name, int index) {
        QComboBox* list = Child<QComboBox>(name);
        list->setFocus();
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
        QApplication::processEvents();
    }

    void Screenshot(const char* stage) { SaveScreenshot(window_, stage); }

    // The settings window, opened with its button when it is not up.
    QWidget* SettingsWindow() {
        if (QWidget* shown = ShownTopLevel("frmParams")) return shown;
        Click("cmdSetParameters");
        QWidget* params = TopLevel("frmParams");
        EXPECT_NE(params, nullptr);
        if (params != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(params));
        }
        return params;
    }
    // A click on the box of a check box (its middle may be past a short caption).
    static void Tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
    }

    // The program ended, and started again as the program starts.
    void Restart() {
        main_.reset();
        LetAQuitSettle();
        Start();
    }

    TempFolder config_;
    TempFolder files_;
    ModalUser user_;
    std::unique_ptr<frmMain> main_;
    QWidget* window_ = nullptr;

  private:
    std::string savedConfig_;
    bool hadConfig_ = false;
};

TEST_F(JourneyTest, FromAFreshStartToTheCommandLinesOutputFile) {
    // The data folder may be made at start-up, but no file is written into it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config_.Path())) {
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
    const std::string sea =
        files_.Write("sea.txt", ReadWholeFile(ZQF_TEST_DATA_DIR "/ansi_text.txt"));
    Screenshot("journey-01-start");

    // An input file chosen in the file dialog.
    user_.AnswerFileDialog(QStringLiteral("Specify input file"), QString::fromStdString(sea));
    Click("cmdFile(0)");
    EXPECT_EQ(Child<QLineEdit>("txbFile(0)")->text(), QString::fromStdString(sea));
    Screenshot("journey-02-input-chosen");

    // Counted, listed alphabetically in the first format.
    CountAndWait();
    EXPECT_EQ(OutputLines(3),
              "   Rank    Freq  Word (longest has 12 characters)\n"
              "      8       1  after\n"
              "      2       4  and");
    EXPECT_EQ(LabelText("lblNumberOfWords"), QStringLiteral("Number of words in this list:  84"));
    Screenshot("journey-03-counted");

    // Listed again by frequency, then in the format with the word before its frequency.
    Pick("cboWordOrder", 0);
    EXPECT_EQ(OutputLines(2),
              "   Rank    Freq  Word (longest has 12 characters)\n"
              "      1      18  the");
    Pick("cboDisplayFormat", 1);
    EXPECT_EQ(OutputLines(3),
              "   Rank  Word            Freq\n"
              "      1  the               18\n"
              "      2  and                4");
    Screenshot("journey-04-relisted");

    // An output file named in its dialog: the count writes what the command line writes.
    const std::string output = files_.File("sea-list.txt");
    user_.AnswerFileDialog(QStringLiteral("Specify output file"), QString::fromStdString(output));
    Click("cmdFile(1)");
    EXPECT_EQ(Child<QLineEdit>("txbFile(1)")->text(), QString::fromStdString(output))
        << user_.seen.join(QStringLiteral(", ")).toStdString() << " / "
        << user_.unexpected.join(QStringLiteral(", ")).toStdString();
    CountAndWait();
    ASSERT_TRUE(std::filesystem::exists(output));
    const std::string expected = files_.File("expected.txt");
    const std::string command = std::string(ZQF_COUNT_EXECUTABLE) +
                                " --order freq --format 1 -o '" + expected + "' '" + sea + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(expected));
    Screenshot("journey-05-output-file");

    // The English common words chosen by their language in the chooser, and counted without.
    QWidget* params = SettingsWindow();
    ASSERT_NE(params, nullptr);
    user_.AnswerBox(QStringLiteral("Common words loaded"), QMessageBox::Ok);
    // Words are shown as found again after the reading, with the notice that says it is slower.
    user_.AnswerBox(QStringLiteral("Display words"), QMessageBox::Ok);
    bool chooserSeen = false;
    QTimer chooserUser;
    chooserUser.setInterval(50);
    QObject::connect(&chooserUser, &QTimer::timeout, [&] {
        QWidget* chooser = ShownTopLevel("frmLanguageSelection");
        if (chooserSeen || chooser == nullptr) return;
        chooserSeen = true;
        auto* list = chooser->findChild<QComboBox*>(QStringLiteral("cboCommonWordsFiles"));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // English
        QApplication::processEvents();
        EXPECT_EQ(list->currentText(), QStringLiteral("English"));
        SaveScreenshot(chooser, "journey-06-language-chosen");
        QTimer::singleShot(0, [chooser] {
            QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("cmdAccept")),
                              Qt::LeftButton);
        });
    });
    chooserUser.start();
    QTest::mouseClick(
        params->findChild<QPushButton*>(QStringLiteral("cmdSelectCommonWordsFile(1)")),
        Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(user_.seen.contains(QStringLiteral("Common words loaded")), 10000);
    chooserUser.stop();
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(params->findChild<QCheckBox*>(QStringLiteral("chkIgnoreCommonWords"))->isChecked());
    QTest::mouseClick(params->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    QApplication::processEvents();
    CountAndWait();
    const std::string withoutCommon = files_.File("expected-without-common.txt");
    const std::string commonCommand = std::string(ZQF_COUNT_EXECUTABLE) +
                                      " --order freq --format 1 --common-words en -o '" +
                                      withoutCommon + "' '" + sea + "'";
    ASSERT_EQ(std::system(commonCommand.c_str()), 0) << commonCommand;
    EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(withoutCommon));
    EXPECT_NE(ReadWholeFile(output), ReadWholeFile(expected));
    EXPECT_EQ(OutputLines(2),
              "   Rank  Word            Freq\n"
              "      1  display            2");
    Screenshot("journey-07-without-common-words");
    EXPECT_TRUE(user_.unexpected.isEmpty())
        << user_.unexpected.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JourneyTest, ALongCountStoppedListsWhatWasFoundAndADocumentIsCounted) {
    const std::string many = WriteManyWords(files_, 4'000'000);
    user_.AnswerFileDialog(QStringLiteral("Specify input file"), QString::fromStdString(many));
    Click("cmdFile(0)");
    // No output file for the large input; the stop confirmed, also at 2000 words; what was
    // found is listed.
    user_.AnswerBox(QStringLiteral("Large input file"), QMessageBox::No);
    user_.AnswerBox(QStringLiteral("Display words"), QMessageBox::Ok);
    user_.AnswerBox(QStringLiteral("The list is too long"), QMessageBox::Ok);
    user_.AnswerBox(QStringLiteral("Counting interrupted"), QMessageBox::Yes);
    user_.AnswerBox(QStringLiteral("Stop"), QMessageBox::Yes);
    QPushButton* count = Child<QPushButton>("cmdListWords");
    bool stopClicked = false;
    QTimer stopper;
    stopper.setInterval(100);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (stopClicked || count->text() != QStringLiteral("Stop") ||
            QApplication::activeModalWidget() != nullptr) {
            return;
        }
        stopClicked = true;
        QTimer::singleShot(0, [&] { QTest::mouseClick(count, Qt::LeftButton); });
    });
    stopper.start();
    QTest::mouseClick(count, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("&Count words"), 120000);
    stopper.stop();
    QApplication::processEvents();
    EXPECT_TRUE(stopClicked);
    EXPECT_TRUE(user_.seen.contains(QStringLiteral("Counting interrupted")))
        << user_.seen.join(QStringLiteral(", ")).toStdString();
    // Fewer words than the file has, listed with their ranks.
    const QString words = LabelText("lblNumberOfWords");
    ASSERT_TRUE(words.startsWith(QStringLiteral("Number of words in this list:")))
        << words.toStdString();
    const int listed =
        words.mid(words.indexOf(QLatin1Char(':')) + 1).remove(QLatin1Char(',')).trimmed().toInt();
    EXPECT_GT(listed, 0);
    EXPECT_LT(listed, 4'000'000);
    // The rank column widens past 999,999 words, which a fast machine reaches before the stop.
    EXPECT_TRUE(std::regex_search(OutputLines(1), std::regex("^ +Rank +Freq  Word \\(longest")))
        << OutputLines(1);
    Screenshot("journey-08-stopped-and-listed");
    EXPECT_TRUE(user_.unexpected.isEmpty())
        << user_.unexpected.join(QLatin1Char('\n')).toStdString();

    // A document chosen in the same dialog and counted.
    user_.Forget();
    const QString docx = QStringLiteral(ZQF_TEST_DATA_DIR "/docx/sample.docx");
    user_.AnswerFileDialog(QStringLiteral("Specify input file"), docx);
    Click("cmdFile(0)");
    EXPECT_EQ(Child<QLineEdit>("txbFile(0)")->text(), docx);
    CountAndWait();
    EXPECT_EQ(OutputLines(3),
              "   Rank    Freq  Word (longest has 10 characters)\n"
              "      3       1  ærøskøbing\n"
              "      4       1  after");
    Screenshot("journey-09-document");
    EXPECT_TRUE(user_.unexpected.isEmpty())
        << user_.unexpected.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JourneyTest, SettingsSavedToAFileLoadedBackKeptOverARestartAndTheClipboardCounted) {
    QWidget* params = SettingsWindow();
    ASSERT_NE(params, nullptr);
    auto* caseSignificant = params->findChild<QCheckBox*>(QStringLiteral("chkCaseSignificant"));
    ASSERT_NE(caseSignificant, nullptr);
    Tick(caseSignificant);
    Pick("cboDisplayFormat", 3);
    ASSERT_TRUE(caseSignificant->isChecked());

    // Saved to a file of the user's.
    const std::string mine = files_.File("mine.zqf");
    user_.AnswerFileDialog(QStringLiteral("Specify file to save settings to"),
                           QString::fromStdString(mine));
    QTest::mouseClick(params->findChild<QPushButton*>(QStringLiteral("cmdSaveLoadState(0)")),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(std::filesystem::exists(mine));
    EXPECT_EQ(params->findChild<QLabel*>(QStringLiteral("lblParameters"))->text(),
              QStringLiteral("Settings saved to"));
    SaveScreenshot(params, "journey-10-settings-saved");

    // Changed, then loaded back from that file.
    Tick(caseSignificant);
    Pick("cboDisplayFormat", 0);
    ASSERT_FALSE(caseSignificant->isChecked());
    user_.AnswerFileDialog(QStringLiteral("Specify file to load settings from."),
                           QString::fromStdString(mine));
    QTest::mouseClick(params->findChild<QPushButton*>(QStringLiteral("cmdSaveLoadState(1)")),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(caseSignificant->isChecked());
    EXPECT_EQ(Child<QComboBox>("cboDisplayFormat")->currentIndex(), 3);
    EXPECT_EQ(params->findChild<QLabel*>(QStringLiteral("lblParameters"))->text(),
              QStringLiteral("Settings loaded from"));
    SaveScreenshot(params, "journey-11-settings-loaded");

    // Quit with "Save settings on quit", and start again: the settings are there.
    Tick(params->findChild<QCheckBox*>(QStringLiteral("chkSaveStateOnQuit")));
    Click("cmdQuit");
    EXPECT_FALSE(window_->isVisible());
    Restart();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    EXPECT_EQ(Child<QComboBox>("cboDisplayFormat")->currentIndex(), 3);
    params = SettingsWindow();
    ASSERT_NE(params, nullptr);
    caseSignificant = params->findChild<QCheckBox*>(QStringLiteral("chkCaseSignificant"));
    EXPECT_TRUE(caseSignificant->isChecked());
    SaveScreenshot(window_, "journey-12-restarted");
    Tick(params->findChild<QCheckBox*>(QStringLiteral("chkSaveStateOnQuit")));
    QTest::mouseClick(params->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);

    // The clipboard counted, with the case kept.
    QGuiApplication::clipboard()->setText(QStringLiteral("The sea, the sea and The harbour."));
    QTest::mouseClick(Child<QRadioButton>("optOnClipboard"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(LabelText("lblSizeOfClipboardContents"),
              QStringLiteral("33 bytes on the clipboard."));
    CountAndWait();
    EXPECT_EQ(LabelText("lblNumberOfWords"), QStringLiteral("Number of words in this list: 5"));
    SaveScreenshot(window_, "journey-13-clipboard");
    EXPECT_TRUE(user_.unexpected.isEmpty())
        << user_.unexpected.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zqf
