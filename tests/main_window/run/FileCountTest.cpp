// The steps of a file count: the encoding question and its answers, a document prepared once and
// its extraction removed, a document whose reading is stopped or fails, the notices of a
// document that cannot be prepared, and a table that cannot grow.
#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>

#include "input/CountWordsInFileInParallel.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/FileCount.h"
#include "services/ErrorReport.h"
#include "services/FileSystem.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TableWords.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "word_table/ParallelWork.h"

namespace zqf {
namespace {

// The trailing slash lets the tests append a bare file name to this.
const std::string kDocx = std::string(ZQF_TEST_DATA_DIR) + "/docx/";

// Stands in for the window during a count: it notes each callback and can interfere from inside
// one, by throwing or by requesting a stop. The fixture's single object serves the readers and
// every FileCount of a test, so its counters add up until a test resets them.
class RecordingHooks : public FileCountHooks {
  public:
    void DrawProgress(int64_t position) override {
        // Raises the allocation failure from within the scan, without exhausting memory. The check
        // comes before the recording, so a position that throws is not in the list; the default of
        // -1 turns it off.
        if (throwAtPosition >= 0 && position >= throwAtPosition) throw std::bad_alloc();
        positions.push_back(position);
    }
    void BeginDocumentReading() override {
        ++begun;
        // The stop is requested from inside the callback, so it is already pending when the
        // document's text is read; null leaves the reading alone.
        if (stopWhenReading != nullptr) stopWhenReading->RequestStop();
    }
    void EndDocumentReading() override { ++ended; }
    void DocumentTextWritten(int64_t bytes) override { textBytes = bytes; }
    bool ShowsWordsAsFound() const override { return showsWords; }
    void WordsAdded() override { ++wordsAdded; }

    std::vector<int64_t> positions;
    int64_t throwAtPosition = -1;
    RunControl* stopWhenReading = nullptr;
    int begun = 0;
    int ended = 0;
    // Stays -1 until a text size is reported, which keeps "never called" apart from a text of zero
    // bytes.
    int64_t textBytes = -1;
    bool showsWords = false;
    int wordsAdded = 0;  // the split scan added its parts' words past the display
};

// Builds the parts of a count by hand, without a session. Declaration order matters: members are
// built from top to bottom, and the filters take the table, the scanner takes the filters and the
// run, and the readers take the boxes, the run and the hooks.
class FileCountTest : public ::testing::Test {
  protected:
    FileCountTest() : filters(table), scanner(filters, run), readers(boxes, run, &hooks) {
        // The settings are applied here once. A test that changes them later must call
        // ConfigureScan again for the change to reach the scanner and the filters.
        ConfigureScan(settings, scanner, filters, table);
        StartCountRun(scanner);
    }

    TableWordCounts Words() const { return WordsOf(table); }

    TempFolder folder;
    // Must follow folder, whose path it uses; temporary files placed by TMPDIR then land in the
    // test's own folder.
    ScopedEnv tmpdir{"TMPDIR", folder.Path()};
    SavedSettings settings;
    WordTable table;
    WordFilters filters;
    RunControl run;
    WordScanner scanner;
    ScriptedMessageBoxService boxes;
    RecordingHooks hooks;
    DocumentReaders readers;
    DocxReader& reader = readers.docx;
};

// A question is asked just when the file's look and the UTF-8 box disagree. Yes sets the box, No
// clears it, and Cancel ends the count with the box as it was.
TEST_F(FileCountTest, TheEncodingQuestionDecidesHowTheFileIsRead) {
    const std::string utf8 = folder.Write("utf8.txt", "caf\xC3\xA9 and more\r\n");
    const std::string ansi = folder.Write("ansi.txt", "caf\xE9 and more\r\n");
    const std::u16string seems =
        u"This file seems to be UTF-8 encoded.\r\n"
        u"Click 'Yes' to scan it as UTF-8 encoded or 'No' to scan it as ANSI.";
    const std::u16string notSeems =
        u"This file does not seem to be UTF-8 encoded.\r\n"
        u"Click 'Yes' to scan it as UTF-8 encoded (not advisable)\r\n"
        u"or 'No' to scan it as ANSI.";
    // The word shows which decoding was used. Under No, the bytes C3 A9 of the UTF-8 file are read
    // as two characters, Ã and ©; the first is lowered to ã and the second is no letter, so the
    // word ends at "cafã". In the ANSI file the lone byte E9 gives é whichever answer is chosen.
    const struct {
        const char* name;
        std::string path;
        int chkUTF8;
        MsgAnswer answer;
        std::u16string question;  // empty: none asked
        bool goesOn;
        int chkUTF8After;
        std::u16string word;  // the first word as counted
    } rows[] = {
        {"looks UTF-8, Yes", utf8, 0, MsgAnswer::Yes, seems, true, 1, U("café")},
        {"looks UTF-8, No", utf8, 0, MsgAnswer::No, seems, true, 0, U("cafã")},
        {"looks UTF-8, Cancel", utf8, 0, MsgAnswer::Cancel, seems, false, 0, u""},
        {"looks UTF-8, box ticked", utf8, 1, MsgAnswer::No, u"", true, 1, U("café")},
        {"ANSI, box ticked, Yes", ansi, 1, MsgAnswer::Yes, notSeems, true, 1, U("café")},
        {"ANSI, box ticked, No", ansi, 1, MsgAnswer::No, notSeems, true, 0, U("café")},
        {"ANSI, box ticked, Cancel", ansi, 1, MsgAnswer::Cancel, notSeems, false, 1, u""},
        {"ANSI", ansi, 0, MsgAnswer::Yes, u"", true, 0, U("café")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.shown.clear();
        // Queued even for rows that expect no question; such a row clears it below, or it would
        // answer the next row's question.
        boxes.QueueAnswer(row.answer);
        SavedSettings chosen;
        chosen.chkUTF8 = row.chkUTF8;
        // Ticked anew for each row in both the settings and the filter, because a Yes unticks
        // both.
        chosen.chkOnly7bitASCII = 1;
        filters.options.chkOnly7bitASCII = true;
        FileCount count(scanner, filters, table, readers, boxes, &hooks);
        count.Examine(row.path);
        ASSERT_TRUE(count.CheckTextFile());
        EXPECT_EQ(count.DecideEncoding(chosen), row.goesOn);
        if (row.question.empty()) {
            EXPECT_TRUE(boxes.shown.empty());
            boxes.answers.clear();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0],
                      (MessageBoxRequest{row.question, u"UTF-8 or ANSI file?", MsgIcon::None,
                                         MsgButtons::YesNoCancel, MsgDefault::First}));
        }
        EXPECT_EQ(chosen.chkUTF8, row.chkUTF8After);
        // The last row queues Yes but is asked nothing, so the answer alone does not tell whether
        // the 7-bit option was unticked.
        const bool yes = !row.question.empty() && row.answer == MsgAnswer::Yes;
        EXPECT_EQ(chosen.chkOnly7bitASCII, yes ? 0 : 1) << "Yes unticks 7-bit ASCII only";
        EXPECT_EQ(filters.options.chkOnly7bitASCII, !yes) << "in the filter too";
        if (!row.goesOn) continue;
        // After a No the filter is still on, while the expected words hold é or ã, which lie
        // outside 7-bit ASCII.
        filters.options.chkOnly7bitASCII = false;
        FileCountResult result = count.Scan();
        EXPECT_TRUE(result.gathered);
        EXPECT_EQ(Words().count(row.word), 1u);
    }
}

// The preparation's questions are asked once: the extraction it makes is the one read.
TEST_F(FileCountTest, ADocumentIsPreparedOnceAndItsExtractionRemoved) {
    // Lowers the size from which a document counts as big, so that the small sample triggers the
    // question.
    reader.lngBigDocumentSize = 100;
    boxes.QueueAnswer(MsgAnswer::Yes);
    FileCount count(scanner, filters, table, readers, boxes, &hooks);
    ASSERT_TRUE(count.Examine(kDocx + "sample.docx").blnDocxInput);
    ASSERT_GT(count.PrepareDocument(), 100);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, u"Big file");
    // Copied before the scan, so that the removal can be checked whatever the reader does with its
    // own field.
    const std::string extraction = reader.strDocxTempFolder;
    EXPECT_TRUE(FolderExists(extraction));

    FileCountResult result = count.Scan();
    EXPECT_TRUE(result.gathered);
    EXPECT_EQ(boxes.shown.size(), 1u) << "no second preparation, no second question";
    EXPECT_EQ(hooks.begun, 1);
    EXPECT_EQ(hooks.ended, 1);
    EXPECT_GT(hooks.textBytes, 0);
    EXPECT_EQ(Words()[U("ærøskøbing")], 1);
    EXPECT_FALSE(FolderExists(extraction));
}

// In the Unicode word mode a document's runs keep their bytes and the text is decoded whole: the
// letters of every script survive, where the default rules keep only the Latin-1 ones. The same
// reader goes back to its repairs for the next count in the default mode.
TEST_F(FileCountTest, ADocumentInTheUnicodeWordModeKeepsTheLettersOfEveryScript) {
    // Each call makes a new FileCount on the same readers and table, so the second count shows
    // whether anything of the first mode lingers.
    auto count = [&](bool unicode) {
        settings.chkUnicodeWords = unicode ? 1 : 0;
        ConfigureScan(settings, scanner, filters, table);
        FileCount file(scanner, filters, table, readers, boxes, &hooks);
        file.Examine(kDocx + "scripts.docx");
        EXPECT_GT(file.PrepareDocument(), 0);
        EXPECT_TRUE(file.Scan().gathered);
        return Words();
    };
    std::map<std::u16string, int64_t> words = count(true);
    // The Greek word is looked up with σ at its end, not the final form ς, since that is how the
    // table holds it.
    for (const char* word : {"příliš", "žluťoučký", "привет", "тест", "学生", "σωκράτησ", "zoë"}) {
        EXPECT_EQ(words.count(U(word)), 1u) << word;
    }
    EXPECT_EQ(words[U("тест")], 2);
    // An &amp; of the document's XML that reached the scan undecoded would be counted as the word
    // "amp".
    EXPECT_EQ(words.count(u"amp"), 0u);
    words = count(false);
    // Also shows that the words of the first count have left the table.
    EXPECT_EQ(words.count(U("příliš")), 0u);
    EXPECT_EQ(words.count(U("zoë")), 1u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileCountTest, ADocumentWhoseReadingIsStoppedIsNotListed) {
    hooks.stopWhenReading = &run;
    FileCount count(scanner, filters, table, readers, boxes, &hooks);
    count.Examine(kDocx + "sample.docx");
    ASSERT_GT(count.PrepareDocument(), 0);
    const std::string extraction = reader.strDocxTempFolder;
    FileCountResult result = count.Scan();
    EXPECT_FALSE(result.gathered);
    // The count uses up the stop itself, so its caller learns of it from gathered being false, not
    // from the run.
    EXPECT_FALSE(run.StopRequested()) << "the stop is handled";
    EXPECT_EQ(table.lngNumWords, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(FolderExists(extraction));
}

TEST_F(FileCountTest, ADocumentThatCannotBePreparedIsRefusedWithItsNotice) {
    {
        // The limit stays on the shared reader for the second document below, which is
        // nevertheless refused for its absent main part, not for its size.
        reader.lngMaxDocumentSize = 100;
        FileCount count(scanner, filters, table, readers, boxes, &hooks);
        count.Examine(kDocx + "sample.docx");
        EXPECT_EQ(count.PrepareDocument(), kDocxTooBig);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0],
                  (MessageBoxRequest{
                      U(kDocx + "sample.docx") + u"\r\nis too large to be scanned directly.\r\n\r\n"
                                                 u"Recommend saving it as a text file and\r\n"
                                                 u"applying this program to that file.",
                      u"File too big", MsgIcon::Information, MsgButtons::OK, MsgDefault::First}));
        EXPECT_FALSE(FolderExists(reader.strDocxTempFolder));
    }
    boxes.shown.clear();
    FileCount count(scanner, filters, table, readers, boxes, &hooks);
    count.Examine(kDocx + "no-document.docx");
    EXPECT_EQ(count.PrepareDocument(), kDocxUnreadable);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"File not found (word/document.xml) when processing \r\n" +
                                       U(kDocx + "no-document.docx"));
    EXPECT_EQ(boxes.shown[0].title, u"Error");
}

// A large file is read on every core unless the window shows each word as it is found, which it
// can only do in the order of the file; both count the same.
TEST_F(FileCountTest, WordsShownAsFoundKeepTheReadingInOrder) {
    // With one CPU the reading is not split, and the expected single WordsAdded call would not
    // come.
    if (UsableCpus() < 2) GTEST_SKIP() << "one CPU";
    std::string text;
    // Repeats lines until the text reaches the smallest size for a split scan. The words are
    // "worda" to "wordz" plus "and", "more" and "words", 29 distinct ones, so the parts share
    // words that must be added up.
    for (int line = 0; text.size() < static_cast<size_t>(kParallelScanMinimumBytes); ++line) {
        text += "word" + std::string(1, 'a' + line % 26) + " and more words\r\n";
    }
    const std::string path = folder.Write("large.txt", text);
    TableWordCounts counted[2];
    for (bool shows : {false, true}) {
        SCOPED_TRACE(shows);
        hooks.showsWords = shows;
        hooks.wordsAdded = 0;
        FileCount count(scanner, filters, table, readers, boxes, &hooks);
        count.Examine(path);
        ASSERT_TRUE(count.CheckTextFile());
        ASSERT_TRUE(count.DecideEncoding(settings));
        EXPECT_TRUE(count.Scan().gathered);
        // The split scan reports its merged words once; the reading in order does not use this
        // call.
        EXPECT_EQ(hooks.wordsAdded, shows ? 0 : 1);
        counted[shows ? 1 : 0] = Words();
    }
    EXPECT_EQ(counted[0], counted[1]);
}

// A table that cannot grow mid-scan ends the reading; the words of the lines before stay.
TEST_F(FileCountTest, ATableThatCannotGrowIsReportedWithTheWordsSoFar) {
    std::string text;
    // 2000 lines of 7 bytes each, 14,000 bytes in all, with 26 distinct words.
    for (int line = 0; line < 2000; ++line)
        text += "word" + std::string(1, 'a' + line % 26) + "\r\n";
    FileCount count(scanner, filters, table, readers, boxes, &hooks);
    count.Examine(folder.Write("big.txt", text));
    // The failure is thrown from the drawing of progress, so a file that showed none would be read
    // to its end without error.
    ASSERT_TRUE(count.ShowsProgress());
    ASSERT_TRUE(count.CheckTextFile());
    ASSERT_TRUE(count.DecideEncoding(settings));
    hooks.throwAtPosition = 10;
    FileCountResult result = count.Scan();
    // The result still counts as gathered, with the error beside it, so the words so far can be
    // listed.
    EXPECT_TRUE(result.gathered);
    EXPECT_EQ(result.tableError, (SystemError{7, u"Out of memory"}));
    EXPECT_GT(table.lngNumWords, 0);
    // Each line holds one word, so a total below 2000 proves that the reading ended early.
    EXPECT_LT(scanner.lngTotalNumOccurrences, 2000);
    EXPECT_EQ(
        ErrorReport(result.tableError.number, result.tableError.description, kFileScanProcedure)
            .text,
        u"At DoItFromFile error #7.\r\nDescription: Out of memory");
}

}  // namespace
}  // namespace zqf
