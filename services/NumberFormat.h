// Numbers as the user reads them: decimal with the digit grouping and decimal point of the
// user's locale ("," and "." where the locale defines none, as in the C/POSIX locale).
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

struct DigitGrouping {
    std::u16string thousandsSeparator = u",";
    std::u16string decimalPoint = u".";
    // Group sizes from the right, as localeconv() gives them: "\3" is groups of three, "\3\2"
    // three then twos; a last size repeats, CHAR_MAX ends grouping.
    std::string grouping = "\3";

    // The separators of the current LC_NUMERIC locale, with "," and "." standing in for a
    // locale that defines no thousands separator.
    static DigitGrouping FromLocale();
};

// The grouping in force for every formatter below; FromLocale() unless a test replaced it.
const DigitGrouping& CurrentDigitGrouping();
void SetDigitGrouping(const DigitGrouping& grouping);
// Reads the locale again (after the program called setlocale).
void ResetDigitGroupingFromLocale();

// 1234567 -> "1,234,567".
std::u16string FormatGrouped(int64_t value);
std::u16string FormatGrouped(int64_t value, const DigitGrouping& grouping);
// value rounded to the given number of decimals, half away from zero, digits grouped:
// 1536.0 / 1024 with 2 decimals -> "1.50".
std::u16string FormatGroupedDecimal(double value, int decimals);
std::u16string FormatGroupedDecimal(double value, int decimals, const DigitGrouping& grouping);

// A count of bytes (or characters) with its unit: "" for a negative value, "0 bytes",
// "12,345 bytes"; "Bytes" when capitalised.
std::u16string FormatByteCount(double value, bool capitalised);

}  // namespace zqf
