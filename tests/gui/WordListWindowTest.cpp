// The word list and the concordance on the real widgets: a text counted in the main window (the
// bench text when the checkout has it beside the project or ZQF_BENCH_DIR names its folder,
// else the corpus's ANSI text), its word list opened with "Word list", sorted by a click on the
// Word column's title, searched by typing into its box, a word double-clicked, its concordance
// read and sorted by the word after it, both windows walked with Tab; screenshots of each step
// for the manual.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "gui/TabWalk.h"
#include "listing/windows/frmConcordance.h"
#include "listing/windows/frmWordList.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

using WordListWindowTest = MainWindowFixture;

std::string TextToCount() {
    const char* folder = std::getenv("ZQF_BENCH_DIR");
    std::string bench =
        std::string(folder != nullptr ? folder : ZQF_SOURCE_DIR "/../shared/bench") +
        "/kjvbible.txt";
    if (std::filesystem::exists(bench)) return std::filesystem::weakly_canonical(bench).string();
    return ZQF_TEST_DATA_DIR "/ansi_text.txt";
}

QString Cell(QTableView* table, int row, int column) {
    return table->model()->data(table->model()->index(row, column)).toString();
}

// The row whose Word column holds word; -1 when none does.
int RowOf(QTableView* table, const QString& word) {
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (Cell(table, row, 2) == word) return row;
    }
    return -1;
}

TEST_F(WordListWindowTest, AWordIsFoundInTheListAndSeenInItsContexts) {
    const std::string path = TextToCount();
    const bool bench = path.ends_with("kjvbible.txt");
    // The questions of the count answered No (no common words, no output file), its notices
    // read and closed.
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QAbstractButton* no = box->button(QMessageBox::No);
            if (no != nullptr) {
                no->click();
            } else {
                box->accept();
            }
        }
    });
    user.start();
    main->NameInputFile(Utf8ToUtf16(path));
    QPushButton* count = Child<QPushButton>(window, "cmdListWords");
    QTest::mouseClick(count, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(window, "cmdWordList")->isEnabled(), 30000);
    user.stop();

    QTest::mouseClick(Child<QPushButton>(window, "cmdWordList"), Qt::LeftButton);
    QWidget* list = TopLevel("frmWordList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("ZQF Word list"));
    auto* words = Child<QTableView>(list, "grdWords");
    const int listed = static_cast<int>(main->Table().lngNumWordsIncluded);
    EXPECT_EQ(words->model()->rowCount(), listed);
    EXPECT_EQ(words->accessibleName(), QStringLiteral("Words"));
    EXPECT_EQ(words->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Word"));

    // Sorted by word: a click on the title, again for the other way.
    QHeaderView* titles = words->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(
            titles->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(titles->sectionViewportPosition(column) + 10, titles->height() / 2));
    };
    clickTitle(1);  // frequency: the most frequent first
    EXPECT_EQ(Cell(words, 0, 0), QStringLiteral("1"));
    clickTitle(2);
    EXPECT_TRUE(titles->isSortIndicatorShown());
    EXPECT_EQ(titles->sortIndicatorSection(), 2);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    const QString first = Cell(words, 0, 2);
    EXPECT_EQ(first, bench ? QStringLiteral("aaron") : QStringLiteral("after"));
    clickTitle(2);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Cell(words, listed - 1, 2), first);
    clickTitle(2);
    QTest::qWait(50);
    SaveScreenshot(list, "frmWordList");

    // The search as it is typed.
    const QString word = bench ? QStringLiteral("lord") : QStringLiteral("the");
    auto* search = Child<QLineEdit>(list, "txbSearch");
    QTest::keyClicks(search, word);
    const int found = words->model()->rowCount();
    EXPECT_GT(found, 1);
    EXPECT_LT(found, listed);
    QTRY_COMPARE(Child<QLabel>(list, "lblCount")->text(),
                 ToQString(main->WordList().View().CountText()));
    const int row = RowOf(words, word);
    ASSERT_GE(row, 0);
    QTest::qWait(50);
    SaveScreenshot(list, "frmWordList-search");

    // A double click on the word: its concordance.
    words->scrollTo(words->model()->index(row, 2));
    const QRect cell = words->visualRect(words->model()->index(row, 2));
    // A view takes a double click on the row it was pressed on: the first click of it first.
    QTest::mouseClick(words->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(words->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QWidget* concordance = TopLevel("frmConcordance");
    ASSERT_NE(concordance, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(concordance));
    QTRY_VERIFY_WITH_TIMEOUT(!main->ConcordanceWindow().Reading(), 30000);
    EXPECT_EQ(concordance->windowTitle(), QStringLiteral("ZQF Concordance"));
    auto* lines = Child<QTableView>(concordance, "grdLines");
    const int places = lines->model()->rowCount();
    EXPECT_EQ(static_cast<int64_t>(places), main->ConcordanceWindow().Lines().Found());
    // Every place of the word, as many as the list counted.
    EXPECT_EQ(QString::number(places), Cell(words, row, 1));
    EXPECT_EQ(Cell(lines, 0, 2), word);
    EXPECT_EQ(lines->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Left context"));
    QTest::qWait(50);
    SaveScreenshot(concordance, "frmConcordance");

    // Sorted by the word after it.
    auto* order = Child<QComboBox>(concordance, "cboSortBy");
    order->setCurrentIndex(static_cast<int>(ConcordanceOrder::Right1));
    emit order->activated(static_cast<int>(ConcordanceOrder::Right1));
    EXPECT_EQ(main->ConcordanceWindow().Lines().Order(), ConcordanceOrder::Right1);
    const auto firstWordAfter = [&](int at) {
        return Cell(lines, at, 3).section(QLatin1Char(' '), 0, 0);
    };
    EXPECT_LE(firstWordAfter(places / 3).localeAwareCompare(firstWordAfter(2 * places / 3)), 0);
    // The picture shows the lines from the middle on, where the words after it change.
    lines->scrollTo(lines->model()->index(places / 2, 0), QAbstractItemView::PositionAtTop);
    QTest::qWait(50);
    SaveScreenshot(concordance, "frmConcordance-sorted");

    // Tab and Shift+Tab reach every control of both windows that can be used.
    ASSERT_TRUE(Activate(concordance));
    ExpectTabsReachEveryControl(main->ConcordanceWindow(), concordance);
    ASSERT_TRUE(Activate(list));
    ExpectTabsReachEveryControl(main->WordList(), list);

    QTest::keyClick(lines, Qt::Key_Escape);
    EXPECT_FALSE(concordance->isVisible());
    QTest::keyClick(words, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
}

}  // namespace
}  // namespace zqf
