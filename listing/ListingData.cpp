// The view of a plain array of entries.
#include "listing/ListingData.h"

namespace zqf {

ListingData ListingData::Of(const std::vector<WordEntry>& entries) {
    ListingData data;
    data.entry = [&entries](int64_t index) {
        return WordEntryView(entries[static_cast<size_t>(index)]);
    };
    data.lngNumWords = entries.empty() ? 0 : static_cast<int64_t>(entries.size()) - 1;
    return data;
}

}  // namespace zqf
