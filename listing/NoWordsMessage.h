// The output box's text for a count that left no word to list.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

// ShowNoWordsMessage's text. thresholdIndex is cboThresholdFrequency's list position (0 for "2").
std::u16string NoWordsMessage(int64_t lngNumWords, bool chkIgnoreInfrequentWords,
                              int thresholdIndex);

}  // namespace zqf
