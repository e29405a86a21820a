// The PDF text's lines.
#include "input/PdfTextLines.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zqf {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The code point of the well-formed UTF-8 sequence that starts at start and ends before end, or
// -1.
UChar32 DecodeSequence(std::string_view text, size_t start, size_t end) {
    const auto lead = static_cast<unsigned char>(text[start]);
    const size_t length = end - start;
    if (lead < 0x80) return length == 1 ? static_cast<UChar32>(lead) : -1;
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (expected == 0 || expected != length || lead > 0xF4) return -1;
    UChar32 c = static_cast<UChar32>(lead & (0x7F >> expected));
    for (size_t i = start + 1; i < end; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return -1;
        c = (c << 6) | static_cast<UChar32>(next & 0x3F);
    }
    const UChar32 least = expected == 2 ? 0x80 : expected == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

// The code point ending at end (exclusive), its first byte in start; -1 for bytes that are not
// UTF-8.
UChar32 CodePointBefore(std::string_view text, size_t end, size_t& start) {
    start = end - 1;
    while (start > 0 && end - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return DecodeSequence(text, start, end);
}

// The code point starting at start, or -1.
UChar32 CodePointAt(std::string_view text, size_t start) {
    const auto lead = static_cast<unsigned char>(text[start]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (start + length > text.size()) return -1;
    return DecodeSequence(text, start, start + length);
}

}  // namespace

bool EndsWithWordHyphen(std::string_view line, size_t& hyphenAt) {
    size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1])) --end;
    if (end == 0) return false;
    size_t hyphen = 0;
    const UChar32 last = CodePointBefore(line, end, hyphen);
    if (last != u'-' && last != 0x2010 && last != 0x00AD) return false;
    if (hyphen == 0) return false;
    size_t letter = 0;
    const UChar32 before = CodePointBefore(line, hyphen, letter);
    if (before < 0 || !u_isalpha(before)) return false;
    hyphenAt = hyphen;
    return true;
}

bool StartsWithLowerCaseLetter(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start >= line.size()) return false;
    const UChar32 c = CodePointAt(line, start);
    return c >= 0 && u_islower(c);
}

std::string PdfWordsToLines(const std::vector<PdfWord>& words) {
    std::string text;
    const PdfWord* previous = nullptr;
    for (const PdfWord& word : words) {
        if (previous != nullptr) {
            // Along the line and across it, for the word's turn; a word turned by a half turn
            // reads towards smaller coordinates.
            const bool upright = word.rotation % 2 == 0;
            const double direction = word.rotation >= 2 ? -1.0 : 1.0;
            const auto start = [&](const PdfWord& w) { return upright ? w.x : w.y; };
            const auto length = [&](const PdfWord& w) { return upright ? w.width : w.height; };
            const auto across = [&](const PdfWord& w) { return upright ? w.y : w.x; };
            const double size =
                std::max(1.0, std::max(upright ? word.height : word.width,
                                       upright ? previous->height : previous->width));
            // The distance from the previous word's end to this word's start, read forwards.
            const double gap = direction > 0 ? start(word) - (start(*previous) + length(*previous))
                                             : start(*previous) - (start(word) + length(word));
            const double advance = direction * (start(word) - start(*previous));
            const bool newLine = word.rotation != previous->rotation ||
                                 std::abs(across(word) - across(*previous)) > 0.5 * size ||
                                 advance < -0.5 * size;
            if (newLine) {
                text += '\n';
            } else if (previous->spaceAfter || gap > 0.3 * size) {
                text += ' ';
            }
        }
        text += word.text;
        previous = &word;
    }
    if (!text.empty()) text += '\n';
    return text;
}

PdfTextLines::PdfTextLines(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}

void PdfTextLines::Emit() {
    if (!holding_) return;
    bytes_ += static_cast<int64_t>(held_.size()) + 2;
    sink_(held_);
    held_.clear();
    holding_ = false;
}

void PdfTextLines::AddLine(std::string_view line) {
    for (char c : line) {
        if (static_cast<unsigned char>(c) > ' ') {
            hasText_ = true;
            break;
        }
    }
    size_t hyphen = 0;
    if (holding_ && EndsWithWordHyphen(held_, hyphen) && StartsWithLowerCaseLetter(line)) {
        // The word goes on where the hyphen was; the next line's leading spaces go with it.
        held_.erase(hyphen);
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) ++start;
        held_.append(line.substr(start));
        return;
    }
    Emit();
    held_.assign(line);
    holding_ = true;
}

void PdfTextLines::AddPage(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n\f", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // A form feed only parts the pages; the lines on either side of it are lines.
        if (end < text.size() && text[end] == '\f') {
            if (!line.empty()) AddLine(line);
            start = end + 1;
            continue;
        }
        AddLine(line);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
}

void PdfTextLines::Finish() { Emit(); }

}  // namespace zqf
