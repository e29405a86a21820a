// The control peers of a headless form.
#include "forms/headless/HeadlessFormPeer.h"

#include "forms/Control.h"
#include "forms/Form.h"

namespace zqf {

// Makes a recording peer for each control registered at this moment; one registered later gets
// none here. Repainting the form shows pending texts but leaves the controls' own repaint counts
// alone.
HeadlessFormPeer::HeadlessFormPeer(HeadlessPlatform& platform, Form& form) {
    for (Control* control : form.Controls()) {
        controls_.push_back(std::make_unique<HeadlessControlPeer>(platform, *control));
        control->AttachPeer(controls_.back().get());
    }
}

void HeadlessFormPeer::Repaint() {
    ++repaints_;
    for (auto& control : controls_) control->ShowText(true);
}

}  // namespace zqf
