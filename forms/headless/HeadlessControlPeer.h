// The headless side of one control: it records what the control showed (each caption or text,
// each plot of a chart and each view of a table, as it reached the screen, that is at a repaint
// or when events were served, not each value set in between) and how often it was repainted; a
// timer's peer keeps its period on the virtual clock.
#pragma once

#include <string>
#include <vector>

#include "forms/Chart.h"
#include "forms/Control.h"
#include "forms/ControlPeer.h"
#include "forms/Table.h"

namespace zqf {

class HeadlessPlatform;
class Timer;

// One text a control showed. Text appended to a text box since it was last shown is kept as the
// added part alone (appended true), so recording a growing output box stays linear.
struct ShownText {
    std::u16string text;
    bool appended = false;
    // Shown by a repaint of the control or its form, rather than by serving events.
    bool byRepaint = false;

    bool operator==(const ShownText&) const = default;
};

// What a table showed: its column titles with the sort arrow, its number of rows, and the cells
// of the rows in view (from the first row in view, as many as fit).
struct ShownTable {
    std::vector<std::u16string> titles;
    int sortColumn = -1;
    bool sortDescending = false;
    int64_t rowCount = 0;
    int64_t topRow = 0;
    std::vector<std::vector<std::u16string>> rows;

    bool operator==(const ShownTable&) const = default;
    // The table's view now.
    static ShownTable Of(const Table& table);
};

class HeadlessControlPeer : public ControlPeer {
  public:
    HeadlessControlPeer(HeadlessPlatform& platform, Control& control);
    ~HeadlessControlPeer() override;
    HeadlessControlPeer(const HeadlessControlPeer&) = delete;
    HeadlessControlPeer& operator=(const HeadlessControlPeer&) = delete;

    void PropertyChanged(ControlProperty property) override;
    void Repaint() override;

    // Records the control's text when it differs from what it showed last.
    void ShowText(bool byRepaint);
    const std::vector<ShownText>& Shown() const { return shown_; }
    // A chart's plots as they reached the screen, oldest first.
    const std::vector<ChartPlot>& PlotsShown() const { return plotsShown_; }
    // A table's views as they reached the screen, oldest first.
    const std::vector<ShownTable>& TablesShown() const { return tablesShown_; }
    // Empties the record; the next text shown is recorded whole.
    void ForgetShown() {
        shown_.clear();
        plotsShown_.clear();
        tablesShown_.clear();
        replaced_ = true;
    }
    int Repaints() const { return repaints_; }

  private:
    const std::u16string* CurrentText() const;
    HeadlessPlatform& platform_;
    Control& control_;
    // Taken at construction: the peer may outlive the derived part of its control.
    ControlKind kind_;
    Timer* timer_ = nullptr;
    // The whole text as last shown, and whether it was replaced (not only appended to) since.
    std::u16string onScreen_;
    bool replaced_ = false;
    bool dirty_ = false;
    std::vector<ShownText> shown_;
    // A chart's plot as last shown, and the record of them.
    ChartPlot plotOnScreen_;
    std::vector<ChartPlot> plotsShown_;
    // A table's view as last shown, and the record of them.
    ShownTable tableOnScreen_;
    std::vector<ShownTable> tablesShown_;
    int repaints_ = 0;
};

}  // namespace zqf
