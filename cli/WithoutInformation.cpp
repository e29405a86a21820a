// The message service without the notices that only inform.
#include "cli/WithoutInformation.h"

namespace zqf {

MsgAnswer WithoutInformation::ShowMessage(const MessageBoxRequest& request) {
    // An information box has only OK.
    if (request.icon == MsgIcon::Information && request.buttons == MsgButtons::OK) {
        return MsgAnswer::OK;
    }
    return messages_.ShowMessage(request);
}

std::optional<std::u16string> WithoutInformation::ShowInputBox(const InputBoxRequest& request) {
    return messages_.ShowInputBox(request);
}

}  // namespace zqf
