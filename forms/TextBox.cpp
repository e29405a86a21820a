// Text-box text and selection.
#include "forms/TextBox.h"

#include <algorithm>

namespace zqf {

// Changes text and selection together, so that selStart_ and selStart_ + selLength_ stay within
// text_. Edits of the text end in TextChanged, which tells the peer first and then runs onChange,
// so the handler finds the new text and a selection that fits it. SetSelectionFromUser reports
// nothing back, since the widget is where the selection came from.
void TextBox::TextChanged(ControlProperty how) {
    Changed(how);
    if (onChange) onChange();
}

void TextBox::SetText(std::u16string text) {
    text_ = std::move(text);
    selStart_ = 0;
    selLength_ = 0;
    TextChanged(ControlProperty::Text);
}

void TextBox::AppendText(std::u16string_view text) {
    if (text.empty()) return;
    text_.append(text);
    TextChanged(ControlProperty::TextAppended);
}

void TextBox::AppendTextCaretAtEnd(std::u16string_view text) {
    text_.append(text);
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
    // The peer shows the selection with the appended text; no separate change is due.
    if (!text.empty()) TextChanged(ControlProperty::TextAppended);
}

void TextBox::SetTextFromUser(std::u16string text) {
    text_ = std::move(text);
    int length = static_cast<int>(text_.size());
    // The selection stays where it was, cut back to the new text: start 8 and length 4 become 8
    // and 2 when 10 units are left, and 5 and 0 when 5 are.
    selStart_ = std::min(selStart_, length);
    selLength_ = std::min(selLength_, length - selStart_);
    TextChanged(ControlProperty::Text);
}

std::u16string TextBox::SelText() const {
    return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void TextBox::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    Changed(ControlProperty::Selection);
}

void TextBox::SetSelLength(int length) {
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    Changed(ControlProperty::Selection);
}

void TextBox::SetSelText(std::u16string_view text) {
    // With "abcdef", start 2 and length 3, the text "X" gives "abXf" and leaves the caret at 3,
    // just after the insertion.
    text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
    selStart_ += static_cast<int>(text.size());
    selLength_ = 0;
    TextChanged(ControlProperty::Text);
    Changed(ControlProperty::Selection);
}

void TextBox::SetSelectionFromUser(int start, int length) {
    int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
}

void TextBox::SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    Changed(ControlProperty::Locked);
}

}  // namespace zqf
