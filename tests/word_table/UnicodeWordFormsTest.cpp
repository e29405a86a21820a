// The word table with the word forms of the Unicode word mode: root collation order after the
// sort, ties left to the table's own sort, and word filters on folded forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/UnicodeFolding.h"
#include "services/CodePage.h"
#include "support/TextLiterals.h"
#include "word_table/UnicodeWordForms.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

std::vector<std::string> SortedWords(const std::vector<const char*>& words, bool unicode) {
    WordTable table;
    if (unicode) table.wordForms = &UnicodeWordForms::For(false);
    for (const char* word : words) table.GetWords2(U(word));
    table.SortWordTable();
    std::vector<std::string> sorted;
    for (int64_t i = 1; i <= table.lngNumWords; ++i)
        sorted.push_back(Utf16ToUtf8(table[i].strWord));
    return sorted;
}

TEST(UnicodeWordForms, TheSortFollowsTheRootCollation) {
    const std::vector<const char*> words = {
        "zebra",  "Äpfel", "apple", "Apple", "ångström", "éclair", "eclair", "œuvre",
        "oeuvre", "öl",    "мир",   "λόγος", "学生",     "ábc",    "ǆ",      "dz"};
    EXPECT_EQ(SortedWords(words, true),
              (std::vector<std::string>{"ábc", "ångström", "Äpfel", "apple", "Apple", "dz", "ǆ",
                                        "eclair", "éclair", "oeuvre", "œuvre", "öl", "zebra",
                                        "λόγος", "мир", "学生"}));
    // The default key strips accents and expands ligatures and umlauts, Latin-1 only.
    EXPECT_EQ(SortedWords({"zebra", "Äpfel", "apple", "éclair", "мир", "abc"}, false),
              (std::vector<std::string>{"abc", "Äpfel", "apple", "éclair", "zebra", "мир"}));
}

// Words the collation cannot tell apart keep the order the table's sort gives equal keys.
TEST(UnicodeWordForms, EqualKeysAreLeftToTheTableSort) {
    std::u16string a;
    std::u16string b;
    MakeCollationSortKey(u"abc", a);
    MakeCollationSortKey(u"a\u200Dbc", b);  // the zero-width joiner weighs nothing
    ASSERT_EQ(a, b);
    std::u16string c;
    MakeCollationSortKey(u"abd", c);
    EXPECT_LT(a, c);

    WordTable table;
    table.wordForms = &UnicodeWordForms::For(false);
    for (const char16_t* word : {u"abd", u"a\u200Dbc", u"abc", u"\u200Dabc"}) {
        table.GetWords2(word);
    }
    WordTable same;  // the same words with one key for the three equal ones
    class SharedKeys final : public WordForms {
      public:
        void MakeSortKey(std::u16string_view word, std::u16string& key) const override {
            key = word == u"abd" ? u"2" : u"1";
        }
        void MakeFilterForm(std::u16string_view word, std::u16string& form) const override {
            form.assign(word);
        }
    } shared;
    same.wordForms = &shared;
    for (const char16_t* word : {u"abd", u"a\u200Dbc", u"abc", u"\u200Dabc"}) same.GetWords2(word);
    table.SortWordTable();
    same.SortWordTable();
    ASSERT_EQ(table.lngNumWords, 4);
    for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(table[i].strWord, same[i].strWord) << i;
    EXPECT_EQ(table[4].strWord, u"abd");
}

TEST(UnicodeWordForms, FiltersMatchFoldedForms) {
    WordTable table;
    WordFilters filters(table);
    filters.wordForms = &UnicodeWordForms::For(false);
    filters.strWordsToIgnore = u" " + FoldWordListEntry(U("STRASSE"), false) + u" " +
                               FoldWordListEntry(U("Мир"), false) + u" ";
    filters.CommonWords = {u"", FoldWordListEntry(U("Σοφία"), false)};
    filters.lngNumCommonWords = 1;
    filters.options.chkIgnoreCommonWords = true;
    // Words as a case-significant count hands them on: composed, not folded.
    for (const char* word : {"Straße", "straße", "МИР", "ΣΟΦΊΑ", "σοφία", "Слово"}) {
        filters.GetWords2(U(word));
    }
    ASSERT_EQ(table.lngNumWords, 1);
    EXPECT_EQ(Utf16ToUtf8(table[1].strWord), "Слово");

    // The Turkish folding matches I with ı.
    WordTable turkic;
    WordFilters turkicFilters(turkic);
    turkicFilters.wordForms = &UnicodeWordForms::For(true);
    turkicFilters.strWordsToIgnore = u" " + FoldWordListEntry(U("ılık"), true) + u" ";
    turkicFilters.GetWords2(U("ILIK"));
    turkicFilters.GetWords2(U("Ilık"));
    EXPECT_EQ(turkic.lngNumWords, 0);
}

TEST(UnicodeWordForms, SplitScanTablesKeepTheForms) {
    WordTable table;
    table.wordForms = &UnicodeWordForms::For(true);
    EXPECT_EQ(table.EmptyCopy().wordForms, table.wordForms);
}

}  // namespace
}  // namespace zqf
