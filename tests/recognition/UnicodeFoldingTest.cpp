// NFC and full case folding of the Unicode word mode.
#include <gtest/gtest.h>

#include <string>

#include "recognition/UnicodeFolding.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

struct FoldCase {
    const char* word;
    const char* folded;
    const char* turkic;  // with the Turkish and Azerbaijani I
};

TEST(UnicodeFolding, FoldWordComposesAndFoldsFully) {
    const FoldCase cases[] = {
        {"Straße", "strasse", "strasse"},
        {"STRASSE", "strasse", "strasse"},
        {"Œuvre", "œuvre", "œuvre"},
        {"ΣΩΚΡΆΤΗΣ", "σωκράτησ", "σωκράτησ"},  // final sigma folds to σ as well
        {"Σωκράτης", "σωκράτησ", "σωκράτησ"},
        {"ПРИВЕТ", "привет", "привет"},
        {"İstanbul", "i\xCC\x87stanbul", "istanbul"},  // dotted capital I
        {"ISIK", "isik", "ısık"},
        {"ılık", "ılık", "ılık"},
        {"e\xCC\x81t\xC3\xA9", "été", "été"},  // a decomposed é composed
        {"\xC7\xB0", "\xC7\xB0", "\xC7\xB0"},  // ǰ folds to j and caron, composed again
        {"ﬁnal", "final", "final"},            // the ligature fi
        {"\xEA\xAD\xB0", "\xE1\x8E\xA0", "\xE1\x8E\xA0"},  // Cherokee folds to the capital
        {"ABC", "abc", "abc"},
        {"IBM", "ibm", "ıbm"},
        {"", "", ""},
    };
    for (const FoldCase& row : cases) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(Utf16ToUtf8(FoldWord(U(row.word), false)), row.folded);
        EXPECT_EQ(Utf16ToUtf8(FoldWord(U(row.word), true)), row.turkic);
        EXPECT_EQ(FoldWordListEntry(U(row.word), true), FoldWord(U(row.word), true));
    }
}

TEST(UnicodeFolding, NormalizeNfcComposesAndKeepsCase) {
    std::u16string text = U("Cafe\xCC\x81 A\xCC\x8A ok");
    NormalizeNfcInPlace(text);
    EXPECT_EQ(Utf16ToUtf8(text), "Café Å ok");
    std::u16string ascii = u"plain";
    NormalizeNfcInPlace(ascii);
    EXPECT_EQ(ascii, u"plain");
}

}  // namespace
}  // namespace zqf
