// A form as a top-level QWidget, with the peers of its controls as children. Positions are the
// model's twips at 15 twips a pixel; the client area is the form's ScaleWidth by ScaleHeight.
// The window takes drops of local files for the form's handler, passes Escape that no control
// took to the form, and is transient for its parent form's window.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormPeer.h"

class QEvent;
class QEventLoop;
class QWidget;

namespace zqf {

class Form;
class QtControlPeer;
class QtPlatform;
class FormWindow;

class QtFormPeer : public FormPeer {
  public:
    QtFormPeer(Form& form, QtPlatform& platform);
    ~QtFormPeer() override;

    void PropertyChanged(FormProperty property) override;
    void Show(bool modal) override;
    void Hide() override;
    void Repaint() override;

    QWidget* Window() const;
    // While set, hiding the form ends this loop (a modal showing).
    void SetModalLoop(QEventLoop* loop) { modalLoop_ = loop; }
    // Set while the peer itself moves or resizes the window.
    bool Pushing() const { return pushing_; }

  private:
    void PushGeometry();
    void PushTabOrder();
    void ConnectLabels();
    Form& form_;
    QtPlatform& platform_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<QtControlPeer>> controls_;
    QEventLoop* modalLoop_ = nullptr;
    bool pushing_ = false;
};

}  // namespace zqf
