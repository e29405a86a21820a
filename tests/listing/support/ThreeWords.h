// A small ordered word table shared by the listing tests.
#pragma once

#include <vector>

#include "listing/ListingData.h"
#include "word_table/WordEntry.h"

namespace zqf {

// alpha 3, beta 1, gamma 12: sort-key order alpha, beta, gamma; frequency order gamma, alpha,
// beta.
struct ThreeWords {
    ThreeWords() {
        entries.resize(4);
        entries[1] = {u"alpha", u"alpha", 3, 2, 2, true};
        entries[2] = {u"beta", u"beta", 1, 3, 0, true};
        entries[3] = {u"gamma", u"gamma", 12, 1, 1, true};
        data = ListingData::Of(entries);
        data.lngNumWordsIncluded = 3;
        data.lngFirstFreq = 3;
        data.lngMaxFrequency = 12;
        data.intMaxWordLengthFound = 5;
    }
    std::vector<WordEntry> entries;
    ListingData data;
};

}  // namespace zqf
