// A text box, single- or multi-line, with the selection and caret of the windows' code
// (SelStart is 0-based, in 16-bit units of Text). Multi-line text holds CR LF line ends.
// The text lives here; widgets catch up at the next repaint or event serving, so AppendText in
// a tight loop costs only the append.
#pragma once

#include <functional>
#include <string>

#include "forms/Control.h"

namespace zqf {

class TextBox : public Control {
  public:
    using Control::Control;
    ControlKind Kind() const override { return ControlKind::TextBox; }
    bool CanTakeFocus() const override { return true; }

    const std::u16string& Text() const { return text_; }
    // Replaces the text; the caret goes to the start and nothing stays selected.
    void SetText(std::u16string text);
    void AppendText(std::u16string_view text);
    // Appends and puts the caret at the end, as a box that shows the latest text does. The
    // widget takes the caret with the text, so appending in a tight loop stays cheap.
    void AppendTextCaretAtEnd(std::u16string_view text);
    // The user's typing, reported by the backend: the caret and selection stay as the widget
    // reports them through SetSelectionFromUser.
    void SetTextFromUser(std::u16string text);

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    std::u16string SelText() const;
    // Positions are clamped to the text, as the toolkit does.
    void SetSelStart(int start);
    void SetSelLength(int length);
    // Replaces the selected text (inserts at the caret when nothing is selected).
    void SetSelText(std::u16string_view text);
    void SetSelectionFromUser(int start, int length);

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    bool VerticalScrollBar() const { return verticalScrollBar_; }
    void SetVerticalScrollBar(bool on) { verticalScrollBar_ = on; }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);

    // Runs after every change of the text, from code or from the user.
    std::function<void()> onChange;

  private:
    void TextChanged(ControlProperty how);
    std::u16string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool multiLine_ = false;
    bool verticalScrollBar_ = false;
    bool locked_ = false;
};

}  // namespace zqf
