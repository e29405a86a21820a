// Paths as the settings window keeps them: the name of a common-words file typed or chosen, and
// the file name at the end of a path.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// The path trimmed of leading and trailing spaces. Its letters keep their case: file names are
// case-sensitive here, so a path that is lower-cased may name another file or none.
std::u16string NormalizePath(std::u16string_view path);

// The part of the path after its last "/"; the whole path when it has none.
std::u16string FileNameOf(std::u16string_view path);

}  // namespace zqf
