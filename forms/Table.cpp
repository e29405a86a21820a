// The table's columns, rows, selection and view.
#include "forms/Table.h"

#include <algorithm>

namespace zqf {

// Keeps the selection as sorted, merged row ranges and the current row within the rows there are.
// Setters called by the program store the new state and then call Changed with the property
// concerned, whereas the methods for the user's actions store what the backend reports, or run the
// window's handler, without calling Changed. Selections from either side pass through Normalised
// and Clipped, and IsSelected and SelectedRowCount depend on the order and separation this gives.
// SetRows clears the selection, so rows are to be selected after it.
void Table::SetColumns(std::vector<TableColumn> columns) {
    if (columns == columns_) return;
    columns_ = std::move(columns);
    Changed(ControlProperty::Columns);
    // Without a name of its own the table is announced by its column titles, so new columns change
    // that name too.
    if (ExplicitAccessibleName().empty()) Changed(ControlProperty::AccessibleName);
}

void Table::SetRows(int64_t rowCount) {
    rowCount_ = std::max<int64_t>(rowCount, 0);
    selection_.clear();
    currentRow_ = rowCount_ > 0 ? 0 : -1;
    topRow_ = 0;
    Changed(ControlProperty::Rows);
}

void Table::RowsChanged() { Changed(ControlProperty::Rows); }

std::u16string Table::CellText(int64_t row, int column) const {
    if (!cellText || row < 0 || row >= rowCount_ || column < 0 ||
        column >= static_cast<int>(columns_.size())) {
        return {};
    }
    return cellText(row, column);
}

void Table::SetSortIndicator(int column, bool descending) {
    if (column == sortColumn_ && descending == sortDescending_) return;
    sortColumn_ = column;
    sortDescending_ = descending;
    Changed(ControlProperty::SortIndicator);
}

// The first range starting after row is found by binary search, so only the range before it can
// hold row. With 2-4 and 8-9 selected, row 5 leads to 2-4, which ends too early.
bool Table::IsSelected(int64_t row) const {
    auto after =
        std::upper_bound(selection_.begin(), selection_.end(), row,
                         [](int64_t r, const TableRowRange& range) { return r < range.first; });
    return after != selection_.begin() && std::prev(after)->last >= row;
}

int64_t Table::SelectedRowCount() const {
    int64_t count = 0;
    for (const TableRowRange& range : selection_) count += range.last - range.first + 1;
    return count;
}

int64_t Table::Clipped(int64_t row) const {
    if (rowCount_ == 0) return -1;
    return std::clamp<int64_t>(row, 0, rowCount_ - 1);
}

// With 10 rows, {7,5}, {3,4}, {-2,0} and {12,15} become {0,0} and {3,7}: the first is turned
// round, the last dropped, and 3-4 joined to 5-7 because they touch.
std::vector<TableRowRange> Table::Normalised(const std::vector<TableRowRange>& ranges) const {
    std::vector<TableRowRange> kept;
    for (TableRowRange range : ranges) {
        if (range.first > range.last) std::swap(range.first, range.last);
        if (range.last < 0 || range.first >= rowCount_) continue;
        kept.push_back({std::max<int64_t>(range.first, 0), std::min(range.last, rowCount_ - 1)});
    }
    std::sort(kept.begin(), kept.end(),
              [](const TableRowRange& a, const TableRowRange& b) { return a.first < b.first; });
    std::vector<TableRowRange> merged;
    for (const TableRowRange& range : kept) {
        if (!merged.empty() && range.first <= merged.back().last + 1) {
            // A range may lie wholly inside the one before it: 2-3 after 1-9 must leave the end at
            // 9.
            merged.back().last = std::max(merged.back().last, range.last);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

void Table::Select(const std::vector<TableRowRange>& ranges, int64_t current) {
    selection_ = Normalised(ranges);
    currentRow_ = Clipped(current);
    Changed(ControlProperty::Selection);
    if (currentRow_ >= 0) ScrollTo(currentRow_);
}

// One row's height goes to the column titles. The minimum of 1 keeps the arithmetic in ScrollTo
// valid for a very low table.
int Table::VisibleRows() const { return std::max(1, Height() / kRowHeight - 1); }

void Table::ScrollTo(int64_t row) {
    row = Clipped(row);
    if (row < 0) return;
    int64_t top = topRow_;
    if (row < top) {
        top = row;
    } else if (row >= top + VisibleRows()) {
        // With 10 rows in view from row 0, scrolling to row 12 gives top 3, so rows 3 to 12 show.
        top = row - VisibleRows() + 1;
    }
    if (top == topRow_) return;
    topRow_ = top;
    Changed(ControlProperty::TopRow);
}

std::u16string Table::AccessibleName() const {
    if (!ExplicitAccessibleName().empty()) return ExplicitAccessibleName();
    std::u16string name;
    for (const TableColumn& column : columns_) {
        if (!name.empty()) name += u", ";
        name += column.title;
    }
    return name;
}

void Table::ColumnTitleClickFromUser(int column) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    if (onColumnTitleClick) onColumnTitleClick(column);
}

void Table::SelectionFromUser(const std::vector<TableRowRange>& ranges, int64_t current) {
    std::vector<TableRowRange> selection = Normalised(ranges);
    current = Clipped(current);
    if (selection == selection_ && current == currentRow_) return;
    selection_ = std::move(selection);
    currentRow_ = current;
    if (onSelectionChange) onSelectionChange();
}

void Table::ActivateFromUser(int64_t row) {
    if (row < 0 || row >= rowCount_) return;
    if (onActivate) onActivate(row);
}

void Table::CopyFromUser() {
    if (onCopy) onCopy();
}

void Table::ScrollFromUser(int64_t topRow) {
    // Without rows the inner minimum is -1, which the outer maximum turns into 0.
    topRow = std::max<int64_t>(0, std::min(topRow, rowCount_ - 1));
    topRow_ = topRow;
}

}  // namespace zqf
