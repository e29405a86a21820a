// The HTML head skipper.
#include "input/SkipHtmlHead.h"

#include <algorithm>

#include "services/CodePage.h"

namespace zqf {
namespace {

template <typename Char>
char ToUpperAscii(Char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                : (c < 0x80 ? static_cast<char>(c) : '\0');
}

template <typename Text>
size_t FindNoCase(const Text& text, std::string_view needle) {
    if (needle.empty()) return 0;
    if (text.size() < needle.size()) return std::string_view::npos;
    // The needles are upper-case ASCII; a character outside ASCII never matches one.
    auto it =
        std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](auto c, char n) {
            char upper = ToUpperAscii(c);
            return upper != '\0' && upper == n;
        });
    return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

}  // namespace

size_t FindAsciiNoCase(std::u16string_view text, std::string_view needle) {
    return FindNoCase(text, needle);
}

size_t FindAsciiNoCase(std::string_view bytes, std::string_view needle) {
    return FindNoCase(bytes, needle);
}

std::u16string SkipHtmlHead(std::u16string line, LineReader& file, bool& utf8Flag) {
    std::u16string doctypeLine = line;
    const int64_t afterDoctypeLine = file.NextLineOffset();
    const int64_t linesBefore = file.LinesRead();
    for (;;) {
        if (!utf8Flag && (FindAsciiNoCase(line, "CHARSET=UTF-8") != std::string_view::npos ||
                          FindAsciiNoCase(line, "CHARSET=\"UTF-8\"") != std::string_view::npos)) {
            utf8Flag = true;
        }
        // Whichever comes first on the line ends the head.
        const size_t end = FindAsciiNoCase(line, "</HEAD>");
        const size_t body = FindAsciiNoCase(line, "<BODY");
        if (end != std::string_view::npos && (body == std::string_view::npos || end < body)) {
            return line.substr(end + 7);
        }
        if (body != std::string_view::npos) return line.substr(body);
        std::string_view next;
        if (file.AtEnd() || !file.ReadLine(next)) break;
        line = DecodeAnsi(next);
    }
    // A read error stays with the reader for the caller to report; only a file that ended
    // without a head end goes back.
    if (file.Error() || afterDoctypeLine < 0 || file.Rewind(afterDoctypeLine, linesBefore))
        return {};
    return doctypeLine;
}

}  // namespace zqf
