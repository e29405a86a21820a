// The Qt widgets behind the control models, one peer class per control kind: QLabel,
// QLineEdit/QPlainTextEdit, QCheckBox, QRadioButton, QComboBox, QPushButton, QGroupBox, QTimer,
// a chart's QChartView (QtChartPeer.h) and a table's QTableView (QtTablePeer.h).
// Model changes are pushed to the widget with its signals blocked; the widget's user signals
// call the model's "...FromUser" entry points. Text-box text is pushed lazily (see QtPlatform).
// Each widget carries the control's accessible name; files dropped on a widget and Escape
// pressed in it go to the form.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "forms/Control.h"
#include "forms/ControlPeer.h"

class QWidget;
class QTimer;

namespace zqf {

class QtPlatform;

class QtControlPeer : public QObject, public ControlPeer {
  public:
    // Makes the widget (a child of window) or the timer for control.
    static std::unique_ptr<QtControlPeer> Create(Control& control, QWidget* window,
                                                 QtPlatform& platform);

    ~QtControlPeer() override;
    void PropertyChanged(ControlProperty property) override;
    void TakeFocus() override;
    void Repaint() override;
    // Pushes every property, once, after the widget was made.
    void PushAll();
    QWidget* Widget() const { return widget_; }
    Control& Model() const { return control_; }
    // Pending text reaches the widget (text boxes only).
    virtual void Flush() {}

  protected:
    QtControlPeer(Control& control, QWidget* widget, QtPlatform& platform);
    virtual void Push(ControlProperty property);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Set while the peer writes to its widget, so that the widget's signals are not taken for
    // the user's.
    bool pushing_ = false;
    Control& control_;
    QPointer<QWidget> widget_;
    QtPlatform& platform_;
};

}  // namespace zqf
