// The backend side of one form. Contract for every backend: Show, Hide and the property changes
// reach the window; a user's resizing, moving, minimising, closing and focus moves reach the
// form through its "...FromUser" calls. A form's peer owns the peers of its controls.
#pragma once

namespace zqf {

enum class FormProperty { Caption, Geometry, WindowState, MinimumSize };

class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void PropertyChanged(FormProperty property) = 0;
    virtual void Show(bool modal) = 0;
    virtual void Hide() = 0;
    // Pending text updates of the form's controls reach the screen, and the window paints now.
    virtual void Repaint() = 0;
};

}  // namespace zqf
