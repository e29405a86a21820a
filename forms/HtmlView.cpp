// The HTML view's page and place.
#include "forms/HtmlView.h"

namespace zqf {

void HtmlView::SetSource(std::u16string path) {
    source_ = std::move(path);
    anchor_.clear();
    Changed(ControlProperty::Source);
}

void HtmlView::ScrollToAnchor(std::u16string anchor) {
    anchor_ = std::move(anchor);
    Changed(ControlProperty::Anchor);
}

void HtmlView::LinkClickedFromUser(const std::u16string& address) {
    if (onLinkClicked) onLinkClicked(address);
}

}  // namespace zqf
