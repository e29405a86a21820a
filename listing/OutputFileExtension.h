// The extension an output file is expected to have: "txt" for the Windows (ANSI) file ("csv" as
// well when it is comma-separated), the kind's own for the UTF-8 tables. A notice only: a file
// of another name is written all the same.
#pragma once

#include <string>
#include <string_view>

#include "listing/OutputFileKind.h"

namespace zqf {

// The notice for an output file of this extension (lower-cased), or nothing when the extension
// suits the kind (withCommas: the ANSI file's comma layout).
std::u16string OutputFileExtensionNotice(std::string_view extension, bool withCommas,
                                         OutputFileKind kind);

}  // namespace zqf
