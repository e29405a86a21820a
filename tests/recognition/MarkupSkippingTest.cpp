// Character entities and the entity tests.
#include <gtest/gtest.h>

#include "recognition/MarkupSkipping.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

struct DecodeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// GoogleTest finds this by the namespace of DecodeCase, so both have to stay in the same one.
// Without it a failure would print the bytes of the row.
void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class DecodeRows : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRows, Gives) {
    // Both sides are turned into UTF-8 so that a failure prints readable text.
    EXPECT_EQ(Utf16ToUtf8(DecodeCharacterEntities(GetParam().input)),
              Utf16ToUtf8(GetParam().expected));
}

// The rows also fix how far the scan goes: "&amp;eacute;" gives "&eacute;" and not "é", as the "&"
// it produced is not read again. A name that is unknown or has no ";" stays as it is, and the scan
// still finds the reference behind it.
INSTANTIATE_TEST_SUITE_P(
    Entities, DecodeRows,
    ::testing::Values(DecodeCase{"NoEntity", u"plain text", u"plain text"},
                      DecodeCase{"Named", u"Caf&eacute; &copy;", U("Café ©")},
                      DecodeCase{"MatchedWithCase", u"&ETH;&eth;", U("Ðð")},
                      DecodeCase{"Quote", u"&quot;hi&quot;", u"\"hi\""},
                      DecodeCase{"SpacesAndDash", u"a&nbsp;b&#160;c&#8212;d", U("a b c—d")},
                      DecodeCase{"UnknownKept", u"&bogus; &eacute;", U("&bogus; é")},
                      DecodeCase{"AmpersandNotRescanned", u"&amp;eacute;", u"&eacute;"},
                      // Regression: a name without its ";" hid the reference after it, and an
                      // "&" followed by text and a reference hid that reference.
                      DecodeCase{"NoSemicolonIsNoReference", u"&eacute &eacute;", U("&eacute é")},
                      DecodeCase{"LoneAmpersandHidesNothing", u"&x &amp; y", u"&x & y"},
                      DecodeCase{"LoneAmpersandBeforeNoBreakSpace", u"x& &nbsp;y", u"x&  y"}),
    [](const auto& row) { return std::string(row.param.name); });

// What the scan reads for the references of a web page, by the default rules and in the Unicode
// word mode, and how many letters the default rules cannot hold.
TEST(Entities, EveryReferenceOfHtml5InBothModes) {
    struct Row {
        const char* name;
        std::u16string input;
        std::u16string defaultRules;
        std::u16string unicodeWords;
        // Counts characters, not UTF-16 units: "&Afr;" takes two units and counts once. In
        // "Dvořák" only ř counts, as á is in Windows-1252; an arrow is outside it but is no
        // letter.
        int64_t lettersOutsideAnsi;
    };
    // The two expected texts differ where the default rules read typographic signs as plain ones:
    // "&rsquo;" gives "'" by default and "’" in the Unicode word mode. 1114112 is 0x110000, one
    // past the last code point U+10FFFF, so like 0 and the surrogate 0xD800 it gives U+FFFD.
    const Row rows[] = {
        {"TypographicApostrophe", u"don&rsquo;t", u"don't", U("don’t"), 0},
        {"QuotesAndEllipsis", u"&ldquo;Oui&hellip;&rdquo;", U("\"Oui…\""), U("“Oui…”"), 0},
        {"EnDashReadsAsHyphen", u"1990&ndash;2000", u"1990-2000", U("1990–2000"), 0},
        {"Euro", u"&euro;uro", U("€uro"), U("€uro"), 0},
        {"SWithCaron", u"&scaron;&iacute;len&yacute;", U("šílený"), U("šílený"), 0},
        {"DecimalReference", u"Dvo&#345;&aacute;k", U("Dvořák"), U("Dvořák"), 1},
        {"HexReference", u"Dvo&#x159;&aacute;k &#X159;", U("Dvořák ř"), U("Dvořák ř"), 2},
        {"GreekNames", u"&alpha;&beta;&gamma;", U("αβγ"), U("αβγ"), 3},
        {"OutsideTheBasicPlane", u"&Afr; &#x1D504;", U("𝔄 𝔄"), U("𝔄 𝔄"), 2},
        {"TwoCharacterValue", u"&NotEqualTilde;", U("≂̸"), U("≂̸"), 1},
        {"SymbolIsNoLetter", u"&rarr;&#8594;", U("→→"), U("→→"), 0},
        // Windows-1252's characters by their bytes, as HTML5 reads 128 to 159.
        {"NumbersOfWindows1252", u"&#150;&#156;&#146;", U("-œ'"), U("–œ’"), 0},
        {"NoCharacterIsTheReplacementCharacter", u"&#0;&#xD800;&#1114112;", U("\uFFFD\uFFFD\uFFFD"),
         U("\uFFFD\uFFFD\uFFFD"), 0},
        // An escaped "<" or ";" never turns into markup; a control character is a space.
        {"MarkupCharactersAreSpaces", u"a&lt;b&gt;c&#59;d&#x2F;&#9;e", u"a b c d  e", u"a b c d  e",
         0},
        {"AsciiLettersAndDigits", u"&#65;&#x62;&#48;&apos;&#45;", u"Ab0'-", u"Ab0'-", 0},
        {"NoDigitsIsNoReference", u"&#; &#x; &#12", u"&#; &#x; &#12", u"&#; &#x; &#12", 0},
        {"CaseOfTheNameCounts", u"&Eacute;&EACUTE;", U("É&EACUTE;"), U("É&EACUTE;"), 0},
    };
    for (const Row& row : rows) {
        // Names the row in each failure below, since all rows run in one test.
        SCOPED_TRACE(row.name);
        // Set to 0 for each row, so that no count is carried over from the row before.
        int64_t letters = 0;
        EXPECT_EQ(Utf16ToUtf8(DecodeCharacterEntities(row.input, false, &letters)),
                  Utf16ToUtf8(row.defaultRules));
        EXPECT_EQ(letters, row.lettersOutsideAnsi);
        // The letters are counted only in the call by the default rules, the ones the number is
        // about.
        EXPECT_EQ(Utf16ToUtf8(DecodeCharacterEntities(row.input, true)),
                  Utf16ToUtf8(row.unicodeWords));
    }
}

// The length of a named reference includes "&" and ";", so "&amp;" gives 5. It has to stand at the
// start of the text: "x&amp;" gives 0. A name of 18 letters is the longest accepted, with length
// 20; one of 19 gives 0. The numeric forms "&#82" and "&#;" give 1 and not their length.
TEST(Entities, CharacterEntityLength) {
    EXPECT_EQ(CharacterEntityLength(u"&#8"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&#82"), 1);
    EXPECT_EQ(CharacterEntityLength(u"&amp; x"), 5);
    EXPECT_EQ(CharacterEntityLength(u"&T; rules"), 3);
    EXPECT_EQ(CharacterEntityLength(u"& Jones; Brown"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&1x; y"), 0);  // a digit cannot start a name
    EXPECT_EQ(CharacterEntityLength(u"&#; y"), 1);
    EXPECT_EQ(CharacterEntityLength(u"x&amp;"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&abcdefghijklmnopqr; x"), 20);
    EXPECT_EQ(CharacterEntityLength(u"&abcdefghijklmnopqrs; x"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&abc"), 0);
}

// Positions count from 1, and a start of 0 is read as 1. If all characters from the start on are
// in the set, the result is one past the end: 4 for "aaa" from 2. An empty text gives 0. An empty
// set gives 1, even with the start at 2.
TEST(Entities, FindFirstNotOfOrEnd) {
    EXPECT_EQ(FindFirstNotOfOrEnd(u"", 1, u"a"), 0);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"abc", 2, u""), 1);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aab", 1, u"a"), 3);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aaa", 2, u"a"), 4);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aab", 0, u"a"), 3);
}

}  // namespace
}  // namespace zqf
