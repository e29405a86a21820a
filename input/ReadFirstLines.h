// The first lines of a text file, joined into one text: used to look for an encoding
// declaration and to guess a file's language.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

// Reads lines as ANSI text (a line ends at CR, an LF after it belonging to the line end),
// passes over empty lines when skipEmpty is set, and stops after maximum lines (0: no limit).
// repair runs RepairUtf8 on each line, and fix then FixUtf8Punctuation as well. Lines are joined
// with " " (joinWithSpace), " / " (joinWithSlash) or CR LF. On an error errorText and
// errorNumber say what went wrong and the lines joined so far are returned. With decompress the
// lines of a file whose content is compressed are those of the text inside.
std::u16string ReadFirstLines(const std::string& path, std::u16string& errorText,
                              int32_t& errorNumber, int32_t& linesRead, bool skipEmpty,
                              int32_t maximum, bool repair, bool fix, bool joinWithSpace,
                              bool joinWithSlash, bool decompress = false);

}  // namespace zqf
