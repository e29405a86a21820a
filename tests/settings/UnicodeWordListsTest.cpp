// The word lists of the Unicode word mode: words to ignore folded and checked against the word
// characters of every script, and common-words files read through the mode's tokenizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/CodePage.h"
#include "services/base/MessageBoxService.h"
#include "settings/CommonWordsReader.h"
#include "settings/WordsToIgnore.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "word_table/UnicodeWordMode.h"

namespace zqf {
namespace {

// Checks how the Unicode word mode treats lists of words to be left out of a count. The first two
// tests call free functions directly, one normalising typed words and the other checking their
// characters. The last two wire a WordTable, WordFilters, RunControl and WordScanner together,
// switch them with SetUnicodeWordMode and let CommonWordsReader read a file. They then scan a line
// with the same scanner, so the words left in the table show what the lists matched.
TEST(UnicodeWordLists, WordsToIgnoreAreFolded) {
    struct Case {
        const char* typed;
        const char* box;
        bool turkic;
    };
    const Case cases[] = {
        {"Мир, STRASSE  straße ΣΟΦΙΑ", "strasse σοφια мир", false},
        {"ILIK İzmir", "ilik i\xCC\x87zmir", false},
        {"ILIK İzmir", "izmir ılık", true},
        {"Cafe\xCC\x81 café", "café", false},
        {"don’t DONʼT don't ‘til", "'til don't", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.typed);
        WordsToIgnore result = NormalizeWordsToIgnoreForUnicodeWords(U(row.typed), row.turkic);
        EXPECT_EQ(Utf16ToUtf8(result.boxText), row.box);
        EXPECT_EQ(Utf16ToUtf8(result.strWordsToIgnore), std::string(" ") + row.box + " ");
    }
    // Blank input gives an empty filter, not the pair of padding spaces that a filled list has.
    EXPECT_EQ(NormalizeWordsToIgnoreForUnicodeWords(u"  ", false).strWordsToIgnore, u"");
}

TEST(UnicodeWordLists, LettersOfEveryScriptMayBeIgnored) {
    // The second argument lists the extra characters allowed. A plain ' there also admits the
    // typographic ’ of l’homme.
    EXPECT_EQ(UnicodeDisallowedCharacterMessage(U("мир 学生 λόγος l’homme"), u"'"), u"");
    EXPECT_EQ(UnicodeDisallowedCharacterMessage(U("l’homme"), u""),
              U("The character ’ occurs in some word to ignore\r\n"
                "but is not currently set as a character allowed in a word."));
    // These four bytes are one character outside the BMP, two units in UTF-16; the message must
    // quote both, not half of the pair.
    EXPECT_EQ(UnicodeDisallowedCharacterMessage(U("a\xF0\x9F\x98\x80"), u""),
              U("The character \xF0\x9F\x98\x80 occurs in some word to ignore\r\n"
                "but is not currently set as a character allowed in a word."));
    EXPECT_EQ(UnicodeDisallowedCharacterMessage(u"a;b", u""),
              u"The character ; occurs in some word to ignore\r\n"
              u"but is not a character allowed in a word.");
    // The default check knows only the Latin-1 letters.
    EXPECT_NE(DisallowedCharacterMessage(U("мир"), u""), u"");

    ScriptedMessageBoxService messages;
    // The last argument picks the Unicode check; without it the Latin-1 check refuses the same
    // word. One box in total shows that the passing call displayed nothing.
    EXPECT_TRUE(CheckAllowedExtraChars(U("мир"), u"", messages, true));
    EXPECT_FALSE(CheckAllowedExtraChars(U("мир"), u"", messages));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(UnicodeWordLists, CommonWordsAreReadFoldedAndMatchCountedWords) {
    WordTable table;
    WordFilters filters(table);
    RunControl run;
    WordScanner scanner(filters, run);
    // The mode is set before reading because the words are folded as they are read.
    SetUnicodeWordMode(scanner, filters, table, true);
    ScriptedMessageBoxService messages;
    CommonWordsReader reader(scanner, filters, table, messages);
    TempFolder folder;
    // After the byte order mark the file holds "Это // не" and "STRASSE τις Abc".
    std::u16string path =
        U(folder.Write("common.txt",
                       "\xEF\xBB\xBF\xD0\xAD\xD1\x82\xD0\xBE // \xD0\xBD\xD0\xB5\r\n"
                       "STRASSE \xCF\x84\xCE\xB9\xCF\x82 Abc\r\n"));
    ASSERT_TRUE(reader.ReadCommonWords(path));
    std::vector<std::string> words;
    // Words start at index 1; entry 0 is not one of them.
    for (size_t i = 1; i < filters.CommonWords.size(); ++i) {
        words.push_back(Utf16ToUtf8(filters.CommonWords[i]));
    }
    // The word after // is skipped as a comment, and the final ς is folded to σ. The list comes
    // out sorted.
    EXPECT_EQ(words, (std::vector<std::string>{"abc", "strasse", "τισ", "это"}));

    filters.options.chkIgnoreCommonWords = true;
    // Emptied so that the count below is that of the scanned line alone.
    table.Reset();
    scanner.Prepare(ScanSource::File, u"txt");
    // The first three words differ from the file in case or spelling, yet fold to это, strasse and
    // τισ, so slovo's Cyrillic form alone is counted.
    scanner.ScanLine(U("ЭТО Straße ΤΙΣ слово"));
    ASSERT_EQ(table.lngNumWords, 1);
    EXPECT_EQ(Utf16ToUtf8(table[1].strWord), "слово");
}

// A word list's typographic apostrophes fold as the counted words' do, so that "aujourd’hui" in
// a list leaves out "aujourd'hui" in the text, and the words to ignore "don't" both spellings.
TEST(UnicodeWordLists, ApostrophesOfWordListsFoldAsTheCountedWords) {
    WordTable table;
    WordFilters filters(table);
    RunControl run;
    WordScanner scanner(filters, run);
    SetUnicodeWordMode(scanner, filters, table, true);
    // Set before the file is read, since the reader works through this same scanner.
    scanner.options.chkAllowWordsWithApostrophes = true;
    ScriptedMessageBoxService messages;
    CommonWordsReader reader(scanner, filters, table, messages);
    TempFolder folder;
    std::u16string path = U(folder.Write("common.txt",
                                         "\xEF\xBB\xBF"
                                         "aujourd\xE2\x80\x99hui\r\n"));
    ASSERT_TRUE(reader.ReadCommonWords(path));

    filters.options.chkIgnoreCommonWords = true;
    filters.strWordsToIgnore =
        NormalizeWordsToIgnoreForUnicodeWords(u"don't", false).strWordsToIgnore;
    table.Reset();
    scanner.Prepare(ScanSource::File, u"txt");
    // The file removes the first word. The three spellings of don't use U+2019, U+0027 and U+02BC,
    // and one entry in the words to ignore covers them.
    scanner.ScanLine(U("Aujourd'hui don’t DON'T donʼt stop"));
    ASSERT_EQ(table.lngNumWords, 1);
    EXPECT_EQ(Utf16ToUtf8(table[1].strWord), "stop");
}

}  // namespace
}  // namespace zqf
