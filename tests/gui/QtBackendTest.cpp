// The Qt backend's services on their own, with a small form: the system clipboard, files dropped
// on a window and on a text box, Escape, accessible names, a window kept above its owner, the
// file dialog and its filters; and a virtual table of ten million rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Table.h"
#include "forms/TextBox.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "services/TextFunctions.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// A window with one control of each kind the tests need. Positions are left, top, width and height
// at 15 units to a pixel, so the 4500-wide text box is 300 pixels wide.
class BackendForm : public Form {
  public:
    // The controls are declared below but are built before this body runs, so it can place and
    // caption them. The name comes from the caller because tests find a window by it: a second
    // form alive at the same time needs its own.
    BackendForm(Platform& platform, const char* name) : Form(platform, name) {
        SetCaption(u"Backend test");
        Move(1500, 1500, 6000, 3000);
        lblInfo.Move(150, 150, 3000, 300);
        txbFile.Move(150, 600, 4500, 330);
        cmdGo.Move(150, 1200, 1500, 400);
        lblInfo.SetCaption(u"Input file:");
        txbFile.SetAccessibleName(u"Input file");
        cmdGo.SetCaption(u"Count words");
    }
    Label lblInfo{*this, "lblInfo"};
    TextBox txbFile{*this, "txbFile"};
    CommandButton cmdGo{*this, "cmdGo"};
};

// A fresh form is built and shown for each test. The window pointer is found by name and not owned
// here, so it must not be used once the form is gone. If an assertion in SetUp fails, the test
// body is not run.
class QtBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<BackendForm>(Platform(), "frmBackend");
        form->Show();
        window = TopLevel("frmBackend");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Inside the fixture this function hides the class Platform, so Platform() in a test body is
    // this call and not the making of a new object.
    static QtPlatform& Platform() { return GuiApplication().Platform(); }
    template <class T>
    T* Child(const char* name) {
        return ChildOf<T>(window, name);
    }

    std::unique_ptr<BackendForm> form;
    QWidget* window = nullptr;
};

TEST_F(QtBackendTest, ClipboardTextGoesBothWays) {
    // The text holds a line end of two characters and letters outside ASCII, to show that neither
    // is changed on the way out or back.
    Platform().SetClipboardText(u"one two\r\nthree \u00e9t\u00e9");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("one two\r\nthree \u00e9t\u00e9"));
    EXPECT_EQ(Platform().ClipboardText(), u"one two\r\nthree \u00e9t\u00e9");
    // Setting the text through Qt directly plays another program filling the clipboard; the
    // platform must read the live clipboard and not its own last text.
    QGuiApplication::clipboard()->setText(QStringLiteral("set elsewhere"));
    EXPECT_EQ(Platform().ClipboardText(), u"set elsewhere");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Platform().ClipboardText(), u"");
}

// Sends a drag of the addresses and then their drop to the widget, as a file manager does;
// true when the widget took the drag.
bool DragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    // The events hold only a pointer to this data. It can live on the stack because sendEvent
    // returns after the event has been handled.
    QMimeData data;
    data.setUrls(urls);
    QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A widget that refuses the drag gets no drop, so the result is true only when both events
    // were accepted.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST_F(QtBackendTest, LocalFilesDroppedOnTheWindowOrATextBoxReachTheForm) {
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")),
                           QUrl(QStringLiteral("https://example.org/page.html")),
                           QUrl::fromLocalFile(QStringLiteral("/tmp/c.docx"))};
    EXPECT_FALSE(DragAndDrop(window, urls));  // no handler: the window takes no drops

    std::vector<std::vector<std::u16string>> drops;
    // Each drop adds one entry, so the final comparison checks the number of calls as well as the
    // paths.
    form->onFilesDropped = [&](const std::vector<std::u16string>& paths) {
        drops.push_back(paths);
    };
    EXPECT_TRUE(DragAndDrop(window, urls));
    // A drag with no local file in it is refused even though a handler is set. In the mixed drag
    // above, the web address is left out and the two files arrive in their order.
    EXPECT_FALSE(DragAndDrop(window, {QUrl(QStringLiteral("https://example.org/"))}));
    auto* box = Child<QLineEdit>("txbFile");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(DragAndDrop(box, {QUrl::fromLocalFile(QStringLiteral("/tmp/d.txt"))}));
    // The path goes to the form's handler; the text box must not also insert it as text.
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(drops, (std::vector<std::vector<std::u16string>>{{u"/tmp/a b.txt", u"/tmp/c.docx"},
                                                               {u"/tmp/d.txt"}}));
}

TEST_F(QtBackendTest, EscapeGoesToTheFocusedControlThenToTheForm) {
    std::vector<std::string> events;
    // The handler records the key code; Escape is 27.
    form->txbFile.onKeyDown = [&](int key, int) {
        events.push_back("down " + std::to_string(key));
    };
    auto* box = Child<QLineEdit>("txbFile");
    ASSERT_NE(box, nullptr);
    form->txbFile.SetFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"down 27"}));  // no form handler

    form->onEscape = [&] { events.push_back("escape"); };
    QTest::keyClick(box, Qt::Key_Escape);
    // This key goes to the window itself, so the text box's handler is passed by. The three
    // presses give "down 27", then "down 27" and "escape", then "escape" alone.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"down 27", "down 27", "escape", "escape"}));
}

TEST_F(QtBackendTest, WidgetsCarryTheControlsAccessibleNames) {
    EXPECT_EQ(Child<QPushButton>("cmdGo")->accessibleName(), QStringLiteral("Count words"));
    EXPECT_EQ(Child<QLineEdit>("txbFile")->accessibleName(), QStringLiteral("Input file"));
    // The button was given no accessible name of its own: it follows the caption, without the
    // &-free text being set twice, and a new caption changes it at once.
    form->cmdGo.SetCaption(u"Stop");
    EXPECT_EQ(Child<QPushButton>("cmdGo")->accessibleName(), QStringLiteral("Stop"));
}

TEST_F(QtBackendTest, ASecondaryWindowIsKeptAboveItsParentAndCentredOnIt) {
    // As a local of the test body, this form is destroyed before the fixture's form, which is its
    // parent.
    BackendForm secondary(Platform(), "frmSecondary");
    // Replaces the size of 6000 by 3000 set in the constructor; the centring sums below rely on
    // 3000 by 1500.
    secondary.Move(0, 0, 3000, 1500);
    secondary.SetParentForm(form.get());
    secondary.CenterOn(*form);
    secondary.Show();
    QWidget* shown = TopLevel("frmSecondary");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    // A widget has a window handle only once its native window exists, so this is checked after
    // the window is shown.
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), window->windowHandle());
    // With the parent still at 1500, 1500 and sized 6000 by 3000, left is 1500 + 3000 / 2 = 3000
    // and top is 1500 + 1500 / 2 = 2250.
    EXPECT_EQ(secondary.Left(), form->Left() + (form->Width() - 3000) / 2);
    EXPECT_EQ(secondary.Top(), form->Top() + (form->Height() - 1500) / 2);
}

TEST_F(QtBackendTest, FileDialogOpensInTheGivenFolderWithTheFilterAndReturnsTheChoice) {
    TempFolder folder;
    std::string path = folder.Write("words.txt", "one two");
    QString title, directory;
    QStringList filters;
    // ShowOpen blocks until the dialog closes, so the user's part is queued first and runs in the
    // dialog's own event loop. What it sees is stored in the outer variables and compared after
    // the return.
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Whatever goes wrong below, the dialog closes.
        QTimer::singleShot(2000, dialog, [dialog] { dialog->reject(); });
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // The user types the name and clicks Open.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("words.txt"));
        // accept is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual, so the file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept();
    });
    CommonDialog dialog(Platform());
    dialog.DialogTitle = u"Specify input file";
    dialog.Filter = u"Text files (*.txt)|*.txt|All files (*.*)|*.*";
    dialog.Flags = kFileMustExist | kPathMustExist;
    dialog.InitDir = FromQString(QString::fromStdString(folder.Path()));
    ASSERT_TRUE(dialog.ShowOpen());
    // Only the bare name was typed, so the full path shows that it was resolved against InitDir.
    EXPECT_EQ(dialog.FileName, FromQString(QString::fromStdString(path)));
    EXPECT_EQ(title, QStringLiteral("Specify input file"));
    EXPECT_EQ(directory, QString::fromStdString(folder.Path()));
    // The pattern *.* becomes *, because Qt would otherwise leave out names that have no dot.
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")}));
}

TEST_F(QtBackendTest, FileDialogRefusesAFileInAMissingFolderAndCancelKeepsTheName) {
    QString refusal;
    // Three timers act in turn while ShowOpen blocks: at 300 ms the bad path is entered, at 700
    // the refusal is read and closed, at 1100 the dialog, still open after the refusal, is
    // cancelled. Each step needs the one before it to have finished.
    QTimer::singleShot(300, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("/no/such/folder/counts.txt"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTimer::singleShot(700, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        refusal = box->text();
        box->accept();
    });
    QTimer::singleShot(1100, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    CommonDialog dialog(Platform());
    dialog.DialogTitle = u"Specify output file";
    dialog.Flags = kHideReadOnly | kPathMustExist;
    // A name set beforehand shows that a cancelled dialog returns false and leaves FileName as it
    // was, with nothing of the refused path in it.
    dialog.FileName = u"/tmp/kept.txt";
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, u"/tmp/kept.txt");
    EXPECT_EQ(refusal, QStringLiteral("The folder /no/such/folder does not exist."));
}

TEST(QtTextTest, LineEndsAndPositionsBetweenModelAndWidget) {
    // Eight characters here become seven in the widget: the pair \r\n shrinks to one \n, while the
    // lone \r is replaced one for one.
    const std::u16string text = u"ab\r\ncd\rx";
    EXPECT_EQ(ToWidgetLines(text), QStringLiteral("ab\ncd\nx"));
    // With the second argument true, a \n at the very start is dropped instead of making an empty
    // line.
    EXPECT_EQ(ToWidgetLines(u"\nq", true), QStringLiteral("q"));
    EXPECT_EQ(FromWidgetLines(QStringLiteral("a\nb")), u"a\r\nb");
    struct Case {
        int model, widget;
    };
    // Positions after the pair differ by one: x is at 7 in the model and 6 in the widget, and the
    // end is 8 against 7. Model position 3, inside the pair, is left out because the widget has no
    // place of its own for it.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{4, 3}, Case{6, 5}, Case{8, 7}}) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(ToWidgetPosition(text, c.model), c.widget);
        EXPECT_EQ(FromWidgetPosition(text, c.widget), c.model);
    }
}

TEST(QtTextTest, FileDialogFiltersBecomeQtNameFilters) {
    struct Case {
        const char* name;
        std::u16string filter;
        QString expected;
    };
    // Descriptions and patterns alternate between the bars. The pattern goes in parentheses after
    // its description, replacing one already there, with spaces for semicolons and ;; between
    // filters. A description without a pattern gets (*). An empty QString equals a null one, so
    // the last case accepts either.
    for (const Case& c : {
             Case{"pairs", u"Text files (*.txt)|*.txt|All files (*.*)|*.*",
                  QStringLiteral("Text files (*.txt);;All files (*)")},
             Case{"spaces around the bar", u"Settings files (*.zqf) | *.zqf",
                  QStringLiteral("Settings files (*.zqf)")},
             Case{"every file", u"Any file containing only text (*.*) | *.*",
                  QStringLiteral("Any file containing only text (*)")},
             Case{"a lone description", u"A text file or a docx file",
                  QStringLiteral("A text file or a docx file (*)")},
             Case{"several patterns", u"Web pages|*.htm;*.html",
                  QStringLiteral("Web pages (*.htm *.html)")},
             Case{"empty", u"", QString()},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToQtFilter(c.filter), c.expected);
    }
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// No row is stored: each cell's text is worked out when asked for, which is what makes ten million
// rows cheap.
class TableForm : public Form {
  public:
    explicit TableForm(Platform& platform) : Form(platform, "frmTable") {
        SetCaption(u"Table test");
        Move(1500, 1500, 9000, 6000);
        grdRows.Move(150, 150, 8000, 4500);
        grdRows.SetColumns({{u"Rank", 1200, Alignment::Right}, {u"Word", 3000}});
        // Rows count from 0 and the rank from 1, so row 41 reads "42" and "word41". The callback
        // captures this, so the form must stay where it was built.
        grdRows.cellText = [this](int64_t row, int column) {
            ++cellsAsked;
            return column == 0 ? DecimalText(row + 1) : u"word" + DecimalText(row);
        };
        grdRows.SetRows(10'000'000);
        grdRows.SetAccessibleName(u"Words");
    }
    Table grdRows{*this, "grdRows"};
    // Counts the calls for cell text, so a test can tell whether the view asks only for what it
    // draws.
    int64_t cellsAsked = 0;
};

// Ten million rows in a QTableView: only the rows drawn are asked for, the title click, the
// selection, Enter, a double click and Ctrl+C reach the model, and the model's sort arrow,
// selection and scrolling reach the view.
TEST(QtTablePeerTest, AVirtualTableOfTenMillionRows) {
    TableForm form(GuiApplication().Platform());
    std::vector<std::string> events;
    // The arrow is set by this handler, not by the click alone; true stands for descending, as
    // checked below.
    form.grdRows.onColumnTitleClick = [&](int column) {
        events.push_back("title " + std::to_string(column));
        form.grdRows.SetSortIndicator(column, true);
    };
    form.grdRows.onActivate = [&](int64_t row) {
        events.push_back("activate " + std::to_string(row));
    };
    form.grdRows.onCopy = [&] { events.push_back("copy"); };
    // The time covers showing the window and finding the view; work done for every row would show
    // up here.
    QElapsedTimer shown;
    shown.start();
    form.Show();
    QWidget* window = TopLevel("frmTable");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<QTableView*>(QStringLiteral("grdRows"));
    ASSERT_NE(view, nullptr);
    EXPECT_LT(shown.elapsed(), 5000);
    EXPECT_EQ(view->model()->rowCount(), 10'000'000);
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Word"));
    EXPECT_EQ(view->model()->data(view->model()->index(41, 1)).toString(),
              QStringLiteral("word41"));
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Words"));
    EXPECT_LT(form.cellsAsked, 10'000);  // the rows on the screen, not ten million

    QHeaderView* titles = view->horizontalHeader();
    // The click goes to the header's viewport, where mouse events are handled, and 10 pixels into
    // the column, clear of the edge that resizes it.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(titles->sectionViewportPosition(1) + 10, titles->height() / 2));
    EXPECT_TRUE(titles->isSortIndicatorShown());
    EXPECT_EQ(titles->sortIndicatorSection(), 1);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);

    // The model's selection scrolls the view; the user's reaches the model.
    form.grdRows.Select({{9'999'000, 9'999'004}}, 9'999'004);
    QApplication::processEvents();
    // A row in the middle of the range is checked, so marking just its ends would not pass.
    EXPECT_TRUE(view->selectionModel()->isRowSelected(9'999'002, {}));
    EXPECT_EQ(view->currentIndex().row(), 9'999'004);
    // rowAt gives -1 where there is no row, so this also fails if the view's lower edge is blank.
    EXPECT_GE(view->rowAt(view->viewport()->height() - 5), 9'999'000);
    view->setFocus();
    // Shift+Down moves on from the current row 9,999,004 and extends the selection by one row.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form.grdRows.CurrentRow(), 9'999'005);
    EXPECT_TRUE(form.grdRows.IsSelected(9'999'005));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return);
    // The rectangle is in viewport coordinates and holds only for the present scroll position, so
    // it is taken after the scrolling.
    const QRect cell = view->visualRect(view->model()->index(9'999'003, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Enter activates the current row, 9,999,005. The single click adds no entry; only the double
    // click activates row 9,999,003.
    EXPECT_EQ(events, (std::vector<std::string>{"title 1", "copy", "activate 9999005",
                                                "activate 9999003"}));
    // The table shrinks while it is scrolled near its end with rows selected there; the view must
    // come back to row 0 rather than stay past the last row.
    form.grdRows.SetRows(3);
    QApplication::processEvents();
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->rowAt(0), 0);
}

}  // namespace
}  // namespace zqf
