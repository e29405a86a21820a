// The file dialog through the backend.
#include "forms/CommonDialog.h"

#include "forms/Platform.h"

namespace zqf {

bool CommonDialog::Show(FileDialogKind kind) {
    auto chosen =
        platform_.ShowFileDialog({kind, DialogTitle, Filter, FileName, Flags, InitDir, DefaultExt});
    if (!chosen) return false;
    FileName = std::move(*chosen);
    return true;
}

}  // namespace zqf
