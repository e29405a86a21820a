// The help window: a fixed help text beside the main window, resizable, hidden (not closed) by
// its Close command so that its size and place are kept for the next showing.
#pragma once

#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "services/windows/OwnerWindow.h"

namespace zqf {

class frmHelp : public Form {
  public:
    frmHelp(Platform& platform, OwnerWindow& main);

    TextBox txbHelpScreen{*this, "txbHelpScreen"};
    CommandButton cmdClose{*this, "cmdClose"};

    // The help text, paragraph by paragraph, each followed by CR LF CR LF; manualAddress is
    // where the illustrated documentation is.
    static std::u16string HelpText(const std::u16string& manualAddress);

  private:
    void Form_Load();
    void Form_Resize();
    void cmdClose_Click();

    OwnerWindow& main_;
};

}  // namespace zqf
