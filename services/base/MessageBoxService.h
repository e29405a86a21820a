// Modal message boxes and the input box as a service: the windows, the command line and the
// tests each install their own implementation, and every notice of the program goes through it.
#pragma once

#include <optional>
#include <string>

namespace zqf {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };
// The button that has the focus when the box opens: the first, second or third of its row.
enum class MsgDefault { First, Second, Third };

struct MessageBoxRequest {
    std::u16string text;
    std::u16string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    MsgDefault defaultButton = MsgDefault::First;

    bool operator==(const MessageBoxRequest&) const = default;
};

struct InputBoxRequest {
    std::u16string prompt;
    std::u16string title;
    std::u16string defaultAnswer;

    bool operator==(const InputBoxRequest&) const = default;
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MsgAnswer ShowMessage(const MessageBoxRequest& request) = 0;
    // The typed answer, or nothing when the user cancelled.
    virtual std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) = 0;

    // Shorthand for the common call shape.
    MsgAnswer Show(std::u16string text, MsgIcon icon, MsgButtons buttons, std::u16string title,
                   MsgDefault defaultButton = MsgDefault::First);
};

// The answer a box gives when the user accepts its default button.
MsgAnswer DefaultAnswer(MsgButtons buttons, MsgDefault defaultButton);

}  // namespace zqf
