// Drop-down list items and selection.
#include "forms/ComboBox.h"

namespace zqf {

void ComboBox::AddItem(std::u16string item) {
    items_.push_back(std::move(item));
    Changed(ControlProperty::Items);
}

// An index outside the list is ignored. The selection follows its item: with item 3 selected,
// removing item 1 makes the list index 2, while removing item 3 makes it -1. Neither case runs
// Click.
void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) return;
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    Changed(ControlProperty::Items);
}

void ComboBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    Changed(ControlProperty::Items);
}

// -1 is accepted and deselects. The index is stored before RunClick, so a handler reading Text()
// gets the new item.
bool ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) return false;
    if (index == listIndex_) return true;
    listIndex_ = index;
    Changed(ControlProperty::ListIndex);
    RunClick();
    return true;
}

std::u16string ComboBox::Text() const {
    if (listIndex_ < 0) return {};
    return items_[static_cast<size_t>(listIndex_)];
}

}  // namespace zqf
