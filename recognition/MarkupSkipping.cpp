// Comment-marker pairs per markup mode and character entities.
#include "recognition/MarkupSkipping.h"

#include <array>

#include "recognition/TextOperations.h"
#include "recognition/WordCharacterTable.h"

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

// Each entry is the entity followed directly by its character. Entities are looked up as
// substrings of the whole table, as the table has always been searched.
constexpr std::u16string_view kEntityTable =
    u"&copy;© &amp;& &nbsp; &#160; &#8212;— &AElig;Æ &Aacute;Á &Acirc;Â &Agrave;À &Aring;Å "
    u"&Atilde;Ã &Auml;Ä &Ccedil;Ç &ETH;Ð &Eacute;É &Ecirc;Ê &Egrave;È &Euml;Ë &Iacute;Í "
    u"&Icirc;Î &Igrave;Ì &Iuml;Ï &Ntilde;Ñ &Oacute;Ó &Ocirc;Ô &Ograve;Ò &Oslash;Ø &Otilde;Õ "
    u"&Ouml;Ö &THORN;Þ &Uacute;Ú &Ucirc;Û &Ugrave;Ù &Uuml;Ü &Yacute;Ý &aacute;á &acirc;â "
    u"&aelig;æ &agrave;à &aring;å &atilde;ã &auml;ä &ccedil;ç &eacute;é &ecirc;ê &egrave;è "
    u"&eth;ð &euml;ë &iacute;í &icirc;î &igrave;ì &iuml;ï &ntilde;ñ &oacute;ó &ocirc;ô "
    u"&ograve;ò &oslash;ø &otilde;õ &ouml;ö &szlig;ß &thorn;þ &uacute;ú &ucirc;û &ugrave;ù "
    u"&uuml;ü &yacute;ý &yuml;ÿ";

// The character an entity stands for, or 0 when it is not one the table knows.
char16_t EntityCharacter(std::u16string_view entity) {
    if (entity == u"&quot;") return u'"';
    size_t k = kEntityTable.find(entity);
    if (k == std::u16string_view::npos) return 0;
    size_t semicolon = kEntityTable.find(u';', k);
    return semicolon + 1 < kEntityTable.size() ? kEntityTable[semicolon + 1] : 0;
}

}  // namespace

std::span<const CommentMarkerPair> CommentMarkersFor(std::u16string_view mode) {
    if (mode == u"C") return kC;
    if (mode == u"XML") return kXml;
    if (mode == u"HTML") return kHtml;
    if (mode == u"PHP") return kPhp;
    return {};
}

// After a replacement the search goes on right after the character put in, which is where the
// rest of the original text starts; so the text can be copied once, left to right.
std::u16string DecodeCharacterEntities(std::u16string_view text) {
    std::u16string out;
    size_t copied = 0;
    size_t pos = 0;
    for (;;) {
        size_t p = text.find(u'&', pos);
        if (p == std::u16string_view::npos) break;
        size_t q = text.find(u';', p);
        if (q == std::u16string_view::npos) break;
        pos = q + 1;
        char16_t replacement = EntityCharacter(text.substr(p, q - p + 1));
        if (replacement == 0) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(text.substr(copied, p - copied));
        out.push_back(replacement);
        copied = q + 1;
    }
    if (copied == 0) return std::u16string(text);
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
