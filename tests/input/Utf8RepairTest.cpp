// Repair of UTF-8 lines that were read byte for byte through the ANSI code page.
#include <gtest/gtest.h>

#include "input/Utf8Repair.h"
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

// C2 or C3 and the byte after it become one character, but a pair that stands for a control
// character vanishes: a, C2 85, z gives az. Before an ASCII letter or at the end of the line, C2
// and C3 stay as they are. The result is not scanned again: C3 83 C2 A4 gives Ã and ¤, which
// together look like an unrepaired ä and must stay. C4 8D becomes a plain c.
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
        RepairCase{"SequenceRightAfterRemovedControl", Bytes("\xC2\x85\xC2\xA0"), U("\u00A0")}),
    RowName);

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
