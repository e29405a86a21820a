// The elapsed-time and file-size formatters.
#include "services/Formatters.h"

#include <iterator>
#include <string>
#include <string_view>

#include "services/FileSystem.h"
#include "services/TextFunctions.h"

namespace zqf {
// Turns seconds and byte counts into short display texts. FileSizeText measures a file and hands
// its length to FormatFileSize, which takes the user's separators unless the caller passes others.
std::u16string FormatElapsedSeconds(int64_t seconds) {
    int64_t s = seconds % 60;
    int64_t m = seconds / 60;
    if (m == 0) return DecimalText(s) + u"s";
    std::u16string out;
    if (m >= 1440) {
        out = DecimalText(m / 1440) + u"d ";
        m %= 1440;
    }
    out += DecimalText(m / 60) + u"h " + DecimalText(m % 60) + u"m";
    if (s > 0) {
        out += u' ';
        out += DecimalText(s);
        out += u's';
    }
    // Hours are written even when zero and dropped here if they come first: 65 gives "0h 1m 5s",
    // then "1m 5s". After days they stay: 86400 gives "1d 0h 0m".
    if (out.starts_with(u"0h ")) out.erase(0, 3);
    return out;
}

std::u16string FormatFileSize(int64_t bytes, int decimals, const NumberSeparators& separators) {
    (void)decimals;
    if (bytes < 1024) return DecimalText(bytes) + u" bytes";
    // Rounded to hundredths, halves away from zero, in integers so that no binary fraction
    // tips a half the wrong way.
    if (bytes < 1048576) {
        // Adding half the divisor rounds the integer division: 1536 bytes give 154112 / 1024 =
        // 150, shown as "1.50 Kb".
        return FormatGroupedHundredths((bytes * 100 + 512) / 1024, separators) + u" Kb";
    }
    return FormatGroupedHundredths((bytes * 100 + 524288) / 1048576, separators) + u" Mb";
}

std::u16string FormatBinaryFileSize(int64_t bytes, const NumberSeparators& separators) {
    if (bytes < 1024) return DecimalText(bytes) + u" bytes";
    constexpr std::u16string_view kUnits[] = {u" KiB", u" MiB", u" GiB"};
    int64_t unit = 1024;
    size_t index = 0;
    // The next unit once the size rounds to 1,024.00 of this one or more would be clumsy; up to
    // there a size stays in the smaller unit, as FormatFileSize does.
    while (index + 1 < std::size(kUnits) && bytes >= unit * 1024) {
        unit *= 1024;
        ++index;
    }
    // Rounded to hundredths, halves away from zero, in integers; split so that no product
    // overflows.
    const int64_t hundredths = bytes / unit * 100 + (bytes % unit * 100 + unit / 2) / unit;
    return FormatGroupedHundredths(hundredths, separators) + std::u16string(kUnits[index]);
}

std::u16string FormatFileSize(int64_t bytes, int decimals) {
    return FormatFileSize(bytes, decimals, UserNumberSeparators());
}

std::u16string FileSizeText(const std::string& path, int decimals) {
    // This test keeps the -1 that FileLength returns for a missing file out of the text.
    if (path.empty() || !FileExists(path)) return {};
    return FormatFileSize(FileLength(path), decimals);
}

}  // namespace zqf
