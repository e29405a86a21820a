// Repair of UTF-8 lines that were read byte for byte through the ANSI code page.
#include <gtest/gtest.h>

#include "input/Utf8Repair.h"
#include "recognition/LettersOutsideAnsi.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// The line as the file scan sees it: one character per byte.
std::u16string Bytes(std::string_view bytes) { return DecodeAnsi(bytes); }

// input is mostly built with Bytes, so that é arrives as the two characters Ã and ©.
struct RepairCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

void PrintTo(const RepairCase& row, std::ostream* out) { *out << row.name; }

// googletest takes these as test names, so a row's name must consist of letters, digits or
// underscores and be unique within its suite.
std::string RowName(const ::testing::TestParamInfo<RepairCase>& row) { return row.param.name; }

// Rows are tied to a fixture class, so each of the two functions has a class of its own, with the
// row type shared.
class RepairUtf8Rows : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairUtf8Rows, Gives) { EXPECT_EQ(RepairUtf8(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Utf8Repair, RepairUtf8Rows,
    ::testing::Values(
        RepairCase{"Empty", u"", u""},
        RepairCase{"PlainAsciiUntouched", u"plain text", u"plain text"},
        RepairCase{"C3A4IsAUmlaut", Bytes("\xC3\xA4"), U("ä")},
        RepairCase{"Ete", Bytes("\xC3\xA9t\xC3\xA9"), U("été")},
        RepairCase{"C3WithCodeAboveA0Byte", Bytes("\xC3\x80\xC3\xBF"), U("Àÿ")},
        RepairCase{"C2A9IsCopyright", Bytes("\xC2\xA9"), U("©")},
        RepairCase{"C2BFKept", Bytes("\xC2\xBF"), U("¿")},
        RepairCase{"C285Disappears", Bytes("a\xC2\x85z"), u"az"},
        RepairCase{"C280Disappears", Bytes("a\xC2\x80z"), u"az"},
        RepairCase{"EveryC1PairRemoved", Bytes("\xC2\x85x\xC2\x85y\xC2\x9F"), u"xy"},
        RepairCase{"AnsiCircumflexBeforeLetterUnchanged", Bytes("\xC2g \xC2\xA9"),
                   Bytes("\xC2g ") + U("©")},
        RepairCase{"AnsiTildeBeforeAsciiUnchanged", Bytes("\xC3t"), Bytes("\xC3t")},
        RepairCase{"C2AsLastCharacterKept", Bytes("ab\xC2"), Bytes("ab\xC2")},
        RepairCase{"C3AsLastCharacterKept", Bytes("ab\xC3"), Bytes("ab\xC3")},
        RepairCase{"CWithCaronBecomesC", Bytes("Ce\xC4\x8Dka"), u"Cecka"},
        RepairCase{"CWithCaronTwice", Bytes("\xC4\x8D\xC4\x8D"), u"cc"},
        RepairCase{"C3AfterC2Repair", Bytes("\xC2\xA0\xC3\xA4"), U("\u00A0ä")},
        RepairCase{"C3AfterRepairedLetterNotRevisited", Bytes("\xC3\x83\xC2\xA4"), U("Ã¤")},
        // Regression: the pair directly after a removed control character was left as "Â".
        RepairCase{"SequenceRightAfterRemovedControl", Bytes("\xC2\x85\xC2\xA0"), U("\u00A0")},
        // Regression: the letters of Windows-1252 above U+00FF stayed as two characters each
        // and split or dropped the words that hold them.
        RepairCase{"OeLigatures",
                   Bytes("c\xC5\x93ur \xC5\x92"
                         "dipe"),
                   U("cœur Œdipe")},
        RepairCase{"CaronLetters", Bytes("\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE"), U("ŠšŽž")},
        RepairCase{"YWithDiaeresisAndHookedF", Bytes("\xC5\xB8 \xC6\x92"), U("Ÿ ƒ")},
        RepairCase{"ModifierCircumflexAndSmallTilde", Bytes("\xCB\x86\xCB\x9C"), U("ˆ˜")},
        RepairCase{"EuroAndTradeMark", Bytes("5\xE2\x82\xAC Zqf\xE2\x84\xA2"), U("5€ Zqf™")},
        RepairCase{"DaggersAndPerMille", Bytes("\xE2\x80\xA0\xE2\x80\xA1\xE2\x80\xB0"), U("†‡‰")},
        // The quotes and dashes stay for FixUtf8Punctuation, which turns them into ASCII.
        RepairCase{"QuotesLeftToThePunctuationFix", Bytes("it\xE2\x80\x99s"),
                   Bytes("it\xE2\x80\x99s")},
        // What Windows-1252 cannot hold stays as the characters of its bytes, as before.
        RepairCase{"RWithCaronKeepsItsBytes", Bytes("Dvo\xC5\x99\xC3\xA1k"),
                   Bytes("Dvo\xC5\x99") + U("ák")},
        RepairCase{"CyrillicKeepsItsBytes", Bytes("\xD0\xB4\xD0\xB0"), Bytes("\xD0\xB4\xD0\xB0")},
        RepairCase{"OverlongFormIsNoSequence", Bytes("\xE0\x82\xAC"), Bytes("\xE0\x82\xAC")},
        RepairCase{"TruncatedSequenceKept", Bytes("ab\xC5"), Bytes("ab\xC5")},
        // Only sequences as they were read are repaired: one that a removed control character
        // leaves behind stays as before.
        RepairCase{"SequenceJoinedByARemovedControlStays", Bytes("\xC5\xC2\x85\x93"),
                   Bytes("\xC5\x93")}),
    RowName);

TEST(Utf8Repair, CountsTheLettersWindows1252CannotHold) {
    struct Row {
        const char* name;
        std::string bytes;
        int64_t letters;
    };
    const Row rows[] = {
        {"Ascii", "plain text", 0},
        {"Latin1AndWindows1252Letters", "\xC3\xA9t\xC3\xA9 c\xC5\x93ur \xC5\xBE", 0},
        {"PolishLetters",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         2},
        {"CzechRWithCaron", "Dvo\xC5\x99\xC3\xA1k", 1},
        // c with caron becomes a plain c, which is counted as a letter.
        {"CWithCaronIsNotLost",
         "\xC4\x8D"
         "ern\xC3\xBD",
         0},
        {"Cyrillic", "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82", 5},
        {"CombiningAcuteCounts", "e\xCC\x81", 1},
        {"PunctuationAndSymbolsDoNot", "\xE2\x80\x8B\xE2\x86\x92\xF0\x9F\x98\x80", 0},
        {"LetterOutsideTheBasicPlane", "\xF0\x90\x8C\xB0", 1},
        {"MalformedBytesDoNot", "\xD0 \xE0\x82\xAC", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int64_t letters = 0;
        RepairUtf8(Bytes(row.bytes), letters);
        EXPECT_EQ(letters, row.letters);
    }
}

// Every character of the basic plane above U+00FF in UTF-8: the 15 that Windows-1252 holds
// and the punctuation fix does not map become themselves, c with caron a plain c, every other
// stays as the characters of its bytes, and the letters among those are counted.
TEST(Utf8Repair, EveryCharacterAboveLatin1) {
    const std::u16string repairedToItself = U("ŒœŠšŸŽžƒˆ˜†‡‰€™");
    int repaired = 0;
    for (char32_t c = 0x100; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u16string character(1, static_cast<char16_t>(c));
        const std::u16string bytes = Bytes(Utf16ToUtf8(character));
        int64_t letters = 0;
        const std::u16string result = RepairUtf8(bytes, letters);
        if (repairedToItself.find(character[0]) != std::u16string::npos) {
            EXPECT_EQ(result, character) << std::hex << static_cast<unsigned>(c);
            EXPECT_EQ(letters, 0);
            ++repaired;
        } else if (c == 0x010D) {
            EXPECT_EQ(result, u"c");
        } else {
            EXPECT_EQ(result, bytes) << std::hex << static_cast<unsigned>(c);
            EXPECT_EQ(letters, IsLetterOutsideAnsi(c) ? 1 : 0)
                << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_EQ(repaired, 15);
}

// The per-mille sign is repaired before the punctuation fix looks at the line, so it no longer
// is the unknown first sequence that stops the fix.
TEST(Utf8Repair, PerMilleSignNoLongerStopsThePunctuationFix) {
    EXPECT_EQ(FixUtf8Punctuation(RepairUtf8(Bytes("5\xE2\x80\xB0 it\xE2\x80\x99s"))), U("5‰ it's"));
}

class FixUtf8PunctuationRows : public ::testing::TestWithParam<RepairCase> {};

TEST_P(FixUtf8PunctuationRows, Gives) {
    EXPECT_EQ(FixUtf8Punctuation(GetParam().input), GetParam().expected);
}

// The first E2 80 sequence is treated apart from later ones. If it has no replacement, as with E2
// 80 B0, it is removed and the rest of the line is left alone, even a quote that would have become
// an apostrophe. After a known first one, a later unknown one is kept. A lead with nothing behind
// it is removed. The single byte 92, a Windows-1252 quote, is not touched.
INSTANTIATE_TEST_SUITE_P(
    Utf8Repair, FixUtf8PunctuationRows,
    ::testing::Values(
        RepairCase{"Empty", u"", u""},
        RepairCase{"NoSequenceUnchanged", Bytes("it\x92s"), Bytes("it\x92s")},
        RepairCase{"RightQuoteIsApostrophe", Bytes("it\xE2\x80\x99s"), u"it's"},
        RepairCase{"DoubleQuotes", Bytes("\xE2\x80\x9Chi\xE2\x80\x9D"), u"\"hi\""},
        RepairCase{"EmDash",
                   Bytes("a\xE2\x80\x94"
                         "b"),
                   u"a -- b"},
        RepairCase{"Ellipsis", Bytes("so\xE2\x80\xA6"), u"so..."},
        RepairCase{"EnDashAndHyphens", Bytes("\xE2\x80\x90\xE2\x80\x91\xE2\x80\x92\xE2\x80\x93"),
                   u"----"},
        RepairCase{"HorizontalBar", Bytes("\xE2\x80\x95"), u"--"},
        RepairCase{"DoubleVerticalLine", Bytes("\xE2\x80\x96"), u"|"},
        RepairCase{"DoubleLowLine", Bytes("\xE2\x80\x97"), u"\u2030"},
        RepairCase{"SingleQuotes", Bytes("\xE2\x80\x98\xE2\x80\x9A\xE2\x80\x9B"), u"'''"},
        RepairCase{"LowDoubleQuotes", Bytes("\xE2\x80\x9E\xE2\x80\x9F"), u"\"\""},
        RepairCase{"Bullet", Bytes("\xE2\x80\xA2"), u" . "},
        RepairCase{"AngleQuotes", Bytes("\xE2\x80\xB9x\xE2\x80\xBA"), u"<x>"},
        RepairCase{"PerMilleFirstLosesOnlyItself", Bytes("5\xE2\x80\xB0 it\xE2\x80\x99s"),
                   Bytes("5 it\xE2\x80\x99s")},
        RepairCase{"UnknownLaterSequenceKept", Bytes("it\xE2\x80\x99s 5\xE2\x80\xB0"),
                   Bytes("it's 5\xE2\x80\xB0")},
        RepairCase{"LeadAtEndRemoved", Bytes("ab\xE2\x80"), u"ab"}),
    RowName);

}  // namespace
}  // namespace zqf
