// A read-only view of a local HTML page with its pictures: the page is named by its file, the
// user scrolls it and follows its links. A link is not followed by the view itself: it goes to
// onLinkClicked (as the address written in the page, resolved against the page's file), and the
// window decides (a place in the same page is scrolled to with ScrollToAnchor).
#pragma once

#include <functional>
#include <string>

#include "forms/Control.h"

namespace zqf {

class HtmlView : public Control {
  public:
    using Control::Control;
    ControlKind Kind() const override { return ControlKind::HtmlView; }
    bool CanTakeFocus() const override { return true; }

    // The page shown: a local HTML file (an absolute path); empty: nothing.
    const std::u16string& Source() const { return source_; }
    void SetSource(std::u16string path);
    // The anchor (an id or a name) of the page the view shows now; empty: its top.
    const std::u16string& Anchor() const { return anchor_; }
    void ScrollToAnchor(std::u16string anchor);

    // The user followed a link: "file:///…/page.html#id", "https://…" and so on.
    std::function<void(const std::u16string& address)> onLinkClicked;
    void LinkClickedFromUser(const std::u16string& address);

  private:
    std::u16string source_;
    std::u16string anchor_;
};

}  // namespace zqf
