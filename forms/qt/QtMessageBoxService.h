// Message boxes and the input box as Qt dialogs, modal to the program's windows.
#pragma once

#include "services/base/MessageBoxService.h"

namespace zqf {

class QtMessageBoxService : public MessageBoxService {
  public:
    MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;
};

}  // namespace zqf
