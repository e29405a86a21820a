// A drop-down list: items, and the list index of the selected item (-1 when none is selected).
// Setting the list index from code to a different value runs the Click handler inside the
// setter, as picking that item does; the same value runs nothing.
#pragma once

#include <string>
#include <vector>

#include "forms/Control.h"

namespace zqf {

class ComboBox : public Control {
  public:
    using Control::Control;
    ControlKind Kind() const override { return ControlKind::ComboBox; }
    bool CanTakeFocus() const override { return true; }

    void AddItem(std::u16string item);
    void RemoveItem(int index);
    // Empties the list; the list index becomes -1 without a Click.
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::u16string& List(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<std::u16string>& Items() const { return items_; }

    int ListIndex() const { return listIndex_; }
    // False (and nothing changes) for an index outside -1 .. ListCount() - 1.
    bool SetListIndex(int index);
    // The selected item's text; empty when nothing is selected.
    std::u16string Text() const;

  private:
    std::vector<std::u16string> items_;
    int listIndex_ = -1;
};

}  // namespace zqf
