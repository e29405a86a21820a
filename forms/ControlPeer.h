// The backend side of one control. Contract for every backend: the model is the truth; after a
// PropertyChanged call the widget shows the model's current value of that property (text-box text
// may follow later, at the next repaint or event serving, never later than that), and a user's
// action on the widget is passed to the model through the control's "...FromUser" calls, which
// run the handlers. A control without a peer works on its own (headless tests need none).
#pragma once

namespace zqf {

enum class ControlProperty {
    Caption,
    Text,          // the whole text was replaced
    TextAppended,  // text was added at the end only
    Selection,
    Enabled,
    Visible,
    ToolTip,
    Font,
    Alignment,
    Geometry,
    Value,
    Items,
    ListIndex,
    Interval,
    TabOrder,
    Locked,
    AccessibleName,
    AccessKey,
    Plot,           // a chart's whole plot was replaced
    Source,         // an HTML view's page
    Anchor,         // the place an HTML view scrolls to
    Columns,        // a table's columns
    Rows,           // a table's rows: their number or their cells
    SortIndicator,  // the arrow in a table's column title
    TopRow,         // the first row in a table's view
};

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void PropertyChanged(ControlProperty property) = 0;
    // The model moved the focus to this control.
    virtual void TakeFocus() {}
    // Bring pending updates (text) to the screen and paint now.
    virtual void Repaint() {}
};

}  // namespace zqf
