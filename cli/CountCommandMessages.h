// The command line's message boxes: every notice goes to standard error as the window would show
// it, and each question is answered as a user who wants the count to go on would answer it.
#pragma once

#include <ostream>

#include "cli/StderrMessageBoxService.h"

namespace zqf {

class CountCommandMessages : public MessageBoxService {
  public:
    explicit CountCommandMessages(std::ostream& err) : printer_(err), err_(err) {}

    // Notices are printed; a question is printed with the answer given to it. Questions go on
    // (Yes, OK), except the checksum question of a damaged document, which stops the count.
    MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

    // Prints a notice of the command line's own.
    void Notice(const std::u16string& text) { printer_.ShowMessage({text, {}, {}, {}, {}}); }

  private:
    StderrMessageBoxService printer_;
    std::ostream& err_;
};

}  // namespace zqf
