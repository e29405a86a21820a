// Whole-line UTF-8 decoding with the ANSI character for every byte outside a well-formed
// sequence.
#include <gtest/gtest.h>

#include <string>

#include "input/Utf8Decoding.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    // Each byte outside a valid sequence gives a character of its own: E2 82 without its third
    // byte becomes â and a low quote, not one replacement character.
    std::u16string text;
};

TEST(Utf8Decoding, WellFormedSequencesAreDecodedOtherBytesAreAnsi) {
    const DecodeCase cases[] = {
        {"ASCII", "plain text", u"plain text"},
        {"two, three and four bytes", "\xC3\xA9\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80",
         u"é\u0436€\U0001F600"},
        {"a Windows-1252 letter", "caf\xE9", u"café"},
        {"a lone continuation byte", "a\x80z", u"a€z"},
        {"a sequence cut short", "x\xE2\x82", u"x\u00E2\u201A"},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", u"\u00C0\u00AF\u00E0\u20AC\u00AF"},
        {"a surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        {"bytes no sequence starts with", "\xF5\xFF\xFE", u"\u00F5\u00FF\u00FE"},
        {"the five bytes Windows-1252 leaves undefined", "\x81\x8D\x8F\x90\x9D",
         u"\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const DecodeCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The text put in beforehand must be gone afterwards: both functions replace the contents
        // of out instead of adding to them.
        std::u16string out = u"left over";
        DecodeUtf8WithAnsiFallback(row.bytes, out);
        EXPECT_EQ(out, row.text);
        DecodeLineForUnicodeWords(row.bytes, true, out);
        EXPECT_EQ(out, row.text);
        // With false even a well-formed pair stays two characters, so C3 A9 gives Ã and ©, not é.
        DecodeLineForUnicodeWords(row.bytes, false, out);
        EXPECT_EQ(out, DecodeAnsi(row.bytes)) << "ANSI lines stay one character per byte";
    }
}

TEST(Utf8Decoding, AnsiReadTextIsDecodedAgain) {
    std::u16string text = DecodeAnsi("\xD0\x9C\xD0\xB8\xD1\x80 caf\xE9 \x81");
    // The characters are taken as the bytes they were read from: D0 9C becomes М, while E9 and 81
    // belong to no sequence and keep their ANSI characters.
    RedecodeAnsiAsUtf8(text);
    EXPECT_EQ(text, U("Мир café \xC2\x81"));
}

}  // namespace
}  // namespace zqf
