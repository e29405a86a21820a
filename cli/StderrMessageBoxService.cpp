// Printing message boxes for the command line.
#include "cli/StderrMessageBoxService.h"

#include "services/CodePage.h"

namespace zqf {

// Answers without asking anybody. The answer has to fit the buttons shown: Yes becomes OK on a box
// without a Yes button, and No becomes Cancel or, with a single button, OK.
MsgAnswer AnswerByPolicy(AnswerPolicy policy, MsgButtons buttons, MsgDefault defaultButton) {
    switch (policy) {
        case AnswerPolicy::DefaultButton:
            return DefaultAnswer(buttons, defaultButton);
        case AnswerPolicy::Yes:
            return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel
                       ? MsgAnswer::Yes
                       : MsgAnswer::OK;
        case AnswerPolicy::No:
            switch (buttons) {
                case MsgButtons::OK:
                    return MsgAnswer::OK;
                case MsgButtons::OKCancel:
                    return MsgAnswer::Cancel;
                case MsgButtons::YesNo:
                case MsgButtons::YesNoCancel:
                    return MsgAnswer::No;
            }
    }
    // Reached only with a value outside the enums.
    return DefaultAnswer(buttons, defaultButton);
}

void StderrMessageBoxService::Print(const std::u16string& text) {
    // Message texts break their lines with CR LF; every line gets the prefix, an empty line
    // stays empty so that paragraphs remain visible.
    std::string utf8 = Utf16ToUtf8(text);
    std::string out = "zqf-count: ";
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\r' || c == '\n') {
            // Takes CR LF as one line break; a lone CR or LF counts as one too.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            out += '\n';
            bool emptyLine = i + 1 < utf8.size() && (utf8[i + 1] == '\r' || utf8[i + 1] == '\n');
            // The prefix waits until the next line is known to have text. "a", CR LF, CR LF, "b"
            // prints a prefixed "a", an empty line and a prefixed "b".
            if (i + 1 < utf8.size() && !emptyLine) out += "zqf-count: ";
            continue;
        }
        out += c;
    }
    out += '\n';
    out_ << out;
    out_.flush();
}

MsgAnswer StderrMessageBoxService::ShowMessage(const MessageBoxRequest& request) {
    Print(request.text);
    return AnswerByPolicy(policy_, request.buttons, request.defaultButton);
}

// Under the No policy the box counts as cancelled and gives no value; the other policies accept
// the suggested answer.
std::optional<std::u16string> StderrMessageBoxService::ShowInputBox(
    const InputBoxRequest& request) {
    Print(request.prompt);
    if (policy_ == AnswerPolicy::No) return std::nullopt;
    return request.defaultAnswer;
}

}  // namespace zqf
