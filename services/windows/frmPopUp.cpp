// The notice window's three ways of placing a notice, and its closing.
#include "services/windows/frmPopUp.h"

#include <cmath>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"

namespace zqf {

frmPopUp::frmPopUp(Platform& platform) : Form(platform, "frmPopUp") {
    SetBorderStyle(BorderStyle::None);
    lblMessage.SetFontName("Tahoma");
    lblMessage.SetAlignment(Alignment::Center);
    SetControlTexts({{lblMessage, {}, 0, u"Notice"}});
    lblMessage.Move(0, 0, 2400, 300);
    Timer1.onTimer = [this] { CloseNotice(); };
    // Releasing the mouse button on the message closes the notice early.
    lblMessage.onClick = [this] { CloseNotice(); };
    onClose = [this] { CloseNotice(); };
}

void frmPopUp::ShowNotice(const std::u16string& message, int width, int height, int duration,
                          int top, int left, bool fullHeight) {
    Load();
    lblMessage.SetCaption(message);
    Move(left, top, width, height);
    lblMessage.Move(0, 0, ScaleWidth(), fullHeight ? ScaleHeight() : lblMessage.Height());
    Timer1.SetInterval(duration);
    Timer1.SetEnabled(true);
    Show(true);
}

void frmPopUp::CloseNotice() {
    Timer1.SetEnabled(false);
    Hide();
}

void frmPopUp::PopUp(const std::u16string& message, int width, int height, int duration, int top,
                     int left) {
    ShowNotice(message, width, height, duration, top, left, true);
}

void frmPopUp::PopUpCenterScreen(const std::u16string& message, int width, int height,
                                 int duration) {
    // Halves go to the even neighbour, as the integer conversion of the toolkit rounds.
    int left = static_cast<int>(std::nearbyint((GetPlatform().ScreenWidth() - width) / 2.0));
    int top = static_cast<int>(std::nearbyint((GetPlatform().ScreenHeight() - height) / 2.0));
    ShowNotice(message, width, height, duration, top, left, true);
}

void frmPopUp::PopUpInForm(const Form& owner, const std::u16string& message, int width, int height,
                           int duration, int topOffset, int leftOffset) {
    ShowNotice(message, width, height, duration, owner.Top() + topOffset, owner.Left() + leftOffset,
               false);
}

}  // namespace zqf
