// The file dialog as the windows use it: set the title, filter, initial folder, file name and
// flags, then ShowOpen or ShowSave; FileName holds the chosen path afterwards and stays unchanged
// on Cancel.
#pragma once

#include <string>

#include "forms/FileDialog.h"

namespace zqf {

class Platform;

class CommonDialog {
  public:
    explicit CommonDialog(Platform& platform) : platform_(platform) {}

    std::u16string DialogTitle;
    std::u16string Filter;
    std::u16string FileName;
    // The folder the dialog opens in; empty leaves it to the backend.
    std::u16string InitDir;
    unsigned Flags = 0;
    // The extension a chosen name without one gets (no dot); empty: none.
    std::u16string DefaultExt;

    // True when the user chose a file.
    bool ShowOpen() { return Show(FileDialogKind::Open); }
    bool ShowSave() { return Show(FileDialogKind::Save); }

  private:
    bool Show(FileDialogKind kind);
    Platform& platform_;
};

}  // namespace zqf
