// A table of rows and columns whose cells the window gives on demand: a virtual table, so that
// ten million rows cost nothing until some of them are shown. The model keeps the columns
// (titles, widths, alignment), the number of rows, the column the rows are sorted by (drawn as
// an arrow in its title), the selected rows, the current row and the first row in view; the
// cells come from cellText, asked only for the rows on screen. The user's clicks on a column
// title, a row activated (double-clicked, or Enter on the current row) and the copy key (Ctrl+C)
// reach the window as events; moving through the rows with the arrow, page and Home/End keys,
// selecting with Shift and Ctrl, and scrolling are the widget's own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace zqf {

struct TableColumn {
    std::u16string title;
    int width = 1200;  // twips
    Alignment alignment = Alignment::Left;

    bool operator==(const TableColumn&) const = default;
};

// The rows first to last, both included (0-based).
struct TableRowRange {
    int64_t first = 0;
    int64_t last = 0;

    bool operator==(const TableRowRange&) const = default;
};

class Table : public Control {
  public:
    // The height of a row, and of the row of column titles above them.
    static constexpr int kRowHeight = Px(20);

    using Control::Control;
    ControlKind Kind() const override { return ControlKind::Table; }
    bool CanTakeFocus() const override { return true; }

    const std::vector<TableColumn>& Columns() const { return columns_; }
    void SetColumns(std::vector<TableColumn> columns);

    int64_t RowCount() const { return rowCount_; }
    // The rows are new (their number, their cells or both): nothing is selected, the current row
    // is the first (none without rows), and the view is at the top.
    void SetRows(int64_t rowCount);
    // The cells of the rows changed, not their number: the rows on screen are drawn again.
    void RowsChanged();
    // The text of a cell, from cellText; empty outside the table.
    std::u16string CellText(int64_t row, int column) const;
    std::function<std::u16string(int64_t row, int column)> cellText;

    // The column whose title shows the sort arrow (-1: none), and which way it points.
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }
    void SetSortIndicator(int column, bool descending);

    // The selected rows as ranges in ascending order, none overlapping or touching.
    const std::vector<TableRowRange>& Selection() const { return selection_; }
    bool IsSelected(int64_t row) const;
    int64_t SelectedRowCount() const;
    // The row the keyboard is on (-1: none).
    int64_t CurrentRow() const { return currentRow_; }
    // Selects these rows (overlapping or unordered ranges are merged, rows outside dropped) and
    // makes current the current row, which the view scrolls to.
    void Select(const std::vector<TableRowRange>& ranges, int64_t current);
    void SelectRow(int64_t row) { Select({{row, row}}, row); }

    // The first row in view, and how many rows fit under the column titles.
    int64_t TopRow() const { return topRow_; }
    int VisibleRows() const;
    // Brings row into view, at the top when it is above the view, else at the bottom.
    void ScrollTo(int64_t row);

    // The name a screen reader announces; the table's name when one is set, else its columns'.
    std::u16string AccessibleName() const override;

    // The user's actions, from the backend.
    void ColumnTitleClickFromUser(int column);
    void SelectionFromUser(const std::vector<TableRowRange>& ranges, int64_t current);
    void ActivateFromUser(int64_t row);
    void CopyFromUser();
    void ScrollFromUser(int64_t topRow);

    // A column title was clicked.
    std::function<void(int column)> onColumnTitleClick;
    // A row was double-clicked, or Enter pressed on the current row.
    std::function<void(int64_t row)> onActivate;
    std::function<void()> onSelectionChange;
    // Ctrl+C in the table (the widget copies nothing itself).
    std::function<void()> onCopy;

  private:
    // Merged and clipped to the rows there are.
    std::vector<TableRowRange> Normalised(const std::vector<TableRowRange>& ranges) const;
    int64_t Clipped(int64_t row) const;

    std::vector<TableColumn> columns_;
    int64_t rowCount_ = 0;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    std::vector<TableRowRange> selection_;
    int64_t currentRow_ = -1;
    int64_t topRow_ = 0;
};

}  // namespace zqf
