// Answers to the scan's questions on the command line.
#include "cli/CountCommandMessages.h"

namespace zqf {

MsgAnswer CountCommandMessages::ShowMessage(const MessageBoxRequest& request) {
    printer_.ShowMessage(request);
    if (request.buttons == MsgButtons::OK) return MsgAnswer::OK;
    // Reading a document whose checksum failed could count damaged text: stop instead.
    bool damagedDocument = request.text.rfind(u"Invalid checksum", 0) == 0;
    MsgAnswer answer = AnswerByPolicy(damagedDocument ? AnswerPolicy::No : AnswerPolicy::Yes,
                                      request.buttons, request.defaultButton);
    err_ << "zqf-count: (answered " << (answer == MsgAnswer::No ? "No" : "Yes") << ")\n";
    return answer;
}

std::optional<std::u16string> CountCommandMessages::ShowInputBox(const InputBoxRequest& request) {
    return printer_.ShowInputBox(request);
}

}  // namespace zqf
