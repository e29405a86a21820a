// A label: a caption that cannot take the focus; a click on it runs its Click handler.
#pragma once

#include "forms/Control.h"

namespace zqf {

class Label : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    ControlKind Kind() const override { return ControlKind::Label; }
    // A label is announced by what it shows; the name set for it stands in while it shows
    // nothing (a blank caption: a figure not yet known, a mark between runs).
    std::u16string AccessibleName() const override;

    // Drawn as a web link (a click on it opens an address).
    bool IsLink() const { return link_; }
    void SetLink(bool link) {
        link_ = link;
        Changed(ControlProperty::Font);
    }

  private:
    bool link_ = false;
};

}  // namespace zqf
