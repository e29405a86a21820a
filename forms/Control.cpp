// Shared behaviour of all controls: property changes reach the peer, focus goes through the form.
#include "forms/Control.h"

#include "forms/Form.h"

namespace zqf {

// Register runs while only the Control part exists, so it may keep the reference but must not call
// Kind(), which is still pure virtual at this point.
Control::Control(Form& form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {
    form_.Register(*this);
}

// The form's window goes with its first control: the peers refer to every control of the form.
Control::~Control() { form_.ControlDestroyed(); }

// The setters store the new value before calling this, so a peer that reads the control back sees
// the new state. Without a peer the value simply stays in the model.
void Control::Changed(ControlProperty property) {
    if (peer_) peer_->PropertyChanged(property);
}

// Negative sizes become 0 before the comparison, so asking for width -5 on a control already 0
// wide reports nothing. All four fields are stored before the single Geometry change, so the peer
// never sees a half-moved control.
void Control::Move(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(ControlProperty::Geometry);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(ControlProperty::Enabled);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(ControlProperty::Visible);
}

void Control::SetToolTipText(std::u16string toolTip) {
    if (toolTip == toolTip_) return;
    toolTip_ = std::move(toolTip);
    Changed(ControlProperty::ToolTip);
}

void Control::SetFont(ControlFont font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed(ControlProperty::Font);
}

// The edit is made on a copy because SetFont compares its argument with font_; changing font_
// directly would make the two equal and the peer would not be told.
void Control::SetFontName(std::string name) {
    ControlFont font = font_;
    font.name = std::move(name);
    SetFont(std::move(font));
}

void Control::SetFontSize(int size) {
    ControlFont font = font_;
    font.size = size;
    SetFont(std::move(font));
}

void Control::SetFontBold(bool bold) {
    ControlFont font = font_;
    font.bold = bold;
    SetFont(std::move(font));
}

void Control::SetAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(ControlProperty::Alignment);
}

void Control::SetTabIndex(int tabIndex) {
    if (tabIndex == tabIndex_) return;
    tabIndex_ = tabIndex;
    Changed(ControlProperty::TabOrder);
}

void Control::SetAccessibleName(std::u16string name) {
    if (name == accessibleName_) return;
    accessibleName_ = std::move(name);
    Changed(ControlProperty::AccessibleName);
}

void Control::SetAccessKey(char16_t key) {
    if (key == accessKey_) return;
    accessKey_ = key;
    Changed(ControlProperty::AccessKey);
}

bool Control::SetFocus() { return form_.MoveFocus(*this, true); }

bool Control::HasFocus() const { return form_.ActiveControl() == this; }

void Control::Refresh() {
    if (peer_) peer_->Repaint();
}

// Kinds whose click changes a value override this. CheckBox toggles through SetValue, which runs
// the handler itself, so calling RunClick there as well would run it twice.
void Control::ClickFromUser() { RunClick(); }

void Control::RunClick() {
    if (onClick) onClick();
}

void Control::KeyDownFromUser(int keyCode, int shift) {
    if (onKeyDown) onKeyDown(keyCode, shift);
}

void Control::KeyUpFromUser(int keyCode, int shift) {
    if (onKeyUp) onKeyUp(keyCode, shift);
}

void CaptionedControl::SetCaption(std::u16string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(ControlProperty::Caption);
    // A label's name may follow its caption even when one is set.
    Changed(ControlProperty::AccessibleName);
}

// A name set explicitly wins; an empty one counts as not set, so setting it to empty brings the
// caption back.
std::u16string CaptionedControl::AccessibleName() const {
    if (!ExplicitAccessibleName().empty()) return ExplicitAccessibleName();
    return CaptionAsName();
}

std::u16string CaptionedControl::CaptionAsName() const {
    // A caption of several lines is announced as one: each line break becomes a space.
    std::u16string name;
    for (size_t i = 0; i < caption_.size(); ++i) {
        char16_t c = caption_[i];
        // The \r of a \r\n pair is skipped and its \n gives the one space, so "A\r\nB" becomes "A
        // B". A lone \r, also one at the very end, falls through and becomes a space; the bounds
        // test keeps the look-ahead inside the caption.
        if (c == u'\r' && i + 1 < caption_.size() && caption_[i + 1] == u'\n') continue;
        name.push_back(c == u'\r' || c == u'\n' ? u' ' : c);
    }
    return name;
}

}  // namespace zqf
