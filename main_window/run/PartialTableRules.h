// The word rules a partial table records: the options of a count that decide what a word is (the
// word options, the Unicode word mode, the encoding choice, the words to ignore and the common
// words in use), so that only tables counted by the same rules are added up; and the settings a
// merge takes back from them.
#pragma once

#include <string_view>
#include <vector>

#include "listing/PartialTableFacts.h"
#include "settings/SettingsFile.h"
#include "word_table/WordFilters.h"

namespace zqf {

// The rules of a count configured from settings (ConfigureScan), whose filters hold the word
// lists in use (the words to ignore normalised, the common words loaded); encoding names the choice
// of the input's encoding ("auto", "utf8", "ansi"). The common words are recorded by their number
// and a checksum of their words, so that two lists of the same words are the same rule whatever
// their file's name.
std::vector<PartialTableRule> PartialTableRulesOf(const SavedSettings& settings,
                                                  std::u16string_view encoding,
                                                  const WordFilters& filters);

// The word options of settings from the rules of a merge's tables (the Unicode word mode orders
// the merged words as their count would have), and the words to ignore and the common-words
// choice that the statistics name into filters. The listing's options stay as they are.
void ApplyPartialTableRules(const std::vector<PartialTableRule>& rules, SavedSettings& settings,
                            WordFilters& filters);

}  // namespace zqf
