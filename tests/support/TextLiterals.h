// Test helpers: UTF-8 text to 16-bit strings.
#pragma once

#include <string>
#include <string_view>

#include "services/CodePage.h"

namespace zqf {

inline std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }

}  // namespace zqf
