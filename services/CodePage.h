// The fixed ANSI code page (Windows-1252) and the UTF-8 conversions at the program's edges.
// Text files are read one byte = one character through this table and written back through it.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// Chr(code): the character the ANSI code page gives for a byte value (0 to 255). The five bytes
// that Windows-1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090 and U+009D.
char16_t AnsiChr(unsigned code);

// Asc(c): the ANSI code of a character; a character the code page cannot hold gives 63 ("?").
unsigned AnsiCode(char16_t c);

// True when the character has a byte of its own in the code page.
bool IsAnsiCharacter(char16_t c);

std::u16string DecodeAnsi(std::string_view bytes);
// Unmappable characters become "?".
std::string EncodeAnsi(std::u16string_view text);
void AppendAnsi(std::string& out, std::u16string_view text);

// UTF-8 <-> UTF-16 for the command line, the toolkit and tests. Malformed UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
// The same appended to out: writers that build their output in one buffer.
void AppendUtf8(std::string& out, std::u16string_view text);

// Appends the code point cp (at most U+10FFFF, not a surrogate) as UTF-16: one code unit, or a
// surrogate pair above U+FFFF.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace zqf
