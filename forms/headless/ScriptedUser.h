// The user of the headless backend: clicks, typing, focus moves, keys, list picks, dropped files
// and window actions, each doing what the same action does on a real window (a click on a
// control that takes the focus moves the focus there first, so LostFocus runs before Click).
// Each action returns false, doing nothing, when the user could not reach the control (hidden,
// disabled, or its form not shown).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Table.h"

namespace zqf {

class ComboBox;
class Control;
class Form;
class TextBox;

class ScriptedUser {
  public:
    bool Click(Control& control);
    bool MoveFocus(Control& control);
    // Focuses the box and replaces its text, as typing over it does.
    bool Type(TextBox& box, std::u16string text);
    bool SelectText(TextBox& box, int start, int length);
    // Focuses the control, then key down and key up; in a table Enter activates the current row
    // and Ctrl+C copies, as the widget does.
    bool PressKey(Control& control, int keyCode, int shift = 0);
    // A click on a table's column title.
    bool ClickColumnTitle(Table& table, int column);
    // Rows selected with the mouse or the keyboard (Shift, Ctrl), current the row the keyboard
    // is left on, which comes into view.
    bool SelectRows(Table& table, const std::vector<TableRowRange>& ranges, int64_t current);
    // A double click on a row: it is selected, current and activated.
    bool DoubleClick(Table& table, int64_t row);
    bool Pick(ComboBox& box, int index);
    void Resize(Form& form, int width, int height);
    void Minimize(Form& form);
    void Restore(Form& form);
    void Close(Form& form);
    // Escape pressed in the form: the control with the focus gets key down, the form's Escape
    // handler runs, the control gets key up. False when the form is not shown.
    bool PressEscape(Form& form);
    // Tab (or Shift+Tab) in the form: the focus moves to the next control in tab order that can
    // be reached, LostFocus of the one that had it running first. False when the form is not
    // shown or no control can take the focus.
    bool PressTab(Form& form, bool backwards = false);
    // A shortcut key of the form (Ctrl+O …), pressed with the focus on any of its controls.
    bool PressShortcut(Form& form, int keyCode, int shift);
    // Alt and the letter: what the control with that access key does (see Control::AccessKey).
    // False when no control the user can reach has it.
    bool PressAccessKey(Form& form, char16_t key);
    // Files dropped on the form from a file manager. False when the form is not shown or
    // takes no drops.
    bool DropFiles(Form& form, const std::vector<std::u16string>& paths);

  private:
    static bool Reachable(const Control& control);
};

}  // namespace zqf
