// One-line notices.
#include "services/NoticeText.h"

namespace zqf {

namespace {

bool EndsASentence(std::u16string_view text) {
    // Empty text counts as ended, so it is given no full stop. Otherwise only the last character
    // decides: text closing with a quote or bracket counts as unfinished.
    if (text.empty()) return true;
    const char16_t last = text.back();
    return last == u'.' || last == u'?' || last == u'!' || last == u':' || last == u';';
}

std::u16string_view Trimmed(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return {};
    // This search can't fail, because a character other than a space or tab was found above.
    const size_t last = text.find_last_not_of(u" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::u16string OneLineNotice(std::u16string_view text) {
    std::u16string line;
    bool paragraphBreak = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view part = Trimmed(text.substr(start, end - start));
        if (part.empty()) {
            // Blank lines before the first text set nothing, so the notice can't open with a stop.
            // The flag waits for the next text: "Disk full\r\n\r\nTry again" gives "Disk full. Try
            // again", a single break "Disk full Try again".
            paragraphBreak = !line.empty();
        } else {
            if (!line.empty()) {
                if (paragraphBreak && !EndsASentence(line)) line += u'.';
                line += u' ';
            }
            line += part;
            paragraphBreak = false;
        }
        if (end == text.size()) break;
        // CR LF is one line break.
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return line;
}

std::u16string FileNotice(std::u16string_view text, std::u16string_view path,
                          std::u16string_view name) {
    std::u16string rest(text);
    if (!path.empty()) {
        // Only the first occurrence is taken out; a path that isn't found leaves the text whole.
        const size_t at = rest.find(path);
        if (at != std::u16string::npos) {
            size_t from = at;
            const size_t to = at + path.size();
            // The words that only lead to the path go with it.
            for (std::u16string_view lead :
                 {std::u16string_view(u"File "), std::u16string_view(u" when processing \r\n"),
                  std::u16string_view(u" when processing\r\n")}) {
                // The size test comes first, as the unsigned subtraction would wrap for a path
                // near the start. At most one lead goes: "Error 5 when processing
                // \r\n/a/b\r\nRetry" with name "b" ends as "b: Error 5. Retry."
                if (from >= lead.size() &&
                    rest.compare(from - lead.size(), lead.size(), lead) == 0) {
                    from -= lead.size();
                    break;
                }
            }
            // The text before the path ends there as a sentence.
            rest.replace(from, to - from, u"\r\n\r\n");
        }
    }
    std::u16string line = OneLineNotice(rest);
    if (!line.empty() && !EndsASentence(line)) line += u'.';
    return std::u16string(name) + u": " + line;
}

}  // namespace zqf
