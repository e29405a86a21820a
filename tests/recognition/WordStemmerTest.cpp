// The Snowball stemmers of the six languages on real words: which forms meet in one stem and
// which the stemmer keeps apart (it knows endings, not irregular forms).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/WordStemmer.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

struct StemCase {
    const char* name;
    // The rows use 0 for English, 1 for German, 2 for Spanish, 3 for Portuguese, 4 for Italian and
    // 5 for French.
    int language;
    std::vector<std::u16string> together;  // one stem
    // These are compared with the shared stem only, not with one another, so "ging" and "gegangen"
    // could still meet without failing the row.
    std::vector<std::u16string> apart;     // each a stem other than together's
};

TEST(WordStemmerTest, FormsWithOneEndingShareAStemAndOtherFormsKeepTheirOwn) {
    const StemCase cases[] = {
        {"English verb", 0, {u"walk", u"walks", u"walked", u"walking", u"Walking"}, {u"walker"}},
        {"English irregular", 0, {u"run", u"runs", u"running"}, {u"ran"}},
        {"English noun", 0, {u"lord", u"lords"}, {u"lordship"}},
        {"German noun", 1, {u"haus", u"häuser", u"hauses", u"Häuser"}, {u"häuslich"}},
        {"German verb", 1, {u"spielt", u"spielte"}, {u"spielen", u"gespielt"}},
        {"German strong verb", 1, {u"gehen"}, {u"ging", u"gegangen"}},
        {"Spanish verb", 2, {u"hablar", u"hablo", u"hablamos", u"hablaba", u"habló"}, {}},
        {"Spanish noun", 2, {u"niño", u"niños", u"niña"}, {u"casa"}},
        {"Portuguese verb", 3, {u"falar", u"falo", u"falamos", u"falava", u"falaram"}, {}},
        {"Portuguese plural", 3, {u"coração"}, {u"corações"}},
        {"Italian verb", 4, {u"parlare", u"parlo", u"parliamo", u"parlavano", u"parlò"}, {}},
        {"Italian noun", 4, {u"libro", u"libri"}, {u"casa"}},
        {"French verb", 5, {u"parler", u"parle", u"parlé", u"parlait", u"parlèrent"}, {u"parlons"}},
        {"French plural", 5, {u"cheval", u"chevaux"}, {u"maison"}},
    };
    for (const StemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One stemmer takes all words of a row, so a result must not depend on the word stemmed
        // before it.
        WordStemmer stemmer(c.language);
        std::u16string first;
        // The stem of the first form is the measure for the others. The rows therefore check which
        // words meet, not how the stem is spelled.
        stemmer.Stem(c.together.front(), first);
        for (const std::u16string& word : c.together) {
            // A fresh string for each word keeps an earlier stem from passing as this one's
            // result.
            std::u16string stem;
            stemmer.Stem(word, stem);
            EXPECT_EQ(stem, first) << Utf16ToUtf8(word);
        }
        for (const std::u16string& word : c.apart) {
            std::u16string stem;
            stemmer.Stem(word, stem);
            EXPECT_NE(stem, first) << Utf16ToUtf8(word);
        }
    }
}

TEST(WordStemmerTest, AStemIsOfTheLowerCaseFormAndAnUnknownLanguageIsEnglish) {
    WordStemmer english(0);
    // 9 lies outside the six languages, and LanguageIndex reports the language actually used, 0.
    WordStemmer unknown(9);
    std::u16string stem;
    english.Stem(u"WALKED", stem);
    EXPECT_EQ(stem, u"walk");
    EXPECT_EQ(unknown.LanguageIndex(), 0);
    unknown.Stem(u"walking", stem);
    EXPECT_EQ(stem, u"walk");
    // Words outside the stemmer's alphabet are taken as they are.
    WordStemmer german(1);
    // The string still holds "walk" from the call before, so the check also shows that the output
    // is written when no ending is cut.
    german.Stem(u"москва", stem);
    EXPECT_EQ(stem, u"москва");
}

}  // namespace
}  // namespace zqf
