// QMessageBox with the requested icon, buttons and default button; QInputDialog for input.
#include "forms/qt/QtMessageBoxService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <vector>

#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// Turns a request into a modal Qt dialog and its outcome back into an answer. ShowMessage takes
// the icon from ToQtIcon and the buttons from RowFor, runs the box, then looks up the clicked
// button in the same row to find the matching answer. ShowInputBox needs a single Qt call and
// returns the text or nothing.
QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// answers[i] belongs to buttons[i]; both lists need the same length and order, since a position
// found in one indexes the other.
struct ButtonRow {
    std::vector<QMessageBox::StandardButton> buttons;
    std::vector<MsgAnswer> answers;
};

ButtonRow RowFor(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return {{QMessageBox::Ok}, {MsgAnswer::OK}};
        case MsgButtons::OKCancel:
            return {{QMessageBox::Ok, QMessageBox::Cancel}, {MsgAnswer::OK, MsgAnswer::Cancel}};
        case MsgButtons::YesNo:
            return {{QMessageBox::Yes, QMessageBox::No}, {MsgAnswer::Yes, MsgAnswer::No}};
        case MsgButtons::YesNoCancel:
            return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
                    {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}};
    }
    // Reached only by a value outside the cases above; it keeps the row from being empty, so index
    // 0 is valid in ShowMessage.
    return {{QMessageBox::Ok}, {MsgAnswer::OK}};
}

}  // namespace

MsgAnswer QtMessageBoxService::ShowMessage(const MessageBoxRequest& request) {
    QMessageBox box(ToQtIcon(request.icon), ToQString(request.title), ToWidgetLines(request.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Otherwise Qt guesses the format, and a message containing tags could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    ButtonRow row = RowFor(request.buttons);
    for (QMessageBox::StandardButton button : row.buttons) box.addButton(button);
    size_t defaultIndex = static_cast<size_t>(request.defaultButton);
    // An index past the row falls back to the first button: for YesNo, 1 selects No but 2 selects
    // Yes.
    if (defaultIndex >= row.buttons.size()) defaultIndex = 0;
    box.setDefaultButton(row.buttons[defaultIndex]);
    // Closing the box with Escape or its title-bar button answers Cancel, No or OK, in that order
    // of preference, as the row allows.
    for (auto escape : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (std::find(row.buttons.begin(), row.buttons.end(), escape) != row.buttons.end()) {
            box.setEscapeButton(escape);
            break;
        }
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // box.button() gives the box's own button object, so comparing pointers identifies the choice
    // whatever its caption.
    for (size_t i = 0; i < row.buttons.size(); ++i) {
        if (clicked == box.button(row.buttons[i])) return row.answers[i];
    }
    // Reached when the box ended without a button of the row being recorded as clicked.
    return DefaultAnswer(request.buttons, request.defaultButton);
}

std::optional<std::u16string> QtMessageBoxService::ShowInputBox(const InputBoxRequest& request) {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), ToQString(request.title),
                                         ToWidgetLines(request.prompt), QLineEdit::Normal,
                                         ToQString(request.defaultAnswer), &ok);
    // ok separates a cancelled dialog from an accepted empty text, which is returned as an empty
    // string.
    if (!ok) return std::nullopt;
    return FromQString(text);
}

}  // namespace zqf
