// A label: a caption that cannot take the focus, unless it is a link (Tab reaches it, and Enter
// or Space runs its Click handler as a click does); a click on it runs its Click handler. A
// label may name the control it labels, which its access key gives the focus to.
#pragma once

#include "forms/Control.h"

namespace zqf {

class Label : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::Label; }
    bool CanTakeFocus() const override { return link_; }
    // A label is announced by what it shows; the name set for it stands in while it shows
    // nothing (a blank caption: a figure not yet known, a mark between runs).
    std::u16string AccessibleName() const override;

    // Drawn as a web link (a click on it opens an address).
    bool IsLink() const { return link_; }
    void SetLink(bool link) {
        link_ = link;
        Changed(ControlProperty::Font);
    }

    // The control this label stands before (a list or a box without a caption of its own).
    Control* LabelFor() const { return labelFor_; }
    void SetLabelFor(Control* control) {
        labelFor_ = control;
        Changed(ControlProperty::AccessKey);
    }

  private:
    bool link_ = false;
    Control* labelFor_ = nullptr;
};

}  // namespace zqf
