// Recording what each control showed, and the timers' periods.
#include "forms/headless/HeadlessControlPeer.h"

#include <algorithm>

#include "forms/Control.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/headless/HeadlessPlatform.h"

namespace zqf {

// Turns changes of a control into a record of what reached the screen, so several changes between
// two showings leave at most one entry. PropertyChanged only marks the peer dirty and schedules it
// with the platform. ShowText, reached from Repaint or from the platform, then compares the
// control's present state with the copy last shown and records a difference. Charts and tables are
// recorded as whole snapshots, texts whole or as the added part. A timer's peer instead registers
// its timer with the platform's clock and has it restarted when its interval or enabled state
// changes.
ShownTable ShownTable::Of(const Table& table) {
    ShownTable shown;
    for (const TableColumn& column : table.Columns()) shown.titles.push_back(column.title);
    shown.sortColumn = table.SortColumn();
    shown.sortDescending = table.SortDescending();
    shown.rowCount = table.RowCount();
    shown.topRow = table.TopRow();
    const int64_t end = std::min<int64_t>(table.RowCount(), table.TopRow() + table.VisibleRows());
    for (int64_t row = table.TopRow(); row < end; ++row) {
        std::vector<std::u16string> cells;
        for (size_t column = 0; column < table.Columns().size(); ++column) {
            cells.push_back(table.CellText(row, static_cast<int>(column)));
        }
        shown.rows.push_back(std::move(cells));
    }
    return shown;
}

HeadlessControlPeer::HeadlessControlPeer(HeadlessPlatform& platform, Control& control)
    : platform_(platform), control_(control), kind_(control.Kind()) {
    platform_.RegisterPeer(this);
    if (kind_ == ControlKind::Timer) {
        timer_ = static_cast<Timer*>(&control_);
        platform_.RegisterTimer(*timer_);
    } else if (kind_ == ControlKind::Chart) {
        plotOnScreen_ = static_cast<const Chart&>(control_).Plot();
        if (plotOnScreen_.kind != ChartKind::Empty) plotsShown_.push_back(plotOnScreen_);
    } else if (kind_ == ControlKind::Table) {
        tableOnScreen_ = ShownTable::Of(static_cast<const Table&>(control_));
        // A table still without columns leaves no entry, but its state is kept as the basis for
        // the next comparison.
        if (!tableOnScreen_.titles.empty()) tablesShown_.push_back(tableOnScreen_);
    } else if (const std::u16string* text = CurrentText()) {
        // What the window shows once it is loaded.
        onScreen_ = *text;
        if (!onScreen_.empty()) shown_.push_back({onScreen_, false, false});
    }
}

// The platform holds plain pointers to the timer and to this peer, and the control one to the
// peer, so all are withdrawn here. The timer goes by the stored pointer, as the control's own Kind
// may no longer be callable.
HeadlessControlPeer::~HeadlessControlPeer() {
    if (timer_) platform_.UnregisterTimer(*timer_);
    platform_.UnregisterPeer(this);
    control_.AttachPeer(nullptr);
}

// The stored kind decides the cast. Null means that the control has no text to record, which ends
// ShowText early.
const std::u16string* HeadlessControlPeer::CurrentText() const {
    switch (kind_) {
        case ControlKind::TextBox:
            return &static_cast<const TextBox&>(control_).Text();
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
        case ControlKind::Frame:
            return &static_cast<const CaptionedControl&>(control_).Caption();
        case ControlKind::ComboBox:
        case ControlKind::Timer:
        case ControlKind::Chart:
        case ControlKind::HtmlView:
        case ControlKind::Table:
            break;
    }
    return nullptr;
}

void HeadlessControlPeer::PropertyChanged(ControlProperty property) {
    switch (property) {
        case ControlProperty::Enabled:
        case ControlProperty::Interval:
            // Enabling counts as a restart too, so the first tick comes a full interval later.
            if (timer_) platform_.RestartTimer(*timer_);
            break;
        case ControlProperty::Caption:
        case ControlProperty::Text:
        case ControlProperty::TextAppended:
        case ControlProperty::Plot:
        case ControlProperty::Columns:
        case ControlProperty::Rows:
        case ControlProperty::SortIndicator:
        case ControlProperty::TopRow:
            // One replacement among several appends is enough to make the next entry a whole text,
            // since the old text need no longer be its beginning.
            if (property != ControlProperty::TextAppended) replaced_ = true;
            if (!dirty_) {
                dirty_ = true;
                platform_.ScheduleText(this);
            }
            break;
        default:
            break;
    }
}

void HeadlessControlPeer::Repaint() {
    ++repaints_;
    ShowText(true);
}

void HeadlessControlPeer::ShowText(bool byRepaint) {
    if (!dirty_) return;
    dirty_ = false;
    // A repaint can come before the events are served, so the peer is taken off the platform's
    // list here.
    platform_.ForgetPendingText(this);
    if (kind_ == ControlKind::Chart) {
        const ChartPlot& plot = static_cast<const Chart&>(control_).Plot();
        if (plot == plotOnScreen_) return;
        plotOnScreen_ = plot;
        plotsShown_.push_back(plot);
        return;
    }
    if (kind_ == ControlKind::Table) {
        ShownTable shown = ShownTable::Of(static_cast<const Table&>(control_));
        if (shown == tableOnScreen_) return;
        tableOnScreen_ = shown;
        tablesShown_.push_back(std::move(shown));
        return;
    }
    const std::u16string* text = CurrentText();
    if (text == nullptr) return;
    // After appends alone the text still begins with what was shown, so the rest is the new part:
    // "ab" shown and "abcd" now records "cd". Only lengths are compared, which spares reading the
    // old text again.
    if (!replaced_ && text->size() >= onScreen_.size()) {
        std::u16string added = text->substr(onScreen_.size());
        if (added.empty()) return;
        onScreen_.append(added);
        shown_.push_back({std::move(added), true, byRepaint});
        return;
    }
    replaced_ = false;
    // A text changed and set back between two showings was not seen, so it leaves no entry.
    if (*text == onScreen_) return;
    onScreen_ = *text;
    shown_.push_back({onScreen_, false, byRepaint});
}

}  // namespace zqf
