// A text folded as the counted words are: unchanged with case significant, lower-cased with
// accents by default, folded fully (with the Turkish option) and composed in the Unicode mode.
#include <gtest/gtest.h>

#include "recognition/WordCaseFolding.h"

namespace zqf {
namespace {

struct FoldCase {
    const char* name;
    bool caseSignificant;
    bool unicode;
    bool turkic;
    std::u16string text;
    std::u16string expected;
};

TEST(WordCaseFolding, FoldsAsTheWordRulesFoldTheCountedWords) {
    const FoldCase cases[] = {
        {"default rules", false, false, false, u"LORD \u00C4rger", u"lord \u00E4rger"},
        {"case significant", true, false, false, u"LORD", u"LORD"},
        {"Unicode mode folds fully", false, true, false, u"STRA\u00DFE", u"strasse"},
        {"Turkish dotless i", false, true, true, u"I", u"\u0131"},
        {"Unicode mode with case composes", true, true, false, u"Cafe\u0301", u"Caf\u00E9"},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecognitionOptions options;
        options.chkCaseSignificant = c.caseSignificant;
        options.chkUnicodeWords = c.unicode;
        options.chkTurkicCaseFolding = c.turkic;
        EXPECT_EQ(FoldCaseAsWords(c.text, options), c.expected);
    }
}

}  // namespace
}  // namespace zqf
