// Windows-1252 in both directions, and UTF-8 conversion.
#include "services/CodePage.h"

#include <array>

namespace zqf {
namespace {

// Bytes 0x80 to 0x9F; everything else maps to the code point of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The inverse of AnsiChr for characters from U+0080 up, one array read per lookup. Since 0 means
// no byte, callers must handle characters below 0x80 themselves, U+0000 among them.
struct ReverseTable {
    // Byte for every character of U+0080 to U+FFFF that the table holds, 0 for none.
    std::array<unsigned char, 0x10000> bytes{};
    ReverseTable() {
        for (unsigned b = 0xA0; b < 0x100; ++b) bytes[b] = static_cast<unsigned char>(b);
        // Index 0 stores 0x80 at U+20AC. The five undefined bytes store themselves, so that every
        // byte survives decoding and encoding. U+0080 stays 0, because byte 0x80 stands for the
        // euro sign.
        for (unsigned i = 0; i < kHighControls.size(); ++i) {
            bytes[kHighControls[i]] = static_cast<unsigned char>(0x80 + i);
        }
    }
};

// Built on the first call; the language makes this initialisation safe when several threads arrive
// together.
const ReverseTable& Reverse() {
    static const ReverseTable table;
    return table;
}

}  // namespace

char16_t AnsiChr(unsigned code) {
    // Only the low eight bits count, which also keeps the table index below within 0 to 31.
    code &= 0xFF;
    if (code >= 0x80 && code < 0xA0) return kHighControls[code - 0x80];
    return static_cast<char16_t>(code);
}

unsigned AnsiCode(char16_t c) {
    if (c < 0x80) return c;
    unsigned char b = Reverse().bytes[c];
    return b != 0 ? b : 63u;
}

bool IsAnsiCharacter(char16_t c) { return c < 0x80 || Reverse().bytes[c] != 0; }

std::u16string DecodeAnsi(std::string_view bytes) {
    std::u16string out;
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[i] = AnsiChr(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

void AppendAnsi(std::string& out, std::u16string_view text) {
    const auto& reverse = Reverse();
    size_t start = out.size();
    // One byte for each UTF-16 code unit, so the final size is known beforehand. A surrogate pair
    // therefore becomes two question marks.
    out.resize(start + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        unsigned char b = c < 0x80 ? static_cast<unsigned char>(c) : reverse.bytes[c];
        // A zero byte means unmappable except for U+0000 itself, which must pass through as a zero
        // byte.
        out[start + i] = static_cast<char>(b != 0 || c == 0 ? b : '?');
    }
}

std::string EncodeAnsi(std::u16string_view text) {
    std::string out;
    AppendAnsi(out, text);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No sequence yields more code units than it has bytes, so this one reservation is enough.
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    auto byteAt = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        unsigned char b = byteAt(i);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // The lead byte gives the number of continuation bytes, the first bits of the code point
        // and the smallest value that needs this length. E2 82 AC starts with 2 and appends 02 and
        // 2C in six-bit steps, giving U+20AC.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Take the continuation bytes that are there; a sequence cut short counts as one
        // malformed character covering the lead byte and those continuations.
        size_t k = 1;
        for (; k <= static_cast<size_t>(extra) && i + k < n; ++k) {
            unsigned char cont = byteAt(i + k);
            if ((cont & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cont & 0x3F);
        }
        // k counts the lead byte as well, so a complete sequence ends with k at extra + 1.
        bool valid = k == static_cast<size_t>(extra) + 1;
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
        // values above 10FFFF must be stopped here too, as AppendUtf16 takes neither.
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out.push_back(0xFFFD);
            // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD, then
            // the letter A.
            i += k;  // the lead byte and the continuation bytes read so far
            continue;
        }
        AppendUtf16(out, cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // Each half of a pair carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600
        // (hexadecimal). The extra increment steps over the second half.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

}  // namespace zqf
