// The settings record applied to a count, as both front ends apply it: the tokenizer's options
// and the characters it allows inside words, the word filters, the table's threshold, and the
// listing's choices.
#pragma once

#include <cstdint>

#include "listing/ListingOptions.h"
#include "main_window/run/WordsAsFoundDisplay.h"
#include "recognition/WordScanner.h"
#include "settings/SettingsFile.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

// The options of the word path from settings: the scanner's, the filters' and the table's (the
// Unicode word mode on all three, or off), the extra word characters they allow
// (SetExtraWordChars), the table's word length limit from the tokenizer's, and whether the
// display of words as found, when the path has one, shows them (chkSuppressWords). The word lists
// themselves (words to ignore, common words) are loaded apart, after this, as the mode set here
// reads and folds them; chkIgnoreCommonWords says whether the loaded common words are dropped.
void ConfigureScan(const SavedSettings& settings, WordScanner& scanner, WordFilters& filters,
                   WordTable& table, WordsAsFoundDisplay* display = nullptr);

// intThresholdFrequency: cboThresholdFrequency's list position plus 2.
int ThresholdFrequencyOf(const SavedSettings& settings);

// The listing's choices from settings; lngTop ranks at most (0 for all), which no settings file
// holds.
ListingOptions ListingOptionsOf(const SavedSettings& settings, int64_t lngTop = 0);

}  // namespace zqf
