// The word families stage: each family one entry under its most frequent form with its total,
// in the order its first form was found, and its forms to list beside it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "services/CodePage.h"
#include "word_table/WordFamilies.h"

namespace zqf {
namespace {

// Adds inflected words to a families stage, has it hand its families on to a word table, and
// compares the result with expected listings. Each listing joins two sources: the table gives the
// heading form and the total, the stage gives the member forms. They meet through the discovery
// place, which is why listings follow the text and not the table's order. Members can be read only
// after HandOnFamilies. One test runs a case per language, the other merges two separately counted
// parts.
struct Listed {
    std::u16string word;
    int64_t count;
    std::u16string members;  // "form:count form:count"
    bool operator==(const Listed&) const = default;
};
// Found by GoogleTest through the type's namespace, so a failed comparison prints readable UTF-8
// rather than raw 16-bit strings.
void PrintTo(const Listed& listed, std::ostream* out) {
    *out << Utf16ToUtf8(listed.word) << " " << listed.count << " (" << Utf16ToUtf8(listed.members)
         << ")";
}

// Turns each table index into its 1-based discovery place and fills that slot, so the table may be
// in any order. The same place, not the index, looks up the members.
std::vector<Listed> Families(const WordTable& table, const WordFamilies& families) {
    std::vector<Listed> listed(static_cast<size_t>(table.lngNumWords));
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        const int64_t place = table.DiscoveryPlace(i);
        Listed& entry = listed[static_cast<size_t>(place - 1)];
        entry.word = table[i].strWord;
        entry.count = table[i].lngFrequency;
        for (const WordFamilyMember& member : families.MembersAt(place)) {
            if (!entry.members.empty()) entry.members += u' ';
            entry.members += member.form;
            entry.members += u':';
            entry.members += Utf8ToUtf16(std::to_string(member.count));
        }
    }
    return listed;
}

struct FamilyCase {
    const char* name;
    // As the cases use it: 0 English, 1 German, 2 Spanish, 3 Portuguese, 4 Italian, 5 French.
    int language;
    std::vector<std::u16string> words;  // in the order of the text
    std::vector<Listed> families;       // in the order their first forms were found
};

// Members run by falling count, then alphabetically: "häuser" stands before "hauses" at 1 each,
// though by code unit "ä" would come after "a". In the first case "walked" is found first and
// fixes the family's place, but "walks" heads it with 3 of the 6.
TEST(WordFamiliesTest, EachFamilyIsListedUnderItsMostFrequentFormWithItsTotal) {
    const FamilyCase cases[] = {
        {"English: the most frequent form, not the first or the stem",
         0,
         {u"walked", u"walks", u"walking", u"walks", u"walker", u"walks", u"walked"},
         {{u"walks", 6, u"walks:3 walked:2 walking:1"}, {u"walker", 1, u"walker:1"}}},
        {"a tie goes to the alphabetically first form",
         0,
         {u"walking", u"walked", u"walked", u"walking"},
         {{u"walked", 4, u"walked:2 walking:2"}}},
        {"the alphabetical order of the listing, not the binary one",
         5,
         {u"parlé", u"parle", u"parlé", u"parle", u"parlait"},
         {{u"parle", 5, u"parle:2 parlé:2 parlait:1"}}},
        {"German",
         1,
         {u"häuser", u"haus", u"hauses", u"haus", u"kinder", u"kind"},
         {{u"haus", 4, u"haus:2 häuser:1 hauses:1"}, {u"kind", 2, u"kind:1 kinder:1"}}},
        {"Spanish",
         2,
         {u"hablamos", u"hablar", u"hablaba", u"hablar", u"casas"},
         {{u"hablar", 4, u"hablar:2 hablaba:1 hablamos:1"}, {u"casas", 1, u"casas:1"}}},
        {"Portuguese",
         3,
         {u"falamos", u"falava", u"falamos", u"coração", u"corações"},
         {{u"falamos", 3, u"falamos:2 falava:1"},
          {u"coração", 1, u"coração:1"},
          {u"corações", 1, u"corações:1"}}},
        {"Italian",
         4,
         {u"libri", u"libro", u"parlare", u"libri", u"parlo"},
         {{u"libri", 3, u"libri:2 libro:1"}, {u"parlare", 2, u"parlare:1 parlo:1"}}},
        {"French",
         5,
         {u"chevaux", u"cheval", u"chevaux", u"parlons", u"parler"},
         {{u"chevaux", 3, u"chevaux:2 cheval:1"},
          {u"parlons", 1, u"parlons:1"},
          {u"parler", 1, u"parler:1"}}},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordTable table;
        WordFamilies families(c.language, table);
        for (const std::u16string& word : c.words) families.AddWordToList(word);
        families.HandOnFamilies();
        EXPECT_EQ(Families(table, families), c.families);
    }
}

TEST(WordFamiliesTest, PartsCountedApartMakeTheFamiliesOfTheWholeText) {
    // The most frequent form of the whole text, though each part has another.
    WordTable table;
    // The parts are empty copies of the stage's own table of forms, and merging adds their counts:
    // "walked" leads the first part 2 to 1, but "walks" has 1 + 2 = 3 overall. Choosing a heading
    // form within each part would lose this.
    WordFamilies families(0, table);
    WordTable first = families.Forms().EmptyCopy();
    for (const char16_t* word : {u"walked", u"walked", u"walks"}) first.AddWordToList(word);
    WordTable second = families.Forms().EmptyCopy();
    for (const char16_t* word : {u"walks", u"walks", u"walking"}) second.AddWordToList(word);
    families.AddWordsOf(std::move(first));
    families.AddWordsOf(std::move(second));
    families.HandOnFamilies();
    EXPECT_EQ(Families(table, families),
              (std::vector<Listed>{{u"walks", 6, u"walks:3 walked:2 walking:1"}}));

    // A new count starts from nothing.
    WordTable next;
    // Only the contents are replaced; families stays bound to the same table object. Its own forms
    // and members need the separate Reset, after which place 1 has no members.
    table = std::move(next);
    families.Reset();
    EXPECT_EQ(families.Forms().lngNumWords, 0);
    EXPECT_TRUE(families.MembersAt(1).empty());
}

}  // namespace
}  // namespace zqf
