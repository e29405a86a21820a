// Shares as fixed-point decimals, computed in integers so that they never depend on how a
// platform rounds floating-point numbers.
#include "listing/RelativeFrequencies.h"

#include "services/TextFunctions.h"

namespace zqf {

namespace {

// Turns frequencies into percent, per-million and cumulative figures by scaling each share to a
// whole number of its last decimal place and then inserting the separator. The total comes from
// the listing data and stays fixed, while a running sum grows with each entry taken. Entries must
// therefore be taken once each and in listing order. Both ways of taking an entry, as separate
// strings or appended to a line, advance that same sum.
__extension__ typedef unsigned __int128 Wide;

// value / total in units of 1 / scale, rounded half up.
uint64_t ScaledShare(int64_t value, int64_t total, uint64_t scale) {
    // An empty listing has a total of 0; its shares become 0 instead of a division by zero.
    if (total <= 0 || value <= 0) return 0;
    // Doubling both sides and adding the total rounds to nearest: 2 of 3 at scale 1000000 is
    // 4000003 / 6 = 666667, shown as 66.6667. The product can exceed 64 bits, hence the wide type.
    Wide numerator = static_cast<Wide>(value) * scale * 2 + static_cast<Wide>(total);
    return static_cast<uint64_t>(numerator / (static_cast<Wide>(total) * 2));
}

// 123456 with 4 decimals -> "12.3456", appended to out; the digits are made by hand, with no
// locale or stream machinery, as a listing of millions of words writes millions of them.
template <class Text>
void AppendFixedPoint(uint64_t units, int decimals, typename Text::value_type separator,
                      Text& out) {
    // The largest 64-bit value has 20 digits.
    char digits[24];
    size_t n = 0;
    // Digits come out lowest first, and zeros are added until one stands before the separator: 5
    // with 4 decimals gives 5, 0, 0, 0, 0 and reads "0.0005".
    do {
        digits[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0 || n <= static_cast<size_t>(decimals));
    while (n > 0) {
        if (n == static_cast<size_t>(decimals)) out.push_back(separator);
        out.push_back(static_cast<typename Text::value_type>(digits[--n]));
    }
}

std::u16string FixedPoint(uint64_t units, int decimals, char16_t separator) {
    std::u16string text;
    AppendFixedPoint(units, decimals, separator, text);
    return text;
}

constexpr uint64_t kPercentScale = 100ULL * 10000;       // percent, four decimals
constexpr uint64_t kPerMillionScale = 1000000ULL * 100;  // per million, two decimals

}  // namespace

int64_t ListedOccurrences(const ListingData& data) {
    // A negative value means the sum is not at hand, so it is added up below from the included
    // entries, which are numbered from 1.
    if (data.lngListedOccurrences >= 0) return data.lngListedOccurrences;
    int64_t total = 0;
    for (int64_t i = 1; i <= data.lngNumWords; ++i) {
        const WordEntryView entry = data.entry(i);
        if (entry.blnIncluded) total += entry.lngFrequency;
    }
    return total;
}

std::u16string PercentText(int64_t part, int64_t whole, char16_t decimalSeparator) {
    return FixedPoint(ScaledShare(part, whole, kPercentScale), 4, decimalSeparator);
}

void AppendPercent(int64_t part, int64_t whole, char decimalSeparator, std::string& out) {
    AppendFixedPoint(ScaledShare(part, whole, kPercentScale), 4, decimalSeparator, out);
}

RelativeFrequencies::RelativeFrequencies(int64_t listedOccurrences, char16_t decimalSeparator)
    : total_(listedOccurrences), decimalSeparator_(decimalSeparator) {}

// Keeps no state: the caller supplies the cumulative sum, with this entry already in it.
RelativeColumns RelativeColumnsOf(int64_t frequency, int64_t cumulative, int64_t listedOccurrences,
                                  char16_t decimalSeparator) {
    RelativeColumns columns;
    columns.percent =
        FixedPoint(ScaledShare(frequency, listedOccurrences, kPercentScale), 4, decimalSeparator);
    columns.perMillion = FixedPoint(ScaledShare(frequency, listedOccurrences, kPerMillionScale), 2,
                                    decimalSeparator);
    columns.cumulativePercent =
        FixedPoint(ScaledShare(cumulative, listedOccurrences, kPercentScale), 4, decimalSeparator);
    return columns;
}

RelativeColumns RelativeFrequencies::Next(int64_t frequency) {
    // Added first, so the cumulative share includes this entry. It is computed from the exact sum,
    // not from rounded shares: three words of 1 in 3 give 33.3333, 66.6667 and 100.0000.
    running_ += frequency;
    return RelativeColumnsOf(frequency, running_, total_, decimalSeparator_);
}

// Each text in before goes ahead of its number and nothing follows the third, so the caller ends
// the line.
void RelativeFrequencies::AppendNext(int64_t frequency,
                                     const std::array<std::string_view, 3>& before,
                                     std::string& out) {
    running_ += frequency;
    // The output is bytes, so the separator has to be one that fits in a single char.
    const auto decimal = static_cast<char>(decimalSeparator_);
    out += before[0];
    AppendFixedPoint(ScaledShare(frequency, total_, kPercentScale), 4, decimal, out);
    out += before[1];
    AppendFixedPoint(ScaledShare(frequency, total_, kPerMillionScale), 2, decimal, out);
    out += before[2];
    AppendFixedPoint(ScaledShare(running_, total_, kPercentScale), 4, decimal, out);
}

}  // namespace zqf
