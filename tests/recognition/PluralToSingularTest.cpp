// English plural rules under both case settings.
#include <gtest/gtest.h>

#include <random>

#include "recognition/PluralToSingular.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

// Checks the plural converter in three ways: a table of words with fixed results, direct tests of
// the two ending helpers, and a comparison with a plain rule-by-rule version on random words. The
// table records what the rules yield, not dictionary English, so "movies" gives "movy" and "boxes"
// gives "boxe". The plain version is built on the same ending helpers, so the random comparison
// relies on them being right.
struct PluralCase {
    const char* name;
    std::u16string word;
    bool caseSignificant;
    std::u16string expected;
};

void PrintTo(const PluralCase& row, std::ostream* out) { *out << row.name; }

class PluralRows : public ::testing::TestWithParam<PluralCase> {};

TEST_P(PluralRows, Gives) {
    EXPECT_EQ(Utf16ToUtf8(PluralToSingular(GetParam().word, GetParam().caseSignificant)),
              Utf16ToUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    PluralToSingular, PluralRows,
    ::testing::Values(
        PluralCase{"Cities", u"cities", false, u"city"},
        PluralCase{"LiesIsTooShortForIes", u"lies", false, u"lie"},
        PluralCase{"Series", u"series", false, u"sery"},
        PluralCase{"Movies", u"movies", false, u"movy"},
        PluralCase{"AiesKept", u"plaies", false, u"plaie"},
        PluralCase{"Wishes", u"wishes", false, u"wish"},
        PluralCase{"Glasses", u"glasses", false, u"glass"},
        PluralCase{"Buzzes", u"buzzes", false, u"buzz"},
        PluralCase{"Boxes", u"boxes", false, u"boxe"},
        PluralCase{"Churches", u"churches", false, u"churche"},
        PluralCase{"Potatoes", u"potatoes", false, u"potato"},
        PluralCase{"Does", u"does", false, u"do"}, PluralCase{"Shoes", u"shoes", false, u"shoe"},
        PluralCase{"Floes", u"floes", false, u"floe"},
        PluralCase{"Canoes", u"canoes", false, u"cano"},
        PluralCase{"Trees", u"trees", false, u"tree"},
        PluralCase{"Houses", u"houses", false, u"house"},
        PluralCase{"Buses", u"buses", false, u"buse"}, PluralCase{"Cats", u"cats", false, u"cat"},
        PluralCase{"News", u"news", false, u"new"}, PluralCase{"Yes", u"yes", false, u"ye"},
        PluralCase{"Gas", u"gas", false, u"ga"}, PluralCase{"Its", u"its", false, u"it"},
        PluralCase{"GlassKept", u"glass", false, u"glass"},
        PluralCase{"BusKept", u"bus", false, u"bus"},
        PluralCase{"AnalysisKept", u"analysis", false, u"analysis"},
        PluralCase{"PhysicsKept", u"physics", false, u"physics"},
        PluralCase{"ThisKept", u"this", false, u"this"},
        PluralCase{"HisKept", u"his", false, u"his"},
        PluralCase{"RightsKept", u"rights", false, u"rights"},
        PluralCase{"SpeciesKept", u"species", false, u"species"},
        PluralCase{"TwoLettersKept", u"as", false, u"as"},
        PluralCase{"Mice", u"mice", false, u"mouse"}, PluralCase{"Lice", u"lice", false, u"louse"},
        PluralCase{"SpacesRemoved", u" cats ", false, u"cat"},
        PluralCase{"CapitalisedEndingsStillMatch", u"Cities", false, u"City"},
        PluralCase{"CapitalMiceNotAnExceptionWord", u"MICE", false, u"MICE"},
        PluralCase{"CaseMice", u"Mice", true, u"Mouse"},
        PluralCase{"CaseMICE", u"MICE", true, u"MOUSE"},
        PluralCase{"CaseCITIES", u"CITIES", true, u"CITY"},
        PluralCase{"CaseMixedEndingTakesLowerCase", u"CitIes", true, u"City"},
        PluralCase{"CaseShoes", u"Shoes", true, u"Shoe"},
        PluralCase{"CaseSHOES", u"SHOES", true, u"SHOE"},
        PluralCase{"CaseHEROES", u"HEROES", true, u"HERO"},
        PluralCase{"CaseHOUSES", u"HOUSES", true, u"HOUSE"},
        PluralCase{"CaseMixedEsTakesLowerE", u"HOUSEs", true, u"HOUSe"},
        PluralCase{"CaseWISHES", u"WISHES", true, u"WISH"},
        PluralCase{"CaseRIGHTS", u"RIGHTS", true, u"RIGHTS"},
        PluralCase{"CaseCATS", u"CATS", true, u"CAT"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PluralToSingular, EndingHelpers) {
    EXPECT_FALSE(EndsWithText(u"s", u"es", false));
    EXPECT_TRUE(EndsWithText(u"BOXES", u"es", false));
    EXPECT_FALSE(EndsWithText(u"BOXES", u"es", true));
    // The ending is matched without regard to case but the replacement goes in as given, hence the
    // small y after "CIT". The exact match on the next line fails and leaves the word unchanged.
    EXPECT_EQ(ReplaceEnding(u"CITIES", u"ies", u"y", false), u"CITy");
    EXPECT_EQ(ReplaceEnding(u"CITIES", u"ies", u"y", true), u"CITIES");
}

// The rules written out one by one with EndsWithText and ReplaceEnding, for words without
// spaces; the converter's quicker ending tests must agree with it on any word.
std::u16string ReferencePlural(const std::u16string& word, bool caseSignificant) {
    // Endings match in either case under both settings; caseSignificant only decides how the
    // exception words match and which case a replacement takes.
    auto ends = [&](std::u16string_view ending) { return EndsWithText(word, ending, false); };
    auto lower = [](std::u16string text) {
        for (char16_t& c : text) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        return text;
    };
    const std::u16string lowered = lower(word);
    // Without caseSignificant these exception words match in lower case only. "SHOES" then misses
    // its exception, takes the oes rule and becomes "SHo"; with caseSignificant it becomes "SHOE".
    auto is = [&](std::u16string_view text) { return (caseSignificant ? lowered : word) == text; };
    // Needs the whole ending in capitals, so "CITIES" gets Y but "CitIes" gets y. Without
    // caseSignificant it is false and the small letters are used.
    auto upperEnd = [&](std::u16string_view ending) {
        return caseSignificant && EndsWithText(word, ending, true);
    };
    // These two words are compared in lower case under both settings, unlike the exceptions that
    // go through is().
    if (word.size() <= 2 || lowered == u"rights" || lowered == u"species") return word;
    if (is(u"lice") || is(u"mice"))
        return word.substr(0, 1) + (upperEnd(u"ICE") ? u"OUSE" : u"ouse");
    // The length limit sends "lies" on to the es rule, which gives "lie". Words in aies and eies
    // go the same way, as "plaies" does to become "plaie".
    if (word.size() >= 5 && ends(u"ies") && !ends(u"aies") && !ends(u"eies")) {
        return ReplaceEnding(word, u"ies", upperEnd(u"IES") ? u"Y" : u"y", false);
    }
    // Has to come before the es rule, which would turn "wishes" into "wishe".
    if (ends(u"shes") || ends(u"sses") || ends(u"zzes")) return word.substr(0, word.size() - 2);
    if (ends(u"oes") && !is(u"floes") && !is(u"shoes")) {
        return ReplaceEnding(word, u"oes", upperEnd(u"OES") ? u"O" : u"o", false);
    }
    // For lower-case words this equals dropping the s, but the e is rewritten as well: "HOUSEs"
    // with caseSignificant becomes "HOUSe". The exceptions "shoes" and "floes" pass by this rule
    // and lose their s in the next one.
    if (ends(u"es") && !ends(u"ees") && !ends(u"aes") && !ends(u"oes")) {
        return ReplaceEnding(word, u"es", upperEnd(u"ES") ? u"E" : u"e", false);
    }
    if (ends(u"s") && !ends(u"ss") && !ends(u"us") && !ends(u"is") && !ends(u"ics")) {
        return word.substr(0, word.size() - 1);
    }
    return word;
}

TEST(PluralToSingular, AgreesWithTheRulesOneByOne) {
    // Mostly letters of the tested endings, in both cases, so that short random words reach the
    // rules often. "rights" and "species" cannot be formed from it; the table covers those.
    const std::u16string alphabet = u"aeiosuzhclmfrSEIOHZCM";
    // The fixed seed repeats the same words on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 7);
    for (int round = 0; round < 50000; ++round) {
        std::u16string word;
        for (int i = length(random); i > 0; --i) word += alphabet[pick(random)];
        for (bool caseSignificant : {false, true}) {
            ASSERT_EQ(Utf16ToUtf8(PluralToSingular(word, caseSignificant)),
                      Utf16ToUtf8(ReferencePlural(word, caseSignificant)))
                << Utf16ToUtf8(word) << " caseSignificant=" << caseSignificant;
        }
    }
}

}  // namespace
}  // namespace zqf
