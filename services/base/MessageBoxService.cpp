// The parts every message-box service shares.
#include "services/base/MessageBoxService.h"

namespace zqf {

MsgAnswer MessageBoxService::Show(std::u16string text, MsgIcon icon, MsgButtons buttons,
                                  std::u16string title, MsgDefault defaultButton) {
    // The braces fill the request in the order of its fields, where the title comes second, unlike
    // in the parameter list.
    return ShowMessage({std::move(text), std::move(title), icon, buttons, defaultButton});
}

MsgAnswer DefaultAnswer(MsgButtons buttons, MsgDefault defaultButton) {
    // The enum value serves as the button's place in the row, counted from 0.
    int index = static_cast<int>(defaultButton);
    switch (buttons) {
        case MsgButtons::OK:
            return MsgAnswer::OK;
        case MsgButtons::OKCancel:
            // With two buttons, Third gives the same answer as Second.
            return index == 0 ? MsgAnswer::OK : MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return index == 0 ? MsgAnswer::Yes : MsgAnswer::No;
        case MsgButtons::YesNoCancel:
            return index == 0 ? MsgAnswer::Yes : index == 1 ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    // Reached only with a value outside the enum.
    return MsgAnswer::OK;
}

}  // namespace zqf
