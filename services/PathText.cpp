// Paths as titles and in notices.
#include "services/PathText.h"

#include "services/CodePage.h"

namespace zqf {

namespace {

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0.
size_t SequenceLength(std::string_view bytes) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and pass the ASCII
    // test below. The caller must pass at least one byte.
    const auto byteAt = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length, its low bits begin the code point, and minimum is
    // the smallest value that needs that length. E2 82 AC builds 0x2, 0x82, then 0x20AC, which is
    // at least 0x800, so the length is 3.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byteAt(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byteAt(k) & 0x3F);
    }
    // Refuses overlong forms (C0 AF would give 0x2F, below 0x80), values past Unicode's end and
    // surrogates (ED A0 80 gives 0xD800).
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return length;
}

void AppendHexByte(std::u16string& out, unsigned char byte) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u"\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void AppendOctalByte(std::u16string& out, unsigned char byte) {
    // Three digits in every case, so a digit following in the name can't be read as part of the
    // escape: 0x1B gives \033.
    out += u'\\';
    out += static_cast<char16_t>(u'0' + (byte >> 6));
    out += static_cast<char16_t>(u'0' + ((byte >> 3) & 7));
    out += static_cast<char16_t>(u'0' + (byte & 7));
}

// The C escape of a control character, or 0.
char16_t CEscape(unsigned char c) {
    switch (c) {
        case '\n':
            return u'n';
        case '\t':
            return u't';
        case '\r':
            return u'r';
        case '\a':
            return u'a';
        case '\b':
            return u'b';
        case '\f':
            return u'f';
        case '\v':
            return u'v';
        default:
            return 0;
    }
}

std::u16string PathText(std::string_view path, bool escapeControls) {
    std::u16string text;
    // Enough when nothing is escaped, as UTF-8 never takes fewer bytes than UTF-16 takes units;
    // escapes may grow it.
    text.reserve(path.size());
    for (size_t i = 0; i < path.size();) {
        const size_t length = SequenceLength(path.substr(i));
        if (length == 0) {
            AppendHexByte(text, static_cast<unsigned char>(path[i]));
            // Steps over one byte only, so valid text after a broken sequence survives: E2 82 41
            // becomes \xE2\x82A.
            ++i;
            continue;
        }
        const std::string_view sequence = path.substr(i, length);
        i += length;
        if (escapeControls) {
            const auto lead = static_cast<unsigned char>(sequence[0]);
            // C1 controls are the two-byte sequences C2 80 to C2 9F.
            const bool c1 =
                length == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
            // A name holding a backslash and an n shows as \\n, while a real line feed shows as
            // \n.
            if (lead == '\\') {
                text += u"\\\\";
                continue;
            }
            // For a C1 control the lead is C2, which has no C escape, so both bytes go out in
            // octal: C2 85 becomes \302\205. C2 A0, the no-break space, is past the range and is
            // decoded as text.
            if (lead < 0x20 || lead == 0x7F || c1) {
                if (const char16_t escape = CEscape(lead); escape != 0) {
                    text += u'\\';
                    text += escape;
                } else {
                    for (char byte : sequence)
                        AppendOctalByte(text, static_cast<unsigned char>(byte));
                }
                continue;
            }
        }
        text += Utf8ToUtf16(sequence);
    }
    return text;
}

}  // namespace

std::u16string PathTitle(std::string_view path) { return PathText(path, false); }

std::u16string PathShown(std::string_view path) { return PathText(path, true); }

}  // namespace zqf
