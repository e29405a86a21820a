// Shares as fixed-point decimals, computed in integers so that they never depend on how a
// platform rounds floating-point numbers.
#include "listing/RelativeFrequencies.h"

#include "services/TextFunctions.h"

namespace zqf {

namespace {

__extension__ typedef unsigned __int128 Wide;

// value / total in units of 1 / scale, rounded half up.
uint64_t ScaledShare(int64_t value, int64_t total, uint64_t scale) {
    if (total <= 0 || value <= 0) return 0;
    Wide numerator = static_cast<Wide>(value) * scale * 2 + static_cast<Wide>(total);
    return static_cast<uint64_t>(numerator / (static_cast<Wide>(total) * 2));
}

// 123456 with 4 decimals -> "12.3456".
std::u16string FixedPoint(uint64_t units, int decimals, char16_t separator) {
    std::u16string text = DecimalText(static_cast<int64_t>(units));
    if (text.size() <= static_cast<size_t>(decimals)) {
        text.insert(0, static_cast<size_t>(decimals) + 1 - text.size(), u'0');
    }
    text.insert(text.size() - static_cast<size_t>(decimals), 1, separator);
    return text;
}

constexpr uint64_t kPercentScale = 100ULL * 10000;       // percent, four decimals
constexpr uint64_t kPerMillionScale = 1000000ULL * 100;  // per million, two decimals

}  // namespace

int64_t ListedOccurrences(const ListingData& data) {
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

RelativeFrequencies::RelativeFrequencies(int64_t listedOccurrences, char16_t decimalSeparator)
    : total_(listedOccurrences), decimalSeparator_(decimalSeparator) {}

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
    running_ += frequency;
    return RelativeColumnsOf(frequency, running_, total_, decimalSeparator_);
}

}  // namespace zqf
