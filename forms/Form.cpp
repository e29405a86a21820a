// Form loading, showing, geometry and focus.
#include "forms/Form.h"

#include <algorithm>

#include "forms/Control.h"
#include "forms/Platform.h"

namespace zqf {

Form::Form(Platform& platform, std::string name) : platform_(platform), name_(std::move(name)) {}

// The derived form's controls are destroyed before this runs; the first of them took the peer.
Form::~Form() { peer_.reset(); }

// Runs for every control destroyed, but only the first call finds a peer. Moving it to a local
// leaves peer_ null while the peer is being destroyed, so a Changed call made meanwhile does
// nothing. Clearing activeControl_ avoids a dangling pointer, and with visible_ false MoveFocus
// refuses every request.
void Form::ControlDestroyed() {
    activeControl_ = nullptr;
    visible_ = false;
    std::unique_ptr<FormPeer> peer = std::move(peer_);
}

void Form::Changed(FormProperty property) {
    if (peer_) peer_->PropertyChanged(property);
}

void Form::SetCaption(std::u16string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(FormProperty::Caption);
}

int Form::ScaleWidth() const {
    int frame = borderStyle_ == BorderStyle::None ? 0 : kFrameWidth;
    return std::max(0, width_ - frame);
}

int Form::ScaleHeight() const {
    int frame = borderStyle_ == BorderStyle::None ? 0 : kFrameHeight;
    return std::max(0, height_ - frame);
}

// A pure move reports Geometry without running onResize. The handler runs after all four fields
// are stored, so it can lay out by the new size.
void Form::Move(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    bool resized = width != width_ || height != height_;
    if (!resized && left == left_ && top == top_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(FormProperty::Geometry);
    if (resized && loaded_ && onResize) onResize();
}

void Form::SetMinimumSize(int width, int height) {
    minWidth_ = width;
    minHeight_ = height;
    Changed(FormProperty::MinimumSize);
}

// With an owner at 1000 that is 6000 wide and a form 4000 wide, left is 1000 + 2000 / 2 = 2000.
// The outer max has the last word: a form 16000 wide on a screen of 15000 gets at most -1000 from
// the min, then 0.
void Form::CenterOn(const Form& owner) {
    int left = owner.Left() + (owner.Width() - width_) / 2;
    int top = owner.Top() + (owner.Height() - height_) / 2;
    // A window larger than the screen keeps its top left corner on it.
    left = std::max(0, std::min(left, platform_.ScreenWidth() - width_));
    top = std::max(0, std::min(top, platform_.ScreenHeight() - height_));
    Move(left, top, width_, height_);
}

void Form::SetWindowState(WindowState state) {
    if (state == state_) return;
    state_ = state;
    Changed(FormProperty::WindowState);
    if (loaded_ && onResize) onResize();
}

// loaded_ is set first so that an onLoad handler calling Load or Show does not load again. The
// peer is created before onLoad, so changes the handler makes to the form reach it.
void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    peer_ = platform_.CreatePeer(*this);
    if (onLoad) onLoad();
}

void Form::PlaceForStartUp() {
    if (startUpPosition_ == StartUpPosition::CenterOwner && parentForm_ != nullptr) {
        CenterOn(*parentForm_);
    } else if (startUpPosition_ != StartUpPosition::Manual) {
        Move(std::max(0, (platform_.ScreenWidth() - width_) / 2),
             std::max(0, (platform_.ScreenHeight() - height_) / 2), width_, height_);
    }
}

void Form::Show(bool modal) {
    Load();
    if (!visible_ && (!shownOnce_ || startUpPosition_ == StartUpPosition::CenterOwner)) {
        PlaceForStartUp();
    }
    shownOnce_ = true;
    bool wasVisible = visible_;
    visible_ = true;
    modal_ = modal;
    if (peer_) peer_->Show(modal);
    if (!resizedOnce_) {
        resizedOnce_ = true;
        if (onResize) onResize();
    }
    if (!wasVisible && activeControl_ == nullptr) {
        // The first control in tab order that can take the focus gets it, as a window opens.
        std::vector<Control*> order(controls_.begin(), controls_.end());
        std::stable_sort(order.begin(), order.end(),
                         [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
        for (Control* control : order) {
            if (MoveFocus(*control, true)) break;
        }
    }
    if (onActivate) onActivate();
    if (modal) platform_.RunModal(*this);
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    modal_ = false;
    if (peer_) peer_->Hide();
}

void Form::Refresh() {
    if (peer_) peer_->Repaint();
}

Control* Form::FindControl(const std::string& name, int index) const {
    for (Control* control : controls_) {
        if (control->Name() == name && control->Index() == index) return control;
    }
    return nullptr;
}

// The new control becomes active before the old one's LostFocus runs, so that handler already sees
// the new state. If focus goes from A to B and A's handler moves it to C, this call returns false
// and B's GotFocus is not run. With fromCode false the peer is not told to take the focus.
bool Form::MoveFocus(Control& control, bool fromCode) {
    if (!visible_ || !control.CanTakeFocus() || !control.Enabled() || !control.Visible()) {
        return false;
    }
    if (activeControl_ == &control) return true;
    Control* previous = activeControl_;
    activeControl_ = &control;
    if (previous && previous->onLostFocus) previous->onLostFocus();
    // A LostFocus handler may have moved the focus on; then that move stands.
    if (activeControl_ != &control) return false;
    if (control.onGotFocus) control.onGotFocus();
    if (fromCode && control.Peer()) control.Peer()->TakeFocus();
    return true;
}

// Numbers the listed controls 0, 1, 2 and so on; a control left out keeps its tab index and may
// tie with a listed one.
void Form::SetTabOrder(std::initializer_list<Control*> controls) {
    int index = 0;
    for (Control* control : controls) control->SetTabIndex(index++);
}

Control* Form::NextInTabOrder(bool backwards) const {
    std::vector<Control*> order;
    for (Control* control : controls_) {
        if (control->CanTakeFocus() && control->Enabled() && control->Visible()) {
            order.push_back(control);
        }
    }
    if (order.empty()) return nullptr;
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    auto at = std::find(order.begin(), order.end(), activeControl_);
    if (at == order.end()) return backwards ? order.back() : order.front();
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t index = (at - order.begin() + (backwards ? size - 1 : 1)) % size;
    return order[static_cast<size_t>(index)];
}

void Form::AddShortcut(int keyCode, int shift, std::function<void()> action) {
    shortcuts_.push_back({keyCode, shift, std::move(action)});
}

bool Form::ShortcutFromUser(int keyCode, int shift) {
    if (!visible_) return false;
    for (const Shortcut& shortcut : shortcuts_) {
        if (shortcut.keyCode == keyCode && shortcut.shift == shift) {
            shortcut.action();
            return true;
        }
    }
    return false;
}

void Form::ResizeFromUser(int width, int height) { Move(left_, top_, width, height); }

void Form::MoveFromUser(int left, int top) { Move(left, top, width_, height_); }

void Form::WindowStateFromUser(WindowState state) { SetWindowState(state); }

bool Form::EscapeFromUser() {
    if (!onEscape) return false;
    onEscape();
    return true;
}

// An empty drop counts as not handled, so a handler can rely on at least one path.
bool Form::FilesDroppedFromUser(const std::vector<std::u16string>& paths) {
    if (!onFilesDropped || paths.empty()) return false;
    onFilesDropped(paths);
    return true;
}

// A set onClose replaces the default hiding, so the handler decides whether the form goes away.
void Form::CloseFromUser() {
    if (onClose) {
        onClose();
    } else {
        Hide();
    }
}

}  // namespace zqf
