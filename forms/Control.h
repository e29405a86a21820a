// A control of a form: the properties every kind shares (geometry in twips, enabled, visible,
// tooltip, font, alignment, tab order, the name screen readers announce) and the events every
// kind can raise.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/ControlFont.h"
#include "forms/ControlPeer.h"

namespace zqf {

class Form;
class Frame;

enum class ControlKind {
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    CommandButton,
    Frame,
    Timer,
    Chart,
    HtmlView,
    Table
};

// Key codes of the key events, as the windows test them.
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyF1 = 112;
// The shift argument of the key events: bits for Shift, Ctrl and Alt.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

class Control {
  public:
    // index is the element's index in its control array, -1 for a control of its own.
    Control(Form& form, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind Kind() const = 0;
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    Form& Owner() const { return form_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Move(int left, int top, int width, int height);
    void SetLeft(int left) { Move(left, top_, width_, height_); }
    void SetTop(int top) { Move(left_, top, width_, height_); }
    void SetWidth(int width) { Move(left_, top_, width, height_); }
    void SetHeight(int height) { Move(left_, top_, width_, height); }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::u16string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::u16string toolTip);
    const ControlFont& Font() const { return font_; }
    void SetFont(ControlFont font);
    void SetFontName(std::string name);
    void SetFontSize(int size);
    void SetFontBold(bool bold);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int tabIndex);
    // The name a screen reader announces: the one set here, else the caption of a control that
    // has one (a text box or a list gets the text of its label set here).
    virtual std::u16string AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::u16string name);
    // The letter of the control's access key, Alt and that letter (0: none), underlined in its
    // caption or its label's: a button is clicked, a check box or option button gets the focus
    // and is clicked, a label gives the focus to the control it labels, a link is opened.
    char16_t AccessKey() const { return accessKey_; }
    void SetAccessKey(char16_t key);

    // The frame that groups this control (option buttons of one frame exclude each other);
    // nullptr for the form itself. Positions stay relative to the form.
    Frame* Container() const { return container_; }
    void SetContainer(Frame* frame) { container_ = frame; }

    // Whether this kind of control can hold the focus at all.
    virtual bool CanTakeFocus() const { return false; }
    // Moves the focus here from code; false when the control is hidden, disabled, cannot take
    // the focus or its form is not shown. The control that loses the focus gets LostFocus first.
    bool SetFocus();
    bool HasFocus() const;
    // Repaints the control now, bringing pending text to the screen.
    void Refresh();

    // A click as the user makes it: a check box toggles, an option button is selected, the other
    // kinds run their Click handler.
    virtual void ClickFromUser();
    // Runs the Click handler, when there is one.
    void RunClick();
    void KeyDownFromUser(int keyCode, int shift);
    void KeyUpFromUser(int keyCode, int shift);

    std::function<void()> onClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int keyCode, int shift)> onKeyDown;
    std::function<void(int keyCode, int shift)> onKeyUp;

    void AttachPeer(ControlPeer* peer) { peer_ = peer; }
    ControlPeer* Peer() const { return peer_; }

  protected:
    void Changed(ControlProperty property);
    const std::u16string& ExplicitAccessibleName() const { return accessibleName_; }

  private:
    Form& form_;
    std::string name_;
    int index_;
    int left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
    bool enabled_ = true;
    bool visible_ = true;
    std::u16string toolTip_;
    ControlFont font_;
    Alignment alignment_ = Alignment::Left;
    int tabIndex_ = 0;
    std::u16string accessibleName_;
    char16_t accessKey_ = 0;
    Frame* container_ = nullptr;
    ControlPeer* peer_ = nullptr;
};

// A control that shows a caption: labels, buttons, check boxes, option buttons, frames.
class CaptionedControl : public Control {
  public:
    using Control::Control;
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string caption);
    std::u16string AccessibleName() const override;

  protected:
    // The caption as one line, as a screen reader announces it.
    std::u16string CaptionAsName() const;

  private:
    std::u16string caption_;
};

}  // namespace zqf
