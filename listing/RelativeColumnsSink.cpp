// Relative columns before the listing's lines.
#include "listing/RelativeColumnsSink.h"

namespace zqf {

namespace {

// Wide enough for "100.0000", "1000000.00" and the titles.
constexpr int kPercentWidth = 8;
constexpr int kPerMillionWidth = 11;
constexpr int kCumulativeWidth = 10;

}  // namespace

// The total is taken once, here, so the data's entries and frequencies must be final before the
// sink is built.
RelativeColumnsSink::RelativeColumnsSink(ListingSink& inner, const ListingData& data)
    : ColumnsInFrontSink(inner), data_(data), relative_(ListedOccurrences(data)) {}

std::u16string RelativeColumnsSink::TitleColumns() const {
    // Uses the same widths as the entries, so that titles and numbers line up.
    return Aligned({{kRelativeColumnShortTitles[0], kPercentWidth},
                    {kRelativeColumnShortTitles[1], kPerMillionWidth},
                    {kRelativeColumnShortTitles[2], kCumulativeWidth}});
}

// Each call advances the running sum behind the cumulative column, so it must come once per listed
// entry, in listing order.
std::u16string RelativeColumnsSink::EntryColumns(int64_t index) {
    const RelativeColumns columns = relative_.Next(data_.entry(index).lngFrequency);
    return Aligned({{columns.percent, kPercentWidth},
                    {columns.perMillion, kPerMillionWidth},
                    {columns.cumulativePercent, kCumulativeWidth}});
}

}  // namespace zqf
