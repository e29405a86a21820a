// The relative columns of a listing, which make lists of texts of different lengths comparable:
// each word's share of the listed occurrences in percent and per million, and the running share
// of the words listed so far (cumulative percent, the coverage of the list).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListingData.h"

namespace zqf {

// The occurrences of every included entry: what the shares are shares of. A list cut to its top
// ranks keeps this total, so its cumulative percent tells how much of the text the top covers;
// so does a view of some of the listed words that gives the total of the whole list
// (ListingData::lngListedOccurrences).
int64_t ListedOccurrences(const ListingData& data);

struct RelativeColumns {
    std::u16string percent;            // four decimals
    std::u16string perMillion;         // two decimals
    std::u16string cumulativePercent;  // four decimals
};

// The columns of a word of this frequency, with cumulative the occurrences of the words listed
// up to it and it included, all shares of listedOccurrences.
RelativeColumns RelativeColumnsOf(int64_t frequency, int64_t cumulative, int64_t listedOccurrences,
                                  char16_t decimalSeparator = u'.');

// Gives the columns of the listed entries one after the other, in the order they are listed.
// Values are rounded half up from the exact fractions, so the last entry of a whole list has a
// cumulative percent of exactly 100.
class RelativeFrequencies {
  public:
    explicit RelativeFrequencies(int64_t listedOccurrences, char16_t decimalSeparator = u'.');
    RelativeColumns Next(int64_t frequency);
    // The running share goes on from the occurrences of the words listed before these.
    void StartAfter(int64_t occurrencesBefore) { running_ = occurrencesBefore; }
    // The same columns as ASCII, each after its text of before (a separator, a key), appended to
    // out: for the writers that build their bytes in one buffer.
    void AppendNext(int64_t frequency, const std::array<std::string_view, 3>& before,
                    std::string& out);

  private:
    int64_t total_;
    int64_t running_ = 0;
    char16_t decimalSeparator_;
};

// part / whole in percent with four decimals, rounded half up ("37.5000"); 0 for an empty
// whole. The second form appends it to out as ASCII.
std::u16string PercentText(int64_t part, int64_t whole, char16_t decimalSeparator = u'.');
void AppendPercent(int64_t part, int64_t whole, char decimalSeparator, std::string& out);

// The titles of the three columns in the tables, and in the command line's listing.
inline constexpr std::array<std::u16string_view, 3> kRelativeColumnTitles = {
    u"Percent", u"Per million", u"Cumulative percent"};
inline constexpr std::array<std::u16string_view, 3> kRelativeColumnShortTitles = {
    u"Percent", u"Per million", u"Cumulative"};

}  // namespace zqf
