// The word boundaries found by the table against ICU's own: on texts of every kind of character
// the rules treat apart, and on random texts of a mixed alphabet.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "recognition/WordBoundaries.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Writes a segmentation as one string, each segment in brackets and a "w" after those that count
// as words: "a b" gives "[a]w[ ][b]w". A segment stores only its end, so its start is the end of
// the one before.
std::string Describe(std::u16string_view text, const std::vector<WordBoundaries::Segment>& all) {
    std::string out;
    size_t start = 0;
    for (const auto& segment : all) {
        out += '[';
        out += Utf16ToUtf8(text.substr(start, segment.end - start));
        out += ']';
        if (segment.word) out += "w";
        start = segment.end;
    }
    return out;
}

// Runs the text through both ways of finding segments and both ways of finding word runs, and
// expects equal results. The runs are compared separately because they come from calls of their
// own.
void ExpectAsIcu(WordBoundaries& boundaries, std::u16string_view text) {
    std::vector<WordBoundaries::Segment> byIcu;
    std::vector<WordBoundaries::Segment> found;
    boundaries.FindSegmentsWithIcu(text, byIcu);
    boundaries.FindSegments(text, found);
    // Compared as strings, so that a failure shows where the text was split differently.
    EXPECT_EQ(Describe(text, found), Describe(text, byIcu));
    std::vector<WordRun> runs;
    std::vector<WordRun> runsByIcu;
    boundaries.FindWordRuns(text, runs);
    boundaries.FindWordRunsWithIcu(text, runsByIcu);
    EXPECT_EQ(runs, runsByIcu);
}

// The comparisons with ICU say something about the table only while the table is in use, so this
// is tested by itself.
TEST(WordBoundariesTest, TheTableIsInUseWithThisIcu) {
    WordBoundaries boundaries;
    ASSERT_TRUE(boundaries.HasIcu());
    EXPECT_TRUE(WordBoundaries::FastPathInUse());
}

TEST(WordBoundariesTest, FindsTheWordsIcuFinds) {
    WordBoundaries boundaries;
    std::vector<WordRun> runs;
    boundaries.FindWordRuns(u"In the beginning, God's 3.14 e-mail a@b.org __ x_1", runs);
    const std::vector<WordRun> expected = {{0, 2},   {3, 6},   {7, 16},  {18, 23}, {24, 28},
                                           {29, 30}, {31, 35}, {36, 43}, {44, 46}, {47, 50}};
    EXPECT_EQ(runs, expected);
}

TEST(WordBoundariesTest, SegmentsAsIcuDoes) {
    WordBoundaries boundaries;
    for (const char* text : {
             "In the beginning God created the heaven and the earth.",
             "Don't stop: it's 10,000.50 or 3'000; e.g. U.S.A. and a.b.c",
             "Zażółć gęślą jaźń — «Ça va?» Straße, naïve café",
             "Съешь же ещё этих мягких французских булок, да выпей чаю.",
             "Θέλει αρετή και τόλμη η ελευθερία· Ά Α\xCC\x81",
             "ბაყაყი წყალში ყიყინებს, Հայաստան, 2024 թ․",
             "עברית: צה\"ל, ג'ירפה, שלום' ו\"ו",
             "العربية: مَرْحَبًا بِكُمْ، ١٢٣٫٤٥",
             "हिन्दी में लिखा पाठ, বাংলা লিপি",
             "中文文本和English混合, 日本語のテキスト カタカナ 한국어 텍스트",
             "ภาษาไทย ລາວ ខ្មែរ မြန်မာ mixed with Latin",
             "emoji 👍🏽 family 👨‍👩‍👧 flag 🇫🇷 ©® ‼",
             "soft\xC2\xADhyphen zero\xE2\x80\x8Bwidth no\xE2\x80\x8Cjoiner word\xE2\x81\xA0joiner",
             "\xCC\x81 leading mark, a \xCC\x81 b, tabs\tand\xC2\xA0no-break spaces\xE2\x80\x83"
             "em",
             "1st 2nd 3rd ½ ¼ ² ³ Ⅻ ⅷ x² H₂O 1,2,3 1.2.3 1..2 a..b a.'b",
             "under_score __init__ _x x_ 1_000 @home user@example.com C++ C# .NET",
             "quotes ‘single’ “double” „low“ ‹angle› a’b a‘b 'tis rock'n'roll",
             "line\rbreak\nand\r\nboth\x0B\x0C\xC2\x85more\xE2\x80\xA8separators",
             "ﬁ ligature, full-width ＡＢＣ１２３ ｱｲｳ half-width kana",
             "math 𝐀𝐁𝐂 𝟏𝟐𝟑 and supplementary 𠀀𠀁 ideographs",
         }) {
        SCOPED_TRACE(text);
        ExpectAsIcu(boundaries, U(text));
    }
}

// Random texts of characters from every class the rules have, those the table takes and those
// it leaves to ICU, in runs such as text has them.
TEST(WordBoundariesTest, RandomTextsSegmentAsIcuDoes) {
    // Every character here is a single UTF-16 unit, so picking units at random never yields half a
    // surrogate pair.
    const std::u16string alphabet =
        U("aZé\xC3\x9F\xC5\x93\xD0\xB4\xCE\xB1\xD7\x90\xD7\x91\xD8\xB9\xE0\xA4\x95\xE1\x83\x90"
          "019\xD9\xA3 \t\xC2\xA0\xE3\x80\x80:;,.'\"_-@#/\xC2\xB7\xE2\x80\x99\xE2\x80\x98\xE2\x80"
          "\xA4\xCC\x81\xD9\x8E\xE0\xA4\xBF\xC2\xAD\xE2\x80\x8B\xE2\x80\x8D\xE2\x80\x8C"
          "\xE4\xB8\xAD\xE3\x81\x82\xE3\x82\xA2\xEA\xB0\x80\xE0\xB8\x81\xC2\xA9\r\n\xC2\x85");
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(26);
    WordBoundaries boundaries;
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        // From 0 to 23 units, so the empty text is covered too.
        const size_t length = random() % 24;
        for (size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
        // Added whole, and only at the end, in about one text of four.
        if (random() % 4 == 0) text += U("\xF0\x9F\x91\x8D");  // a surrogate pair
        SCOPED_TRACE(Utf16ToUtf8(text));
        ExpectAsIcu(boundaries, text);
        // The expectations in the helper do not end the test, so the loop stops itself after the
        // first text that differs.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace zqf
