// The concordance of a listed word, for the word list window:
//   ConcordanceAvailable  the last run's input can be read again
//   ShowConcordance       the concordance window with the word's lines
#include "main_window/windows/frmMain.h"

namespace zqf {

bool frmMain::ConcordanceAvailable() const { return false; }

void frmMain::ShowConcordance(std::u16string_view /*word*/) {}

}  // namespace zqf
