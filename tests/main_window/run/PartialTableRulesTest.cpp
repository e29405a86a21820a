// The word rules of partial tables: every word option and word list is recorded, a merge takes
// the options back, and lists of the same common words are the same rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/run/PartialTableRules.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// The whole vector is compared, so names, default values and order are all pinned. A rule added,
// renamed or moved fails here.
TEST(PartialTableRules, EveryOptionThatDecidesWhatAWordIsIsRecorded) {
    SavedSettings settings;
    WordTable table;
    const WordFilters filters(table);
    EXPECT_EQ(PartialTableRulesOf(settings, u"auto", filters),
              (std::vector<PartialTableRule>{{u"case", u"no"},
                                             {u"hyphens", u"yes"},
                                             {u"apostrophes", u"no"},
                                             {u"numerals", u"no"},
                                             {u"plurals", u"no"},
                                             {u"ascii-only", u"no"},
                                             {u"keep-no-vowel", u"no"},
                                             {u"unicode", u"no"},
                                             {u"turkic", u"no"},
                                             {u"encoding", u"auto"},
                                             {u"ignore", u""},
                                             {u"common-words", u"no"}}));
    // The listing's options are no word rules.
    SavedSettings listing;
    listing.intWordOrder = 0;
    listing.chkIgnoreInfrequentWords = 1;
    listing.intThresholdIndex = 3;
    listing.intOutputFileFormat = 2;
    EXPECT_EQ(PartialTableRulesOf(listing, u"auto", filters),
              PartialTableRulesOf(settings, u"auto", filters));
}

TEST(PartialTableRules, AMergeTakesTheWordOptionsBack) {
    // Several values differ from the defaults recorded in the test above, such as hyphens, which
    // is "yes" there and 0 here. A rule that was not taken back would leave the default in merge
    // and show up in the comparison.
    SavedSettings counted;
    counted.chkCaseSignificant = 1;
    counted.chkAllowWordsWithHyphens = 0;
    counted.chkDropFinalS = 1;
    counted.chkIgnoreNoVowel = 0;
    counted.chkUnicodeWords = 1;
    counted.chkTurkicCaseFolding = 1;
    WordTable table;
    WordFilters filters(table);
    filters.strWordsToIgnore = u" sea ships ";
    const std::vector<PartialTableRule> rules = PartialTableRulesOf(counted, u"utf8", filters);

    SavedSettings merge;
    // A listing option set beforehand, to show below that applying the rules leaves it alone.
    merge.intWordOrder = 1;
    WordFilters merged(table);
    ApplyPartialTableRules(rules, merge, merged);
    // Recording again from the merged settings and filters must give the same rules. The encoding
    // is an argument, so u"utf8" is passed a second time.
    EXPECT_EQ(PartialTableRulesOf(merge, u"utf8", merged), rules);
    // Checked directly as well, since a mistake made alike in recording and applying would cancel
    // out in the round trip.
    EXPECT_EQ(merge.chkIgnoreNoVowel, 0);
    EXPECT_EQ(merge.chkUnicodeWords, 1);
    EXPECT_EQ(merged.strWordsToIgnore, u" sea ships ");
    EXPECT_EQ(merge.intWordOrder, 1);
    EXPECT_EQ(merge.chkIgnoreCommonWords, 0);
}

TEST(PartialTableRules, CommonWordsAreTheSameRuleWhenTheyAreTheSameWords) {
    // Returns the last rule, so it relies on "common-words" ending the list.
    const auto rule = [](const std::vector<std::u16string>& words, bool dropped) {
        WordTable table;
        WordFilters filters(table);
        filters.CommonWords = words;
        // The empty entry at index 0 is not counted: {"", "and", "the"} has size 3 and gives 2,
        // the "2 words" expected below.
        filters.lngNumCommonWords = static_cast<int64_t>(words.size()) - 1;
        filters.options.chkIgnoreCommonWords = dropped;
        return PartialTableRulesOf(SavedSettings{}, u"auto", filters).back();
    };
    const PartialTableRule the = rule({u"", u"and", u"the"}, true);
    EXPECT_EQ(the.name, u"common-words");
    EXPECT_EQ(the.value.substr(0, 19), u"yes (2 words, check");
    EXPECT_EQ(rule({u"", u"and", u"the"}, true), the);
    // Both lists have two words, so only the part from "check" on can tell them apart.
    EXPECT_NE(rule({u"", u"and", u"then"}, true), the);
    EXPECT_NE(rule({u"", u"andthe"}, true), the);
    // With dropping off the list does not matter: the same words give a plain "no".
    EXPECT_EQ(rule({u"", u"and", u"the"}, false).value, u"no");

    SavedSettings merge;
    WordTable table;
    WordFilters merged(table);
    ApplyPartialTableRules({the}, merge, merged);
    // The one rule must switch on both the setting and the filters' own option.
    EXPECT_EQ(merge.chkIgnoreCommonWords, 1);
    EXPECT_TRUE(merged.options.chkIgnoreCommonWords);
}

}  // namespace
}  // namespace zqf
