// The file open and save dialog: what the windows ask of it (title, filter, initial folder, file
// name, flags) and the request the backends show.
#pragma once

#include <optional>
#include <string>

namespace zqf {

enum FileDialogFlags : unsigned {
    // Open: only an existing file can be chosen.
    kFileMustExist = 1u << 0,
    // The chosen file's folder must exist.
    kPathMustExist = 1u << 1,
    // No "open read-only" choice is offered (the backends never offer one).
    kHideReadOnly = 1u << 2,
    // Save: choosing an existing file asks whether to replace it.
    kOverwritePrompt = 1u << 3,
    // A file that exists and cannot be written is refused.
    kNoReadOnlyReturn = 1u << 4,
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::u16string title;
    // "description|pattern|description|pattern…" (patterns separated by ";"); a lone description
    // stands for all files.
    std::u16string filter;
    // The name the dialog proposes: a bare name (in initialFolder) or a path.
    std::u16string fileName;
    unsigned flags = 0;
    // The folder the dialog opens in; empty for the backend's choice. The windows keep the
    // folder of the file chosen last and pass it here: the process's working folder never moves.
    std::u16string initialFolder;
    // Added (after a ".") to a chosen name that has no extension, before the file is checked
    // or asked about: a save dialog's "Save as" of a settings file gets ".zqf". Empty: none.
    std::u16string defaultExtension;

    bool operator==(const FileDialogRequest&) const = default;
};

}  // namespace zqf
