// Counts written out in words for the notices about loaded common words ("Forty five").
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

// "No", "One" … "Twenty", "Thirty" … "Ninety", "Forty five"; from 100 on the number itself with
// the locale's digit grouping.
std::u16string NumberInWords(int64_t n);

// "One common word loaded from PATH", "Forty five common words loaded from PATH".
std::u16string CommonWordsLoadedMessage(int64_t lngNumCommonWords, std::u16string_view path);

}  // namespace zqf
