// Elapsed times and file sizes as the program shows them ("1h 1m 5s", "1.50 Kb").
#pragma once

#include <cstdint>
#include <string>

#include "services/NumberFormat.h"

namespace zqf {

// 5 -> "5s", 65 -> "1m 5s", 3600 -> "1h 0m", 90061 -> "1d 1h 1m 1s".
std::u16string FormatElapsedSeconds(int64_t seconds);

// Below 1024: "n bytes"; below 1048576: kilobytes, else megabytes, always with two decimals
// and grouped digits ("1,024.00 Kb"). The decimals argument is kept for the callers' sake; two
// decimals are used whatever it says.
std::u16string FormatFileSize(int64_t bytes, int decimals);
std::u16string FormatFileSize(int64_t bytes, int decimals, const NumberSeparators& separators);

// The same sizes with the units they are in, as a terminal's reader expects: "n bytes", then
// "KiB", "MiB" and "GiB" (powers of 1024), two decimals and grouped digits ("1.50 MiB").
std::u16string FormatBinaryFileSize(int64_t bytes, const NumberSeparators& separators);

// FormatFileSize of the file's length; empty for an empty path or a missing file.
std::u16string FileSizeText(const std::string& path, int decimals);

}  // namespace zqf
