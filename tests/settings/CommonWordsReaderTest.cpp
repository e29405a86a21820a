// Reading common-words files through the tokenizer, the shipped files, and the language guess.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "services/CodePage.h"
#include "settings/CommonWordsLanguage.h"
#include "settings/CommonWordsReader.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Wires a real table, filters and scanner to the reader under test; only the message boxes are
// scripted. The tests look at the filters after a reading, since that is where the reader leaves
// its words.
class CommonWordsReading : public ::testing::Test {
  protected:
    // Returns the list as it stands after the attempt, whether that succeeded or not, so a failed
    // reading can be checked for the words it kept. Slot 0 of CommonWords holds no word and is
    // left out; an empty list has no slot 0 to step over. The name is copied first because
    // ReadCommonWords may change its argument.
    std::vector<std::u16string> Read(const std::string& path, bool expectOk = true) {
        std::u16string name = U(path);
        bool ok = reader.ReadCommonWords(name);
        EXPECT_EQ(ok, expectOk) << path;
        return std::vector<std::u16string>(
            filters.CommonWords.begin() + (filters.CommonWords.empty() ? 0 : 1),
            filters.CommonWords.end());
    }

    // The order of these members matters: they are built from top to bottom, and the later ones
    // are given the earlier ones.
    WordTable table;
    WordFilters filters{table};
    RunControl run;
    WordScanner scanner{filters, run};
    ScriptedMessageBoxService messages;
    CommonWordsReader reader{scanner, filters, table, messages};
    TempFolder folder;
};

// Comments of both kinds vanish, one of them running over a line end. The two-letter "an" and "at"
// are dropped while the three-letter "the", met twice, is kept once.
TEST_F(CommonWordsReading, AnyLayoutCommentsAndShortWordsAreHandled) {
    std::string path = folder.Write("words.txt",
                                    "// my words\r\nThe  cat,the dog\r\n  /* not these\r\n"
                                    "ones */ e-mail an at the\r\nhe's  caf\xE9\r\n");
    std::vector<std::u16string> words = Read(path);
    // Ascending by character codes: "café" before "cat".
    EXPECT_EQ(words,
              (std::vector<std::u16string>{U("café"), u"cat", u"dog", u"e-mail", u"he's", u"the"}));
    // The count leaves out slot 0: six words fill the slots 1 to 6.
    EXPECT_EQ(filters.lngNumCommonWords, 6);
    EXPECT_FALSE(scanner.blnReadingWords);
    EXPECT_TRUE(messages.shown.empty());
}

// A word list found UTF-8 (marked, or its bytes valid UTF-8, in LF lines) is decoded like the
// text of a count, curly apostrophes included: otherwise "aujourd’hui" in a list could never
// match the "aujourd'hui" a count makes of it.
TEST_F(CommonWordsReading, AFileFoundUtf8IsDecodedLikeTheTextOfACount) {
    const std::string words =
        "caf\xC3\xA9 stra\xC3\x9F"
        "e\naujourd\xE2\x80\x99hui // a comment\nl\xC3\xA0-bas\n";
    const std::vector<std::u16string> expected = {U("aujourd'hui"), U("café"), U("là-bas"),
                                                  U("straße")};
    // The same bytes with and without a byte-order mark must give the same words. The second file
    // has no extension either, so its bytes alone must show that it is UTF-8.
    EXPECT_EQ(Read(folder.Write("marked.txt", "\xEF\xBB\xBF" + words)), expected);
    EXPECT_EQ(Read(folder.Write("words", words)), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommonWordsReading, AMissingFileKeepsTheFormerWords) {
    Read(folder.Write("old.txt", "alpha beta\r\n"));
    std::vector<std::u16string> words = Read(folder.File("nothing.txt"), false);
    EXPECT_EQ(words, (std::vector<std::u16string>{u"alpha", u"beta"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"File for common words not found.", u"File not found",
                                 MsgIcon::Exclamation, MsgButtons::OK}));
}

TEST_F(CommonWordsReading, AMissingFileDuringStartUpFallsBackSilently) {
    // With start-up not completed the hook is called in place of the message box, hence one call
    // counted and no message shown.
    struct Hooks : CommonWordsReaderHooks {
        void MissingFileAtStartUp() override { ++missing; }
        int missing = 0;
    } hooks;
    CommonWordsReader startUp(scanner, filters, table, messages, &hooks);
    run.blnStartUpCompleted = false;
    std::u16string name = U(folder.File("none.txt"));
    EXPECT_FALSE(startUp.ReadCommonWords(name));
    EXPECT_EQ(hooks.missing, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommonWordsReading, ARefusedOrStoppedReadingKeepsTheFormerWords) {
    Read(folder.Write("old.txt", "alpha beta\r\n"));
    // Turns the file down before its words are read; "gamma" must then not appear in the list.
    struct Refuse : CommonWordsReaderHooks {
        bool CheckTextFile(const std::string&, bool&, MessageBoxService&) override { return false; }
    } refuse;
    CommonWordsReader refusing(scanner, filters, table, messages, &refuse);
    std::u16string name = U(folder.Write("new.txt", "gamma\r\n"));
    EXPECT_FALSE(refusing.ReadCommonWords(name));

    // Raises the stop flag as soon as reading begins, as if the user had stopped it at once. The
    // reader must report failure, put the flag back to false itself and leave the two former words
    // in place.
    struct Stop : CommonWordsReaderHooks {
        explicit Stop(WordScanner& s) : scanner(s) {}
        void BeginReading() override { scanner.run.blnStop = true; }
        WordScanner& scanner;
    } stop(scanner);
    CommonWordsReader stopping(scanner, filters, table, messages, &stop);
    EXPECT_FALSE(stopping.ReadCommonWords(name));
    EXPECT_FALSE(run.blnStop);
    EXPECT_EQ(filters.lngNumCommonWords, 2);
    EXPECT_EQ(filters.CommonWords[2], u"beta");
}

TEST_F(CommonWordsReading, AFileThatIsNotTextIsRefusedByTheTextFileCheck) {
    Read(folder.Write("old.txt", "alpha beta\r\n"));
    std::string binary(200, '\0');
    // The bytes run through the values 0 to 6, all control characters, so the content gives the
    // file away despite its .txt name.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i % 7);
    std::vector<std::u16string> words = Read(folder.Write("picture.txt", binary), false);
    EXPECT_EQ(words, (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(messages.shown.size(), 1u);  // the check's own notice
}

// The argument is passed by reference and comes back without its outer spaces, so the caller holds
// the name that was really used.
TEST_F(CommonWordsReading, TheNameIsTrimmedButKeepsItsCase) {
    std::string path = folder.Write("Words.TXT", "alpha\r\n");
    std::u16string name = u"  " + U(path) + u" ";
    EXPECT_TRUE(reader.ReadCommonWords(name));
    EXPECT_EQ(name, U(path));
}

std::string Shipped(std::string_view name) {
    return std::string(ZQF_SOURCE_DIR) + "/data/" + std::string(name);
}

TEST_F(CommonWordsReading, ShippedFilesAreWindows1252AndLoadInFull) {
    std::set<std::u16string> unionOfSix;
    for (int language = 0; language < kAllLanguagesIndex; ++language) {
        std::string path = Shipped(CommonWordsFileNames[static_cast<size_t>(language)]);
        SCOPED_TRACE(path);
        std::string bytes = ReadWholeFile(path);
        ASSERT_FALSE(bytes.empty());
        // Plain ANSI: no byte-order mark, and no UTF-8 sequence for an accented letter.
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
        // In UTF-8 the letters from À to ÿ all begin with the byte C3, so finding none of it means
        // that no such letter was saved as UTF-8.
        EXPECT_EQ(bytes.find("\xC3"), std::string::npos);
        // Starts as true, so the check has to set it to false itself for the test to pass.
        bool utf8 = true;
        EXPECT_TRUE(CommonWordsReaderHooks().CheckTextFile(path, utf8, messages));
        EXPECT_FALSE(utf8);
        EXPECT_TRUE(messages.shown.empty());
        std::vector<std::u16string> words = Read(path);
        EXPECT_GE(words.size(), 200u);
        EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
        unionOfSix.insert(words.begin(), words.end());
    }
    // The combined file must hold exactly the words of the six others: a word added to or removed
    // from one language has to be changed there too. Comparing sets leaves order and duplicates
    // out of it.
    std::vector<std::u16string> all = Read(Shipped(CommonWordsFileNames[kAllLanguagesIndex]));
    EXPECT_EQ(std::set<std::u16string>(all.begin(), all.end()), unionOfSix);
    // Accented samples show that the decoding was right, and the binary search needs the list
    // sorted by character codes.
    for (std::u16string word : {U("the"), U("und"), U("también"), U("você"), U("perché"), U("être"),
                                U("daß"), U("aujourd'hui")}) {
        EXPECT_TRUE(std::binary_search(all.begin(), all.end(), word)) << Utf16ToUtf8(word);
    }
}

}  // namespace
}  // namespace zqf
