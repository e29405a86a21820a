// Passing over the head of an HTML file while watching it for a UTF-8 declaration.
#pragma once

#include <string>

#include "input/LineReader.h"

namespace zqf {

// Called with the first line that holds "<!DOCTYPE" and "HTML", just read from file: reads on to
// the line where the head ends, at "</HEAD>" or where "<BODY" begins (letter case ignored
// throughout; neither is looked for across a line end), and returns what follows "</HEAD>", or
// the line from "<BODY" on. The lines read on the way are not the caller's to count. A page may
// have no head end at all (HTML lets a page leave out its head and body tags): when the file ends
// first, nothing was a head, so file goes back to the line after the doctype line and the
// doctype line itself is returned, to be counted like any other. A charset=UTF-8 declaration
// seen on the way sets utf8Flag in either case.
std::u16string SkipHtmlHead(std::u16string line, LineReader& file, bool& utf8Flag);

// Case-insensitive search for an ASCII needle (the upper-casing the head tests use changes no
// other character of the code page into an ASCII letter). Returns the 0-based position or npos.
size_t FindAsciiNoCase(std::u16string_view text, std::string_view needle);
size_t FindAsciiNoCase(std::string_view bytes, std::string_view needle);

}  // namespace zqf
