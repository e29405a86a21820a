// Numbers written as the user's locale writes them: digit grouping and the decimal separator.
// A locale that defines no grouping (C, POSIX) gets "," and ".".
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

struct NumberSeparators {
    std::u16string thousands = u",";
    std::u16string decimal = u".";
};

// Read once from the environment's locale (LC_ALL, LC_NUMERIC, LANG).
const NumberSeparators& UserNumberSeparators();

// An integer with its digits grouped in threes: 1234567 -> "1,234,567".
std::u16string FormatGroupedInteger(int64_t value, const NumberSeparators& separators);
std::u16string FormatGroupedInteger(int64_t value);

// A fixed-point number given in hundredths (123456 -> "1,234.56"), grouped, two decimals.
std::u16string FormatGroupedHundredths(int64_t hundredths, const NumberSeparators& separators);

// A count of bytes (or characters) with its unit, rounded to a whole number and grouped: "" for a
// negative value, "0 bytes", "12,345 bytes"; "Bytes" when capitalised.
std::u16string FormatByteCount(double value, bool capitalised);
std::u16string FormatByteCount(double value, bool capitalised, const NumberSeparators& separators);

}  // namespace zqf
