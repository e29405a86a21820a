// Message boxes for tests: answers come from a queue and everything shown is recorded. When the
// queue is empty a box is answered with its default button and an input box with its default
// answer, so unscripted notices never block a test.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/base/MessageBoxService.h"

namespace zqf {

class ScriptedMessageBoxService : public MessageBoxService {
  public:
    MsgAnswer ShowMessage(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (whileShown) whileShown(request);
        if (answers.empty()) return DefaultAnswer(request.buttons, request.defaultButton);
        MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override {
        inputBoxesShown.push_back(request);
        if (inputs.empty()) return request.defaultAnswer;
        auto input = std::move(inputs.front());
        inputs.pop_front();
        return input;
    }

    void QueueAnswer(MsgAnswer answer) { answers.push_back(answer); }
    void QueueInput(std::optional<std::u16string> input) { inputs.push_back(std::move(input)); }

    std::vector<MessageBoxRequest> shown;
    std::vector<InputBoxRequest> inputBoxesShown;
    std::deque<MsgAnswer> answers;
    std::deque<std::optional<std::u16string>> inputs;
    // Runs while each box is up, before it is answered: what the program shows at that moment.
    std::function<void(const MessageBoxRequest&)> whileShown;
};

}  // namespace zqf
