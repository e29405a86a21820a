// Character entities and the entity tests.
#include <gtest/gtest.h>

#include "recognition/MarkupSkipping.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Checks how character entities are decoded, how the length of an entity at the start of a text is
// measured, and how the search for the first character outside a set reports its result. The
// decoding rows are compared as UTF-8, so a mismatch prints as readable text.
struct DecodeCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class DecodeRows : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRows, Gives) {
    EXPECT_EQ(Utf16ToUtf8(DecodeCharacterEntities(GetParam().input)),
              Utf16ToUtf8(GetParam().expected));
}

// The stretch from "&" to the next ";" is looked up as a whole. In "&eacute &eacute;" that stretch
// is the entire text, which matches nothing, so the well-formed second entity stays undecoded too.
// Decoded text is not read again: "&amp;eacute;" ends as "&eacute;".
INSTANTIATE_TEST_SUITE_P(
    Entities, DecodeRows,
    ::testing::Values(DecodeCase{"NoEntity", u"plain text", u"plain text"},
                      DecodeCase{"Named", u"Caf&eacute; &copy;", U("Café ©")},
                      DecodeCase{"MatchedWithCase", u"&ETH;&eth;", U("Ðð")},
                      DecodeCase{"Quote", u"&quot;hi&quot;", u"\"hi\""},
                      DecodeCase{"SpacesAndDash", u"a&nbsp;b&#160;c&#8212;d", U("a b c—d")},
                      DecodeCase{"OtherNumericKept", u"&#8217;", u"&#8217;"},
                      DecodeCase{"UnknownKept", u"&bogus; &eacute;", U("&bogus; é")},
                      DecodeCase{"AmpersandNotRescanned", u"&amp;eacute;", u"&eacute;"},
                      DecodeCase{"NoSemicolonStops", u"&eacute &eacute;", u"&eacute &eacute;"},
                      DecodeCase{"SpanningTextSkipsEntity", u"&x &amp; y", u"&x &amp; y"},
                      // The table is searched as one string: a lone "&" before "&nbsp;" matches
                      // across two entries and stands for the character after the next ";".
                      DecodeCase{"TableSearchedAsOneString", u"x& &nbsp;y", u"x y"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Entities, CharacterEntityLength) {
    EXPECT_EQ(CharacterEntityLength(u"&#8"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&#82"), 1);
    EXPECT_EQ(CharacterEntityLength(u"&amp; x"), 5);
    EXPECT_EQ(CharacterEntityLength(u"&T; rules"), 3);
    EXPECT_EQ(CharacterEntityLength(u"& Jones; Brown"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&1x; y"), 0);  // a digit cannot start a name
    EXPECT_EQ(CharacterEntityLength(u"&#; y"), 1);
    EXPECT_EQ(CharacterEntityLength(u"x&amp;"), 0);
    // Eighteen letters with "&" and ";" make 20, the longest length accepted; one more letter
    // gives 0.
    EXPECT_EQ(CharacterEntityLength(u"&abcdefghijklmnopqr; x"), 20);
    EXPECT_EQ(CharacterEntityLength(u"&abcdefghijklmnopqrs; x"), 0);
    EXPECT_EQ(CharacterEntityLength(u"&abc"), 0);
}

// Positions count from 1: the b of "aab" is at 3, and "aaa" with nothing outside the set gives 4,
// one past its end. A start of 0 acts as 1.
TEST(Entities, FindFirstNotOfOrEnd) {
    EXPECT_EQ(FindFirstNotOfOrEnd(u"", 1, u"a"), 0);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"abc", 2, u""), 1);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aab", 1, u"a"), 3);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aaa", 2, u"a"), 4);
    EXPECT_EQ(FindFirstNotOfOrEnd(u"aab", 0, u"a"), 3);
}

}  // namespace
}  // namespace zqf
