// The table's item model and view.
#include "forms/qt/QtTablePeer.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <vector>

#include "forms/Table.h"
#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// Left is handled after the switch, so a value outside the three named ones also comes out as
// left. Each result is centred vertically in its row.
Qt::Alignment CellAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The table's rows and columns as Qt asks for them: only for the cells it draws.
class TableItemModel : public QAbstractTableModel {
  public:
    explicit TableItemModel(Table& table) : table_(table) {}

    // A valid parent means Qt asks for the children of a cell, and cells have none. Qt counts rows
    // in int while the table counts in 64 bits, so the count is capped: 3,000,000,000 rows show as
    // 2,147,483,647. The count is read from the table at each call, never kept here.
    int rowCount(const QModelIndex& parent) const override {
        if (parent.isValid()) return 0;
        return static_cast<int>(std::min<int64_t>(table_.RowCount(), INT_MAX));
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(table_.Columns().size());
    }
    // The text is fetched from the table on each request and not cached, so a repaint shows what
    // the table holds at that moment. Roles not answered here give an empty value, which leaves
    // the view to its defaults.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return ToQString(table_.CellText(index.row(), index.column()));
        }
        if (role == Qt::TextAlignmentRole) {
            return static_cast<int>(
                CellAlignment(table_.Columns()[static_cast<size_t>(index.column())].alignment));
        }
        return {};
    }
    // Row headers get nothing, since the view hides them. The section is checked against the
    // table's present columns before it is used as an index.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= static_cast<int>(table_.Columns().size())) {
            return {};
        }
        const TableColumn& column = table_.Columns()[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) return ToQString(column.title);
        if (role == Qt::TextAlignmentRole) return static_cast<int>(CellAlignment(column.alignment));
        return {};
    }

    // Nothing stands between the two calls because the table has already changed by then. A reset
    // makes the view drop its selection and current cell, so the caller must push them again
    // afterwards.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // Reports the whole grid as changed while selection and scroll position stay. With no rows or
    // no columns there is no valid corner index to report, so nothing is sent.
    void CellsChanged() {
        if (rowCount({}) > 0 && columnCount({}) > 0) {
            emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
        }
    }

  private:
    Table& table_;
};

// Carries state both ways between the table and its view. Push writes the table's state into the
// view; clicks, scrolling, selection and keys go back through the table's FromUser methods. The
// signal handlers do nothing while pushing_ is set, so a change that came from the table is not
// returned to it as the user's.
class TablePeer : public QtControlPeer {
  public:
    TablePeer(Table& table, QWidget* window, QtPlatform& platform)
        : QtControlPeer(table, new QTableView(window), platform), table_(table), model_(table) {
        QTableView* view = widget();
        // Must come before ConnectSelection, as setting a model gives the view a new selection
        // model and connections to an earlier one would be lost.
        view->setModel(&model_);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTabKeyNavigation(false);
        view->setSortingEnabled(false);
        view->setWordWrap(false);
        view->setCornerButtonEnabled(false);
        view->setAlternatingRowColors(true);
        view->verticalHeader()->hide();
        // One height for every row: the view never measures a row, whatever their number.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The style's own minimum could be taller than the row height set next.
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setDefaultSectionSize(Table::kRowHeight / kTwipsPerPixel);
        QHeaderView* titles = view->horizontalHeader();
        titles->setSectionsClickable(true);
        titles->setHighlightSections(false);
        titles->setStretchLastSection(true);
        titles->setFixedHeight(Table::kRowHeight / kTwipsPerPixel);
        connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
            if (!pushing_) table_.ColumnTitleClickFromUser(column);
        });
        // A double click, or Enter (below), activates the row; the view's own activation
        // depends on the style (a single click on some).
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (!pushing_ && index.isValid()) table_.ActivateFromUser(index.row());
        });
        // rowAt(0) is the row at the top edge of the viewport, or -1 when no row is there; that is
        // reported as row 0.
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (!pushing_) table_.ScrollFromUser(std::max(0, widget()->rowAt(0)));
        });
        ConnectSelection();
    }

  protected:
    QTableView* widget() const { return static_cast<QTableView*>(widget_.data()); }

    void Push(ControlProperty property) override {
        QTableView* view = widget();
        if (view == nullptr) return;
        switch (property) {
            case ControlProperty::Columns:
                // The reset comes first because it discards what the following calls restore.
                model_.Reset();
                PushColumnWidths();
                PushSortIndicator();
                PushSelection();
                break;
            case ControlProperty::Rows:
                if (model_.rowCount({}) !=
                        static_cast<int>(std::min<int64_t>(table_.RowCount(), INT_MAX)) ||
                    table_.Selection().empty()) {
                    model_.Reset();
                    PushColumnWidths();
                    PushSelection();
                    view->scrollToTop();
                } else {
                    model_.CellsChanged();
                }
                break;
            case ControlProperty::SortIndicator:
                PushSortIndicator();
                break;
            case ControlProperty::Selection:
                PushSelection();
                break;
            case ControlProperty::TopRow:
                // A top row past the last one the model has is ignored, as no index exists for it.
                if (table_.TopRow() < model_.rowCount({})) {
                    view->scrollTo(model_.index(static_cast<int>(table_.TopRow()), 0),
                                   QAbstractItemView::PositionAtTop);
                }
                break;
            default:
                break;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The model copies what it chooses (the selected rows with a title row); the view
            // would copy the current cell over it.
            if (key->matches(QKeySequence::Copy)) {
                // The base filter still sees the key, but its answer is dropped: returning true
                // keeps the key from the view in either case.
                QtControlPeer::eventFilter(watched, event);
                table_.CopyFromUser();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers() == Qt::NoModifier) {
                QtControlPeer::eventFilter(watched, event);
                table_.ActivateFromUser(table_.CurrentRow());
                return true;
            }
        }
        return QtControlPeer::eventFilter(watched, event);
    }

  private:
    void ConnectSelection() {
        QItemSelectionModel* selection = widget()->selectionModel();
        const auto taken = [this] {
            if (!pushing_) TakeSelection();
        };
        connect(selection, &QItemSelectionModel::selectionChanged, this, taken);
        // The current row can move while the selection stays, as with Ctrl and an arrow key, so
        // both signals are needed. One click may raise both; that does no harm to the result,
        // since the full state is taken each time.
        connect(selection, &QItemSelectionModel::currentChanged, this, taken);
    }

    // Hands over the complete selection, not the difference the signal describes. Both ends of a
    // range are included: rows 2 to 4 and row 7 become {2, 4} and {7, 7}. Ranges keep the
    // selection model's order, which need not be ascending. A current row of -1 means there is
    // none.
    void TakeSelection() {
        QItemSelectionModel* selection = widget()->selectionModel();
        std::vector<TableRowRange> ranges;
        for (const QItemSelectionRange& range : selection->selection()) {
            ranges.push_back({range.top(), range.bottom()});
        }
        const QModelIndex current = selection->currentIndex();
        table_.SelectionFromUser(ranges, current.isValid() ? current.row() : -1);
    }

    // Widths are in twips and the division drops the remainder: at 15 twips a pixel, 1000 gives 66
    // pixels. The last column still stretches over the room left.
    void PushColumnWidths() {
        const std::vector<TableColumn>& columns = table_.Columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            widget()->setColumnWidth(static_cast<int>(i), columns[i].width / kTwipsPerPixel);
        }
    }

    void PushSortIndicator() {
        QHeaderView* titles = widget()->horizontalHeader();
        // A negative sort column means unsorted and hides the arrow. Setting the arrow sorts
        // nothing, because the view's sorting is off.
        titles->setSortIndicatorShown(table_.SortColumn() >= 0);
        titles->setSortIndicator(table_.SortColumn(), table_.SortDescending() ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
    }

    void PushSelection() {
        QItemSelectionModel* selection = widget()->selectionModel();
        // Keeps selectionChanged and currentChanged from reaching TakeSelection, and from reaching
        // the view too, hence the explicit repaint at the end.
        const QSignalBlocker blocker(selection);
        const int rows = model_.rowCount({});
        const int columns = model_.columnCount({});
        QItemSelection chosen;
        if (columns > 0) {
            for (const TableRowRange& range : table_.Selection()) {
                // Stopping here relies on the table's ranges being in ascending order. With 10
                // rows, {8, 12} is cut to rows 8 to 9, and a range starting at 10 or later ends
                // the loop.
                if (range.first >= rows) break;
                const int last = static_cast<int>(std::min<int64_t>(range.last, rows - 1));
                chosen.select(model_.index(static_cast<int>(range.first), 0),
                              model_.index(last, columns - 1));
            }
        }
        // Replaces the old selection instead of adding to it; an empty choice clears it.
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
        const int64_t current = table_.CurrentRow();
        if (current >= 0 && current < rows && columns > 0) {
            // NoUpdate moves only the current cell; another flag could alter the selection just
            // made.
            selection->setCurrentIndex(model_.index(static_cast<int>(current), 0),
                                       QItemSelectionModel::NoUpdate);
        }
        // The blocked signals leave the view to repaint the rows whose selection changed.
        widget()->viewport()->update();
    }

    Table& table_;
    // Held here because setModel does not take ownership of the model.
    TableItemModel model_;
};

}  // namespace

// The caller owns the peer, while the view is created as a child of the window.
std::unique_ptr<QtControlPeer> CreateTablePeer(Table& table, QWidget* window,
                                               QtPlatform& platform) {
    return std::make_unique<TablePeer>(table, window, platform);
}

}  // namespace zqf
