// Relative columns before the listing's lines.
#include "listing/RelativeColumnsSink.h"

#include "listing/WordLister.h"

namespace zqf {

namespace {

// Wide enough for "100.0000", "1000000.00" and the titles.
constexpr int kPercentWidth = 8;
// The title "Per million" sets this width with its 11 characters; the largest value, "1000000.00",
// has 10.
constexpr int kPerMillionWidth = 11;
constexpr int kCumulativeWidth = 10;

// Titles and values both pass through here, which keeps them aligned: the prefix takes 8 + 2 + 11
// + 2 + 10 + 2 = 35 characters.
std::u16string Columns(std::u16string_view percent, std::u16string_view perMillion,
                       std::u16string_view cumulative) {
    return PadLeft(std::u16string(percent), kPercentWidth) + u"  " +
           PadLeft(std::u16string(perMillion), kPerMillionWidth) + u"  " +
           PadLeft(std::u16string(cumulative), kCumulativeWidth) + u"  ";
}

}  // namespace

// The total is summed here, once, so the table's frequencies and included flags must be final
// before the sink is built.
RelativeColumnsSink::RelativeColumnsSink(ListingSink& inner, const ListingData& data)
    : inner_(inner), data_(data), relative_(ListedOccurrences(data)) {}

void RelativeColumnsSink::Header(std::u16string_view line) {
    inner_.Header(Columns(kRelativeColumnShortTitles[0], kRelativeColumnShortTitles[1],
                          kRelativeColumnShortTitles[2]) +
                  std::u16string(line));
}

void RelativeColumnsSink::Entry(int64_t index, std::u16string_view line) {
    // Next moves the running sum on, so an entry sent twice would count twice in the cumulative
    // column.
    RelativeColumns columns = relative_.Next(data_.entry(index).lngFrequency);
    inner_.Entry(index, Columns(columns.percent, columns.perMillion, columns.cumulativePercent) +
                            std::u16string(line));
}

bool RelativeColumnsSink::Update(std::u16string_view procedureName, bool afterLoop) {
    // The inner sink's refusal has to reach WordLister, which ends the listing on false.
    return inner_.Update(procedureName, afterLoop);
}

void RelativeColumnsSink::Finish(bool byFrequency) { inner_.Finish(byFrequency); }

}  // namespace zqf
