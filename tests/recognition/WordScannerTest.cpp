// The tokenizer end to end: lines in, the exact words handed to the word table out.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "support/RecordingWordSink.h"
#include "support/ScannerHarness.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

using Via = RecordingWordSink::Via;

// Words are compared as UTF-8 so that a failed check prints readable text and not lists of UTF-16
// code units.
std::vector<std::string> Utf8(const std::vector<std::u16string>& words) {
    std::vector<std::string> out;
    for (const auto& word : words) out.push_back(Utf16ToUtf8(word));
    return out;
}

using test::ScannerHarness;

// Rows fill these fields by position, so a row that sets the language must also write out options,
// extension and readingWords before it. A new field is best added at the end, or existing rows
// would shift.
struct ScanCase {
    // The name also becomes the suffix of the generated test name, so it must be unique among the
    // rows and made of letters, digits or underscores.
    const char* name;
    std::vector<std::u16string> lines;
    std::vector<std::u16string> expected;
    RecognitionOptions options = {};
    std::u16string extension = u"txt";
    // When true, the row expects its words through AddWordToList and a total of occurrences that
    // stays at 0.
    bool readingWords = false;
    // The rows with kPlurals show what this changes: with 0 "Houses" becomes "house", while with 1
    // or -1 "houses" is handed on as it stands.
    int language = 0;
};

// Designated initialisers must follow the order in which RecognitionOptions declares its members,
// and members left out keep their defaults.
constexpr RecognitionOptions kHyphens{.chkAllowWordsWithHyphens = true};
constexpr RecognitionOptions kApostrophes{.chkAllowWordsWithApostrophes = true};
constexpr RecognitionOptions kNumerals{.chkAllowWordsWithNumerals = true};
constexpr RecognitionOptions kCase{.chkCaseSignificant = true};
constexpr RecognitionOptions kNoVowel{.chkIgnoreNoVowel = true};
constexpr RecognitionOptions kPlurals{.chkDropFinalS = true};
// Plural endings are replaced in the case of the word when case counts, as in "CITIES" to "CITY",
// so this pair of switches has rows of its own.
constexpr RecognitionOptions kPluralsWithCase{.chkCaseSignificant = true, .chkDropFinalS = true};

std::u16string Repeat(std::u16string_view piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Eighty letters is the longest word handed on; with one more "k" it has 81 and is dropped. Ten
// different letters are repeated because a run of a single letter, such as "xxxx", is dropped for
// another reason.
const std::u16string kWord80 = Repeat(u"abcdefghij", 8);

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScanCase. Failures then show the row name instead of a dump of the struct.
void PrintTo(const ScanCase& row, std::ostream* out) { *out << row.name; }

class ScanRows : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanRows, HandsOnExactlyTheseWords) {
    const ScanCase& row = GetParam();
    ScannerHarness harness;
    harness.Prepare(row.options, row.extension, row.readingWords, row.language);
    // All lines of a row pass through one harness in order, so a comment or script left open on
    // one line still hides the start of the next.
    for (const auto& line : row.lines) harness.Scan(line);

    // The whole list is compared, so a missing word, an extra word and a wrong order all fail the
    // row.
    EXPECT_EQ(Utf8(harness.sink.Words()), Utf8(row.expected));
    const Via expectedVia = row.readingWords ? Via::AddWordToList : Via::GetWords2;
    // The word must also arrive by the right path: AddWordToList when a word list is being read,
    // GetWords2 when text is being counted.
    for (const auto& entry : harness.sink.entries) EXPECT_EQ(entry.via, expectedVia);
    // The total grows by one for a word handed to GetWords2, repeats included, and not at all
    // while a word list is read.
    EXPECT_EQ(harness.scanner.lngTotalNumOccurrences,
              row.readingWords ? 0 : static_cast<int64_t>(row.expected.size()));
}

// Some rows need tracing. "didn't" splits into "didn", dropped as a fragment, and "t", which is
// too short. "Dvořák" ends at "ř", and the "ák" left over has only two letters. "&amp;chips;"
// decodes to "&chips;", which is then skipped as an entity itself. The long run has 64998 + 5 =
// 65003 characters: the first 65000, up to "ab", are cut off as one word and dropped for their
// length, and "cde" remains as a word.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, ScanRows,
    ::testing::Values(
        ScanCase{"ShortWordsNeverCounted", {u"a an the"}, {u"the"}},
        ScanCase{"LeadingHyphenSkipped", {u"-well-known"}, {u"well-known"}, kHyphens},
        ScanCase{"HyphenSplitsWhenNotAllowed", {u"well-known"}, {u"well", u"known"}},
        ScanCase{"TrailingHyphenTrimmed", {u"well- done"}, {u"well", u"done"}, kHyphens},
        ScanCase{"LeadingApostropheSkipped", {u"'twas"}, {u"twas"}, kApostrophes},
        // Only hyphens and double quotes are trimmed from the end of a word.
        ScanCase{
            "TrailingApostropheKept", {u"dogs' 'quoted'"}, {u"dogs'", u"quoted'"}, kApostrophes},
        ScanCase{"DigitsSplitWithoutNumerals", {u"abc123def"}, {u"abc", u"def"}},
        ScanCase{"DigitsJoinWithNumerals", {u"abc123def 1984"}, {u"abc123def", u"1984"}, kNumerals},
        ScanCase{"DoubleHyphenIsADash", {u"the well--known"}, {u"the", u"well", u"known"}},
        ScanCase{"DoubleHyphenIsADashWithHyphens",
                 {u"the well--known"},
                 {u"the", u"well", u"known"},
                 kHyphens},
        ScanCase{"LineStartingWithDoubleHyphenKeepsIt", {u"--abc-def"}, {u"abc-def"}, kHyphens},
        ScanCase{"ControlCharactersSeparate",
                 {U("one\ttwo\fsix\nten\u00A0all\rend")},
                 {u"one", u"two", u"six", u"ten", u"all", u"end"}},
        ScanCase{"BackspaceDeleted", {u"wo\bord"}, {u"woord"}},
        ScanCase{"RepetitionsNotCounted", {u"aaa zzz xxxx"}, {}},
        ScanCase{"DigitRepetitionNotCounted", {u"2222 2023"}, {u"2023"}, kNumerals},
        ScanCase{"RomanNumeralsNotCounted", {u"XIV mcm mix ill mild Civic"}, {}, kCase},
        ScanCase{"EnglishWordsOfRomanLetters",
                 {u"civil Vivid DIM dill"},
                 {u"civil", u"Vivid", u"DIM", u"dill"},
                 kCase},
        ScanCase{"EightyLettersCountedEightyOneNot",
                 {kWord80 + u" " + kWord80 + u"k next"},
                 {kWord80, u"next"}},
        ScanCase{"AccentedLetterInsideWord", {U("café")}, {U("café")}},
        ScanCase{"MultiplicationSignEndsWord", {U("abc×def")}, {u"abc", u"def"}},
        ScanCase{"DidntDroppedWithoutApostrophes", {u"didn't"}, {}},
        ScanCase{"DontGivesDon", {u"don't"}, {u"don"}},
        ScanCase{"PossessiveLowerCased", {u"John's"}, {u"john"}},
        ScanCase{"PossessiveWithCase", {u"John's"}, {u"John"}, kCase},
        ScanCase{"DidntKeptWithApostrophes", {u"didn't"}, {u"didn't"}, kApostrophes},
        ScanCase{"OnlyWholeStemsDropped", {u"ren aren"}, {u"ren"}},
        ScanCase{"NoVowelDropped", {u"nth pwn gym"}, {u"gym"}, kNoVowel},
        ScanCase{"NoVowelKeptByDefault", {u"nth pwn gym"}, {u"nth", u"pwn", u"gym"}},
        ScanCase{"PluralsToSingular",
                 {u"Houses cities trees does glasses"},
                 {u"house", u"city", u"tree", u"glass"},
                 kPlurals},
        ScanCase{"PluralsWithCase",
                 {u"MICE CITIES Shoes HEROES"},
                 {u"MOUSE", u"CITY", u"Shoe", u"HERO"},
                 kPluralsWithCase},
        ScanCase{"PluralsOffForGerman", {u"houses"}, {u"houses"}, kPlurals, u"txt", false, 1},
        ScanCase{"PluralsOffAfterCancelledChooser",
                 {u"houses"},
                 {u"houses"},
                 kPlurals,
                 u"txt",
                 false,
                 -1},
        ScanCase{"ReadingWordsNoPluralsNoFragments",
                 {u"Houses didn't aren well-known e-mail"},
                 {u"houses", u"didn't", u"aren", u"well-known", u"e-mail"},
                 kPlurals,
                 u"txt",
                 true},
        ScanCase{"ReadingWordsSkipsComments",
                 {u"the // comment", u"one /* two */ three"},
                 {u"the", u"one", u"three"},
                 {},
                 u"txt",
                 true},
        ScanCase{"ReadingWordsAllowsExtraChars",
                 {u"user_name a@b.c c:/x/y 3.14 x\\y"},
                 {u"user_name", u"a@b.c", u"c:/x/y", u"3.14", u"x\\y"},
                 {},
                 u"txt",
                 true},
        ScanCase{"ReadingWordsDropsNoVowel", {u"nth gym"}, {u"gym"}, kNoVowel, u"txt", true},
        // Above U+00FF the letters of Windows-1252 are letters, and no other character is a
        // word character. Regression: they were judged by their low byte, so Š, Ž and ž split
        // words, ř (low byte "Y") joined them, and ‰ was a digit.
        ScanCase{"OeLigatureIsLetter", {U("œuvre")}, {U("œuvre")}},
        ScanCase{"CaronLettersAreLetters",
                 {U("Šumava žena Žižka")},
                 {U("Šumava"), U("žena"), U("Žižka")},
                 kCase},
        ScanCase{"LetterOutsideWindows1252EndsAWord", {U("Dvořák")}, {u"Dvo"}, kCase},
        ScanCase{"PerMilleIsNoDigit", {U("abc‰def")}, {u"abc", u"def"}, kNumerals},
        ScanCase{"LeftQuoteDoesNotMatchItself", {U("abc‘def")}, {u"abc", u"def"}, kApostrophes},
        // Past the end of a block of eight characters the run goes on as before.
        ScanCase{"LettersAboveLatin1InLongWords",
                 {U("abcdefghŠijklmnoœpqrstuvwxyzř")},
                 {U("abcdefghŠijklmnoœpqrstuvwxyz")},
                 kCase},
        ScanCase{"RunLimitSplitsLongRun", {Repeat(u"x", 64998) + u"abcde"}, {u"cde"}},
        // Program comments in every plain text file.
        ScanCase{"LineCommentInTextFile", {u"read this // not that"}, {u"read", u"this"}},
        ScanCase{"BlockCommentAcrossLines",
                 {u"before /* inside", u"still inside", u"more */ after"},
                 {u"before", u"after"}},
        ScanCase{"CommentOpenerWithSlashEndsAtOnce", {u"one /*/ two"}, {u"one", u"two"}},
        ScanCase{"LineCommentEndsWithLine", {u"one // two", u"three"}, {u"one", u"three"}},
        ScanCase{"NoCommentsForClipboard",
                 {u"read this // and that"},
                 {u"read", u"this", u"and", u"that"},
                 {},
                 u""},
        // Web pages.
        ScanCase{"EntityDecodedInHtml",
                 {u"<p>Caf&eacute; au lait</p>"},
                 {U("café"), u"lait"},
                 {},
                 u"html"},
        ScanCase{"EntityDecodedWithCase",
                 {u"<p>Caf&eacute; au lait</p>"},
                 {U("Café"), u"lait"},
                 kCase,
                 u"htm"},
        ScanCase{"ScriptBlockAcrossLines",
                 {u"intro <SCRIPT type=x>", u"var hidden = 1;", u"</Script> shown"},
                 {u"intro", u"shown"},
                 {},
                 u"html"},
        // Regression: a numeric entity inside an open script or comment ended the block, and
        // the rest of it was counted as words.
        ScanCase{"NumericEntityInsideScriptDoesNotEndIt",
                 {u"<script>", u"&#123; hidden text", u"more hidden", u"</script> shown"},
                 {u"shown"},
                 {},
                 u"html"},
        ScanCase{"NumericEntityInsideCommentDoesNotEndIt",
                 {u"<!-- note", u"&#8217; hidden text -->", u"shown"},
                 {u"shown"},
                 {},
                 u"html"},
        // Regression: a numeric reference was skipped with the letters after it.
        ScanCase{"NumericReferenceDecoded",
                 {u"don&#8217;s book"},
                 {u"don's", u"book"},
                 kApostrophes,
                 u"html"},
        ScanCase{"NamedLookingEntitySkipped", {u"AT&T; rules"}, {u"rules"}, {}, u"html"},
        ScanCase{"AmpersandWithSpaceIsNoEntity",
                 {u"Smith & Jones; Brown"},
                 {u"smith", u"jones", u"brown"},
                 {},
                 u"html"},
        ScanCase{"DecodedAmpersandCanStartEntity",
                 {u"fish &amp;chips; more"},
                 {u"fish", u"more"},
                 {},
                 u"html"},
        ScanCase{"NoBreakSpaceEntitySeparates", {u"one&nbsp;two"}, {u"one", u"two"}, {}, u"html"},
        ScanCase{"EntitiesNotDecodedInTextFile", {u"caf&eacute;"}, {u"caf", u"eacute"}},
        ScanCase{"HtmlCommentAcrossLines",
                 {u"<!-- start", u"middle", u"end --> after"},
                 {u"after"},
                 {},
                 u"html"},
        ScanCase{
            "CdataContentIsTextInXml", {u"<![CDATA[some text]]>"}, {u"some", u"text"}, {}, u"xml"},
        ScanCase{"CdataIsATagInHtml", {u"<![CDATA[some text]]> more"}, {u"more"}, {}, u"html"},
        ScanCase{"XmlDeclarationSkipped",
                 {u"<?xml version=\"1.0\"?><root>word</root>"},
                 {u"word"},
                 {},
                 u"xml"},
        ScanCase{"PhpOpenerOnlySkipped",
                 {u"<?php echo 'Hello'; // greeting"},
                 {u"echo", u"hello"},
                 {},
                 u"php"},
        ScanCase{"PhpBlockComment", {u"<?php /* note", u"more */ print"}, {u"print"}, {}, u"php"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Tokenizer, CommentStateCarriesBetweenCalls) {
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.Scan(u"open /* here");
    EXPECT_EQ(harness.scanner.intWithinComment, 0);
    harness.Scan(u"inside");
    EXPECT_EQ(harness.scanner.intWithinComment, 0);
    harness.Scan(u"*/ out");
    EXPECT_EQ(harness.scanner.intWithinComment, -1);
    EXPECT_EQ(Utf8(harness.sink.Words()), (std::vector<std::string>{"open", "out"}));
}

TEST(Tokenizer, StopEndsTheLineAfterTheWord) {
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.run.blnStartUpCompleted = true;
    // The stop is raised from within the sink, while the scanner is still handing on "first", so
    // the line must end before "second" is read.
    harness.sink.afterEachWord = [&] { harness.run.blnStop = true; };
    harness.Scan(u"first second third");
    EXPECT_EQ(Utf8(harness.sink.Words()), (std::vector<std::string>{"first"}));
    // Positions count from 1. "first" fills 1 to 5, so the scanner stands at 6, on the blank
    // behind the word, and has not moved on.
    EXPECT_EQ(harness.scanner.lngLP, 6);
}

// "an" is too short to reach the sink. If the stop were looked at only after words that are handed
// on, "second" would still get through.
TEST(Tokenizer, StopIsCheckedAfterRejectedWordsToo) {
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.run.blnStop = true;
    harness.Scan(u"an second third");
    EXPECT_TRUE(harness.sink.entries.empty());
}

// The callback counts how often the scanner lets events be served. With start-up unfinished the
// count must stay at zero, whatever the interval.
TEST(Tokenizer, YieldsOnlyOnceStartUpHasCompleted) {
    int yields = 0;
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.run.SetServeEvents([&] { ++yields; }, std::chrono::milliseconds(0));
    harness.run.blnStartUpCompleted = false;
    harness.Scan(u"one two three");
    EXPECT_EQ(yields, 0);
    harness.run.blnStartUpCompleted = true;
    // A hundred lines give the scanner many chances to yield. The check asks for at least one call
    // and no exact number, so it does not depend on how often the scanner looks.
    for (int i = 0; i < 100; ++i) harness.Scan(u"one two three");
    EXPECT_GT(yields, 0);
}

TEST(Tokenizer, TotalOccurrencesCountHandedWordsOnly) {
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.Scan(u"the cat and the hat on a mat");
    // "the", "cat", "and", "the", "hat" and "mat" make 6. The second "the" counts again, while
    // "on" and "a" are too short to be handed on.
    EXPECT_EQ(harness.scanner.lngTotalNumOccurrences, 6);
    // The total is cleared by hand, so that the zero expected below shows that reading a word list
    // adds nothing to it.
    harness.scanner.lngTotalNumOccurrences = 0;
    harness.scanner.Prepare(ScanSource::WordList);
    harness.Scan(u"the cat");
    EXPECT_EQ(harness.scanner.lngTotalNumOccurrences, 0);
    EXPECT_EQ(harness.sink.entries.back(), (RecordingWordSink::Entry{Via::AddWordToList, u"cat"}));
}

// One scanner is switched from file to word list and back. Without hyphens "e-mail" leaves only
// "mail", as "e" is too short; a word list keeps it whole. The third scan shows that Prepare takes
// the hyphen away again.
TEST(Tokenizer, ReadingWordsSwitchChangesWordCharacters) {
    ScannerHarness harness;
    harness.Prepare({}, u"txt");
    harness.Scan(u"e-mail");
    harness.scanner.Prepare(ScanSource::WordList);
    harness.Scan(u"e-mail");
    harness.scanner.Prepare(ScanSource::File, u"txt");
    harness.Scan(u"e-mail");
    EXPECT_EQ(Utf8(harness.sink.Words()), (std::vector<std::string>{"mail", "e-mail", "mail"}));
}

TEST(Tokenizer, ExtraWordCharsFollowTheOptions) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    // The string is built from the options at the moment of this call, so it must be called again
    // after they change. With the default options it is empty.
    scanner.SetExtraWordChars();
    EXPECT_EQ(scanner.strExtraWordChars, u"");
    scanner.options.chkAllowWordsWithHyphens = true;
    scanner.options.chkAllowWordsWithApostrophes = true;
    scanner.options.chkAllowWordsWithNumerals = true;
    scanner.SetExtraWordChars();
    // The order is fixed: the hyphen first, then the two apostrophe characters, then the ten
    // digits.
    EXPECT_EQ(scanner.strExtraWordChars, U("-'‘0123456789"));
}

// GetNextWord reads strLine from lngLP, so both must be set first, and SetExtraWordChars must have
// run for hyphens to belong to words.
TEST(Tokenizer, GetNextWordTakesTheRunAndMovesOn) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    scanner.options.chkAllowWordsWithHyphens = true;
    scanner.SetExtraWordChars();
    scanner.strLine = u"xx well-- next ";
    // Positions count from 1, so 4 is the "w" of "well".
    scanner.lngLP = 4;
    EXPECT_EQ(scanner.GetNextWord(), u"well");
    // The run "well--" covers 4 to 9. The hyphens are trimmed from the word returned, but the
    // position passes them and stops at the blank at 10.
    EXPECT_EQ(scanner.lngLP, 10);
    // On a character that cannot be in a word the result is empty and the position stays, so a
    // caller has to step over the separator itself or it would loop.
    EXPECT_EQ(scanner.GetNextWord(), u"");
    EXPECT_EQ(scanner.lngLP, 10);
}

struct MarkerCase {
    const char* name;
    std::u16string extension;
    std::u16string line;
    int64_t position;
    // The number of the marker pair that opens at the position, or -1 for none.
    int expected;
};

void PrintTo(const MarkerCase& row, std::ostream* out) { *out << row.name; }

class CommentMarkerRows : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CommentMarkerRows, Finds) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    // CommentMarkerAt takes no arguments. It works on the marker table chosen here and on strLine
    // and lngLP, so all three are set before the call.
    scanner.SetMarkupMode(GetParam().extension);
    scanner.strLine = GetParam().line;
    scanner.lngLP = GetParam().position;
    EXPECT_EQ(scanner.CommentMarkerAt(), GetParam().expected);
}

// The most specific opener must win: "<SCRIPT>" gives 1, not the 5 of a plain tag, and
// "<noscript>" gives 3. Case does not matter. An ampersand counts only when it can begin an
// entity, so "& x; " gives -1. In XML the CDATA opener gives 3, although that mode has just three
// pairs, numbered 0 to 2; the number lies one past the table and must not be used as an ordinary
// index.
INSTANTIATE_TEST_SUITE_P(
    Markup, CommentMarkerRows,
    ::testing::Values(MarkerCase{"BlockComment", u"txt", u"a /* b ", 3, 0},
                      MarkerCase{"LineComment", u"txt", u"a // b ", 3, 1},
                      MarkerCase{"Nothing", u"txt", u"a / b ", 3, -1},
                      MarkerCase{"ScriptBeforeTag", u"html", u"<SCRIPT> ", 1, 1},
                      MarkerCase{"NoScriptBeforeTag", u"htm", u"<noscript> ", 1, 3},
                      MarkerCase{"PlainTag", u"html", u"<p> ", 1, 5},
                      MarkerCase{"EntityPair", u"html", u"&amp; ", 1, 0},
                      MarkerCase{"LoneAmpersand", u"html", u"& x; ", 1, -1},
                      MarkerCase{"TextUnderFourCharacters", u"html", u"&a;", 1, -1},
                      MarkerCase{"CdataOpener", u"xml", u"<![cdata[x ", 1, 3},
                      MarkerCase{"XmlDeclaration", u"xml", u"<?xml ?> ", 1, 0},
                      MarkerCase{"PhpOpener", u"php", u"<?php ", 1, 5},
                      MarkerCase{"PhpLineComment", u"php", u"// x ", 1, 8}),
    [](const auto& row) { return std::string(row.param.name); });

// The order of the modes matters, because one scanner runs through them from the longest table to
// the shortest, and the checks look at what the earlier modes left behind.
TEST(Markup, ModesByExtension) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    scanner.SetMarkupMode(u"php");
    EXPECT_EQ(scanner.intNumCommentMarkers, 9);
    EXPECT_TRUE(scanner.blnCharacterEntitiesPossible);
    scanner.SetMarkupMode(u"xhtml");
    EXPECT_EQ(scanner.intNumCommentMarkers, 6);
    EXPECT_TRUE(scanner.blnCharacterEntitiesPossible);
    // Pairs beyond the count keep what they held.
    EXPECT_EQ(scanner.StartCommentMarkers[8], u"//");
    // Only pairs 0 to 2 are rewritten for XML, so entry 3 still holds the opener set for XHTML.
    // Code that searches the table must stop at intNumCommentMarkers or it would match such
    // remains.
    scanner.SetMarkupMode(u"xml");
    EXPECT_EQ(scanner.intNumCommentMarkers, 3);
    EXPECT_EQ(scanner.StartCommentMarkers[3], u"<noscript");
    scanner.SetMarkupMode(u"txt");
    EXPECT_EQ(scanner.intNumCommentMarkers, 2);
    EXPECT_FALSE(scanner.blnCharacterEntitiesPossible);
    EXPECT_EQ(scanner.StartCommentMarkers[0], u"/*");
    EXPECT_EQ(scanner.EndCommentMarkers[1], u"");
}

TEST(Markup, SkipCommentTextKeepsAnUnclosedPairOpen) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    scanner.SetMarkupMode(u"html");
    scanner.strLine = u"<style> p { } ";
    scanner.lngLP = 1;
    // The pair is set by hand, as if the opener at position 1 had just been found; SkipCommentText
    // looks for the closing marker of the pair named here.
    scanner.intWithinComment = 2;
    scanner.SkipCommentText();
    // The line has 14 characters and no closing tag, so the position ends one past it, at 15, and
    // the pair stays open for the next line.
    EXPECT_EQ(scanner.lngLP, 15);
    EXPECT_EQ(scanner.intWithinComment, 2);
    scanner.strLine = u"} </STYLE> x ";
    scanner.lngLP = 1;
    scanner.SkipCommentText();
    // "</STYLE>" fills 3 to 10 and matches in capitals too. The scan goes on at 11, right behind
    // it, and the state returns to -1.
    EXPECT_EQ(scanner.lngLP, 11);
    EXPECT_EQ(scanner.intWithinComment, -1);
}

TEST(Markup, NumericEntitySkipLeavesTheEntityPairOpen) {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner(sink, run);
    scanner.SetMarkupMode(u"html");
    scanner.strLine = u"&#8217;s x ";
    scanner.lngLP = 1;
    scanner.intWithinComment = 0;
    scanner.SkipCommentText();
    // The reference fills 1 to 7, but the skip also passes the "s" at 8 and stops at the blank at
    // 9. The pair is still marked open, so a caller must handle that state itself.
    EXPECT_EQ(scanner.lngLP, 9);
    EXPECT_EQ(scanner.intWithinComment, 0);
}

// Random markup-heavy lines in every mode and under every option: each call must end, leave
// lngLP and the comment state in range and hand on only words within the limits.
TEST(Tokenizer, RandomLinesStayWithinBounds) {
    // Characters are drawn one at a time, so "script" or "CDATA" here only add their letters; the
    // signs that open and close markup are what make comments, tags and entities likely.
    const std::u16string alphabet =
        U("ab<>&#;/*!-?:'\"xml php script CDATA[]\t\r\n\b\u00A0\u2018\u0153é1 ");
    // The fixed seed makes a failing run repeatable with the same standard library. The
    // distributions may give other values with a different one.
    std::mt19937 random(2024);
    // The upper bound is inclusive, so it must be the last index and not the size.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    // Seven bits: six switch the options below and the seventh, 64, chooses reading a word list.
    std::uniform_int_distribution<unsigned> bits(0, 127);
    for (const char16_t* extension : {u"txt", u"html", u"xml", u"php", u""}) {
        ScannerHarness harness;
        for (int round = 0; round < 3000; ++round) {
            const unsigned flags = bits(random);
            harness.Prepare({.chkCaseSignificant = (flags & 1) != 0,
                             .chkAllowWordsWithHyphens = (flags & 2) != 0,
                             .chkAllowWordsWithApostrophes = (flags & 4) != 0,
                             .chkAllowWordsWithNumerals = (flags & 8) != 0,
                             .chkDropFinalS = (flags & 16) != 0,
                             .chkIgnoreNoVowel = (flags & 32) != 0},
                            extension, (flags & 64) != 0);
            // One harness serves all 3000 rounds of an extension, so the state is reset for a new
            // round. Within a round it is left alone, so that comments can run across the four
            // lines.
            harness.scanner.intWithinComment = -1;
            for (int line = 0; line < 4; ++line) {
                std::u16string text;
                // The length is drawn once, when the loop starts, and may be 0, so empty lines are
                // tried too.
                for (int i = length(random); i > 0; --i) text += alphabet[pick(random)];
                harness.Scan(text);
                ASSERT_GE(harness.scanner.intWithinComment, -1);
                // The largest table, that of PHP, has nine pairs, numbered 0 to 8. The bound also
                // admits 9, one past the table, as XML gives 3 with three pairs.
                ASSERT_LT(harness.scanner.intWithinComment, 10);
                // With positions counted from 1, size plus one means that the line has been read
                // to its end.
                ASSERT_LE(harness.scanner.lngLP,
                          static_cast<int64_t>(harness.scanner.strLine.size()) + 1);
            }
        }
        // The sink has gathered the words of all rounds by now, so the limits of 3 and 80 are
        // checked once for each extension.
        for (const auto& word : harness.sink.Words()) {
            ASSERT_GE(word.size(), 3u);
            ASSERT_LE(word.size(), 80u);
        }
    }
}

}  // namespace
}  // namespace zqf
