// What a secondary window asks of the main window that opens it: where that window stands, so
// the secondary one opens beside or over it, and handing the focus back when it is closed.
#pragma once

namespace zqf {

class Form;

class OwnerWindow {
  public:
    // The owner's form, for its place and size.
    virtual const Form& OwnerForm() const = 0;
    // The secondary window was closed: the owner tidies its controls as after a command (the
    // desktop gives the focus back to where it was in the owner's window).
    virtual void WindowClosed() = 0;

  protected:
    ~OwnerWindow() = default;
};

}  // namespace zqf
