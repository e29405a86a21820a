// The form window: geometry, state, closing and showing, both ways.
#include "forms/qt/QtFormPeer.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/qt/QtControlPeer.h"
#include "forms/qt/QtFileDrop.h"
#include "forms/qt/QtPlatform.h"
#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// The model's width and height include the window frame while Qt's widget size does not, so these
// amounts are added to or taken from sizes passed between them. A form without borders has nothing
// to add.
int FrameWidth(const Form& form) {
    return form.GetBorderStyle() == BorderStyle::None ? 0 : Form::kFrameWidth;
}
int FrameHeight(const Form& form) {
    return form.GetBorderStyle() == BorderStyle::None ? 0 : Form::kFrameHeight;
}

// The Qt keys of a shortcut as the models give it (a key code of the key events and the shift
// bits); Return stands for both Enter keys.
QList<QKeySequence> KeySequencesOf(int keyCode, int shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & kShiftMask) modifiers |= Qt::ShiftModifier;
    if (shift & kCtrlMask) modifiers |= Qt::ControlModifier;
    if (shift & kAltMask) modifiers |= Qt::AltModifier;
    QList<Qt::Key> keys;
    if (keyCode == kKeyReturn) {
        keys = {Qt::Key_Return, Qt::Key_Enter};
    } else if (keyCode >= kKeyF1 && keyCode < kKeyF1 + 12) {
        // The reverse of ToKeyCode for function keys: kKeyF1 + 4 becomes Key_F5.
        keys = {static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - kKeyF1))};
    } else {
        // Letters and digits have the same codes in Qt, so the model's code serves as the key
        // directly.
        keys = {static_cast<Qt::Key>(keyCode)};
    }
    QList<QKeySequence> sequences;
    for (Qt::Key key : keys) sequences << QKeySequence(QKeyCombination(modifiers, key));
    return sequences;
}

}  // namespace

// Turns the window's own events into calls on the form. Sizes, moves and state changes that the
// peer itself causes are held back by its Pushing() flag, so the model hears only of changes made
// from outside.
class FormWindow : public QWidget {
  public:
    FormWindow(Form& form, QtFormPeer& peer) : form_(form), peer_(peer) { setAcceptDrops(true); }

  protected:
    bool event(QEvent* event) override {
        // Looked at before QWidget sorts events to their handlers, so a file drop anywhere on the
        // window's free area goes to the form.
        if (TakeFileDrop(form_, event)) return true;
        return QWidget::event(event);
    }
    // Escape that no control of the window took (or pressed with no control focused).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
            form_.EscapeFromUser()) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Qt never closes the window itself: the event is refused and the form decides, so a form
        // that wants to stay open does.
        event->ignore();
        form_.CloseFromUser();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Changes made by PushGeometry, or while the window is not visible, are not the user's and
        // would overwrite the model's size.
        if (peer_.Pushing() || !isVisible()) return;
        form_.ResizeFromUser(event->size().width() * kTwipsPerPixel + FrameWidth(form_),
                             event->size().height() * kTwipsPerPixel + FrameHeight(form_));
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (peer_.Pushing() || !isVisible()) return;
        // For a window, x() and y() give the corner of the outer frame, the same point that move()
        // sets in PushGeometry.
        form_.MoveFromUser(x() * kTwipsPerPixel, y() * kTwipsPerPixel);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || peer_.Pushing()) return;
        Qt::WindowStates states = windowState();
        form_.WindowStateFromUser(states & Qt::WindowMinimized   ? WindowState::Minimized
                                  : states & Qt::WindowMaximized ? WindowState::Maximized
                                                                 : WindowState::Normal);
    }

  private:
    Form& form_;
    QtFormPeer& peer_;
};

// Builds the whole window from the form without showing it. The controls come first, because
// stacking, tab order and label buddies all need their widgets to exist.
QtFormPeer::QtFormPeer(Form& form, QtPlatform& platform)
    : form_(form), platform_(platform), window_(std::make_unique<FormWindow>(form, *this)) {
    window_->setObjectName(QString::fromStdString(form.Name()));
    Qt::WindowFlags flags = Qt::Window;
    if (form.GetBorderStyle() == BorderStyle::None) flags = Qt::Tool | Qt::FramelessWindowHint;
    if (form.GetBorderStyle() == BorderStyle::FixedDialog) {
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
    }
    // Set before the window is shown, as changing the flags of a visible window hides it.
    window_->setWindowFlags(flags);
    for (Control* control : form.Controls()) {
        controls_.push_back(QtControlPeer::Create(*control, window_.get(), platform));
    }
    // Frames are drawn behind the controls they group.
    for (auto& peer : controls_) {
        // Runs after all the controls are made, since each new child is placed on top of the
        // earlier ones. Every call moves its frame to the very bottom, so a later frame ends up
        // beneath an earlier one.
        if (peer->Model().Kind() == ControlKind::Frame && peer->Widget()) peer->Widget()->lower();
    }
    PushTabOrder();
    ConnectLabels();
    // The form's keys work from any of its controls.
    for (const Form::Shortcut& shortcut : form.Shortcuts()) {
        for (const QKeySequence& keys : KeySequencesOf(shortcut.keyCode, shortcut.shift)) {
            auto* key = new QShortcut(keys, window_.get());
            key->setContext(Qt::WindowShortcut);
            QObject::connect(key, &QShortcut::activated, window_.get(),
                             [this, code = shortcut.keyCode, shift = shortcut.shift] {
                                 form_.ShortcutFromUser(code, shift);
                             });
        }
    }
    PropertyChanged(FormProperty::Caption);
    PropertyChanged(FormProperty::MinimumSize);
    PushGeometry();
}

QtFormPeer::~QtFormPeer() {
    // Ends a modal loop still waiting on this window, which would otherwise go on without it.
    if (modalLoop_) modalLoop_->quit();
    // The peers go first, while the window and its widgets still exist.
    controls_.clear();
}

QWidget* QtFormPeer::Window() const { return window_.get(); }

void QtFormPeer::PushGeometry() {
    pushing_ = true;
    // These two styles cannot be resized, so their minimum and maximum are both fixed to the
    // form's size; other windows are only given a starting size. The flag keeps resizeEvent and
    // moveEvent from reporting either step as the user's.
    if (form_.GetBorderStyle() == BorderStyle::FixedDialog ||
        form_.GetBorderStyle() == BorderStyle::None) {
        window_->setFixedSize(form_.ScaleWidth() / kTwipsPerPixel,
                              form_.ScaleHeight() / kTwipsPerPixel);
    } else {
        window_->resize(form_.ScaleWidth() / kTwipsPerPixel, form_.ScaleHeight() / kTwipsPerPixel);
    }
    window_->move(form_.Left() / kTwipsPerPixel, form_.Top() / kTwipsPerPixel);
    pushing_ = false;
}

void QtFormPeer::PushTabOrder() {
    std::vector<QtControlPeer*> order;
    for (auto& peer : controls_) {
        if (peer->Widget() && peer->Model().CanTakeFocus()) order.push_back(peer.get());
    }
    // The sort is stable, so controls with the same TabIndex keep the order in which the form
    // lists them.
    std::stable_sort(order.begin(), order.end(), [](QtControlPeer* a, QtControlPeer* b) {
        return a->Model().TabIndex() < b->Model().TabIndex();
    });
    for (size_t i = 1; i < order.size(); ++i) {
        // Links each widget to the one before it, which makes one chain; with fewer than two
        // widgets there is nothing to link.
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    }
}

// A label's access key gives the focus to the control it labels: Qt's buddy. A link is its own,
// so that its key reaches it (and opens it).
void QtFormPeer::ConnectLabels() {
    for (auto& peer : controls_) {
        if (peer->Model().Kind() != ControlKind::Label) continue;
        const auto& label = static_cast<const Label&>(peer->Model());
        if (label.IsLink() && label.AccessKey() != 0 && label.LabelFor() == nullptr) {
            // As its own buddy, the label receives the Shortcut event for its key, and
            // QtControlPeer::eventFilter turns that into a click.
            static_cast<QLabel*>(peer->Widget())->setBuddy(peer->Widget());
        }
        const Control* target = label.LabelFor();
        if (target == nullptr) continue;
        for (auto& other : controls_) {
            // The target is found by the identity of its model; one without a widget, such as a
            // timer, gets no buddy.
            if (&other->Model() == target && other->Widget()) {
                static_cast<QLabel*>(peer->Widget())->setBuddy(other->Widget());
            }
        }
    }
}

void QtFormPeer::PropertyChanged(FormProperty property) {
    switch (property) {
        case FormProperty::Caption:
            window_->setWindowTitle(ToQString(form_.Caption()));
            break;
        case FormProperty::Geometry:
            PushGeometry();
            break;
        case FormProperty::MinimumSize:
            // The model's minimum includes the frame, so that is taken off first. A minimum
            // smaller than the frame becomes 0, as Qt does not accept negative sizes.
            window_->setMinimumSize(
                std::max(0, form_.MinWidth() - FrameWidth(form_)) / kTwipsPerPixel,
                std::max(0, form_.MinHeight() - FrameHeight(form_)) / kTwipsPerPixel);
            break;
        case FormProperty::WindowState: {
            // Setting the state raises a WindowStateChange, which changeEvent would otherwise hand
            // back to the form.
            pushing_ = true;
            Qt::WindowStates state = form_.State() == WindowState::Minimized   ? Qt::WindowMinimized
                                     : form_.State() == WindowState::Maximized ? Qt::WindowMaximized
                                                                               : Qt::WindowNoState;
            window_->setWindowState(state);
            pushing_ = false;
            break;
        }
    }
}

void QtFormPeer::Show(bool modal) {
    // A secondary window stays above the window it belongs to.
    if (const Form* parent = form_.ParentForm()) {
        auto* parentPeer = dynamic_cast<QtFormPeer*>(parent->Peer());
        if (parentPeer && parentPeer->Window()) {
            // Asking for winId() makes Qt create the native window; before that, windowHandle() is
            // null and there is nothing to tie to the parent.
            window_->winId();
            parentPeer->Window()->winId();
            if (window_->windowHandle()) {
                window_->windowHandle()->setTransientParent(parentPeer->Window()->windowHandle());
            }
        }
    }
    if (modal && !window_->isModal()) {
        // A change of modality has no effect on a visible window until it is hidden and shown
        // again, so it is hidden first; show() below brings it back.
        window_->hide();
        window_->setWindowModality(Qt::ApplicationModal);
    } else if (!modal && window_->isModal()) {
        window_->hide();
        window_->setWindowModality(Qt::NonModal);
    }
    PushGeometry();
    // Pending text is sent before the window appears, so that its first painting is already up to
    // date.
    for (auto& peer : controls_) peer->Flush();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtFormPeer::Hide() {
    window_->hide();
    // Quitting the loop lets the code waiting in a modal show go on once the window is hidden.
    if (modalLoop_) modalLoop_->quit();
}

void QtFormPeer::Repaint() {
    // The peers' pending text goes in first, since repaint() draws at once.
    for (auto& peer : controls_) peer->Flush();
    window_->repaint();
}

}  // namespace zqf
