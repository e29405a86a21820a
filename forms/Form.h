// A form (window): caption, outer position and size in twips, window state, the window it belongs
// to, showing (modal or not) and hiding, repainting, the focus among its controls, and the form
// events (files dropped on it, Escape, closing). Controls are members of the derived form and
// register themselves on construction; the form is loaded (its peer made, Load run) on first Show
// or Load and is only hidden afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormPeer.h"

namespace zqf {

class Control;
class Platform;

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { Sizable, FixedDialog, None };
// Where a window goes when it is shown: where its position says (Manual), centred on the window
// it belongs to at each showing from hidden (CenterOwner; the screen without one), or centred on
// the screen at the first showing (CenterScreen).
enum class StartUpPosition { Manual, CenterOwner, CenterScreen };

class Form {
  public:
    // Outer size minus client size of a bordered window, in twips (borders and title bar).
    static constexpr int kFrameWidth = 120;
    static constexpr int kFrameHeight = 480;

    Form(Platform& platform, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Platform& GetPlatform() const { return platform_; }
    const std::string& Name() const { return name_; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Move(int left, int top, int width, int height);
    void SetLeft(int left) { Move(left, top_, width_, height_); }
    void SetTop(int top) { Move(left_, top, width_, height_); }
    void SetWidth(int width) { Move(left_, top_, width, height_); }
    void SetHeight(int height) { Move(left_, top_, width_, height); }
    // The client area, where the controls are placed.
    int ScaleWidth() const;
    int ScaleHeight() const;
    // The smallest outer size the user can give the window (0: no limit of ours). Code may still
    // make it smaller; the user's resizing stops there.
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    void SetMinimumSize(int width, int height);
    // Moves the window so that its centre is on the centre of owner, kept on the screen.
    void CenterOn(const Form& owner);
    // The window this one belongs to (a secondary window's main window): the backend keeps it
    // above that one. Set before the form is loaded; nullptr for a window of its own.
    const Form* ParentForm() const { return parentForm_; }
    void SetParentForm(const Form* parent) { parentForm_ = parent; }
    StartUpPosition GetStartUpPosition() const { return startUpPosition_; }
    void SetStartUpPosition(StartUpPosition position) { startUpPosition_ = position; }
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style) { borderStyle_ = style; }

    WindowState State() const { return state_; }
    void SetWindowState(WindowState state);

    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    bool Modal() const { return modal_; }
    // Creates the window and runs Load; does nothing once loaded.
    void Load();
    // Loads when needed, shows the window and runs Activate; modal: returns when it is hidden.
    // A window being shown is placed by its start-up position first.
    void Show(bool modal = false);
    void Hide();
    void Refresh();

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const std::string& name, int index = -1) const;
    Control* ActiveControl() const { return activeControl_; }
    // Moves the focus (LostFocus of the old control runs before GotFocus of the new one).
    // fromCode: the backend is told to move the widget focus too.
    bool MoveFocus(Control& control, bool fromCode);
    // Gives the listed controls the tab indexes 0, 1, 2 … in this order.
    void SetTabOrder(std::initializer_list<Control*> controls);
    // The control Tab (or Shift+Tab, backwards) moves the focus to from the control with the
    // focus: the next one in tab order that the user can reach, round the end; nullptr when
    // there is none.
    Control* NextInTabOrder(bool backwards) const;

    // A key that runs its action from any control of the window (Ctrl+O, F1 …): keyCode as the
    // key events give it (a letter as its capital), shift the kShiftMask, kCtrlMask and kAltMask
    // bits. Added before the form is loaded.
    struct Shortcut {
        int keyCode;
        int shift;
        std::function<void()> action;
    };
    void AddShortcut(int keyCode, int shift, std::function<void()> action);
    const std::vector<Shortcut>& Shortcuts() const { return shortcuts_; }

    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onResize;
    // The user asked to close the window. Without a handler the window is hidden.
    std::function<void()> onClose;
    // The user pressed Escape in the window (after the control with the focus got its key
    // events). Without a handler Escape does nothing here.
    std::function<void()> onEscape;
    // Files were dropped on the window: their local paths, in the order given. Without a
    // handler the window takes no drops.
    std::function<void(const std::vector<std::u16string>& paths)> onFilesDropped;

    // Backend side.
    void Register(Control& control) { controls_.push_back(&control); }
    // A control of the form is being destroyed (the form is going): the window goes first.
    void ControlDestroyed();
    FormPeer* Peer() const { return peer_.get(); }
    void ResizeFromUser(int width, int height);
    void MoveFromUser(int left, int top);
    void WindowStateFromUser(WindowState state);
    void CloseFromUser();
    void FocusFromUser(Control& control) { MoveFocus(control, false); }
    // False when the form has no Escape handler, so the key goes on to the control.
    bool EscapeFromUser();
    // False (nothing runs) when the form takes no drops or no path was given.
    bool FilesDroppedFromUser(const std::vector<std::u16string>& paths);
    bool AcceptsDrops() const { return static_cast<bool>(onFilesDropped); }
    // The user pressed a key: false (nothing runs) when it is none of the form's shortcuts or
    // the form is not shown.
    bool ShortcutFromUser(int keyCode, int shift);

  private:
    void Changed(FormProperty property);
    void PlaceForStartUp();
    Platform& platform_;
    std::string name_;
    std::u16string caption_;
    int left_ = 0, top_ = 0, width_ = 6000, height_ = 4500;
    int minWidth_ = 0, minHeight_ = 0;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    StartUpPosition startUpPosition_ = StartUpPosition::Manual;
    bool shownOnce_ = false;
    WindowState state_ = WindowState::Normal;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool resizedOnce_ = false;
    std::vector<Control*> controls_;
    Control* activeControl_ = nullptr;
    const Form* parentForm_ = nullptr;
    std::vector<Shortcut> shortcuts_;
    std::unique_ptr<FormPeer> peer_;
};

}  // namespace zqf
