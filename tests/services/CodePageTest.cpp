// The Windows-1252 table both ways and the UTF-8 conversions.
#include <gtest/gtest.h>

#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Checks the table in both directions for all 256 byte values, then characters outside it, then
// UTF-8 to UTF-16 and back with damaged input. What cannot be converted is replaced instead of
// reported: by a question mark when encoding to bytes, by U+FFFD in the UTF-8 conversions.
TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::u16string decoded = DecodeAnsi(all);
    ASSERT_EQ(decoded.size(), 256u);
    // If two bytes decoded to the same character, one of them would come back changed.
    EXPECT_EQ(EncodeAnsi(decoded), all);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(AnsiCode(decoded[b]), static_cast<unsigned>(b)) << b;
}

TEST(CodePage, HighControlRangeAndUndefinedBytes) {
    EXPECT_EQ(AnsiChr(0x80), u'\u20AC');
    EXPECT_EQ(AnsiChr(145), u'\u2018');
    EXPECT_EQ(AnsiChr(137), u'\u2030');
    EXPECT_EQ(AnsiChr(0x9F), u'\u0178');
    // These bytes have no printable character, so each maps to the control code of equal value.
    for (unsigned b : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du}) EXPECT_EQ(AnsiChr(b), b);
    EXPECT_EQ(AnsiChr(0xE9), u'é');
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(EncodeAnsi(u"a\u0100b\u4E2D"), "a?b?");
    EXPECT_EQ(AnsiCode(u'\u0100'), 63u);
    EXPECT_EQ(AnsiCode(u'\u0080'), 63u);  // U+0080 itself is not in the table
    EXPECT_FALSE(IsAnsiCharacter(u'\u0080'));
    EXPECT_TRUE(IsAnsiCharacter(u'\u0081'));
}

TEST(CodePage, Utf8Conversions) {
    std::string text = "caf\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x98\x80";
    std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"café \u2019 \U0001F600");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    // C3 wants a continuation byte and the bracket is none, so C3 alone is replaced and the
    // bracket survives.
    EXPECT_EQ(Utf8ToUtf16("a\xC3(b"), u"a\uFFFD(b");
    // A cut-off sequence of two bytes gives one replacement, not two.
    EXPECT_EQ(Utf8ToUtf16("\xE2\x80"), u"\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD");  // overlong form
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace zqf
