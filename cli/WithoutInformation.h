// A message service that passes every request on but the notices that only inform (the common
// words loaded): what the shards of one count after the first leave to it, so that the notices
// of a split count are those of one run.
#pragma once

#include <optional>
#include <string>

#include "services/base/MessageBoxService.h"

namespace zqf {

class WithoutInformation : public MessageBoxService {
  public:
    explicit WithoutInformation(MessageBoxService& messages) : messages_(messages) {}

    MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

  private:
    MessageBoxService& messages_;
};

}  // namespace zqf
