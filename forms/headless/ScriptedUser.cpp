// The scripted user's actions on the control models.
#include "forms/headless/ScriptedUser.h"

#include <algorithm>

#include "forms/ComboBox.h"
#include "forms/ControlTexts.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Table.h"
#include "forms/TextBox.h"

namespace zqf {

// All three must hold: the form is shown, and the control itself is visible and enabled. Whether
// it can take the focus is a separate question, which MoveFocus adds.
bool ScriptedUser::Reachable(const Control& control) {
    return control.Owner().Visible() && control.Visible() && control.Enabled();
}

bool ScriptedUser::Click(Control& control) {
    if (!Reachable(control)) return false;
    // A control that takes no focus is still clicked; the focus then stays where it was.
    if (control.CanTakeFocus()) control.Owner().FocusFromUser(control);
    control.ClickFromUser();
    return true;
}

bool ScriptedUser::MoveFocus(Control& control) {
    if (!Reachable(control) || !control.CanTakeFocus()) return false;
    control.Owner().FocusFromUser(control);
    return true;
}

bool ScriptedUser::Type(TextBox& box, std::u16string text) {
    // MoveFocus comes first, so a locked box still gets the focus before the answer is false; its
    // text stays as it was.
    if (!MoveFocus(box) || box.Locked()) return false;
    // Measured before the text is moved away. It puts the caret behind the last character: "abc"
    // gives start 3, length 0.
    int length = static_cast<int>(text.size());
    box.SetTextFromUser(std::move(text));
    box.SetSelectionFromUser(length, 0);
    return true;
}

bool ScriptedUser::SelectText(TextBox& box, int start, int length) {
    if (!MoveFocus(box)) return false;
    box.SetSelectionFromUser(start, length);
    return true;
}

bool ScriptedUser::PressKey(Control& control, int keyCode, int shift) {
    if (!MoveFocus(control)) return false;
    control.KeyDownFromUser(keyCode, shift);
    // A table's widget activates the current row on Enter and copies on Ctrl+C, as the Qt one.
    if (control.Kind() == ControlKind::Table) {
        auto& table = static_cast<Table&>(control);
        // Runs between key down and key up, and only without modifiers: Shift+Enter sends the two
        // key events and activates nothing.
        if (keyCode == kKeyReturn && shift == 0) table.ActivateFromUser(table.CurrentRow());
        if (keyCode == 'C' && shift == kCtrlMask) table.CopyFromUser();
    }
    control.KeyUpFromUser(keyCode, shift);
    return true;
}

bool ScriptedUser::ClickColumnTitle(Table& table, int column) {
    // Tests Reachable rather than MoveFocus, so a title click leaves the focus alone. Columns
    // count from 0.
    if (!Reachable(table) || column < 0 || column >= static_cast<int>(table.Columns().size())) {
        return false;
    }
    table.ColumnTitleClickFromUser(column);
    return true;
}

bool ScriptedUser::SelectRows(Table& table, const std::vector<TableRowRange>& ranges,
                              int64_t current) {
    if (!MoveFocus(table)) return false;
    table.SelectionFromUser(ranges, current);
    // Asks the table for its row instead of reusing current, so the view follows the row the table
    // holds once the selection has been handled.
    table.ScrollTo(table.CurrentRow());
    return true;
}

bool ScriptedUser::DoubleClick(Table& table, int64_t row) {
    // The row is checked before SelectRows runs, so a row outside the table neither moves the
    // focus nor changes the selection.
    if (row < 0 || row >= table.RowCount() || !SelectRows(table, {{row, row}}, row)) return false;
    table.ActivateFromUser(row);
    return true;
}

bool ScriptedUser::Pick(ComboBox& box, int index) {
    // The focus moves before the index is checked, so ListCount is read after any focus handlers
    // have run, and an index out of range still leaves the box focused.
    if (!MoveFocus(box) || index < 0 || index >= box.ListCount()) return false;
    return box.SetListIndex(index);
}

void ScriptedUser::Resize(Form& form, int width, int height) {
    // The window system stops the user's resizing at the form's minimum size.
    form.ResizeFromUser(std::max(width, form.MinWidth()), std::max(height, form.MinHeight()));
}

void ScriptedUser::Minimize(Form& form) { form.WindowStateFromUser(WindowState::Minimized); }

void ScriptedUser::Restore(Form& form) { form.WindowStateFromUser(WindowState::Normal); }

void ScriptedUser::Close(Form& form) { form.CloseFromUser(); }

bool ScriptedUser::PressEscape(Form& form) {
    if (!form.Visible()) return false;
    Control* focused = form.ActiveControl();
    if (focused) focused->KeyDownFromUser(kKeyEscape, 0);
    // Runs even when no control has the focus.
    form.EscapeFromUser();
    // The Escape handler may have hidden the form or moved the focus: then the key goes up
    // elsewhere.
    if (focused && form.Visible() && form.ActiveControl() == focused) {
        focused->KeyUpFromUser(kKeyEscape, 0);
    }
    return true;
}

bool ScriptedUser::PressTab(Form& form, bool backwards) {
    if (!form.Visible()) return false;
    // The target is chosen before any key is sent: with nowhere to go, the focused control sees no
    // key down.
    Control* next = form.NextInTabOrder(backwards);
    if (next == nullptr) return false;
    if (Control* focused = form.ActiveControl()) focused->KeyDownFromUser(kKeyTab, 0);
    form.FocusFromUser(*next);
    return true;
}

bool ScriptedUser::PressShortcut(Form& form, int keyCode, int shift) {
    return form.ShortcutFromUser(keyCode, shift);
}

bool ScriptedUser::PressAccessKey(Form& form, char16_t key) {
    if (!form.Visible()) return false;
    for (Control* control : form.Controls()) {
        // An access key of 0 means none. The key is compared with a one-character text, so
        // position 0 is the only match. Controls out of reach are passed over, which lets a later
        // one with the same key answer.
        if (control->AccessKey() == 0 || !Reachable(*control) ||
            AccessKeyPosition(std::u16string(1, control->AccessKey()), key) != 0) {
            continue;
        }
        // Such a label hands the focus to its partner without clicking it. The search ends here
        // even if there is no partner or it cannot be reached.
        if (control->Kind() == ControlKind::Label && !control->CanTakeFocus()) {
            Control* target = static_cast<Label*>(control)->LabelFor();
            return target != nullptr && MoveFocus(*target);
        }
        return Click(*control);
    }
    return false;
}

bool ScriptedUser::DropFiles(Form& form, const std::vector<std::u16string>& paths) {
    if (!form.Visible()) return false;
    return form.FilesDroppedFromUser(paths);
}

}  // namespace zqf
