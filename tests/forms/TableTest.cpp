// The table model and its headless record: the selection kept as merged ranges, the current row
// brought into view, new rows starting again at the top; what reached the screen (the titles
// with the sort arrow and only the rows in view, whatever their number); the scripted user's
// column-title clicks, row selections, double clicks, Enter and Ctrl+C; the name it is announced
// by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Form.h"
#include "forms/Table.h"
#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"

namespace zqf {
namespace {

class TableForm : public Form {
  public:
    explicit TableForm(Platform& platform) : Form(platform, "frmTable") {
        // A title row and five rows.
        grdRows.Move(0, 0, Px(300), 6 * Table::kRowHeight);
        grdRows.SetColumns({{u"Rank", Px(60), Alignment::Right}, {u"Word", Px(120)}});
        grdRows.cellText = [this](int64_t row, int column) {
            ++cellsAsked;
            return column == 0
                       ? std::u16string(u"#") + static_cast<char16_t>(u'0' + row % 10)
                       : u"word" + std::u16string(1, static_cast<char16_t>(u'a' + row % 26));
        };
    }
    Table grdRows{*this, "grdRows"};
    int64_t cellsAsked = 0;
};

struct TableFixture : ::testing::Test {
    HeadlessPlatform platform;
    ScriptedUser user;
    TableForm form{platform};
};

TEST_F(TableFixture, SelectionIsKeptAsMergedRangesAndTheCurrentRowComesIntoView) {
    Table& table = form.grdRows;
    EXPECT_EQ(table.Kind(), ControlKind::Table);
    EXPECT_TRUE(table.CanTakeFocus());
    EXPECT_EQ(table.CurrentRow(), -1);
    table.SetRows(100);
    EXPECT_EQ(table.CurrentRow(), 0);
    EXPECT_EQ(table.VisibleRows(), 5);

    table.Select({{8, 6}, {9, 12}, {40, 40}, {95, 400}, {-5, -1}}, 40);
    EXPECT_EQ(table.Selection(), (std::vector<TableRowRange>{{6, 12}, {40, 40}, {95, 99}}));
    EXPECT_EQ(table.SelectedRowCount(), 13);
    EXPECT_TRUE(table.IsSelected(12));
    EXPECT_FALSE(table.IsSelected(13));
    EXPECT_TRUE(table.IsSelected(99));
    EXPECT_EQ(table.CurrentRow(), 40);
    EXPECT_EQ(table.TopRow(), 36);  // the current row is the last in view
    table.ScrollTo(3);
    EXPECT_EQ(table.TopRow(), 3);
    table.ScrollTo(5);  // already in view
    EXPECT_EQ(table.TopRow(), 3);

    // New rows: nothing selected, the first current, the view at the top.
    table.SetRows(2);
    EXPECT_TRUE(table.Selection().empty());
    EXPECT_EQ(table.CurrentRow(), 0);
    EXPECT_EQ(table.TopRow(), 0);
    EXPECT_EQ(table.CellText(2, 0), u"");
    EXPECT_EQ(table.CellText(1, 2), u"");
    EXPECT_EQ(table.CellText(1, 1), u"wordb");
}

TEST_F(TableFixture, OnlyTheRowsInViewReachTheScreenWhateverTheirNumber) {
    Table& table = form.grdRows;
    table.SetRows(10'000'000);
    table.SetSortIndicator(0, true);
    form.Show();
    const std::vector<ShownTable>& shown = platform.TablesShown(table);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].titles, (std::vector<std::u16string>{u"Rank", u"Word"}));
    EXPECT_EQ(shown[0].sortColumn, 0);
    EXPECT_TRUE(shown[0].sortDescending);
    EXPECT_EQ(shown[0].rowCount, 10'000'000);
    ASSERT_EQ(shown[0].rows.size(), 5u);
    EXPECT_EQ(shown[0].rows[4], (std::vector<std::u16string>{u"#4", u"worde"}));
    EXPECT_EQ(form.cellsAsked, 10);

    // The last one set before a serving is what is shown; the selection alone shows nothing new.
    table.SetSortIndicator(1, false);
    table.Select({{9'999'999, 9'999'999}}, 9'999'999);
    table.SelectRow(9'999'998);
    platform.ServePendingEvents();
    ASSERT_EQ(platform.TablesShown(table).size(), 2u);
    const ShownTable& last = platform.TablesShown(table).back();
    EXPECT_EQ(last.sortColumn, 1);
    EXPECT_EQ(last.topRow, 9'999'995);
    EXPECT_EQ(last.rows.front(), (std::vector<std::u16string>{u"#5", u"wordf"}));
    EXPECT_EQ(form.cellsAsked, 20);
    platform.ServePendingEvents();
    EXPECT_EQ(platform.TablesShown(table).size(), 2u);

    // Cells changed in place are shown again; the same view again adds nothing.
    table.RowsChanged();
    EXPECT_EQ(platform.TablesShown(table).size(), 2u);
    table.cellText = [](int64_t, int) { return std::u16string(u"x"); };
    table.RowsChanged();
    EXPECT_EQ(platform.TablesShown(table).back().rows.back(),
              (std::vector<std::u16string>{u"x", u"x"}));
}

TEST_F(TableFixture, TheUsersClicksKeysAndSelectionsReachTheWindow) {
    Table& table = form.grdRows;
    table.SetRows(20);
    std::vector<std::string> events;
    table.onColumnTitleClick = [&](int column) {
        events.push_back("title " + std::to_string(column));
    };
    table.onActivate = [&](int64_t row) { events.push_back("activate " + std::to_string(row)); };
    table.onSelectionChange = [&] {
        events.push_back("selection " + std::to_string(table.SelectedRowCount()) + " current " +
                         std::to_string(table.CurrentRow()));
    };
    table.onCopy = [&] { events.push_back("copy"); };

    EXPECT_FALSE(user.ClickColumnTitle(table, 1));  // the form is not shown
    form.Show();
    EXPECT_TRUE(user.ClickColumnTitle(table, 1));
    EXPECT_FALSE(user.ClickColumnTitle(table, 2));
    EXPECT_TRUE(user.SelectRows(table, {{3, 5}, {12, 12}}, 12));
    EXPECT_TRUE(table.HasFocus());
    EXPECT_EQ(table.TopRow(), 8);
    EXPECT_TRUE(user.PressKey(table, 'C', kCtrlMask));
    EXPECT_TRUE(user.PressKey(table, kKeyReturn));
    EXPECT_TRUE(user.DoubleClick(table, 7));
    EXPECT_FALSE(user.DoubleClick(table, 20));
    table.SetEnabled(false);
    EXPECT_FALSE(user.ClickColumnTitle(table, 0));
    EXPECT_EQ(events,
              (std::vector<std::string>{"title 1", "selection 4 current 12", "copy", "activate 12",
                                        "selection 1 current 7", "activate 7"}));
}

TEST_F(TableFixture, AnnouncedByItsColumnsUnlessNamed) {
    EXPECT_EQ(form.grdRows.AccessibleName(), u"Rank, Word");
    form.grdRows.SetAccessibleName(u"Words");
    EXPECT_EQ(form.grdRows.AccessibleName(), u"Words");
}

}  // namespace
}  // namespace zqf
