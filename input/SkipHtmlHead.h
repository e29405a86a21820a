// Passing over the head of an HTML file while watching it for a UTF-8 declaration.
#pragma once

#include <string>

#include "input/LineReader.h"

namespace zqf {

// Called with the first line that holds "<!DOCTYPE" and "HTML": reads on from file until the
// line that holds "</HEAD>" (letter case ignored throughout) and returns what follows it on
// that line, or empty when the file ends first. A charset=UTF-8 declaration seen on the way
// sets utf8Flag. The lines read here are not the caller's to count.
std::u16string SkipHtmlHead(std::u16string line, LineReader& file, bool& utf8Flag);

// Case-insensitive search for an ASCII needle (the upper-casing the head tests use changes no
// other character of the code page into an ASCII letter). Returns the 0-based position or npos.
size_t FindAsciiNoCase(std::u16string_view text, std::string_view needle);
size_t FindAsciiNoCase(std::string_view bytes, std::string_view needle);

}  // namespace zqf
