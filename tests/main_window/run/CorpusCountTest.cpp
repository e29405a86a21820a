// The corpus count: each file read as it would be alone, the same table whatever the threads and
// the runs the files are cut into, the words' counts per file, the notices in the order of the
// files, the 7-bit filter of one file's Yes to the encoding question, and a table that cannot
// grow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "input/CountWordsInFileInParallel.h"
#include "input/TextFileClassification.h"
#include "main_window/run/CorpusCount.h"
#include "main_window/run/CountOrdering.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/FileCount.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TableWords.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";

using Words = TableWordCounts;

// Answers each question of the count with its default button, without a message box, and keeps the
// latest progress report, so that after a count last holds the final numbers. What the count shows
// as notices goes to the fixture's boxes instead.
class DefaultAnswers : public CorpusCountHooks {
  public:
    MsgAnswer Answer(const MessageBoxRequest& request) const override {
        return DefaultAnswer(request.buttons, request.defaultButton);
    }
    void Progress(const CorpusProgress& progress) override { last = progress; }

    CorpusProgress last;
};

// Holds one table with its filters, scanner and readers for the corpus count, and counts single
// files apart from them for comparison. The order of the members matters: table stands before
// filters, run and filters before scanner, and boxes before readers, as each is built from the
// ones above it.
class CorpusCountTest : public ::testing::Test {
  protected:
    CorpusCountTest() : filters(table), scanner(filters, run), readers(boxes, run) {}

    // The files as a corpus (none left out).
    static std::vector<CorpusFile> Corpus(const std::vector<std::string>& paths) {
        std::vector<CorpusFile> files;
        // The path is also the name shown in notices. The last field is empty because no file is
        // left out; a text there is the notice of a file skipped before it is read.
        for (const std::string& path : paths) files.push_back({path, U(path), false, {}});
        return files;
    }

    CorpusCountResult Count(const std::vector<CorpusFile>& files, CorpusCountOptions options = {}) {
        // The fixture's settings replace those in the options, so a test changes settings and not
        // options.settings. Scanner, filters and table are set up afresh each time, which lets a
        // test count several times in a row.
        options.settings = settings;
        ConfigureScan(settings, scanner, filters, table);
        StartCountRun(scanner);
        return CountCorpus(files, options, scanner, filters, table, readers, boxes, hooks);
    }

    // The words of the file counted alone, by the file count's steps, every question answered
    // with its default button.
    Words CountAlone(const std::string& path) {
        // Everything the count works on is made here, so nothing carries over from one file to the
        // next and the fixture's table and boxes stay as they are.
        WordTable alone;
        WordFilters aloneFilters(alone);
        RunControl control;
        WordScanner words(aloneFilters, control);
        ScriptedMessageBoxService messages;
        DocumentReaders documents(messages, control);
        ConfigureScan(settings, words, aloneFilters, alone);
        StartCountRun(words);
        FileCount count(words, aloneFilters, alone, documents, messages);
        // A copy, because the answer to the encoding question can change a setting: a Yes unticks
        // the 7-bit filter. The next file must start from the fixture's settings again.
        SavedSettings chosen = settings;
        // A document is first turned into text and has no encoding to ask about; a text file has
        // to pass its check before the encoding is decided. Scan comes last for both.
        if (count.Examine(path).IsDocument()) {
            EXPECT_GT(count.PrepareDocument(), 0);
        } else {
            EXPECT_TRUE(count.CheckTextFile());
            EXPECT_TRUE(count.DecideEncoding(chosen));
        }
        EXPECT_TRUE(count.Scan().gathered);
        return WordsOf(alone);
    }

    TempFolder folder;
    // Declared after folder, whose path it needs, and so ended before the folder is removed.
    ScopedEnv tmpdir{"TMPDIR", folder.Path()};
    SavedSettings settings;
    WordTable table;
    WordFilters filters;
    RunControl run;
    WordScanner scanner;
    ScriptedMessageBoxService boxes;
    DocumentReaders readers;
    DefaultAnswers hooks;
};

// The markup of each file's extension, the encoding of its classification and an open comment
// end with the file; a document is read through the document reader.
TEST_F(CorpusCountTest, EachFileIsReadWithTheRulesItWouldGetAlone) {
    // The notice of CR line ends comes once and this flag outlives a test, so it is set here:
    // mac.txt then adds no box to the two encoding questions expected below.
    blnMacNoticeShown = true;
    const std::vector<std::string> paths = {
        folder.Write("comment.txt", "open words /* and a comment\r\nthat never ends\r\n"),
        folder.Write("page.html",
                     "<html><body><p>caf&eacute; tags <b>bold</b> and more</p>\r\n"
                     "<!-- markup comment --> after</body></html>\r\n"),
        folder.Write("utf8.txt", "caf\xC3\xA9 cr\xC3\xA8me words\r\n"),
        folder.Write("ansi.txt", "caf\xE9 cr\xE8me and more words\r\n"),
        kData + "docx/sample.docx",
        folder.Write("mac.txt", "lines that end\rin carriage returns\ralone\r"),
        kData + "web_page.html",
    };
    Words expected;
    for (const std::string& path : paths) {
        for (const auto& [word, count] : CountAlone(path)) expected[word] += count;
    }
    CorpusCountOptions options;
    options.threads = 3;
    // Seven files in runs of two make four runs. comment.txt shares the first with page.html, so a
    // comment left open at the end of the one would swallow words of the other, such as tags.
    options.filesPerRun = 2;
    const CorpusCountResult result = Count(Corpus(paths), options);
    EXPECT_EQ(result.filesCounted, 7);
    EXPECT_EQ(result.filesSkipped, 0);
    EXPECT_FALSE(result.readErrors);
    EXPECT_FALSE(result.tableError);
    EXPECT_EQ(WordsOf(table), expected);
    EXPECT_EQ(expected.count(u"comment"), 0u) << "the comment runs to the end of its file";
    EXPECT_EQ(expected.count(u"tags"), 1u) << "the comment ends with its file";
    // The encoding questions of the UTF-8 files (the UTF-8 text, the web page), shown after the
    // count, each naming its file.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, kEncodingQuestionTitle);
    // rfind with position 0 looks only at the start of the text, so this asks whether the notice
    // begins with the file's name and the question.
    EXPECT_EQ(boxes.shown[0].text.rfind(U(paths[2]) + u": This file seems to be UTF-8", 0), 0u);
    EXPECT_EQ(boxes.shown[1].text.rfind(U(paths[6]) + u": This file seems to be UTF-8", 0), 0u);
    EXPECT_EQ(hooks.last.filesDone, 7);
    EXPECT_EQ(hooks.last.files, 7);
}

// Words, counts, order of discovery and listing do not depend on how the files are shared out,
// and each word's counts per file are the counts of the file alone.
TEST_F(CorpusCountTest, TheTableAndTheCountsPerFileDoNotDependOnTheThreadsOrTheRuns) {
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        std::string text;
        // File i has i + 1 lines, so the counts differ from file to file: "the" occurs twice in
        // file 0 and 18 times in file 8. south is missing from file 0, which has a single north
        // line, and the word ending in the file's own letter, such as numbera, is in one file
        // alone.
        for (int line = 0; line <= i; ++line) {
            text += "the sea and the harbour, ship number" + std::string(1, char('a' + i)) +
                    " sails " + std::string(line % 3 == 0 ? "north" : "south") + "\r\n";
        }
        paths.push_back(folder.Write("text" + std::to_string(i) + ".txt", text));
    }
    std::vector<Words> alone;
    for (const std::string& path : paths) alone.push_back(CountAlone(path));

    std::vector<WordEntry> reference;
    std::vector<std::u16string> referenceDiscovery;
    for (unsigned threads : {1u, 2u, 5u}) {
        // From a run for each file to one run for all nine; runs of 2 and 4 leave a shorter one at
        // the end.
        for (size_t perRun : {size_t{1}, size_t{2}, size_t{4}, size_t{9}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(perRun) +
                         " files a run");
            CorpusCountOptions options;
            options.threads = threads;
            options.filesPerRun = perRun;
            options.perFileCounts = true;
            CorpusCountResult result = Count(Corpus(paths), options);
            ASSERT_EQ(result.filesCounted, 9);
            // Taken before the table is ordered, while it is still as the count left it.
            const std::vector<std::u16string> discovery = table.WordsInDiscoveryOrder();
            ASSERT_FALSE(OrderWordTable(table, run));
            // Follows the ordering, because CountsOf is asked below by a word's place in the
            // ordered table, counted from 1. Files are counted from 0, in the order they were
            // given.
            result.files.IndexBy(table);
            ASSERT_EQ(result.files.NumberOfFiles(), 9);
            EXPECT_EQ(result.files.FileNames()[3], U(paths[3]));
            for (int64_t i = 1; i <= table.lngNumWords; ++i) {
                const WordEntry entry = table[i];
                std::vector<FileFrequency> expected;
                int64_t sum = 0;
                for (uint32_t file = 0; file < alone.size(); ++file) {
                    auto found = alone[file].find(entry.strWord);
                    // A file without the word gets no entry at all, not one of zero, so the list
                    // is as long as the number of files containing the word.
                    if (found == alone[file].end()) continue;
                    expected.push_back({file, found->second});
                    sum += found->second;
                }
                const auto counts = result.files.CountsOf(i);
                EXPECT_EQ(std::vector<FileFrequency>(counts.begin(), counts.end()), expected)
                    << Utf16ToUtf8(entry.strWord);
                EXPECT_EQ(result.files.FilesContaining(i), static_cast<int64_t>(expected.size()));
                // The counts per file have to add up to the word's frequency in the whole table.
                EXPECT_EQ(sum, entry.lngFrequency);
            }
            // The first turn, one thread with one file a run, sets the reference; the other eleven
            // must give the same entries and the same order of discovery.
            if (reference.empty()) {
                reference = table.Entries();
                referenceDiscovery = discovery;
            } else {
                EXPECT_EQ(table.Entries(), reference);
                EXPECT_EQ(discovery, referenceDiscovery);
            }
        }
    }
    // The first word of the first file, whichever worker is done first.
    EXPECT_EQ(referenceDiscovery.front(), u"the");
}

// A file large enough to be split is read by every core while the other workers wait, and
// counts as it counts alone.
TEST_F(CorpusCountTest, AFileLargeEnoughToBeSplitAmongSmallOnes) {
    std::string big;
    // Lines are added until the file is larger than the least size for a parallel scan, so it
    // stays large enough if that constant changes.
    for (int i = 0; big.size() <= static_cast<size_t>(kParallelScanMinimumBytes); ++i) {
        big += "line " + std::to_string(i % 5000) + " of the long text, word" +
               std::string(1, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        // The big file stands sixth of twelve, with small ones before and after it. At one file a
        // run, other workers have files of their own when it comes up.
        paths.push_back(i == 5 ? folder.Write("big.txt", big)
                               : folder.Write("small" + std::to_string(i) + ".txt",
                                              "small words of file " + std::to_string(i) + "\r\n"));
    }
    Words expected;
    for (const std::string& path : paths) {
        for (const auto& [word, count] : CountAlone(path)) expected[word] += count;
    }
    CorpusCountOptions options;
    options.threads = 4;
    options.filesPerRun = 1;
    options.fileCounts = true;
    const CorpusCountResult result = Count(Corpus(paths), options);
    EXPECT_EQ(result.filesCounted, 12);
    EXPECT_EQ(WordsOf(table), expected);
}

TEST_F(CorpusCountTest, TheNoticesComeInTheOrderOfTheFilesEachNamingItsFile) {
    // Set back so that the notice can appear: mac.txt brings it, and mac2.txt, with the same line
    // ends, must not bring it again.
    blnMacNoticeShown = false;
    std::string binary;
    // The bytes 0 to 63, among them NUL and the other control characters, which make the file look
    // binary.
    for (int c = 0; c < 64; ++c) binary += static_cast<char>(c);
    const std::string mac = folder.Write("mac.txt", "one line\rand another\r");
    std::vector<CorpusFile> files = Corpus({
        folder.Write("first.txt", "first words\r\n"),
        folder.Write("table.bin", binary),
        folder.Write("second.txt", "second words\r\n"),
        folder.Write("empty.txt", ""),
        folder.Write("tiny.txt", "abcd"),
        mac,
        folder.Write("third.txt", "third words\r\n"),
        folder.File("missing.txt"),
        folder.Write("mac2.txt", "more lines\rof that kind\r"),
    });
    // This entry brings its own notice, which is shown as it stands and in its place at the end of
    // the list. The file is neither written nor looked for.
    files.push_back(
        {folder.File("hidden"), u"dir/.hidden", false, u"dir/.hidden: skipped: a hidden file."});
    CorpusCountOptions options;
    options.threads = 4;
    options.filesPerRun = 1;
    const CorpusCountResult result = Count(files, options);
    std::vector<std::u16string> shown;
    for (const MessageBoxRequest& request : boxes.shown) shown.push_back(request.text);
    const std::u16string dir = U(folder.Path() + "/");
    EXPECT_EQ(shown,
              (std::vector<std::u16string>{
                  dir + u"table.bin: skipped: it is not an ANSI or UTF-8 encoded text file; it "
                        u"appears to be a binary file.",
                  dir + u"empty.txt: skipped: it is zero-length.",
                  dir + u"tiny.txt: skipped: it contains only from 1 to 4 bytes.",
                  u"File " + U(mac) + u"\r\nhas Macintosh-type line endings (CR).\r\n\r\n" +
                      std::u16string(kConvertMacLineEndsAdvice),
                  dir + u"missing.txt: skipped: it does not exist.",
                  u"dir/.hidden: skipped: a hidden file.",
              }))
        << "the notice of CR line ends comes once";
    // Counted are first, second, mac, third and mac2; skipped are the binary, the empty, the tiny,
    // the missing and the hidden file. Progress takes in both kinds, which makes 10.
    EXPECT_EQ(result.filesCounted, 5);
    EXPECT_EQ(result.filesSkipped, 5);
    EXPECT_EQ(WordsOf(table).at(u"words"), 3);
    EXPECT_EQ(hooks.last.filesDone, 10);
}

// The question of a UTF-8 file answered Yes unticks the 7-bit filter for that file alone, as
// its count alone would; the other files keep it.
TEST_F(CorpusCountTest, AYesToOneFilesEncodingQuestionUnticksSevenBitsForThatFileOnly) {
    settings.chkOnly7bitASCII = 1;
    const std::vector<std::string> paths = {
        folder.Write("ansi1.txt", "caf\xE9 plain\r\n"),
        folder.Write("utf8.txt", "na\xC3\xAFve plain\r\n"),
        folder.Write("ansi2.txt", "cr\xE8me plain\r\n"),
    };
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        // The boxes gather over the whole test, so they are emptied for the size to tell of this
        // turn alone.
        boxes.shown.clear();
        CorpusCountOptions options;
        options.threads = threads;
        options.filesPerRun = 1;
        Count(Corpus(paths), options);
        // With the filter on, the words with é and è in the ANSI files are dropped whole and leave
        // only plain. naïve is counted, as the default answer to its file's question is Yes.
        EXPECT_EQ(WordsOf(table), (Words{{U("naïve"), 1}, {u"plain", 3}}));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, kEncodingQuestionTitle);
        // The filter is still ticked in the shared filters, so the Yes has not spread beyond its
        // file.
        EXPECT_TRUE(filters.options.chkOnly7bitASCII);
    }
}

TEST_F(CorpusCountTest, ATableThatCannotGrowEndsTheCountWithTheWordsBefore) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(folder.Write("t" + std::to_string(i) + ".txt",
                                     "alpha beta gamma delta epsilon zeta\r\n"));
    }
    // Each file has the same six words, so the table is full within the first file, at its fifth
    // word.
    table.SetCapacityLimit(4);
    CorpusCountOptions options;
    options.threads = 2;
    options.filesPerRun = 1;
    const CorpusCountResult result = Count(Corpus(paths), options);
    EXPECT_EQ(result.tableError.number, kErrOutOfMemory);
    EXPECT_EQ(table.lngNumWords, 4);
    // The file in which the table filled up is still counted; the five after it are not, even if
    // another thread has read them.
    EXPECT_EQ(result.filesCounted, 1);
}

TEST_F(CorpusCountTest, NoFilesCountNothing) {
    // An empty corpus is no error: the count returns with nothing counted and leaves the table
    // empty.
    const CorpusCountResult result = Count({});
    EXPECT_EQ(result.filesCounted, 0);
    EXPECT_EQ(table.lngNumWords, 0);
}

}  // namespace
}  // namespace zqf
