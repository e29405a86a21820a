// The user manual in a window of the program: a read-only view of the manual's page with its
// pictures, for when no other program shows web pages (or the desktop's opener fails), so that
// the manual never depends on a browser. A link to a place in the manual scrolls there; any
// other link goes to openAddress (the main window's opener, which says when it cannot be
// opened). Close, Escape and the close box hide it, keeping its size and place.
#pragma once

#include <functional>
#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/HtmlView.h"
#include "services/windows/OwnerWindow.h"

namespace zqf {

class frmManual : public Form {
  public:
    frmManual(Platform& platform, OwnerWindow& owner,
              std::function<void(const std::u16string& address)> openAddress);

    HtmlView htmManual{*this, "htmManual"};
    CommandButton cmdClose{*this, "cmdClose"};

    // Shows the page (a local file: a path, or a file:// address with or without a place in it).
    void ShowPage(const std::u16string& address);

  private:
    void Form_Load();
    void Form_Resize();
    void htmManual_LinkClicked(const std::u16string& address);
    void cmdClose_Click();

    OwnerWindow& owner_;
    std::function<void(const std::u16string& address)> openAddress_;
};

}  // namespace zqf
