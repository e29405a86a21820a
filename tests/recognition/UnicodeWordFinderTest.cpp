// The tokenizer of the Unicode word mode end to end: lines in, the exact words handed to the
// word table out, for each word rule and option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/UnicodeWordFinder.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "support/RecordingWordSink.h"
#include "support/ScannerHarness.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

using Via = RecordingWordSink::Via;

// Turns the recorded UTF-16 words into UTF-8, keeping their order and repeats, so that they
// compare directly with the expected strings of a row and a failure prints readable text.
std::vector<std::string> Utf8(const std::vector<std::u16string>& words) {
    std::vector<std::string> out;
    for (const auto& word : words) out.push_back(Utf16ToUtf8(word));
    return out;
}

// A scanner in the Unicode word mode, set up the way the callers set it up; its lines are not
// lower-cased first, the mode folds each word itself.
struct UnicodeScannerHarness : test::ScannerHarness {
    // Hides the Prepare of the base rather than overriding it, so a test gets the Unicode mode
    // only when it calls this one on a UnicodeScannerHarness.
    void Prepare(RecognitionOptions options, std::u16string_view extension,
                 bool readingWords = false, int language = 0) {
        // The options came in by value, so switching the mode on here leaves the row's own options
        // as they were; this is why no row has to name the mode.
        options.chkUnicodeWords = true;
        ScannerHarness::Prepare(options, extension, readingWords, language);
    }
};

// One row of the table: the input lines, how the scanner is prepared, and the words that must come
// out. The members after the expected words have defaults, so a row names only what differs.
// Designated initializers must keep the order in which the members are declared here.
struct UnicodeScanCase {
    // Also the source of the test's name, so two names must still differ once everything but
    // letters and digits is taken out.
    const char* name;
    // Scanned in this order by one scanner, so a comment left open by one line is still open in
    // the next.
    std::vector<const char*> lines;  // UTF-8
    // In the order they are handed on, after folding and with rejected words left out.
    std::vector<std::string> expected;
    RecognitionOptions options = {};
    std::u16string extension = u"txt";
    // With this set the lines are entries of a word list: they must arrive through AddWordToList
    // and leave the occurrence count at zero.
    bool readingWords = false;
    // With 0 the plural rule may apply; the row with 1 expects "houses" to stay as it is.
    int language = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name; without
// it the row would be dumped as raw bytes.
void PrintTo(const UnicodeScanCase& row, std::ostream* out) { *out << row.name; }

// Each of these constants switches on just the options it names and leaves the others at their
// defaults, so a row shows the effect of one rule at a time.
constexpr RecognitionOptions kHyphens{.chkAllowWordsWithHyphens = true};
constexpr RecognitionOptions kApostrophes{.chkAllowWordsWithApostrophes = true};
constexpr RecognitionOptions kNumerals{.chkAllowWordsWithNumerals = true};
constexpr RecognitionOptions kCase{.chkCaseSignificant = true};
constexpr RecognitionOptions kNoVowel{.chkIgnoreNoVowel = true};
constexpr RecognitionOptions kPlurals{.chkDropFinalS = true};
constexpr RecognitionOptions kTurkic{.chkTurkicCaseFolding = true};
// Two options together, to show that folding the apostrophes does not depend on folding the case:
// "DONʼT" becomes "DON'T" and keeps its capitals.
constexpr RecognitionOptions kApostrophesAndCase{.chkCaseSignificant = true,
                                                 .chkAllowWordsWithApostrophes = true};

// The rules act together in each row, so a missing word can have several reasons. With numerals
// allowed, "3.14" is split into "3" and "14", both too short; "1,250" leaves only "250"; and
// "2222" is dropped as one repeated character. Likewise "né" written with a combining accent has
// three code units but only two characters, and is dropped.
const UnicodeScanCase kCases[] = {
    {.name = "words of one or two characters are not counted",
     .lines = {"a an the мы вы они"},
     .expected = {"the", "они"}},
    {.name = "the shortest length counts user-perceived characters",
     .lines = {"e\xCC\x81te\xCC\x81 ne\xCC\x81 Straße"},  // été and né with combining accents
     .expected = {"été", "strasse"}},
    {.name = "one repeated character is not a word, by clusters",
     .lines = {"aaa ééé e\xCC\x81"
               "e\xCC\x81"
               "e\xCC\x81 жжж ʼʼʼ"},
     .expected = {}},
    {.name = "Han, kana and Hangul words have no shortest length and may double a character",
     .lines = {"谢谢你。人人都是。ここは日本。나 사람"},
     .expected = {"谢谢", "你", "人人", "都是", "ここ", "は", "日本", "나", "사람"}},
    {.name = "Thai words come from the dictionary",
     .lines = {"ภาษาไทยง่ายนิดเดียว"},
     .expected = {"ภาษา", "ไทย", "ง่าย", "เดียว"}},
    {.name = "without hyphens allowed a hyphen separates words",
     .lines = {"well-known по-русски"},
     .expected = {"well", "known", "русски"}},
    {.name = "with hyphens allowed one hyphen joins words, two never do",
     .lines = {"well-known по-русски well--known -leading trailing- e‐mail"},
     .expected = {"well-known", "по-русски", "well", "known", "leading", "trailing", "e‐mail"},
     .options = kHyphens},
    {.name = "without apostrophes allowed an apostrophe separates words, fragments are dropped",
     .lines = {"don't didn't O’Brien l'homme aujourd’hui donʼt ‘til"},
     .expected = {"don", "brien", "homme", "aujourd", "hui", "don", "til"}},
    // Regression: "don’t" and "don't" were listed as two words.
    {.name = "with apostrophes allowed the typographic apostrophes fold to one",
     .lines = {"don't didn’t O’Brien l'homme 'twas dogs' donʼt rock‘n‘roll"},
     .expected = {"don't", "didn't", "o'brien", "l'homme", "twas", "dogs", "don't", "rock'n'roll"},
     .options = kApostrophes},
    {.name = "with apostrophes allowed and case significant the apostrophes fold all the same",
     .lines = {"O’Brien DONʼT"},
     .expected = {"O'Brien", "DON'T"},
     .options = kApostrophesAndCase},
    {.name = "without numerals allowed digits separate words and numbers are not words",
     .lines = {"abc123def 1984 ٣٤٥ COVID-19"},
     .expected = {"abc", "def", "covid"}},
    {.name = "with numerals allowed numbers of any script are words, split at their points",
     .lines = {"abc123def 1984 ٣٤٥ 3.14 1,250 2222"},
     .expected = {"abc123def", "1984", "٣٤٥", "250"},
     .options = kNumerals},
    {.name = "points, colons and underscores inside a run separate words",
     .lines = {"e.g. example.com foo_bar k:a"},
     .expected = {"example", "com", "foo", "bar"}},
    {.name = "Catalan middle dot, Hebrew gershayim and Persian non-joiner stay in the word",
     .lines = {"col·lecció צה\"ל می\xE2\x80\x8Cخواهم"},
     .expected = {"col·lecció", "צה\"ל", "می\xE2\x80\x8Cخواهم"}},
    {.name = "soft hyphens and direction marks are dropped from a word",
     .lines = {"Wort\xC2\xADtrennung \xE2\x80\x8Fשלום\xE2\x80\x8F"},
     .expected = {"worttrennung", "שלום"}},
    {.name = "Roman numerals are only Latin words",
     .lines = {"XIV mix Civic civil ΜΙΧ МІХ"},
     .expected = {"civil", "μιχ", "міх"}},
    {.name = "the vowel rule is only for Latin words and knows vowels with marks",
     .lines = {"Strč prst skrz krk gym być ůlů tsk сткр 1984"},
     .expected = {"strč", "prst", "skrz", "krk", "gym", "być", "ůlů", "tsk", "сткр"}},
    {.name = "with the vowel rule on",
     .lines = {"Strč prst skrz krk gym być ůlů tsk сткр 1984"},
     .expected = {"gym", "być", "ůlů", "сткр"},
     .options = kNoVowel},
    {.name = "English plurals only for Latin words",
     .lines = {"Cities houses λόγοι тесты"},
     .expected = {"city", "house", "λόγοι", "тесты"},
     .options = kPlurals},
    {.name = "no plurals when another language is chosen",
     .lines = {"houses"},
     .expected = {"houses"},
     .options = kPlurals,
     .language = 1},
    {.name = "case significant keeps the word as written, composed",
     .lines = {"Straße ΣΟΦΙΑ Cafe\xCC\x81"},
     .expected = {"Straße", "ΣΟΦΙΑ", "Café"},
     .options = kCase},
    {.name = "Turkish and Azerbaijani dotted and dotless i",
     .lines = {"Işık İzmir ILIK"},
     .expected = {"ışık", "izmir", "ılık"},
     .options = kTurkic},
    {.name = "C comments span lines",
     .lines = {"слово /* скрыто", "скрыто */ ещё // скрыто", "конец"},
     .expected = {"слово", "ещё", "конец"}},
    {.name = "markup of web pages is skipped, named entities decoded",
     .lines = {"<p class=\"скрыто\">Привет,<b>мир</b>&nbsp;caf&eacute;&mdash;да́лее</p>"},
     .expected = {"привет", "мир", "café", "да́лее"},
     .extension = u"html"},
    {.name = "numeric references to letters are decoded, others skipped as markup",
     .lines = {"&#1087;&#x440;&#1080;вет &#60;тег&#62; &#X1F600;x &#12354;&#12356;"},
     .expected = {"привет", "тег", "あい"},
     .extension = u"html"},
    // A reference of eight hex digits overflowed the value as first written.
    {.name = "numeric references beyond the last character are skipped, leading zeros are not",
     .lines = {"слово&#x99eac4eac; &#99999999999;&#x110000; &#00001087;ри"},
     .expected = {"слово", "при"},
     .extension = u"html"},
    {.name = "a word list is folded, keeps its extra characters and no plural rule",
     .lines = {"ЭТО e.g. houses well-known Straße // comment"},
     .expected = {"это", "e.g", "houses", "well-known", "strasse"},
     .options = kPlurals,
     .readingWords = true},
};

// Holds nothing of its own; it only ties the row type to the parameterized test below.
class UnicodeWordsOf : public ::testing::TestWithParam<UnicodeScanCase> {};

// Scans all lines of the row and checks three things: the words and their order, the sink method
// that received each one, and the count of occurrences.
TEST_P(UnicodeWordsOf, LinesGiveTheExpectedWords) {
    const UnicodeScanCase& row = GetParam();
    // A new harness for each row, so that neither words nor an open comment pass from one row to
    // the next.
    UnicodeScannerHarness harness;
    harness.Prepare(row.options, row.extension, row.readingWords, row.language);
    for (const char* line : row.lines) harness.Scan(U(line));
    EXPECT_EQ(Utf8(harness.sink.Words()), row.expected);
    // Words of a text go to GetWords2 and entries of a word list to AddWordToList; a word handed
    // to the wrong one would look right in the comparison above.
    const Via via = row.readingWords ? Via::AddWordToList : Via::GetWords2;
    for (const auto& entry : harness.sink.entries) EXPECT_EQ(entry.via, via);
    // Only words of a text are counted. Every expected word is one occurrence, so the total must
    // equal the length of the list.
    const auto counted = row.readingWords ? 0 : static_cast<int64_t>(row.expected.size());
    EXPECT_EQ(harness.scanner.lngTotalNumOccurrences, counted);
}

// Makes one test of each row and builds its name from the row's description, since GoogleTest does
// not accept spaces or punctuation in test names.
INSTANTIATE_TEST_SUITE_P(UnicodeWordFinder, UnicodeWordsOf, ::testing::ValuesIn(kCases),
                         [](const auto& row) {
                             // Drops everything but letters and digits and capitalizes what
                             // follows a gap: "C comments span lines" becomes
                             // "CCommentsSpanLines".
                             std::string name;
                             // True at the start, so that the first letter is capitalized too.
                             bool upper = true;
                             for (const char* c = row.param.name; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(*c))) {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                 upper = false;
                             }
                             return name;
                         });

// The line has three acceptable words, so getting only the first shows that the request is heeded
// within the line and not just between lines.
TEST(UnicodeWordFinder, StopRequestEndsTheLineAfterTheWord) {
    UnicodeScannerHarness harness;
    harness.Prepare({}, u"txt");
    // Runs once a word has reached the sink, so the request arrives in the middle of the line.
    harness.sink.afterEachWord = [&] { harness.run.blnStop = true; };
    harness.Scan(U("первое второе третье"));
    EXPECT_EQ(Utf8(harness.sink.Words()), (std::vector<std::string>{"первое"}));
}

TEST(UnicodeWordFinder, WordsLongerThanTheTableTakesAreNotCounted) {
    UnicodeScannerHarness harness;
    harness.Prepare({}, u"txt");
    // Two letters in turn, because a run of a single letter would be rejected as a repetition
    // whatever its length.
    std::u16string longest;
    for (int i = 0; i < 40; ++i) longest += u"жи";
    // The first word has 80 characters and the second 81. The second must vanish whole: cut to 80
    // it would appear as a second copy of the first. The short word after it shows that the scan
    // goes on.
    harness.Scan(longest + u" " + longest + u"ж короткое");
    EXPECT_EQ(harness.sink.Words(), (std::vector<std::u16string>{longest, u"короткое"}));
}

// A line longer than one window of the word search is cut only where no word can go on.
TEST(UnicodeWordFinder, HugeLinesKeepTheirWords) {
    UnicodeScannerHarness harness;
    harness.Prepare({}, u"txt");
    std::u16string line;
    // Nine code units, so places a power of two apart fall at different points of the phrase. It
    // mixes a word of letters with a Han word, each closed by punctuation.
    const std::u16string phrase = U("слово，学生。");
    while (line.size() < (size_t{3} << 20)) line += phrase;
    harness.Scan(line);
    // Divides evenly, since the line is made of whole phrases.
    const size_t phrases = line.size() / phrase.size();
    // Checked first, and as an assertion, so that a lost or split word is reported once and not at
    // each later index.
    ASSERT_EQ(harness.sink.entries.size(), 2 * phrases);
    for (size_t i = 0; i < harness.sink.entries.size(); ++i) {
        ASSERT_EQ(harness.sink.entries[i].word, i % 2 == 0 ? U("слово") : U("学生")) << i;
    }
}

// The second argument holds the extra characters the options allow. The function takes a whole
// code point, not a UTF-16 unit.
TEST(UnicodeWordFinder, WordCharactersFollowTheExtraCharacters) {
    EXPECT_TRUE(IsUnicodeWordCharacter(U'ж', u""));
    EXPECT_TRUE(IsUnicodeWordCharacter(0x0301, u""));   // a combining mark
    EXPECT_TRUE(IsUnicodeWordCharacter(0x20000, u""));  // an ideograph beyond the BMP
    EXPECT_FALSE(IsUnicodeWordCharacter(U'5', u""));
    // The ASCII digits among the extra characters stand for digits of other scripts as well, here
    // an Arabic-Indic five.
    EXPECT_TRUE(IsUnicodeWordCharacter(U'٥', u"0123456789"));
    EXPECT_FALSE(IsUnicodeWordCharacter(U'’', u"-"));
    // The typographic apostrophe is allowed exactly when the plain one is among the extra
    // characters; a hyphen alone does not admit it.
    EXPECT_TRUE(IsUnicodeWordCharacter(U'’', u"'"));
    // A comma stays a separator even with every extra character allowed, which is why "1,250"
    // falls apart in the table above.
    EXPECT_FALSE(IsUnicodeWordCharacter(U',', u"'-0123456789"));
}

}  // namespace
}  // namespace zqf
