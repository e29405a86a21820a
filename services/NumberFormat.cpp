// Digit grouping by the locale's number settings.
#include "services/NumberFormat.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <vector>

#include "services/CodePage.h"

namespace zqf {

namespace {

DigitGrouping& Installed() {
    static DigitGrouping grouping = DigitGrouping::FromLocale();
    return grouping;
}

// Inserts separators into a run of digits.
std::u16string GroupDigits(const std::string& digits, const DigitGrouping& grouping) {
    std::u16string out;
    std::string sizes = grouping.grouping.empty() ? std::string("\3") : grouping.grouping;
    // Walk from the right, collecting group boundaries.
    std::vector<size_t> cuts;  // positions (from the left) before which a separator goes
    size_t remaining = digits.size();
    size_t sizeIndex = 0;
    while (true) {
        int size = static_cast<unsigned char>(sizes[sizeIndex]);
        if (size <= 0 || size == CHAR_MAX) break;
        if (remaining <= static_cast<size_t>(size)) break;
        remaining -= static_cast<size_t>(size);
        cuts.push_back(remaining);
        if (sizeIndex + 1 < sizes.size()) ++sizeIndex;
    }
    size_t next = cuts.size();
    for (size_t i = 0; i < digits.size(); ++i) {
        if (next > 0 && i == cuts[next - 1]) {
            out += grouping.thousandsSeparator;
            --next;
        }
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

}  // namespace

DigitGrouping DigitGrouping::FromLocale() {
    DigitGrouping result;
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr) return result;
    std::string thousands = conv->thousands_sep != nullptr ? conv->thousands_sep : "";
    std::string point = conv->decimal_point != nullptr ? conv->decimal_point : "";
    std::string sizes = conv->grouping != nullptr ? conv->grouping : "";
    if (!point.empty()) result.decimalPoint = Utf8ToUtf16(point);
    // A locale without a separator (C, POSIX) gets the program's default grouping.
    if (!thousands.empty() && !sizes.empty()) {
        result.thousandsSeparator = Utf8ToUtf16(thousands);
        result.grouping = sizes;
    }
    return result;
}

const DigitGrouping& CurrentDigitGrouping() { return Installed(); }
void SetDigitGrouping(const DigitGrouping& grouping) { Installed() = grouping; }
void ResetDigitGroupingFromLocale() { Installed() = DigitGrouping::FromLocale(); }

std::u16string FormatGrouped(int64_t value) { return FormatGrouped(value, CurrentDigitGrouping()); }

std::u16string FormatGrouped(int64_t value, const DigitGrouping& grouping) {
    std::string digits = std::to_string(value);
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    std::u16string out = GroupDigits(digits, grouping);
    return negative ? u"-" + out : out;
}

std::u16string FormatGroupedDecimal(double value, int decimals) {
    return FormatGroupedDecimal(value, decimals, CurrentDigitGrouping());
}

std::u16string FormatGroupedDecimal(double value, int decimals, const DigitGrouping& grouping) {
    if (decimals < 0) decimals = 0;
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale);
    bool negative = value < 0 && rounded > 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    std::string all = buffer;
    if (all.size() <= static_cast<size_t>(decimals)) {
        all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
    }
    std::string whole = all.substr(0, all.size() - static_cast<size_t>(decimals));
    std::string fraction = all.substr(all.size() - static_cast<size_t>(decimals));
    std::u16string out = GroupDigits(whole, grouping);
    if (decimals > 0) {
        out += grouping.decimalPoint;
        for (char c : fraction) out.push_back(static_cast<char16_t>(c));
    }
    return negative ? u"-" + out : out;
}

std::u16string FormatByteCount(double value, bool capitalised) {
    std::u16string unit = capitalised ? u"Bytes" : u"bytes";
    if (value < 0) return {};
    if (value == 0) return u"0 " + unit;
    return FormatGroupedDecimal(value, 0) + u" " + unit;
}

}  // namespace zqf
