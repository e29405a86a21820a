// The headless side of one form: the peers of its controls, and how often it was repainted.
#pragma once

#include <memory>
#include <vector>

#include "forms/FormPeer.h"
#include "forms/headless/HeadlessControlPeer.h"

namespace zqf {

class Form;
class HeadlessPlatform;

class HeadlessFormPeer : public FormPeer {
  public:
    HeadlessFormPeer(HeadlessPlatform& platform, Form& form);
    void PropertyChanged(FormProperty) override {}
    void Show(bool) override {}
    void Hide() override {}
    // Every control's pending text is shown.
    void Repaint() override;
    int Repaints() const { return repaints_; }

  private:
    std::vector<std::unique_ptr<HeadlessControlPeer>> controls_;
    int repaints_ = 0;
};

}  // namespace zqf
