// The Qt view behind a table model: a QTableView over an item model that asks the table for the
// cells of the rows it draws, so that ten million rows open and scroll as ten do. Rows have one
// fixed height (no row is measured), the view's own sorting is off (a click on a column title
// goes to the model, which sorts and sets the arrow), whole rows are selected, Tab leaves the
// table, and Ctrl+C goes to the model instead of copying a cell.
#pragma once

#include <memory>

#include "forms/qt/QtControlPeer.h"

class QWidget;

namespace zqf {

class Table;
class QtPlatform;

std::unique_ptr<QtControlPeer> CreateTablePeer(Table& table, QWidget* window, QtPlatform& platform);

}  // namespace zqf
