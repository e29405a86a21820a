// The sequence ends of the text between words.
#include "recognition/SequenceEnds.h"

#include <algorithm>
#include <array>

namespace zqf {
namespace {

constexpr std::array<std::u16string_view, 35> kRunningTextTags = {
    u"a",      u"abbr", u"b",   u"bdi",  u"bdo", u"big",  u"cite",  u"code", u"data",
    u"del",    u"dfn",  u"em",  u"font", u"i",   u"ins",  u"kbd",   u"mark", u"nobr",
    u"q",      u"rp",   u"rt",  u"ruby", u"s",   u"samp", u"small", u"span", u"strike",
    u"strong", u"sub",  u"sup", u"time", u"tt",  u"u",    u"var",   u"wbr"};

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace

bool EndsSequence(char16_t c) {
    if (c < 0x80) {
        return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':' ||
               (c >= u'0' && c <= u'9');
    }
    switch (c) {
        case u'\u00B9':  // superscript digits, which Windows-1252 has
        case u'\u00B2':
        case u'\u00B3':
        case u'\u2026':  // …
        case u'\u203C':  // ‼
        case u'\u2047':  // ⁇
        case u'\u2048':
        case u'\u2049':
        case u'\u037E':  // Greek question mark
        case u'\u0589':  // Armenian full stop
        case u'\u05C3':  // Hebrew sof pasuq
        case u'\u061F':  // Arabic question mark
        case u'\u06D4':  // Arabic full stop
        case u'\u0964':  // Devanagari danda
        case u'\u0965':
        case u'\u3002':  // 。
        case u'\uFF01':  // full-width ! . : ; ?
        case u'\uFF0E':
        case u'\uFF1A':
        case u'\uFF1B':
        case u'\uFF1F':
        case u'\uFE52':  // small full stop
        case kSequenceEndMark:
            return true;
        default:
            return false;
    }
}

bool HoldsSequenceEnd(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), EndsSequence);
}

bool IsBlankLine(std::u16string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char16_t c) { return c == u' ' || c == u'\t'; });
}

bool IsRunningTextTag(std::u16string_view text) {
    if (text.size() < 2 || text[0] != u'<') return false;
    size_t at = 1;
    if (text[at] == u'/') ++at;
    size_t end = at;
    std::u16string name;
    while (end < text.size() && name.size() <= 8) {
        const char16_t c = AsciiLower(text[end]);
        if (c == u':') {
            name.clear();  // a namespace prefix
        } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            name.push_back(c);
        } else {
            break;
        }
        ++end;
    }
    if (name.empty() || name.size() > 8) return false;
    // The name ends the tag or is followed by its attributes, or by the end of the line (a
    // tag that goes on on the next line).
    if (end < text.size()) {
        const char16_t after = text[end];
        if (after != u'>' && after != u'/' && after != u' ' && after != u'\t') return false;
    }
    return std::find(kRunningTextTags.begin(), kRunningTextTags.end(), name) !=
           kRunningTextTags.end();
}

void MarkEmptyLines(std::u16string& text) {
    // Whether a line end came before, and only blanks since.
    bool blankSoFar = false;
    bool afterLineEnd = false;
    char16_t before = 0;  // the character before, as it was
    for (char16_t& c : text) {
        const char16_t original = c;
        if (c == u'\r' || (c == u'\n' && before != u'\r')) {  // CR LF is one line end
            if (afterLineEnd && blankSoFar) c = kSequenceEndMark;
            afterLineEnd = true;
            blankSoFar = true;
        } else if (c != u' ' && c != u'\t' && c != u'\n') {
            blankSoFar = false;
        }
        before = original;
    }
}

}  // namespace zqf
