// The file open and save dialog: what the windows ask of it (title, filter, file name, flags)
// and the request the backends show.
#pragma once

#include <optional>
#include <string>

namespace zqf {

enum FileDialogFlags : unsigned {
    kFileMustExist = 1u << 0,
    kPathMustExist = 1u << 1,
    kHideReadOnly = 1u << 2,
    kOverwritePrompt = 1u << 3,
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::u16string title;
    // "description|pattern|description|pattern…"; a lone description stands for all files.
    std::u16string filter;
    std::u16string fileName;
    unsigned flags = 0;

    bool operator==(const FileDialogRequest&) const = default;
};

}  // namespace zqf
