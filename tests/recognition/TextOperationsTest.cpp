// Line clean-up, set searches and the word tests.
#include <gtest/gtest.h>

#include <random>

#include "recognition/TextOperations.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

struct CleanCase {
    // Part of the test's name, so unique in the table and without spaces or hyphens.
    const char* name;
    std::u16string input;
    std::u16string cleaned;        // CleanLine(input, false)
    std::u16string dashesBlanked;  // then ReplaceDoubleHyphens
};

// Makes a failure show the row's name instead of its bytes; has to stay in the namespace of
// CleanCase.
void PrintTo(const CleanCase& row, std::ostream* out) { *out << row.name; }

class CleanRows : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanRows, CleansAndBlanksDashes) {
    const CleanCase& row = GetParam();
    EXPECT_EQ(CleanLine(row.input, false), row.cleaned);
    // Starts from the expected text of the first step, not from its result, so a fault in one step
    // does not show up as a failure of the other.
    EXPECT_EQ(ReplaceDoubleHyphens(row.cleaned), row.dashesBlanked);
    std::u16string inPlace = row.input;
    // Does both steps in one call: false turns tabs into spaces, true blanks the double hyphens.
    CleanLineInPlace(inPlace, false, true);
    EXPECT_EQ(inPlace, row.dashesBlanked);
}

// A pair of hyphens is blanked from the third position on, from left to right, each hyphen by a
// space: "ab--c" changes, "a--b" does not, and "ab---c" leaves one hyphen. The pairs in "<!--" and
// "-->" stay. In "ab--->" the first pair is followed by "-" and not by ">", so it is blanked.
// Backspaces go first, so "ab--\b>" already counts as an arrow.
INSTANTIATE_TEST_SUITE_P(
    TextOperations, CleanRows,
    ::testing::Values(
        CleanCase{"Plain", u"plain text ", u"plain text ", u"plain text "},
        CleanCase{"BackspaceRemoved", u"wo\bord", u"woord", u"woord"},
        CleanCase{"CrLfIsOneSpace", u"a\r\nb", u"a b", u"a b"},
        CleanCase{"BackspaceInsideCrLf", u"a\r\b\nb", u"a b", u"a b"},
        CleanCase{"CrLfLf", u"a\r\n\nb", u"a  b", u"a  b"},
        CleanCase{"LoneBreaks", u"a\rb\nc\fd", u"a b c d", u"a b c d"},
        CleanCase{"TabAndNoBreakSpace", U("a\tb\u00A0c"), u"a b c", u"a b c"},
        CleanCase{"DashBlanked", u"the well--known", u"the well--known", u"the well  known"},
        CleanCase{"CommentDelimitersKept", u"x <!-- y -->", u"x <!-- y -->", u"x <!-- y -->"},
        CleanCase{"DashAtStartKept", u"--abc", u"--abc", u"--abc"},
        CleanCase{"DashAtPositionTwoKept", u"a--b", u"a--b", u"a--b"},
        CleanCase{"DashAtPositionThreeBlanked", u"ab--c", u"ab--c", u"ab  c"},
        CleanCase{"FourHyphensTwoPairs", u"ab----c", u"ab----c", u"ab    c"},
        CleanCase{"ThreeHyphensOnePair", u"ab---c", u"ab---c", u"ab  -c"},
        CleanCase{"ArrowAfterDash", u"ab--->", u"ab--->", u"ab  ->"},
        CleanCase{"DashAtEnd", u"abc--", u"abc--", u"abc  "},
        CleanCase{"BackspaceJoinsDash", u"ab-\b-c", u"ab--c", u"ab  c"},
        CleanCase{"BackspaceMakesArrow", u"ab--\b>", u"ab-->", u"ab-->"}),
    [](const auto& row) { return std::string(row.param.name); });

// The one-pass clean-up must agree with the two steps on any text; random lines over the
// characters that matter find the orderings a table misses.
TEST(TextOperations, InPlaceCleanUpAgreesWithTheTwoSteps) {
    const std::u16string alphabet = u"-<!>\r\n\b\t\f a\u00A0";
    // A fixed seed, so that a failure comes back with the same lines on the next run.
    std::mt19937 random(12345);
    // The bounds of the distribution are inclusive, hence the size less 1.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    // Short lines, the empty one among them, bring the special characters close together.
    std::uniform_int_distribution<int> length(0, 14);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        for (int i = length(random); i > 0; --i) text += alphabet[pick(random)];
        for (bool keepTabs : {false, true}) {
            std::u16string cleaned = CleanLine(text, keepTabs);
            std::u16string inPlace = text;
            CleanLineInPlace(inPlace, keepTabs, false);
            // ASSERT ends the test at the first difference; the rounds make 80000 comparisons, and
            // one mistake could fail thousands of them.
            ASSERT_EQ(inPlace, cleaned) << Utf16ToUtf8(text);
            inPlace = text;
            CleanLineInPlace(inPlace, keepTabs, true);
            ASSERT_EQ(inPlace, ReplaceDoubleHyphens(cleaned)) << Utf16ToUtf8(text);
        }
    }
}

// The counterpart of the row with a tab above, where false turns it into a space.
TEST(TextOperations, KeepTabs) { EXPECT_EQ(CleanLine(u"a\tb", true), u"a\tb"); }

// Positions count from 1 and 0 means not found; a start below 1 is read as 1. In "abcabc" from 3
// the first of "ba" is the "a" at 4, the second member of the set. A replacement goes in whole for
// each character found, so "a,b;c" becomes "a--b--c". SafeLeft cuts its count to what the text
// has: -1 gives nothing, 9 gives all of "abc".
TEST(TextOperations, SetOperations) {
    EXPECT_EQ(RemoveChars(u"-'a.b", u"-'.:,()+"), u"ab");
    EXPECT_EQ(ReplaceCharsWith(u"a,b;c", u",;", u"--"), u"a--b--c");
    EXPECT_EQ(FindFirstOf(u"abcabc", 3, u"ba").position, 4);
    EXPECT_EQ(FindFirstOf(u"abcabc", 3, u"ba").member, 2);
    EXPECT_EQ(FindFirstOf(u"abc", -5, u"c").position, 3);
    EXPECT_EQ(FindFirstOf(u"abc", 1, u"x").position, 0);
    // Unlike FindFirstNotOfOrEnd, this gives 0 and not one past the end when all the rest is in
    // the set, and also when the start lies behind the text.
    EXPECT_EQ(FindFirstNotOf(u"  ab", 1, u" "), 3);
    EXPECT_EQ(FindFirstNotOf(u"ab  ", 3, u" "), 0);
    EXPECT_EQ(FindFirstNotOf(u"", 1, u" "), 0);
    EXPECT_EQ(FindFirstNotOf(u"abc", 2, u""), 1);
    EXPECT_EQ(FindFirstNotOf(u"abc", 0, u"a"), 2);
    EXPECT_EQ(FindFirstNotOf(u"abc", 9, u"a"), 0);
    EXPECT_EQ(SafeLeft(u"abc", 0), u"");
    EXPECT_EQ(SafeLeft(u"abc", -1), u"");
    EXPECT_EQ(SafeLeft(u"abc", 2), u"ab");
    EXPECT_EQ(SafeLeft(u"abc", 9), u"abc");
    EXPECT_EQ(TrimTrailingChars(u"well--\"", u"-\""), u"well");
    EXPECT_EQ(TrimTrailingChars(u"---", u"-"), u"");
}

// Takes spaces and control characters below them off both ends and leaves those between words.
// U+00A0 and U+0081 stay, although the one looks like a space and the other is a control character
// too.
TEST(TextOperations, TrimControlChars) {
    EXPECT_EQ(TrimControlChars(u"\t \x01word one\r\n \x1F"), u"word one");
    EXPECT_EQ(TrimControlChars(u" \t "), u"");
    EXPECT_EQ(TrimControlChars(U("\u00A0word\u0081")), U("\u00A0word\u0081"));
    std::u16string text = u"  two words \r";
    TrimControlCharsInPlace(text);
    EXPECT_EQ(text, u"two words");
}

// Below U+0100 by the letter ranges and the allowed characters; above it only the letters of
// Windows-1252 (Š Œ Ž š œ ž Ÿ).
TEST(TextOperations, WordCharacters) {
    // The second argument lists further characters to accept, such as digits. × and ÷ are refused
    // although they lie among the accented letters below U+0100.
    EXPECT_FALSE(IsWordCharacter(u"", u""));
    EXPECT_TRUE(IsWordCharacter(u"a", u""));
    EXPECT_TRUE(IsWordCharacter(U("ÿ"), u""));
    EXPECT_FALSE(IsWordCharacter(U("×"), u""));
    EXPECT_FALSE(IsWordCharacter(U("÷"), u""));
    EXPECT_FALSE(IsWordCharacter(u"1", u""));
    EXPECT_TRUE(IsWordCharacter(u"1", u"0123456789"));
    for (const char* letter : {"Š", "Œ", "Ž", "š", "œ", "ž", "Ÿ"}) {
        EXPECT_TRUE(IsWordCharacter(U(letter), u"")) << letter;
    }
    // Regression: characters above U+00FF were classified by their low byte, so that Š, Ž and
    // ž ended words while ř (U+0159, low byte "Y"), ˆ and a Cyrillic с were letters and ‰ a 0.
    EXPECT_FALSE(IsWordCharacter(U("ř"), u""));
    EXPECT_FALSE(IsWordCharacter(U("ˆ"), u""));
    EXPECT_FALSE(IsWordCharacter(U("с"), u""));
    EXPECT_FALSE(IsWordCharacter(U("—"), u""));
    EXPECT_FALSE(IsWordCharacter(U("‰"), u"0123456789"));
    // The list of allowed characters does not help above U+00FF: "‘" is in it and is still
    // refused.
    EXPECT_FALSE(IsWordCharacter(U("‘"), U("'‘")));
    // Counts from a start that begins at 1 up to the first character that is no word character:
    // "ab1c d" gives 2, and 4 once "1" is allowed. A start behind the text gives 0, and the length
    // is capped at 65000.
    EXPECT_EQ(GetWordLength(u"ab1c d", 1, u""), 2);
    EXPECT_EQ(GetWordLength(u"ab1c d", 1, u"1"), 4);
    EXPECT_EQ(GetWordLength(u"ab", 5, u""), 0);
    EXPECT_EQ(GetWordLength(std::u16string(70000, u'x'), 1, u""), 65000);
}

TEST(TextOperations, WordTests) {
    // The part before "n't", in either case.
    for (const char16_t* stem : {u"aren", u"couldn", u"didn", u"doesn", u"hadn", u"hasn", u"isn",
                                 u"shouldn", u"wasn", u"weren", u"wouldn", u"DIDN"}) {
        EXPECT_TRUE(IsNegatedAuxiliaryStem(stem)) << Utf16ToUtf8(stem);
    }
    // The whole word has to match: "ren" is only the end of "aren", and "didnt" has a letter too
    // many. "don" is not among the stems.
    for (const char16_t* word : {u"ren", u"don", u"didnt", u"is", u""}) {
        EXPECT_FALSE(IsNegatedAuxiliaryStem(word)) << Utf16ToUtf8(word);
    }
    // Spaces around the word are ignored, but a text of spaces alone is no repetition.
    EXPECT_TRUE(IsRepetitionOfOneChar(u"aaa"));
    EXPECT_TRUE(IsRepetitionOfOneChar(u" zz "));
    EXPECT_FALSE(IsRepetitionOfOneChar(u"aab"));
    EXPECT_FALSE(IsRepetitionOfOneChar(u"   "));
    // Looser than the strict rules of numerals: "ill", "mild" and "Civic" pass although no number
    // is written so. Case is ignored.
    for (const char16_t* numeral : {u"XIV", u"mcm", u"mix", u"ill", u"mild", u"Civic", u"i"}) {
        EXPECT_TRUE(IsRomanNumeral(numeral)) << Utf16ToUtf8(numeral);
    }
    // Letters of numerals alone are not enough: "civil" and "mid" have no others and still fail.
    // "mixer" has letters that are none, and an empty word is no numeral.
    for (const char16_t* word : {u"civil", u"Vivid", u"DIM", u"mid", u"vim", u"cid", u"lid",
                                 u"livid", u"dill", u"mixer", u""}) {
        EXPECT_FALSE(IsRomanNumeral(word)) << Utf16ToUtf8(word);
    }
}

}  // namespace
}  // namespace zqf
