// The clipboard source of a count run:
//   CheckClipboardText  whether the clipboard holds text that may be counted (with paste, the
//                       text goes into the output box)
//   DoItFromClipboard   the count of that text
//   txbIntro_Click      pastes the clipboard's text into the output box
// The clipboard is not counted yet: its check refuses the text, so that a count with the
// clipboard as its source goes back to the file source and ends before anything changes.
#include "main_window/windows/frmMain.h"

namespace zqf {

bool frmMain::CheckClipboardText(bool /*paste*/) { return false; }

bool frmMain::DoItFromClipboard() { return false; }

void frmMain::txbIntro_Click() {}

}  // namespace zqf
