// The relative columns in front of the lines of a display-format listing (the command line's
// standard output): percent, per million and cumulative percent, right-aligned in fixed widths,
// then the line as the output box would show it. Not for the one-line format, which has no rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListingData.h"
#include "listing/ListingSink.h"
#include "listing/RelativeFrequencies.h"

namespace zqf {

class RelativeColumnsSink : public ListingSink {
  public:
    // The lines go on to inner, which must outlive this sink, as must data.
    RelativeColumnsSink(ListingSink& inner, const ListingData& data);

    void Header(std::u16string_view line) override;
    void Entry(int64_t index, std::u16string_view line) override;
    bool Update(std::u16string_view procedureName, bool afterLoop) override;
    void Finish(bool byFrequency) override;

  private:
    ListingSink& inner_;
    const ListingData& data_;
    RelativeFrequencies relative_;
};

}  // namespace zqf
