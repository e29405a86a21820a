// Comment-marker pairs per markup mode and character entities.
#include "recognition/MarkupSkipping.h"

#include <algorithm>
#include <array>

#include "recognition/CharacterClasses.h"
#include "recognition/HtmlEntities.h"
#include "recognition/LettersOutsideAnsi.h"
#include "recognition/TextOperations.h"
#include "recognition/WordCharacterTable.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

constexpr std::array<CommentMarkerPair, 2> kC = {{{u"/*", u"*/"}, {u"//", u""}}};
constexpr std::array<CommentMarkerPair, 3> kXml = {
    {{u"<?xml", u"?>"}, {u"<!--", u"-->"}, {u"<", u">"}}};
constexpr std::array<CommentMarkerPair, 6> kHtml = {{{u"&", u";"},
                                                     {u"<script", u"/script>"},
                                                     {u"<style", u"/style>"},
                                                     {u"<noscript", u"/noscript>"},
                                                     {u"<!--", u"-->"},
                                                     {u"<", u">"}}};
constexpr std::array<CommentMarkerPair, 9> kPhp = {{{u"&", u";"},
                                                    {u"<script", u"/script>"},
                                                    {u"<style", u"/style>"},
                                                    {u"<noscript", u"/noscript>"},
                                                    {u"<!--", u"-->"},
                                                    {u"<?php", u"php"},
                                                    {u"<", u">"},
                                                    {u"/*", u"*/"},
                                                    {u"//", u""}}};

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The value of a numeric character reference as HTML5 reads it: no character, a surrogate and
// anything past U+10FFFF are the replacement character, and 0x80 to 0x9F name the characters
// Windows-1252 has at those bytes.
char32_t NumericReferenceValue(char32_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F) return AnsiChr(static_cast<unsigned>(value));
    return value;
}

// The reference at p ("&name;", "&#233;" or "&#xE9;"): its characters in value and the position
// of its ";" in end. False when there is none there: an unknown name, no ";" right after the
// name or the digits.
bool ReferenceAt(std::u16string_view text, size_t p, size_t& end, std::u16string& value) {
    size_t i = p + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex) ++i;
        const size_t digitsStart = i;
        char32_t number = 0;
        for (; i < text.size(); ++i) {
            const char16_t d = text[i];
            int digit = -1;
            if (d >= u'0' && d <= u'9') digit = d - u'0';
            if (hex && d >= u'a' && d <= u'f') digit = d - u'a' + 10;
            if (hex && d >= u'A' && d <= u'F') digit = d - u'A' + 10;
            if (digit < 0) break;
            // Past U+10FFFF the value stays there: such a reference is no character, however long.
            number = std::min<char32_t>(number * (hex ? 16 : 10) + static_cast<char32_t>(digit),
                                        0x110000);
        }
        if (i == digitsStart || i >= text.size() || text[i] != u';') return false;
        value.clear();
        AppendCodePoint(value, NumericReferenceValue(number));
        end = i;
        return true;
    }
    const size_t nameStart = i;
    while (i < text.size() && i - nameStart <= kLongestHtmlEntityName && text[i] < 0x80 &&
           IsAsciiAlphanumeric(static_cast<char>(text[i]))) {
        ++i;
    }
    if (i == nameStart || i >= text.size() || text[i] != u';') return false;
    const std::u16string_view found = HtmlEntityValue(text.substr(nameStart, i - nameStart));
    if (found.empty()) return false;
    value.assign(found);
    end = i;
    return true;
}

// What the scan reads for a reference's characters. ASCII that no word holds (controls, "<",
// ";", "/" …) becomes a space, so that an escaped character is never taken for markup; a
// no-break space is a space. By the default rules a quote or dash of Windows-1252 reads as the
// ASCII a UTF-8 line would give, and a letter Windows-1252 cannot hold stays itself, which is
// no letter to those rules, and is counted; in the Unicode word mode a character is itself.
void AppendReading(std::u16string& out, std::u16string_view value, bool unicodeWords,
                   int64_t* lettersOutsideAnsi) {
    if (value.size() == 1 && value[0] < 0x80) {
        const char16_t c = value[0];
        const bool kept = c == u'&' || c == u'\'' || c == u'"' || c == u'-' ||
                          IsAsciiAlphanumeric(static_cast<char>(c));
        out.push_back(kept ? c : u' ');
        return;
    }
    if (value.size() == 1 && value[0] == 0xA0) {
        out.push_back(u' ');
        return;
    }
    if (unicodeWords) {
        out.append(value);
        return;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (IsAnsiCharacter(c)) {
            const char16_t standIn = QuoteOrDashStandIn(c);
            out.push_back(standIn != 0 ? standIn : c);
            continue;
        }
        char32_t codePoint = c;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < value.size()) {
            codePoint = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                        (static_cast<char32_t>(value[i + 1]) - 0xDC00);
            out.push_back(c);
            ++i;
        }
        out.push_back(value[i]);
        if (lettersOutsideAnsi != nullptr && IsLetterOutsideAnsi(codePoint)) ++*lettersOutsideAnsi;
    }
}

}  // namespace

std::span<const CommentMarkerPair> CommentMarkersFor(std::u16string_view mode) {
    if (mode == u"C") return kC;
    if (mode == u"XML") return kXml;
    if (mode == u"HTML") return kHtml;
    if (mode == u"PHP") return kPhp;
    return {};
}

// After a replacement the search goes on right after the reference, so what a reference gives
// (an "&" of "&amp;lt;") is never decoded again: the scan's entity pair then skips it.
std::u16string DecodeCharacterEntities(std::u16string_view text, bool unicodeWords,
                                       int64_t* lettersOutsideAnsi) {
    std::u16string out;
    std::u16string value;
    size_t copied = 0;
    bool replaced = false;
    for (size_t p = text.find(u'&'); p != std::u16string_view::npos; p = text.find(u'&', p + 1)) {
        size_t end = 0;
        if (!ReferenceAt(text, p, end, value)) continue;
        if (!replaced) out.reserve(text.size());
        replaced = true;
        out.append(text.substr(copied, p - copied));
        AppendReading(out, value, unicodeWords, lettersOutsideAnsi);
        copied = end + 1;
        p = end;
    }
    if (!replaced) return std::u16string(text);
    out.append(text.substr(copied));
    return out;
}

int64_t CharacterEntityLength(std::u16string_view text) {
    if (text.size() < 4) return 0;
    if (text[0] == u'&' && text[1] == u'#') return 1;
    if (text[0] != u'&') return 0;
    // Only a ";" among the first 20 characters can give a result, so the search stops there
    // (a long text with many "&" and no ";" would otherwise be searched again for each).
    std::u16string_view head = text.substr(0, 20);
    size_t q = head.find(u';');
    if (q == std::u16string_view::npos) return 0;
    if (head.substr(0, q).find(u' ') != std::u16string_view::npos) return 0;
    static const WordCharacterTable kLetterOrHash(u"#");
    return kLetterOrHash(text[1]) ? static_cast<int64_t>(q) + 1 : 0;
}

int64_t FindFirstNotOfOrEnd(std::u16string_view text, int64_t start, std::u16string_view set) {
    if (text.empty()) return 0;
    if (set.empty()) return 1;
    int64_t found = FindFirstNotOf(text, start, set);
    return found == 0 ? static_cast<int64_t>(text.size()) + 1 : found;
}

}  // namespace zqf
