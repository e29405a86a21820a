// Normalising paths and taking their file names.
#include "services/PathNames.h"

#include "services/TextFunctions.h"

namespace zqf {

std::u16string NormalizePath(std::u16string_view path) { return std::u16string(TrimSpaces(path)); }

std::u16string FileNameOf(std::u16string_view path) {
    const size_t slash = path.find_last_of(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zqf
