// Short real sentences of several languages counted from UTF-8 files (and web pages) in the
// Unicode word mode: the words found, folded and put into alphabetical order; and the same files
// counted with the default rules. Where the default rules once gave other words (the letters of
// Windows-1252 above U+00FF were not repaired from UTF-8, most entities not decoded), a comment
// says what they gave before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/CountWordsInFile.h"
#include "input/CountWordsInFileInParallel.h"
#include "services/CodePage.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "word_table/UnicodeWordMode.h"

namespace zqf {
namespace {

struct LanguageCase {
    const char* name;
    std::string text;  // UTF-8
    // "word count" per entry, in alphabetical order (the sort by sort key).
    std::vector<std::string> unicodeWords;
    std::vector<std::string> defaultWords;
    // The letters the default rules cannot hold, which the count says it did not count.
    int64_t lettersOutsideAnsi = 0;
    bool turkic = false;
    bool caseSignificant = false;
    bool apostrophes = false;
    const char16_t* extension = u"txt";
};

void PrintTo(const LanguageCase& row, std::ostream* out) { *out << row.name; }

// The table after the scan and the sort, as "word count" lines; letters: the letters the scan
// met that the default rules cannot hold.
std::vector<std::string> CountAndSort(const LanguageCase& row, bool unicode,
                                      const std::string& path, int64_t& letters) {
    WordTable table;
    RunControl run;
    WordScanner scanner(table, run);
    scanner.options.chkCaseSignificant = row.caseSignificant;
    scanner.options.chkAllowWordsWithApostrophes = row.apostrophes;
    SetUnicodeWordMode(scanner, table, unicode, row.turkic);
    scanner.SetExtraWordChars();
    FileScanSettings settings;
    settings.path = path;
    settings.extension = row.extension;
    settings.blnUtf8 = true;
    ScriptedMessageBoxService boxes;
    FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
    EXPECT_FALSE(result.error);
    letters = scanner.lngLettersOutsideAnsi;
    table.SortWordTable();
    std::vector<std::string> words;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        words.push_back(Utf16ToUtf8(table[i].strWord) + " " +
                        std::to_string(table[i].lngFrequency));
    }
    return words;
}

const LanguageCase kLanguages[] = {
    {.name = "Russian",
     .text = "Привет мир. Это тест, тест.",
     .unicodeWords = {"мир 1", "привет 1", "тест 2", "это 1"},
     .defaultWords = {"ðÿñ 1"},
     .lettersOutsideAnsi = 20},
    {.name = "Greek",
     .text = "Ο Σωκράτης ήταν Έλληνας φιλόσοφος.",
     .unicodeWords = {"έλληνασ 1", "ήταν 1", "σωκράτησ 1", "φιλόσοφοσ 1"},
     // before: "ïœï 1", "îˆî 1" (ˆ, U+02C6, was a letter by its low byte)
     .defaultWords = {"ïœï 1"},
     .lettersOutsideAnsi = 29},
    {.name = "Polish",
     .text = "Zażółć gęślą jaźń",
     .unicodeWords = {"gęślą 1", "jaźń 1", "zażółć 1"},
     .defaultWords = {"jaå 1", "zaå 1"},
     .lettersOutsideAnsi = 8},
    {.name = "Czech",
     .text = "Příliš žluťoučký kůň úpěl ďábelské ódy.",
     .unicodeWords = {"ďábelské 1", "kůň 1", "ódy 1", "příliš 1", "úpěl 1", "žluťoučký 1"},
     // before: "ábelské 1", "íliå 1", "luå 1", "ódy 1", "oucký 1", "úpä 1"
     .defaultWords = {"ábelské 1", "íliš 1", "ódy 1", "oucký 1", "úpä 1", "žluå 1"},
     .lettersOutsideAnsi = 6},
    {.name = "Czech and Slovak with s and z with caron",
     .text = "Žena šla do školy, muž na trh. Šumava je krásná; Žilina též.",
     .unicodeWords = {"krásná 1", "muž 1", "školy 1", "šla 1", "šumava 1", "též 1", "trh 1",
                      "žena 1", "žilina 1"},
     // before (every š and ž split its word): "ena 1", "ilina 1", "koly 1", "krásná 1",
     // "trh 1", "umava 1"
     .defaultWords = {"krásná 1", "muž 1", "školy 1", "šla 1", "šumava 1", "též 1", "trh 1",
                      "žena 1", "žilina 1"}},
    {.name = "Turkish",
     .text = "Işık İstanbul'da ılık, ışık da öyle.",
     // İ folds to i and a combining dot above.
     .unicodeWords = {"işık 1", "i\xCC\x87stanbul 1", "ılık 1", "ışık 1", "öyle 1"},
     .defaultWords = {"åÿä 1", "iåÿä 1", "öyle 1", "stanbul 1"},
     .lettersOutsideAnsi = 8},
    {.name = "Turkish with the Turkish dotted and dotless i",
     .text = "Işık İstanbul'da ılık, ışık da öyle.",
     .unicodeWords = {"istanbul 1", "ılık 1", "ışık 2", "öyle 1"},
     .defaultWords = {"åÿä 1", "iåÿä 1", "öyle 1", "stanbul 1"},
     .lettersOutsideAnsi = 8,
     .turkic = true},
    {.name = "German",
     .text = "Die Straße ist groß. STRASSE und Straße.",
     .unicodeWords = {"die 1", "gross 1", "ist 1", "strasse 3", "und 1"},
     .defaultWords = {"die 1", "groß 1", "ist 1", "straße 2", "strasse 1", "und 1"}},
    {.name = "German with case significant",
     .text = "Die Straße ist groß. STRASSE und Straße.",
     .unicodeWords = {"Die 1", "groß 1", "ist 1", "STRASSE 1", "Straße 2", "und 1"},
     .defaultWords = {"Die 1", "groß 1", "ist 1", "STRASSE 1", "Straße 2", "und 1"},
     .caseSignificant = true},
    {.name = "French",
     .text = "Le cœur de l’œuvre, ma sœur, un vœu. Œuvre complète. Œdipe.",
     .unicodeWords = {"cœur 1", "complète 1", "œdipe 1", "œuvre 2", "sœur 1", "vœu 1"},
     // before: "complète 1", "dipe 1", "uvre 2" (œ and Œ stayed two characters each);
     // œ has no sort key of its own, so the words that start with it sort after z.
     .defaultWords = {"complète 1", "cœur 1", "sœur 1", "vœu 1", "œdipe 1", "œuvre 2"}},
    {.name = "French with apostrophes",
     .text = "Le cœur a ses raisons. Œuvre et l’œuvre.",
     .unicodeWords = {"cœur 1", "l'œuvre 1", "œuvre 1", "raisons 1", "ses 1"},
     // before: "l'å 1", "raisons 1", "ses 1", "uvre 2"
     .defaultWords = {"cœur 1", "l'œuvre 1", "raisons 1", "ses 1", "œuvre 1"},
     .apostrophes = true},
    {.name = "Web page with the entities of typography and of Czech",
     .text = "<p>Don&rsquo;t say &ldquo;&scaron;&iacute;len&yacute;&rdquo;&hellip; &euro;uro, "
             "Dvo&#345;&aacute;k and Dvo&#x159;&aacute;k.</p>",
     .unicodeWords = {"and 1", "don 1", "dvořák 2", "say 1", "šílený 1", "uro 1"},
     // before: "and 1", "don 1", "dvo 2", "ílený 1", "say 1", "uro 1"
     .defaultWords = {"and 1", "don 1", "dvo 2", "say 1", "šílený 1", "uro 1"},
     .lettersOutsideAnsi = 2,
     .extension = u"html"},
    {.name = "Web page with apostrophes",
     .text = "<p>Don&rsquo;t, don&#8217;t, don't &ndash; l&rsquo;&oelig;uvre</p>",
     .unicodeWords = {"don't 3", "l'œuvre 1"},
     // before: "don 2", "don't 1", "uvre 1"
     .defaultWords = {"don't 3", "l'œuvre 1"},
     .apostrophes = true,
     .extension = u"html"},
    {.name = "Chinese",
     .text = "我们是学生。我喜欢学习中文。",
     .unicodeWords = {"中文 1", "喜欢 1", "学习 1", "学生 1", "我 1", "我们 1", "是 1"},
     .defaultWords = {},
     .lettersOutsideAnsi = 12},
    {.name = "Japanese",
     .text = "私は学生です。東京に住んでいます。",
     .unicodeWords = {"い 1", "です 1", "に 1", "は 1", "ます 1", "んで 1", "住 1", "学生 1",
                      "東京 1", "私 1"},
     .defaultWords = {},
     .lettersOutsideAnsi = 15},
};

class LanguageSentence : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageSentence, IsCountedByEachMode) {
    const LanguageCase& row = GetParam();
    TempFolder folder;
    const std::string path = folder.Write("sentence.txt", row.text + "\r\n");
    int64_t letters = -1;
    EXPECT_EQ(CountAndSort(row, true, path, letters), row.unicodeWords) << "Unicode word mode";
    EXPECT_EQ(letters, 0) << "the Unicode word mode holds every letter";
    EXPECT_EQ(CountAndSort(row, false, path, letters), row.defaultWords) << "default rules";
    EXPECT_EQ(letters, row.lettersOutsideAnsi) << "default rules";
}

INSTANTIATE_TEST_SUITE_P(UnicodeWordsInFile, LanguageSentence, ::testing::ValuesIn(kLanguages),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces are dropped: "German with case significant" becomes
                             // Germanwithcasesignificant. The names must still differ from each
                             // other afterwards.
                             std::string name;
                             for (const char* c = row.param.name; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char may hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

class UnicodeWordsInFileTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so table and run must stay above scanner,
    // which is given both.
    UnicodeWordsInFileTest() : scanner(table, run) {
        SetUnicodeWordMode(scanner, table, true);
        scanner.SetExtraWordChars();
    }

    FileScanResult Scan(const std::string& name, const std::string& bytes,
                        FileScanSettings settings = {}) {
        // Path, extension and size are overwritten from name and bytes; a caller sets only the
        // other fields. The table is not emptied here, so each test scans one file.
        settings.path = folder.Write(name, bytes);
        // The name needs a dot: without one, find_last_of gives npos, npos + 1 is 0, and the whole
        // name becomes the extension.
        const size_t dot = name.find_last_of('.');
        settings.extension = U(name.substr(dot + 1));
        settings.totalBytes = static_cast<int64_t>(bytes.size());
        return CountWordsInFile(settings, scanner, table, boxes);
    }

    // The words in order of discovery.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const std::u16string& word : table.WordsInDiscoveryOrder()) {
            words.push_back(Utf16ToUtf8(word));
        }
        return words;
    }

    TempFolder folder;
    WordTable table;
    RunControl run;
    WordScanner scanner;
    ScriptedMessageBoxService boxes;
};

using WordList = std::vector<std::string>;

TEST_F(UnicodeWordsInFileTest, AnsiTextStaysWindows1252) {
    // Without blnUtf8 each byte is one character: 8C is Œ, and 93 and 94 are curly quotes. The
    // mode's folding still applies, so DF, the ß, gives strasse. The literal is split before the
    // e, which the escape \xDF would otherwise take in.
    Scan("a.txt",
         "caf\xE9 Stra\xDF"
         "e \x8C"
         "uvre \x93quoted\x94\r\n");
    EXPECT_EQ(Words(), (WordList{"café", "strasse", "œuvre", "quoted"}));
}

TEST_F(UnicodeWordsInFileTest, BytesOutsideUtf8SequencesAreAnsiCharacters) {
    FileScanSettings settings;
    settings.blnUtf8 = true;
    Scan("a.txt", "caf\xE9 na\xC3\xAFve \xD0\xBC\xD0\xB8\xD1\x80\xFF\r\n", settings);
    // E9 before a space forms no valid sequence and becomes é. FF cannot occur in UTF-8 and
    // becomes ÿ, a letter, so it joins the word before it.
    EXPECT_EQ(Words(), (WordList{"café", "naïve", "мирÿ"}));
}

// A web page: the head is skipped (and switches UTF-8 on), the rest of its last line is decoded
// whole; tags, scripts, comments and entities are skipped as by default, and numeric references
// to letters become the letters.
TEST_F(UnicodeWordsInFileTest, WebPageMarkupIsSkippedOnDecodedText) {
    FileScanResult result =
        Scan("page.html",
             "<!DOCTYPE html>\r\n"
             "<html><head><meta charset=\"utf-8\"><title>Скрыто</title>\r\n"
             "</head><body><p>Привет, <b>мир</b>!</p>\r\n"
             "<script>var скрыто = 1;</script><!-- скрыто -->\r\n"
             "<p>&#1087;&#x440;&#1080;вет &#60;тег&#62; caf&eacute; &mdash; конец</p></body>\r\n");
    EXPECT_TRUE(result.blnUtf8);
    // The references in the last line spell привет again, which adds no second entry. Angle
    // brackets written as numeric references do not make a tag, so тег is counted.
    EXPECT_EQ(Words(), (WordList{"привет", "мир", "тег", "café", "конец"}));
}

TEST_F(UnicodeWordsInFileTest, CommentsOfTextFilesSpanLines) {
    FileScanSettings settings;
    settings.blnUtf8 = true;
    Scan("a.txt", "слово /* скрыто\r\nскрыто */ ещё // скрыто\r\nконец\r\n", settings);
    EXPECT_EQ(Words(), (WordList{"слово", "ещё", "конец"}));
    // -1 is the state with no comment open: the block comment closed on the second line and the //
    // comment ended with its line.
    EXPECT_EQ(scanner.intWithinComment, -1);
}

// The text of a document holds the document's bytes, which this mode decodes whole.
TEST_F(UnicodeWordsInFileTest, DocumentTextIsDecodedWhole) {
    FileScanSettings settings;
    // blnUtf8 is not set here; this flag is enough for the bytes C4 8D to become č.
    settings.blnDocxText = true;
    Scan("a.txt", "\xC4\x8D\xC3\xADsla \xC5\x99\xC3\xADjen\r\n", settings);
    EXPECT_EQ(Words(), (WordList{"čísla", "říjen"}));
}

}  // namespace
}  // namespace zqf
