// The small text operations every part of the program shares: trimming, replacing every
// occurrence, and whole numbers as plain decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zqf {

enum class TrimEnds { Both, Trailing };

// Text without the characters at its ends (both or the trailing one) for which drop is true.
template <class Char, class Predicate>
std::basic_string_view<Char> TrimIf(std::basic_string_view<Char> text, Predicate drop,
                                    TrimEnds ends = TrimEnds::Both) {
    size_t first = 0;
    size_t last = text.size();
    if (ends == TrimEnds::Both) {
        while (first < last && drop(text[first])) ++first;
    }
    while (last > first && drop(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Without leading and trailing spaces (only the space character).
inline std::u16string_view TrimSpaces(std::u16string_view text) {
    return TrimIf(text, [](char16_t c) { return c == u' '; });
}
inline std::string_view TrimSpaces(std::string_view text) {
    return TrimIf(text, [](char c) { return c == ' '; });
}
inline std::u16string_view TrimTrailingSpaces(std::u16string_view text) {
    return TrimIf(
        text, [](char16_t c) { return c == u' '; }, TrimEnds::Trailing);
}

// Replaces every occurrence of from, left to right and without overlaps; the text put in is not
// searched again. An empty from changes nothing.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to);

// 1234 -> "1234", -5 -> "-5": decimal digits, no grouping.
std::u16string DecimalText(int64_t value);

}  // namespace zqf
