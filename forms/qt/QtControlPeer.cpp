// The peers of each control kind and the events they pass to the models.
#include "forms/qt/QtControlPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "forms/Chart.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/HtmlView.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/Table.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/qt/QtChartPeer.h"
#include "forms/qt/QtFileDrop.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtTablePeer.h"
#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// The key codes the windows test, from Qt's keys.
int ToKeyCode(int key) {
    // Qt numbers F1 to F12 consecutively, so the offset carries over: Key_F5 is Key_F1 + 4 and
    // becomes kKeyF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kKeyF1 + (key - Qt::Key_F1);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return kKeyReturn;
    if (key == Qt::Key_Escape) return kKeyEscape;
    if (key == Qt::Key_Tab) return kKeyTab;
    // Qt gives letters and digits their upper-case ASCII codes (Key_A is 65), whatever the state
    // of Shift, so they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return key & 0xFFFF;
}

// Packs the modifiers into bits, 1 for Shift, 2 for Control and 4 for Alt, which add up: Shift
// with Alt gives 5. Other modifiers, such as the keypad's, are dropped.
int ToShift(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

// Text is centred vertically in each case; only the horizontal side follows the model. Left leaves
// the switch and takes the final return, which also covers a value outside the enumeration.
Qt::Alignment ToQtAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The symbol font's arrows at codes 172 to 175, shown with an ordinary font that has them.
QString SymbolText(const std::u16string& caption) {
    QString text = ToQString(caption);
    // Each code is replaced in place by one arrow character, so the text keeps its length: 174
    // becomes U+2192, the right arrow. Other characters stay as they are.
    for (QChar& c : text) {
        switch (c.unicode()) {
            case 172:
                c = QChar(0x2190);
                break;
            case 173:
                c = QChar(0x2191);
                break;
            case 174:
                c = QChar(0x2192);
                break;
            case 175:
                c = QChar(0x2193);
                break;
            default:
                break;
        }
    }
    return text;
}

bool IsSymbolFont(const Control& control) { return control.Font().name == "Symbol"; }

QFont ToQFont(const ControlFont& font) {
    // Symbol is replaced by Arial because SymbolText turns the arrow codes into Unicode arrows,
    // which the Symbol encoding would not show at those codes.
    QFont result(QString::fromStdString(font.name == "Symbol" ? std::string("Arial") : font.name));
    // Qt accepts only point sizes above 0, so a size of 0 or less falls back to 9.
    result.setPointSize(font.size > 0 ? font.size : 9);
    result.setBold(font.bold);
    return result;
}

// A label's caption and name reach the widget when events are next served or the window is
// repainted, as text-box text does: a label that changes at every word found (the count so far)
// then changes once a serving, and so do the accessibility events it raises.
class LabelPeer : public QtControlPeer {
  public:
    LabelPeer(Label& label, QWidget* window, QtPlatform& platform)
        : QtControlPeer(label, new QLabel(window), platform), label_(label) {
        widget()->setWordWrap(true);
        // Plain text keeps Qt from guessing at rich text, so a caption holding something like <b>
        // is shown as written.
        widget()->setTextFormat(Qt::PlainText);
        // A window without borders (a notice) is only its label: give it an edge.
        if (label.Owner().GetBorderStyle() == BorderStyle::None) {
            widget()->setFrameStyle(QFrame::Box | QFrame::Plain);
        }
    }
    // ScheduleFlush was handed a raw pointer to this peer, so the platform must drop it before the
    // peer is gone.
    ~LabelPeer() override { platform_.Forget(this); }

    void Flush() override {
        // Flush is also called for peers with nothing pending (Create, and the form's Show and
        // Repaint), and then costs only this test.
        if (!dirty_) return;
        dirty_ = false;
        const QSignalBlocker blocker(widget());
        // The access key is marked only where pressing it leads somewhere: to the control this
        // label is for, or to the label itself when it is a link. Other captions go through the
        // symbol or line conversion instead.
        if (label_.LabelFor() != nullptr || (label_.IsLink() && label_.AccessKey() != 0)) {
            widget()->setText(MnemonicText(label_.Caption(), label_.AccessKey()));
        } else {
            widget()->setText(IsSymbolFont(label_) ? SymbolText(label_.Caption())
                                                   : ToWidgetLines(label_.Caption()));
        }
        const QString name = ToQString(label_.AccessibleName());
        // The name is written only when it differs, so a flush that leaves it the same raises no
        // accessibility event.
        if (widget()->accessibleName() != name) widget()->setAccessibleName(name);
    }

  protected:
    QLabel* widget() const { return static_cast<QLabel*>(widget_.data()); }
    void Push(ControlProperty property) override {
        // These four only raise the flag, since Flush reads the label's current values: ten
        // caption changes before one flush give one write, of the last caption. Font belongs here
        // because the font's name decides whether SymbolText is applied.
        if (property == ControlProperty::Caption || property == ControlProperty::Font ||
            property == ControlProperty::AccessibleName || property == ControlProperty::AccessKey) {
            if (!dirty_) {
                dirty_ = true;
                platform_.ScheduleFlush(this);
            }
        }
        if (property == ControlProperty::Alignment) {
            widget()->setAlignment(ToQtAlignment(label_.GetAlignment()));
        }
        // PushAll sends Font to every new peer, so a link gets its look and its focus policy as
        // soon as it is made.
        if (property == ControlProperty::Font && label_.IsLink()) {
            widget()->setCursor(Qt::PointingHandCursor);
            widget()->setStyleSheet(
                QStringLiteral("color: palette(link); text-decoration: underline;"));
            // Tab reaches a link, and Enter or Space opens it.
            widget()->setFocusPolicy(Qt::StrongFocus);
        }
    }

  private:
    Label& label_;
    // True from the first change until Flush; while it is set, further changes schedule nothing
    // more.
    bool dirty_ = false;
};

// Passes the button's clicks to the model and its caption to the widget. The caption and the
// access key make up one text, so a change of either rebuilds it from both.
class ButtonPeer : public QtControlPeer {
  public:
    ButtonPeer(CommandButton& button, QWidget* window, QtPlatform& platform)
        : QtControlPeer(button, new QPushButton(window), platform), button_(button) {
        auto* push = static_cast<QPushButton*>(widget_.data());
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, [this] {
            // A click that arrives while the peer is writing to its widget is not the user's and
            // must not reach the model.
            if (!pushing_) button_.ClickFromUser();
        });
    }

  protected:
    void Push(ControlProperty property) override {
        if (property == ControlProperty::Caption || property == ControlProperty::AccessKey) {
            static_cast<QPushButton*>(widget_.data())
                ->setText(MnemonicText(button_.Caption(), button_.AccessKey()));
        }
    }

  private:
    CommandButton& button_;
};

// The model owns the value. Qt changes the box by itself on a click, so the peer reports the click
// and then writes the model's value over whatever Qt has set.
class CheckBoxPeer : public QtControlPeer {
  public:
    CheckBoxPeer(CheckBox& box, QWidget* window, QtPlatform& platform)
        : QtControlPeer(box, new QCheckBox(window), platform), box_(box) {
        // The clicked signal comes from activating the box, not from setCheckState, so the Push
        // that ends this handler cannot start it again even though it runs with the signals open.
        connect(widget(), &QCheckBox::clicked, this, [this] {
            if (pushing_) return;
            box_.ClickFromUser();
            Push(ControlProperty::Value);  // the handler may have put the value back
        });
    }

  protected:
    QCheckBox* widget() const { return static_cast<QCheckBox*>(widget_.data()); }
    void Push(ControlProperty property) override {
        if (property == ControlProperty::Caption || property == ControlProperty::AccessKey) {
            widget()->setText(MnemonicText(box_.Caption(), box_.AccessKey()));
        }
        if (property == ControlProperty::Value) {
            // 1 is checked, 0 unchecked and any other value the grey middle state. Giving a
            // QCheckBox that state also makes it tristate, so later clicks step through three
            // states; the push after each click brings back the model's value.
            widget()->setCheckState(box_.Value() == 1   ? Qt::Checked
                                    : box_.Value() == 0 ? Qt::Unchecked
                                                        : Qt::PartiallyChecked);
        }
    }

  private:
    CheckBox& box_;
};

class OptionPeer : public QtControlPeer {
  public:
    OptionPeer(OptionButton& option, QWidget* window, QtPlatform& platform)
        : QtControlPeer(option, new QRadioButton(window), platform), option_(option) {
        // The model keeps the groups (frames); Qt's own exclusivity would group by parent.
        widget()->setAutoExclusive(false);
        // With exclusivity off, a click on a button already chosen would clear it in Qt. The push
        // after ClickFromUser shows the model's value again, whatever Qt made of the click.
        connect(widget(), &QRadioButton::clicked, this, [this] {
            if (pushing_) return;
            option_.ClickFromUser();
            Push(ControlProperty::Value);
        });
    }

  protected:
    QRadioButton* widget() const { return static_cast<QRadioButton*>(widget_.data()); }
    void Push(ControlProperty property) override {
        if (property == ControlProperty::Caption || property == ControlProperty::AccessKey) {
            widget()->setText(MnemonicText(option_.Caption(), option_.AccessKey()));
        }
        if (property == ControlProperty::Value) widget()->setChecked(option_.Value());
    }

  private:
    OptionButton& option_;
};

class ComboPeer : public QtControlPeer {
  public:
    ComboPeer(ComboBox& box, QWidget* window, QtPlatform& platform)
        : QtControlPeer(box, new QComboBox(window), platform), box_(box) {
        // The activated signal is sent only when the user picks an entry, even the current one,
        // and not by setCurrentIndex. The push after it shows the index the model has settled on,
        // which may differ from the one picked.
        connect(widget(), &QComboBox::activated, this, [this](int index) {
            if (pushing_) return;
            box_.SetListIndex(index);
            Push(ControlProperty::ListIndex);
        });
    }

  protected:
    QComboBox* widget() const { return static_cast<QComboBox*>(widget_.data()); }
    void Push(ControlProperty property) override {
        // Clearing and refilling makes Qt move the current index by itself (the first item added
        // to an empty box becomes current), so the model's index is set last. An index of -1 shows
        // no choice.
        if (property == ControlProperty::Items) {
            widget()->clear();
            for (const auto& item : box_.Items()) widget()->addItem(ToQString(item));
            widget()->setCurrentIndex(box_.ListIndex());
        }
        if (property == ControlProperty::ListIndex) widget()->setCurrentIndex(box_.ListIndex());
    }

  private:
    ComboBox& box_;
};

class FramePeer : public QtControlPeer {
  public:
    FramePeer(Frame& frame, QWidget* window, QtPlatform& platform)
        : QtControlPeer(frame, new QGroupBox(window), platform), frame_(frame) {}

  protected:
    void Push(ControlProperty property) override {
        if (property == ControlProperty::Caption) {
            static_cast<QGroupBox*>(widget_.data())->setTitle(ToQString(frame_.Caption()));
        }
    }

  private:
    Frame& frame_;
};

// Has no widget: the base gets a null one, so PropertyChanged skips the properties common to
// widgets and goes straight to Push. The QTimer is a child of the peer and is deleted with it.
class TimerPeer : public QtControlPeer {
  public:
    TimerPeer(Timer& timer, QtPlatform& platform)
        : QtControlPeer(timer, nullptr, platform), timer_(timer), qtimer_(new QTimer(this)) {
        connect(qtimer_, &QTimer::timeout, this, [this] { timer_.Tick(); });
    }

  protected:
    void Push(ControlProperty property) override {
        if (property != ControlProperty::Enabled && property != ControlProperty::Interval) return;
        // Whether to run is the model's decision, read afresh at each change. Starting a QTimer
        // that is already running restarts it, so a new interval counts from the moment of the
        // change.
        if (timer_.Running()) {
            qtimer_->start(timer_.Interval());
        } else {
            qtimer_->stop();
        }
    }

  private:
    Timer& timer_;
    QTimer* qtimer_;
};

// A local page in a QTextBrowser, which draws its pictures from beside the file; its links go to
// the model, which decides where they lead.
class HtmlViewPeer : public QtControlPeer {
  public:
    HtmlViewPeer(HtmlView& view, QWidget* window, QtPlatform& platform)
        : QtControlPeer(view, new QTextBrowser(window), platform), view_(view) {
        // With link opening off, the browser does not navigate by itself but still sends
        // anchorClicked, which leaves the next page to the model's handler.
        widget()->setOpenLinks(false);
        widget()->setOpenExternalLinks(false);
        // Tab moves through the page's links (Enter follows one), then on to the window's next
        // control.
        connect(widget(), &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (!pushing_) view_.LinkClickedFromUser(FromQString(url.toString()));
        });
    }

  protected:
    QTextBrowser* widget() const { return static_cast<QTextBrowser*>(widget_.data()); }
    void Push(ControlProperty property) override {
        if (property == ControlProperty::Source) {
            // An empty source means no page, so the view is emptied rather than given a file URL
            // without a path.
            if (view_.Source().empty()) {
                widget()->clear();
            } else {
                widget()->setSource(QUrl::fromLocalFile(ToQString(view_.Source())));
            }
        }
        if (property == ControlProperty::Anchor) {
            // An empty anchor stands for the top of the page: the cursor goes to the start and the
            // view scrolls to it.
            if (view_.Anchor().empty()) {
                widget()->moveCursor(QTextCursor::Start);
                widget()->ensureCursorVisible();
            } else {
                widget()->scrollToAnchor(ToQString(view_.Anchor()));
            }
        }
    }

  private:
    HtmlView& view_;
};

// Single-line boxes are QLineEdit, multi-line ones QPlainTextEdit. The model's text reaches the
// widget in Flush: appends are added at the end, anything else replaces the whole text.
class TextBoxPeer : public QtControlPeer {
  public:
    // MultiLine is read only here, to choose the widget class, so a later change of it would not
    // change the widget. Elsewhere plain() and single() tell the two cases apart, and exactly one
    // of them is non-null while the widget exists.
    TextBoxPeer(TextBox& box, QWidget* window, QtPlatform& platform)
        : QtControlPeer(box,
                        box.MultiLine() ? static_cast<QWidget*>(new QPlainTextEdit(window))
                                        : static_cast<QWidget*>(new QLineEdit(window)),
                        platform),
          box_(box) {
        if (auto* edit = plain()) {
            edit->setVerticalScrollBarPolicy(box.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAsNeeded);
            // Tab moves on to the next control instead of inserting a tab character.
            edit->setTabChangesFocus(true);
            // A scroll area gets its mouse and drop events on its viewport, not on the widget the
            // base class filters. Without this filter, clicks and file drops on a multi-line box
            // would not reach eventFilter.
            edit->viewport()->installEventFilter(this);
            connect(edit, &QPlainTextEdit::textChanged, this, [this] {
                if (pushing_) return;
                box_.SetTextFromUser(FromWidgetLines(plain()->toPlainText()));
                // The length is taken from the model, not from the widget, because the two may
                // count line breaks differently. It has to follow SetTextFromUser, so that the
                // next append starts after what the user typed.
                syncedLength_ = box_.Text().size();
                // Comes after the text is stored, because the selection is converted against the
                // model's text.
                TakeSelection();
            });
            connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
                if (!pushing_) TakeSelection();
            });
            connect(edit, &QPlainTextEdit::selectionChanged, this, [this] {
                if (!pushing_) TakeSelection();
            });
        } else {
            auto* line = single();
            // QLineEdit sends textEdited only for the user's edits, unlike textChanged, which
            // setText also raises.
            connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
                if (pushing_) return;
                box_.SetTextFromUser(FromQString(text));
                syncedLength_ = box_.Text().size();
                TakeSelection();
            });
            connect(line, &QLineEdit::cursorPositionChanged, this, [this] {
                if (!pushing_) TakeSelection();
            });
            connect(line, &QLineEdit::selectionChanged, this, [this] {
                if (!pushing_) TakeSelection();
            });
            // Enter in a one-line box is a key like any other for the model.
        }
    }
    ~TextBoxPeer() override { platform_.Forget(this); }

    void Flush() override {
        // Brings the widget up to the model's text in one step, however many changes came before,
        // then restores the selection. Only the part after syncedLength_ is inserted when nothing
        // but appends has happened, which keeps a long, growing text cheap.
        if (!dirty_) return;
        dirty_ = false;
        // Flush also runs outside PropertyChanged, from the platform or the form, so it raises the
        // flag itself; otherwise textChanged would send this text back to the model as the user's.
        pushing_ = true;
        const std::u16string& text = box_.Text();
        if (auto* edit = plain()) {
            // A text shorter than what was already sent cannot be the result of appends alone, so
            // it is replaced too: with 10 characters synced and 6 in the model, there is no tail
            // to take.
            if (replace_ || syncedLength_ > text.size()) {
                edit->setPlainText(ToWidgetLines(text));
            } else {
                std::u16string_view tail(text);
                // With 5 characters synced and 8 in the model, the tail is the last 3.
                tail.remove_prefix(syncedLength_);
                // An append can split a CR LF pair, with the CR already in the widget and the LF
                // first in the tail. The flag tells the conversion that a CR came just before.
                bool afterCr = syncedLength_ > 0 && text[syncedLength_ - 1] == u'\r';
                // A separate cursor on the document inserts at the end, wherever the edit's own
                // cursor stands.
                QTextCursor cursor(edit->document());
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(ToWidgetLines(tail, afterCr));
            }
        } else {
            single()->setText(ToQString(text));
        }
        replace_ = false;
        // From here on the widget holds the model's whole text, and later appends are measured
        // from this length.
        syncedLength_ = text.size();
        pushing_ = false;
        // Replacing the text moves the widget's cursor, so the model's selection is set again
        // after the text is in.
        PushSelection();
    }

  protected:
    QPlainTextEdit* plain() const { return qobject_cast<QPlainTextEdit*>(widget_.data()); }
    QLineEdit* single() const { return qobject_cast<QLineEdit*>(widget_.data()); }

    void Push(ControlProperty property) override {
        switch (property) {
            case ControlProperty::Text:
                // Stays set until the next Flush, so an append that follows a replacement before
                // then still leads to a full replacement.
                replace_ = true;
                MarkDirty();
                break;
            case ControlProperty::TextAppended:
                MarkDirty();
                break;
            case ControlProperty::Selection:
                // The selection counts in the model's current text, which the widget does not have
                // yet while a change is pending. Flush sends the text first and ends by pushing
                // the selection.
                if (dirty_) {
                    Flush();
                } else {
                    PushSelection();
                }
                break;
            case ControlProperty::Locked:
                if (plain()) plain()->setReadOnly(box_.Locked());
                if (single()) single()->setReadOnly(box_.Locked());
                break;
            case ControlProperty::Alignment:
                if (single()) single()->setAlignment(ToQtAlignment(box_.GetAlignment()));
                break;
            default:
                break;
        }
    }

  private:
    // The flag makes a run of changes schedule a single flush; Flush clears it, and the next
    // change schedules again.
    void MarkDirty() {
        if (dirty_) return;
        dirty_ = true;
        platform_.ScheduleFlush(this);
    }

    void TakeSelection() {
        if (auto* edit = plain()) {
            QTextCursor cursor = edit->textCursor();
            // A line break is one position in the widget's document but can be two characters, CR
            // and LF, in the model's text, so both ends are converted rather than the length.
            int start = FromWidgetPosition(box_.Text(), cursor.selectionStart());
            int end = FromWidgetPosition(box_.Text(), cursor.selectionEnd());
            box_.SetSelectionFromUser(start, end - start);
        } else {
            auto* line = single();
            // Without a selection, selectionStart() is -1, so the cursor's position is reported
            // with a length of 0 instead.
            if (line->hasSelectedText()) {
                box_.SetSelectionFromUser(line->selectionStart(), line->selectedText().size());
            } else {
                box_.SetSelectionFromUser(line->cursorPosition(), 0);
            }
        }
    }

    void PushSelection() {
        pushing_ = true;
        const std::u16string& text = box_.Text();
        if (auto* edit = plain()) {
            QTextCursor cursor = edit->textCursor();
            int start = ToWidgetPosition(text, box_.SelStart());
            // The end is converted as a position of its own, because line breaks inside the
            // selection would make a converted length wrong.
            int end = ToWidgetPosition(text, box_.SelStart() + box_.SelLength());
            // The first call puts anchor and cursor at the start; the second moves only the
            // cursor, so the selection runs forward from start to end.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        } else {
            single()->setSelection(box_.SelStart(), box_.SelLength());
            if (box_.SelLength() == 0) single()->setCursorPosition(box_.SelStart());
        }
        pushing_ = false;
    }

    TextBox& box_;
    bool dirty_ = false;
    bool replace_ = false;
    // How many characters of the model's text the widget already shows. It counts in the model's
    // text, so it can index that text directly.
    size_t syncedLength_ = 0;
};

}  // namespace

QtControlPeer::QtControlPeer(Control& control, QWidget* widget, QtPlatform& platform)
    : control_(control), widget_(widget), platform_(platform) {
    if (widget_) {
        // Members of a control array get their index in the name, which keeps it distinct: index 2
        // gives the name followed by (2). A negative index marks a control outside an array.
        widget_->setObjectName(QString::fromStdString(
            control.Index() >= 0 ? control.Name() + "(" + std::to_string(control.Index()) + ")"
                                 : control.Name()));
        widget_->installEventFilter(this);
    }
}

// Detaches the model so that it does not call a dead peer; the control must therefore outlive its
// peer. The widget is not deleted here: it is a child of the window, and widget_ turns null if the
// window deletes it first.
QtControlPeer::~QtControlPeer() { control_.AttachPeer(nullptr); }

std::unique_ptr<QtControlPeer> QtControlPeer::Create(Control& control, QWidget* window,
                                                     QtPlatform& platform) {
    std::unique_ptr<QtControlPeer> peer;
    // The kind decides the static_cast, so a control's Kind() has to match its real class.
    switch (control.Kind()) {
        case ControlKind::Label:
            peer.reset(new LabelPeer(static_cast<Label&>(control), window, platform));
            break;
        case ControlKind::TextBox:
            peer.reset(new TextBoxPeer(static_cast<TextBox&>(control), window, platform));
            break;
        case ControlKind::CheckBox:
            peer.reset(new CheckBoxPeer(static_cast<CheckBox&>(control), window, platform));
            break;
        case ControlKind::OptionButton:
            peer.reset(new OptionPeer(static_cast<OptionButton&>(control), window, platform));
            break;
        case ControlKind::ComboBox:
            peer.reset(new ComboPeer(static_cast<ComboBox&>(control), window, platform));
            break;
        case ControlKind::CommandButton:
            peer.reset(new ButtonPeer(static_cast<CommandButton&>(control), window, platform));
            break;
        case ControlKind::Frame:
            peer.reset(new FramePeer(static_cast<Frame&>(control), window, platform));
            break;
        case ControlKind::Timer:
            peer.reset(new TimerPeer(static_cast<Timer&>(control), platform));
            break;
        case ControlKind::Chart:
            peer = CreateChartPeer(static_cast<Chart&>(control), window, platform);
            break;
        case ControlKind::HtmlView:
            peer.reset(new HtmlViewPeer(static_cast<HtmlView&>(control), window, platform));
            break;
        case ControlKind::Table:
            peer = CreateTablePeer(static_cast<Table&>(control), window, platform);
            break;
    }
    control.AttachPeer(peer.get());
    // Runs once the peer is fully built, because Push is virtual: called from the base
    // constructor, it would reach the empty base version and not the kind's own.
    peer->PushAll();
    // What the window shows when it is made is there at once.
    peer->Flush();
    return peer;
}

void QtControlPeer::PushAll() {
    // Items come before ListIndex, since an index needs its items in place. Selection is not
    // listed: Text leaves a text box dirty, and the Flush in Create pushes the selection along
    // with it.
    for (ControlProperty property :
         {ControlProperty::Font,     ControlProperty::Caption,        ControlProperty::Items,
          ControlProperty::Value,    ControlProperty::ListIndex,      ControlProperty::Text,
          ControlProperty::Locked,   ControlProperty::Alignment,      ControlProperty::Geometry,
          ControlProperty::Enabled,  ControlProperty::Visible,        ControlProperty::ToolTip,
          ControlProperty::Interval, ControlProperty::AccessibleName, ControlProperty::AccessKey,
          ControlProperty::Plot,     ControlProperty::Source,         ControlProperty::Columns,
          ControlProperty::Rows,     ControlProperty::SortIndicator}) {
        PropertyChanged(property);
    }
}

// Works in two steps: the properties common to all widgets are written here, then Push lets the
// kind add its own. A property such as Font can take part in both, as it does for labels.
void QtControlPeer::PropertyChanged(ControlProperty property) {
    if (widget_) {
        pushing_ = true;
        const QSignalBlocker blocker(widget_.data());
        switch (property) {
            case ControlProperty::Enabled:
                widget_->setEnabled(control_.Enabled());
                break;
            case ControlProperty::Visible:
                widget_->setVisible(control_.Visible());
                break;
            case ControlProperty::ToolTip:
                widget_->setToolTip(ToQString(control_.ToolTipText()));
                break;
            case ControlProperty::AccessibleName:
                // A label's follows its caption, pushed with it (LabelPeer).
                if (control_.Kind() != ControlKind::Label) {
                    widget_->setAccessibleName(ToQString(control_.AccessibleName()));
                }
                break;
            case ControlProperty::Font:
                widget_->setFont(ToQFont(control_.Font()));
                break;
            case ControlProperty::Geometry:
                // The model measures in twips and Qt in whole pixels, so each of the four values
                // loses its fraction of a pixel on its own.
                widget_->setGeometry(
                    control_.Left() / kTwipsPerPixel, control_.Top() / kTwipsPerPixel,
                    control_.Width() / kTwipsPerPixel, control_.Height() / kTwipsPerPixel);
                break;
            default:
                break;
        }
        pushing_ = false;
    }
    // Kinds push their own properties with the signals open where they guard themselves.
    bool wasPushing = pushing_;
    // The flag is raised for peers without a widget too, where there are no widget signals to
    // block.
    pushing_ = true;
    if (widget_) {
        const QSignalBlocker blocker(widget_.data());
        Push(property);
    } else {
        Push(property);
    }
    pushing_ = wasPushing;
}

void QtControlPeer::Push(ControlProperty) {}

void QtControlPeer::TakeFocus() {
    QWidget* widget = widget_.data();
    // A widget not on screen is left alone. The reason given is not one of those eventFilter
    // leaves out, so focus set by the program also reaches the form through FocusFromUser.
    if (widget && widget->isVisible()) widget->setFocus(Qt::OtherFocusReason);
}

void QtControlPeer::Repaint() {
    // Pending text is sent first, as repaint() draws at once and would otherwise show the old
    // text.
    Flush();
    if (widget_) widget_->repaint();
}

// Sees events before the widget does. Returning true ends the event here; otherwise the model has
// been told and the widget still handles the event in its usual way.
bool QtControlPeer::eventFilter(QObject* watched, QEvent* event) {
    // Files dropped on a text box name files for the form, not text to insert.
    if (TakeFileDrop(control_.Owner(), event)) return true;
    switch (event->type()) {
        case QEvent::FocusIn: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching between windows does not move the focus within a form.
            if (watched == widget_ && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                control_.Owner().FocusFromUser(control_);
            }
            break;
        }
        case QEvent::Shortcut:
            // A link's access key opens it, as a click does.
            if (watched == widget_ && control_.Kind() == ControlKind::Label &&
                control_.CanTakeFocus()) {
                control_.RunClick();
                // Ends the event here, or QLabel would go on to give its buddy the focus.
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The model hears of each key before the widget acts on it, auto-repeated presses
            // included.
            control_.KeyDownFromUser(ToKeyCode(key->key()), ToShift(key->modifiers()));
            // A link is opened from the keyboard as by a click.
            if (watched == widget_ && control_.Kind() == ControlKind::Label &&
                control_.CanTakeFocus() && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Space)) {
                control_.RunClick();
                return true;
            }
            // Escape is the form's once the control has seen it; without a form handler the
            // widget keeps it.
            if (watched == widget_ && key->key() == Qt::Key_Escape &&
                key->modifiers() == Qt::NoModifier && control_.Owner().EscapeFromUser()) {
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A key held down sends repeated releases; only the real one is passed on, so the
            // model gets one key-up however many key-downs came before.
            if (!key->isAutoRepeat()) {
                control_.KeyUpFromUser(ToKeyCode(key->key()), ToShift(key->modifiers()));
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto kind = control_.Kind();
            // No clicked signal is connected for these two kinds, so the release of the left
            // button counts as the click. The widget still gets the event, which a text box needs
            // to finish a selection with the mouse.
            if ((kind == ControlKind::Label || kind == ControlKind::TextBox) &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                control_.Enabled()) {
                control_.RunClick();
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zqf
