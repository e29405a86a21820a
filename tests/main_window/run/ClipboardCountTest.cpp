// The clipboard source's steps: the control-character test (the low eight bits, the first 3000
// characters, the line controls), the notices of the check, and the count of a text as one line
// (no comment pairs or entities, lower-cased in place unless case is significant or the Unicode
// word mode folds its words, a table that cannot grow).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "main_window/run/ClipboardCount.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "services/ProgramText.h"
#include "settings/SettingsFile.h"
#include "support/TableWords.h"
#include "support/TextLiterals.h"
#include "word_table/WordSequences.h"

namespace zqf {
namespace {

TEST(HasNoControlChars, ControlCharactersByTheirLowEightBits) {
    const std::u16string longText(2999, u'a');
    const struct {
        const char* name;
        std::u16string text;
        int32_t maxChars;
        bool allowLineControls;
        bool expected;
    } rows[] = {
        {"empty", u"", 3000, true, true},
        {"plain words", u"The sea, the sea.", 3000, true, true},
        {"line controls allowed", u"a\tb\nc\fd\re", 3000, true, true},
        {"line controls refused", u"a\tb", 3000, false, false},
        {"NUL", std::u16string(u"ab") + u'\0' + u"c", 3000, true, false},
        {"escape",
         u"ab\x1B"
         u"c",
         3000, true, false},
        {"vertical tab", u"ab\vc", 3000, true, false},
        {"U+0100: low byte 0", u"ab\u0100c", 3000, true, false},
        {"U+0105: low byte 5", u"\u0105", 3000, true, false},
        {"U+010D: low byte 13", u"\u010D", 3000, true, true},
        {"U+0120: low byte 32", u"\u0120", 3000, true, true},
        {"U+007F", u"\u007F", 3000, true, true},
        {"escape at 3000", longText + u"\x1B", 3000, true, false},
        {"escape at 3001", longText + u"a\x1B", 3000, true, true},
        {"no limit below 1", longText + u"a\x1B", 0, true, false},
        {"limit beyond the text", u"ab\x1B", 10, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HasNoControlChars(row.text, row.maxChars, row.allowLineControls), row.expected);
    }
}

// The Unicode word mode tests the whole code: letters of other scripts whose low byte is below
// 32 (А is U+0410, 一 is U+4E00) are words, not control characters.
TEST(HasNoControlChars, TheWholeCodeForWordsOfEveryScript) {
    const std::u16string russian = U("А вот и мы");
    const std::u16string chinese = U("一二三");
    EXPECT_FALSE(HasNoControlChars(russian, 3000, true));
    EXPECT_FALSE(HasNoControlChars(chinese, 3000, true));
    EXPECT_TRUE(HasNoControlChars(russian, 3000, true, /*wholeCode=*/true));
    EXPECT_TRUE(HasNoControlChars(chinese, 3000, true, /*wholeCode=*/true));
    EXPECT_FALSE(HasNoControlChars(u"a\x1B", 3000, true, /*wholeCode=*/true));
    EXPECT_TRUE(HasNoControlChars(u"a\r\n\tb", 3000, true, /*wholeCode=*/true));
}

TEST(ClipboardNotices, TextsTitlesAndButtons) {
    const NumberSeparators dots{u".", u","};
    EXPECT_EQ(ClipboardSizeText(12345, NumberSeparators{}), u"12,345 bytes on the clipboard.");
    EXPECT_EQ(ClipboardSizeText(12345, dots), u"12.345 bytes on the clipboard.");
    EXPECT_EQ(ClipboardSizeText(0), u"0 bytes on the clipboard.");
    EXPECT_EQ(ClipboardEmptyNotice(), (MessageBoxRequest{u"Clipboard is empty.", u"Clipboard empty",
                                                         MsgIcon::None, MsgButtons::OK}));
    EXPECT_EQ(ClipboardTooLargeNotice(100001, 100000, NumberSeparators{}),
              (MessageBoxRequest{u"There are 100,001 characters in the text on the clipboard.\r\n"
                                 u"The maximum permitted is 100,000.  If possible,\r\n"
                                 u"count word frequencies for this text using an input file.",
                                 u"Too much clipboard text", MsgIcon::None, MsgButtons::OK}));
    EXPECT_EQ(ClipboardNotWordsNotice(),
              (MessageBoxRequest{u"The text on the clipboard does not consist\r\n"
                                 u"solely of natural language words.",
                                 u"Invalid input", MsgIcon::Exclamation, MsgButtons::OK}));
}

TEST(ClipboardNotices, AnErrorWhileTheTextIsReadOrPasted) {
    ProgramTextStore::Instance().Set(34, u"Error ");
    const std::u16string tooMuch =
        u"There is too much text on the clipboard to paste into the textbox.";
    const SystemError outOfMemory{7, u"Out of memory"};
    const struct {
        const char* name;
        SystemError error;
        int64_t length;
        std::u16string text;
    } rows[] = {
        {"out of memory below the limit", outOfMemory, 99999,
         tooMuch + u"\r\nIt may, however, still be possible to count word frequencies."},
        {"out of memory at the limit", outOfMemory, 100000, tooMuch},
        {"another error", SystemError{5, u"Invalid procedure call or argument"}, 10,
         u"Error 5: Invalid procedure call or argument"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClipboardErrorNotice(row.error, row.length, 100000),
                  (MessageBoxRequest{row.text, u"Error ", MsgIcon::Exclamation, MsgButtons::OK}));
    }
    ProgramTextStore::Instance().Clear();
}

class ClipboardCountTest : public ::testing::Test {
  protected:
    ClipboardCountTest() : filters(table), scanner(filters, run) { Configure(); }

    void Configure() {
        ConfigureScan(settings, scanner, filters, table);
        StartCountRun(scanner);
    }
    TableWordCounts Words() const { return WordsOf(table); }

    SavedSettings settings;
    WordTable table;
    WordFilters filters;
    RunControl run;
    WordScanner scanner;
};

using Counts = std::map<std::u16string, int64_t>;

// The whole text is one line: its line breaks part words as spaces do, and the text is folded in
// place.
TEST_F(ClipboardCountTest, TheWholeTextIsOneLineFoldedInPlace) {
    std::u16string text = u"The sea,\r\nthe SEA\rand\nthe harbour";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(Words(), (Counts{{u"and", 1}, {u"harbour", 1}, {u"sea", 2}, {u"the", 3}}));
    EXPECT_EQ(text, u"the sea,\r\nthe sea\rand\nthe harbour");
    EXPECT_EQ(scanner.lngTotalNumOccurrences, 7);
    // The next count starts from an empty table.
    text = u"ship";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(Words(), (Counts{{u"ship", 1}}));
}

TEST_F(ClipboardCountTest, CaseSignificantLeavesTheTextAsItIs) {
    settings.chkCaseSignificant = 1;
    Configure();
    std::u16string text = u"The the";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(Words(), (Counts{{u"The", 1}, {u"the", 1}}));
    EXPECT_EQ(text, u"The the");
}

// The Unicode word mode folds each word as it finds it, as it does for a file: the text stays.
TEST_F(ClipboardCountTest, TheUnicodeWordModeFoldsTheWordsNotTheText) {
    settings.chkUnicodeWords = 1;
    Configure();
    std::u16string text = U("Straße STRASSE Москва МОСКВА");
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(text, U("Straße STRASSE Москва МОСКВА"));
    EXPECT_EQ(Words(), (Counts{{U("strasse"), 2}, {U("москва"), 2}}));
}

// Comment pairs and character entities of the last file count do not apply: an open comment is
// left and "/*", "//" and "&amp;" are text.
TEST_F(ClipboardCountTest, NoCommentPairsOrEntities) {
    scanner.SetMarkupMode(u"htm");
    scanner.intWithinComment = 0;
    std::u16string text = u"before /* inside */ after // rest <b>bold</b> &amp;";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(scanner.intNumCommentMarkers, 0);
    EXPECT_EQ(scanner.StartCommentMarkers[0], u"");
    EXPECT_EQ(scanner.EndCommentMarkers[1], u"");
    EXPECT_FALSE(scanner.blnCharacterEntitiesPossible);
    EXPECT_EQ(Words(), (Counts{{u"after", 1},
                               {u"amp", 1},
                               {u"before", 1},
                               {u"bold", 1},
                               {u"inside", 1},
                               {u"rest", 1}}));
}

// Taken whole, the text still ends its sequences of words at its empty lines, as a file does.
TEST_F(ClipboardCountTest, SequencesOfWordsEndAtTheTextsEmptyLines) {
    settings.intWordSequenceLength = 2;
    Configure();
    WordSequences sequences(2, table);
    filters.SetNext(sequences);
    std::u16string text = u"The sea\r\nthe ship\r\n \r\nharbour lights\n\nsail onward";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_EQ(Words(), (Counts{{u"harbour lights", 1},
                               {u"sail onward", 1},
                               {u"sea the", 1},
                               {u"the sea", 1},
                               {u"the ship", 1}}));
}

TEST_F(ClipboardCountTest, TheStopRequestOfAnEarlierRunIsCleared) {
    run.RequestStop();
    std::u16string text = u"one two three";
    EXPECT_FALSE(CountClipboardText(text, scanner, table));
    EXPECT_FALSE(run.StopRequested());
    EXPECT_EQ(table.lngNumWords, 3);
}

// A table that cannot grow ends the count with the words found before.
TEST_F(ClipboardCountTest, ATableThatCannotGrowEndsTheCountWithTheWordsSoFar) {
    table.SetCapacityLimit(2);
    std::u16string text = u"alpha bravo charlie delta";
    const SystemError error = CountClipboardText(text, scanner, table);
    EXPECT_EQ(error.number, 7);
    EXPECT_EQ(Words(), (Counts{{u"alpha", 1}, {u"bravo", 1}}));
}

}  // namespace
}  // namespace zqf
