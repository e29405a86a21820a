// Decoding a UTF-8 line whole, for the Unicode word mode: every well-formed sequence becomes its
// character, and each byte that is not part of one becomes the ANSI character of that byte, so
// text that is not quite UTF-8 reads as the ANSI scan would read it.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// Replaces out with the decoded bytes. Overlong forms, surrogates and values above U+10FFFF
// are not well-formed: their bytes are taken one by one.
void DecodeUtf8WithAnsiFallback(std::string_view bytes, std::u16string& out);

// Text that was read one byte per ANSI character (a line an HTML head skip returned) decoded
// again as UTF-8, in place.
void RedecodeAnsiAsUtf8(std::u16string& text);

// The line of a scan in the Unicode word mode: decoded whole from UTF-8 when the file is read
// as UTF-8, else one ANSI character per byte.
void DecodeLineForUnicodeWords(std::string_view bytes, bool utf8, std::u16string& out);

}  // namespace zqf
