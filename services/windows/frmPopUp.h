// The notice window: a one-line message shown modally for a given time, after which it hides
// itself; a click on the message hides it earlier.
#pragma once

#include <string>

#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Timer.h"

namespace zqf {

class frmPopUp : public Form {
  public:
    explicit frmPopUp(Platform& platform);

    // Each returns when the notice has closed. Positions and sizes in twips, screen coordinates.
    void PopUp(const std::u16string& message, int width, int height, int duration, int top,
               int left);
    void PopUpCenterScreen(const std::u16string& message, int width, int height, int duration);
    void PopUpInForm(const Form& owner, const std::u16string& message, int width, int height,
                     int duration, int topOffset, int leftOffset);

    Label lblMessage{*this, "lblMessage"};
    Timer Timer1{*this, "Timer1"};

  private:
    void ShowNotice(const std::u16string& message, int width, int height, int duration, int top,
                    int left, bool fullHeight);
    void CloseNotice();
};

}  // namespace zqf
