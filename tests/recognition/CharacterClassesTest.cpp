// Letter sets and folding.
#include <gtest/gtest.h>

#include "recognition/CharacterClasses.h"
#include "services/CaseMapping.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Pins letter sets, folding and case mapping to fixed values, so that a change to a covered letter
// shows up as a failure. The Folding suite passes each row's input to the function that the row
// itself carries, while the plain tests call the predicates and character mappings directly. The
// set sizes catch a letter added or dropped, though not one swapped for another.
TEST(CharacterClasses, SetSizes) {
    EXPECT_EQ(strAllLetters.size(), 119u);
    EXPECT_EQ(strUpperCaseLetters.size(), 59u);
}

struct FoldCase {
    const char* name;
    // A function pointer lets one test body serve lower-casing, sort keys, accent stripping and
    // ligature expansion.
    std::u16string (*fold)(std::u16string_view);
    std::u16string input;
    std::u16string expected;
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, Gives) { EXPECT_EQ(GetParam().fold(GetParam().input), GetParam().expected); }

// The sort key rows fix an order of steps: umlauts expand before accents are stripped, so "Müller"
// becomes "mueller" and not "muller". Capital and small forms can differ: "Œuvre" gives "oeuvre"
// but "œuvre" stays, as ExpandLigatures also leaves œ alone.
INSTANTIATE_TEST_SUITE_P(
    CharacterClasses, Folding,
    ::testing::Values(FoldCase{"LowerAccentedCapitals", LowerCaseWithAccents, u"ÀÉÎÕÜ", u"àéîõü"},
                      FoldCase{"LowerAeByStandardMapping", LowerCaseWithAccents, u"ÆSOP", u"æsop"},
                      FoldCase{"LowerTableCapitals", LowerCaseWithAccents, u"ŠŸÐÝŒÞ", u"šÿðýœþ"},
                      FoldCase{"LowerBeyondLatin1", LowerCaseWithAccents, u"ΣΑΒ ДОМ", u"σαβ дом"},
                      FoldCase{"SortKeyEszett", MakeSortKey, u"Straße", u"strasse"},
                      FoldCase{"SortKeyCapitalOe", MakeSortKey, u"Œuvre", u"oeuvre"},
                      FoldCase{"SortKeySmallOeKept", MakeSortKey, u"œuvre", u"œuvre"},
                      FoldCase{"SortKeyCapitalEth", MakeSortKey, u"Ðór", u"dor"},
                      FoldCase{"SortKeySmallEthKept", MakeSortKey, u"ðór", u"ðor"},
                      FoldCase{"SortKeyUmlautExpandsFirst", MakeSortKey, u"Müller", u"mueller"},
                      FoldCase{"SortKeyEclair", MakeSortKey, u"Éclair", u"eclair"},
                      FoldCase{"StripKeepsUnlisted", StripAccents, u"ðÆæŒœÞþßÿý", u"ðÆæŒœÞþßyy"},
                      FoldCase{"ExpandAll", ExpandLigatures, u"ŒÄÆÖÜäæöüßœ",
                               u"OeAeAeOeUeaeaeoeuessœ"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CharacterClasses, Predicates) {
    EXPECT_TRUE(HasNoVowel(u"nth"));
    EXPECT_TRUE(HasNoVowel(u"pwn"));
    // The y counts as a vowel, which is why this word fails where "nth" passes.
    EXPECT_FALSE(HasNoVowel(u"rhythm"));
    EXPECT_TRUE(HasNoVowel(u""));
    EXPECT_FALSE(IsSevenBitAscii(u"naïve"));
    EXPECT_FALSE(IsSevenBitAscii(u"œuvre"));
    EXPECT_TRUE(IsSevenBitAscii(u"naive"));
    // Empty text is refused here, though HasNoVowel and IsAllUpperCase accept it.
    EXPECT_FALSE(IsSevenBitAscii(u""));
    EXPECT_TRUE(IsAllUpperCase(u"NASA"));
    EXPECT_TRUE(IsAllUpperCase(u""));
    EXPECT_FALSE(IsAllUpperCase(u"NASA's"));
    EXPECT_TRUE(IsLetter(u'ß'));
    EXPECT_FALSE(IsLetter(u'×'));
    EXPECT_FALSE(IsLetter(u'Ž'));
}

TEST(CaseMapping, AgreesWithSimpleMappingsAcrossTheBmp) {
    EXPECT_EQ(SimpleLower(u'İ'), u'i');  // simple mapping, not the full one
    EXPECT_EQ(SimpleUpper(u'ß'), u'ß');  // no single-character upper case
    EXPECT_EQ(SimpleUpper(u'ÿ'), u'Ÿ');
    // A lone high surrogate is no character by itself and has to come back unchanged.
    EXPECT_EQ(SimpleLower(u'\xD83D'), u'\xD83D');
    EXPECT_EQ(ToUpperSimple(u"mcm"), u"MCM");
}

}  // namespace
}  // namespace zqf
