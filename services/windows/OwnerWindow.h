// What a secondary window asks of the main window that opens it: where that window stands, so
// the secondary one opens beside or over it, and handing the focus back when it is closed.
#pragma once

namespace zqf {

class Form;

class OwnerWindow {
  public:
    // The owner's form, for its place and size.
    virtual const Form& OwnerForm() const = 0;
    // Gives the focus back to the owner's control its state calls for.
    virtual void SetTheFocus() = 0;

  protected:
    ~OwnerWindow() = default;
};

}  // namespace zqf
