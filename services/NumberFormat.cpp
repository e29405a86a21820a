// Digit grouping from the user's locale through nl_langinfo_l.
#include "services/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <string_view>

#include "services/CodePage.h"

namespace zqf {

// Writes numbers with digits grouped in threes, working in integers and UTF-16. The separators are
// read from the environment's locale on the first call and kept, so a later locale change has no
// effect. The hundredths and byte-count formatters both pass their whole part to
// FormatGroupedInteger.
const NumberSeparators& UserNumberSeparators() {
    static const NumberSeparators separators = [] {
        NumberSeparators result;
        locale_t locale = ::newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", locale_t{});
        // An environment naming an unknown locale ends here with the default "," and ".".
        if (locale == locale_t{}) return result;
        std::string_view thousands = ::nl_langinfo_l(THOUSEP, locale);
        std::string_view decimal = ::nl_langinfo_l(RADIXCHAR, locale);
        // Without a grouping character of its own the locale keeps the defaults for both, so
        // that a decimal comma never meets a grouping comma.
        if (!thousands.empty() && !decimal.empty()) {
            // The views point into the locale's own data, so they are converted before freelocale.
            result.thousands = Utf8ToUtf16(thousands);
            result.decimal = Utf8ToUtf16(decimal);
        }
        ::freelocale(locale);
        return result;
    }();
    return separators;
}

std::u16string FormatGroupedInteger(int64_t value, const NumberSeparators& separators) {
    bool negative = value < 0;
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::u16string digits;
    // The body runs at least once, so zero yields "0".
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::u16string out;
    if (negative) out.push_back(u'-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: 1234567 gets one before
        // index 1 and index 4. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separators.thousands;
        out.push_back(digits[i]);
    }
    return out;
}

std::u16string FormatGroupedInteger(int64_t value) {
    return FormatGroupedInteger(value, UserNumberSeparators());
}

std::u16string FormatGroupedHundredths(int64_t hundredths, const NumberSeparators& separators) {
    bool negative = hundredths < 0;
    uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
    // The sign is written here because the whole part may be zero and would lose it: -5 gives
    // "-0.05".
    std::u16string out = negative ? u"-" : u"";
    out += FormatGroupedInteger(static_cast<int64_t>(magnitude / 100), separators);
    out += separators.decimal;
    out.push_back(static_cast<char16_t>(u'0' + magnitude % 100 / 10));
    out.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
    return out;
}

std::u16string FormatByteCount(double value, bool capitalised) {
    return FormatByteCount(value, capitalised, UserNumberSeparators());
}

std::u16string FormatByteCount(double value, bool capitalised, const NumberSeparators& separators) {
    std::u16string unit = capitalised ? u"Bytes" : u"bytes";
    if (value < 0) return {};
    if (value == 0) return u"0 " + unit;
    return FormatGroupedInteger(std::llround(value), separators) + u" " + unit;
}

}  // namespace zqf
