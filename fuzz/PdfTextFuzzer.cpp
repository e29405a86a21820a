// libFuzzer target for the PDF reader's own text handling (the library that extracts the text is
// not ours to fuzz): page texts through PdfTextLines and words through PdfWordsToLines. Whatever
// the text, the lines hold no line break, the bytes counted are the lines', and the joining of
// hyphenated line ends takes away only a hyphen and the blanks around the line end: every other
// byte comes out in its order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "input/PdfTextLines.h"

namespace zqf::fuzz {
namespace {

// The bytes that carry text: without blanks, line ends, form feeds and the three hyphens. Each
// line is taken alone, so that no hyphen's bytes are made up of the ends of two lines.
std::string LineEssence(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '-') continue;
        if (text.substr(i, 2) == "\xC2\xAD") {
            ++i;
            continue;
        }
        if (text.substr(i, 3) == "\xE2\x80\x90") {
            i += 2;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string Essence(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n\f", start);
        if (end == std::string_view::npos) end = text.size();
        out += LineEssence(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    OptionBytes options(data, size);
    const uint8_t mode = options.Next();
    const std::string_view rest = options.Rest();

    if (Bit(mode, 0)) {
        // Words: each "\x01"-separated piece a word, its place taken from the next bytes.
        std::vector<PdfWord> words;
        size_t start = 0;
        while (start < rest.size() && words.size() < 2000) {
            size_t end = rest.find('\x01', start);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view piece = rest.substr(start, end - start);
            const auto byte = [&](size_t k) {
                return k < piece.size() ? static_cast<unsigned char>(piece[k]) : 0u;
            };
            PdfWord word;
            word.x = byte(0) * 4.0;
            word.y = byte(1) * 4.0;
            word.width = byte(2) / 4.0;
            word.height = byte(3) / 8.0;
            word.spaceAfter = Bit(static_cast<uint8_t>(byte(4)), 0);
            word.rotation = static_cast<int>(byte(4) >> 1) % 4;
            if (piece.size() > 5) word.text = piece.substr(5);
            words.push_back(std::move(word));
            start = end + 1;
        }
        const std::string lines = PdfWordsToLines(words);
        // Only spaces and line ends come between the words.
        std::string joined;
        for (const PdfWord& word : words) joined += word.text;
        const auto withoutSeparators = [](std::string text) {
            std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
            return text;
        };
        ZQF_FUZZ_CHECK(withoutSeparators(lines) == withoutSeparators(joined));
        return 0;
    }

    // Pages: the text cut at each "\x01" into the pages of a document.
    std::vector<std::string> out;
    PdfTextLines lines([&](std::string_view line) { out.emplace_back(line); });
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('\x01', start);
        if (end == std::string_view::npos) end = rest.size();
        lines.AddPage(rest.substr(start, end - start));
        start = end + 1;
    }
    lines.Finish();
    int64_t bytes = 0;
    std::string joined;
    for (const std::string& line : out) {
        ZQF_FUZZ_CHECK(line.find_first_of("\r\n\f") == std::string::npos);
        bytes += static_cast<int64_t>(line.size()) + 2;
        joined += line;
        joined += '\n';
    }
    ZQF_FUZZ_CHECK(lines.Bytes() == bytes);
    std::string input(rest);
    for (char& c : input) {
        if (c == '\x01') c = '\f';
    }
    ZQF_FUZZ_CHECK(Essence(joined) == Essence(input));
    bool hasText = false;
    for (char c : input) hasText = hasText || static_cast<unsigned char>(c) > ' ';
    ZQF_FUZZ_CHECK(lines.HasText() == hasText);
    return 0;
}
