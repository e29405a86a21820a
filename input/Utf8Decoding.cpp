// Whole-line UTF-8 decoding with the ANSI code page for the bytes of malformed sequences.
#include "input/Utf8Decoding.h"

#include "services/CodePage.h"

namespace zqf {
namespace {

// The length of the well-formed sequence at bytes[i] and its code point, or 0 when there is
// none (the ranges of the second byte are the ones that rule out overlong forms, surrogates
// and values above U+10FFFF).
size_t WellFormedSequence(std::string_view bytes, size_t i, char32_t& cp) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = at(i);
    const size_t left = bytes.size() - i;
    auto continuation = [&](size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return k < left && at(i + k) >= low && at(i + k) <= high;
    };
    if (b >= 0xC2 && b <= 0xDF) {
        if (!continuation(1)) return 0;
        cp = (char32_t{b} & 0x1F) << 6 | (at(i + 1) & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2)) return 0;
        cp = (char32_t{b} & 0x0F) << 12 | char32_t{at(i + 1) & 0x3Fu} << 6 | (at(i + 2) & 0x3F);
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2) || !continuation(3)) return 0;
        cp = (char32_t{b} & 0x07) << 18 | char32_t{at(i + 1) & 0x3Fu} << 12 |
             char32_t{at(i + 2) & 0x3Fu} << 6 | (at(i + 3) & 0x3F);
        return 4;
    }
    return 0;
}

}  // namespace

void DecodeUtf8WithAnsiFallback(std::string_view bytes, std::u16string& out) {
    out.clear();
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t length = WellFormedSequence(bytes, i, cp);
        if (length == 0) {
            out.push_back(AnsiChr(b));
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += length;
    }
}

void RedecodeAnsiAsUtf8(std::u16string& text) {
    // Every character of such text came from one byte, so the code page gives the bytes back.
    const std::string bytes = EncodeAnsi(text);
    DecodeUtf8WithAnsiFallback(bytes, text);
}

void DecodeLineForUnicodeWords(std::string_view bytes, bool utf8, std::u16string& out) {
    if (utf8) {
        DecodeUtf8WithAnsiFallback(bytes, out);
        return;
    }
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = AnsiChr(static_cast<unsigned char>(bytes[i]));
}

}  // namespace zqf
