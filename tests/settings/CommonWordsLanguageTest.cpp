// The guess of an input file's language: its declarations, then the shares of its words in
// the shipped lists of common words, on real paragraphs of the six languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/CommonWordsLanguage.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

struct GuessCase {
    const char* name;
    std::string fileName;
    std::string bytes;
    std::u16string code;
    bool utf8 = false;  // the count reads the file as UTF-8
};

// French in UTF-8 with LF line ends, declared nowhere: its accents are pairs of ANSI characters
// unless the lines are decoded as the count decodes them, and then its words are no French.
const std::string kFrenchUtf8 =
    "D\xC3\xA9j\xC3\xA0 l\xC3\xA0, o\xC3\xB9 \xC3\xA9tait la for\xC3\xAAt\n";

class LanguageGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(LanguageGuess, FromTheFirstLines) {
    TempFolder folder;
    const GuessCase& c = GetParam();
    EXPECT_EQ(LanguageCodeOfFile(folder.Write(c.fileName, c.bytes), c.utf8), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    CommonWords, LanguageGuess,
    ::testing::Values(
        GuessCase{"LangAttribute", "p.html", "<html lang=\"de\">\r\n<body>Hi</body>", u"de"},
        GuessCase{"LangAttributeUpperCase", "p.html", "<HTML LANG=\"FR\">\r\n", u"fr"},
        GuessCase{"SingleQuotes", "p.xml", "<x xml:lang='it'>\r\n", u"it"},
        GuessCase{"RegionTakesTheFirstTwo", "p.htm", "<html lang=\"pt-BR\">\r\n", u"pt"},
        GuessCase{"ContentAttribute", "p.htm",
                  "<meta http-equiv=\"content-language\" content=\"es\">\r\n", u"es"},
        GuessCase{"OtherLanguageKept", "p.htm", "<html lang=\"nl\">\r\n", u"nl"},
        GuessCase{"OtherLanguageKeptWhenTheWordsNameNone", "p.htm",
                  "<html lang=\"nl\">\r\n<p>Een huis met een tuin</p>\r\n", u"nl"},
        GuessCase{"OtherLanguageYieldsToTheWords", "p.htm",
                  "<html lang=\"nl\">\r\n<p>Gr\xFC\xDF"
                  "e aus K\xF6ln und aus dem Norden</p>\r\n",
                  u"de"},
        GuessCase{"GermanAnsi", "t.txt", "Die Katze ist nicht hier, sie ist bei der Oma.\r\n",
                  u"de"},
        // Regression: without umlauts German was taken for English.
        GuessCase{"GermanWithoutUmlauts", "t.txt",
                  "Das ist ein Haus mit einem Garten und einer Mauer.\r\n", u"de"},
        GuessCase{"GermanDeclaredUtf8", "t.txt",
                  "charset=utf-8\r\nGr\xC3\xBC\xC3\x9F"
                  "e aus K\xC3\xB6ln und aus dem Norden\r\n",
                  u"de"},
        // Regression: three umlauts made any text German, whatever its words.
        GuessCase{"UmlautsAloneAreNoLanguage", "t.txt",
                  "Gr\xFC\xDF"
                  "e M\xFCnchen K\xF6ln\r\n",
                  u"en"},
        GuessCase{"FrenchAnsi", "t.txt",
                  "Il \xE9tait une fois une for\xEAt o\xF9 vivait un loup.\r\n", u"fr"},
        GuessCase{"SpanishAnsi", "t.txt", "El ni\xF1o tiene un perro que come mucho.\r\n", u"es"},
        GuessCase{"EntitiesCountInWebPages", "p.html", "<p>f&uuml;r &uuml;ber oder</p>\r\n", u"de"},
        GuessCase{"EntitiesNotDecodedInText", "t.txt", "f&uuml;r &uuml;ber\r\n", u"en"},
        GuessCase{"FrenchInUtf8ReadAsUtf8", "conte.txt", kFrenchUtf8, u"fr", true},
        GuessCase{"FrenchInUtf8ReadAsAnsi", "conte.txt", kFrenchUtf8, u"en", false},
        GuessCase{"GermanInUtf8ReadAsUtf8", "t.md",
                  "Gr\xC3\xBC\xC3\x9F"
                  "e aus K\xC3\xB6ln\n",
                  u"de", true},
        GuessCase{"Default", "t.txt", "Plain words only.\r\n", u"en"},
        GuessCase{"Missing", "", "", u"en"}),
    [](const ::testing::TestParamInfo<GuessCase>& row) { return std::string(row.param.name); });

TEST(CommonWordsLanguage, CodesAndFiles) {
    EXPECT_EQ(LanguageIndexOfCode(u"en"), 0);
    EXPECT_EQ(LanguageIndexOfCode(u"fr"), 5);
    EXPECT_EQ(LanguageIndexOfCode(u"nl"), -1);
    EXPECT_EQ(LanguageIndexOfCode(u""), -1);
    EXPECT_TRUE(CommonWordsFilePath(1).ends_with("/cwds_de.txt"));
    EXPECT_TRUE(CommonWordsFilePath(6).ends_with("/cwds_en_de_es_pt_it_fr.txt"));
    EXPECT_EQ(CommonWordsFilePath(-1), "");
    TempFolder folder;
    EXPECT_TRUE(CommonWordsFileForInput(folder.Write("p.htm", "<html lang=\"it\">"))
                    .ends_with("/cwds_it.txt"));
    EXPECT_EQ(CommonWordsFileForInput(folder.Write("q.htm", "<html lang=\"nl\">")), "");
}

// Paragraphs of Debian's manual pages in the six languages (tests/data/language/README.md):
// each offers its own language, read as the count reads such a file (it looks UTF-8).
TEST(CommonWordsLanguage, RealParagraphsOfTheSixLanguagesOfferTheirOwn) {
    const std::filesystem::path folder = std::filesystem::path(ZQF_TEST_DATA_DIR) / "language";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(name);
        const std::u16string code(name.begin(), name.begin() + 2);
        EXPECT_EQ(LanguageCodeOfFile(entry.path().string(), /*utf8=*/true), code);
        ++files;
    }
    EXPECT_EQ(files, 19) << "three paragraphs of each language and the English one below";
}

// Regression: the umlauts of three German names made an English text German.
TEST(CommonWordsLanguage, AnEnglishTextNamingGermansIsEnglish) {
    const std::string path = std::string(ZQF_TEST_DATA_DIR) + "/language/en_german_names.txt";
    EXPECT_EQ(LanguageCodeOfFile(path, true), u"en");
    EXPECT_EQ(LanguageCodeOfFile(path, false), u"en");
}

TEST(CommonWordsLanguage, TheLargestShareWinsAndTooSmallAShareIsEnglish) {
    EXPECT_EQ(LanguageCodeOfWords(u"la casa della nonna e il gatto nella cucina"), u"it");
    EXPECT_EQ(LanguageCodeOfWords(u"a casa da avó e o gato na cozinha não"), u"pt");
    EXPECT_EQ(LanguageCodeOfWords(u""), u"en");
    EXPECT_EQ(LanguageCodeOfWords(u"zqf xyzzy plugh"), u"en");
    // One word in ten is enough; fewer is not.
    std::u16string text = u"und";
    for (int i = 0; i < 9; ++i) text += u" xyzzy";
    EXPECT_EQ(LanguageCodeOfWords(text), u"de");
    EXPECT_EQ(LanguageCodeOfWords(text + u" xyzzy"), u"en");
}

}  // namespace
}  // namespace zqf
