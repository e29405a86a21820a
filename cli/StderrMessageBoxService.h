// The command line's message boxes: each text goes to an output stream (normally stderr) as
// "zqf-count: " + text, and questions are answered by a fixed policy instead of a user.
#pragma once

#include <ostream>

#include "services/base/MessageBoxService.h"

namespace zqf {

enum class AnswerPolicy {
    DefaultButton,  // what Enter would give
    Yes,            // Yes, or OK where there is no Yes
    No,             // No, or Cancel where there is no No; OK for an OK-only box
};

// The answer a policy gives to a box with these buttons.
MsgAnswer AnswerByPolicy(AnswerPolicy policy, MsgButtons buttons, MsgDefault defaultButton);

class StderrMessageBoxService : public MessageBoxService {
  public:
    explicit StderrMessageBoxService(std::ostream& out,
                                     AnswerPolicy policy = AnswerPolicy::DefaultButton)
        : out_(out), policy_(policy) {}

    // Prints the text, each of its lines prefixed, and answers by the policy.
    MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
    // Prints the prompt; the default answer, or nothing under the No policy.
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

    void SetPolicy(AnswerPolicy policy) { policy_ = policy; }
    AnswerPolicy Policy() const { return policy_; }

  private:
    void Print(const std::u16string& text);

    std::ostream& out_;
    AnswerPolicy policy_;
};

}  // namespace zqf
