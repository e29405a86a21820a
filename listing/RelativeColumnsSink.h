// The relative columns in front of the lines of a display-format listing (the command line's
// standard output): percent, per million and cumulative percent, then the line as the output box
// would show it. Not for the one-line format, which has no rows.
#pragma once

#include <cstdint>
#include <string>

#include "listing/ColumnsInFrontSink.h"
#include "listing/ListingData.h"
#include "listing/RelativeFrequencies.h"

namespace zqf {

class RelativeColumnsSink : public ColumnsInFrontSink {
  public:
    // The lines go on to inner, which must outlive this sink, as must data.
    RelativeColumnsSink(ListingSink& inner, const ListingData& data);

  private:
    std::u16string TitleColumns() const override;
    std::u16string EntryColumns(int64_t index) override;

    const ListingData& data_;
    RelativeFrequencies relative_;
};

}  // namespace zqf
