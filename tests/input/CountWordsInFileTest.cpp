// The reading loop of a file count, over small files made here: line ends, byte counting,
// UTF-8 decoding, the HTML head, progress positions and the stop check; compressed files.
#include <gtest/gtest.h>

#include <map>

#include "input/CountWordsInFile.h"
#include "input/DocxReader.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "support/CompressedText.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

using Counts = std::map<std::u16string, int64_t>;

// Test double for the scan's hooks: it keeps the positions passed to DrawProgress in call order,
// so a test can compare the whole sequence, and an empty vector means that no bar was drawn.
class RecordingProgress : public FileScanHooks {
  public:
    void DrawProgress(int64_t position) override { positions.push_back(position); }
    std::vector<int64_t> positions;
};

// GoogleTest builds a new fixture for each test, so table, stop flag, boxes and progress start
// afresh there. Within one test they are shared: a second scan adds to the words of the first
// unless table.Reset() comes between them.
class CountWordsInFileTest : public ::testing::Test {
  protected:
    // The scanner is bound to this fixture's table and run, so a test can set run.blnStop or fill
    // the table directly and the next scan sees it.
    CountWordsInFileTest() : scanner(table, run) { scanner.SetExtraWordChars(); }

    // Writes the bytes to a file in the temp folder and counts it. The settings are taken by
    // value, so the path, extension and size filled in here do not leak back, and a caller can use
    // its own settings object again for the next scan.
    FileScanResult Scan(const std::string& name, const std::string& bytes,
                        FileScanSettings settings = {}) {
        settings.path = folder.Write(name, bytes);
        // An extension set by the caller wins. The compressed tests need this: "page.html.z" would
        // give "z", and the HTML rules would not apply.
        if (settings.extension.empty()) {
            // The text after the last dot is the extension; a name without a dot gets an empty
            // one.
            size_t dot = name.find_last_of('.');
            settings.extension = U(dot == std::string::npos ? "" : name.substr(dot + 1));
        }
        // The size on disk, so for a compressed file it is the compressed size. The progress
        // positions are measured against it.
        settings.totalBytes = static_cast<int64_t>(bytes.size());
        return CountWordsInFile(settings, scanner, table, boxes, &progress);
    }

    // Copies the table into a sorted map, so comparisons do not depend on the order in which the
    // words were found.
    Counts Words() const {
        Counts counts;
        // The table's entries are numbered from 1, so the loop starts there and includes
        // lngNumWords itself. An empty table gives an empty map.
        for (int64_t i = 1; i <= table.lngNumWords; ++i) {
            counts[table[i].strWord] = table[i].lngFrequency;
        }
        return counts;
    }

    TempFolder folder;
    // The table and run must stay declared before the scanner: members are built in declaration
    // order, and the scanner's constructor is given both.
    WordTable table;
    RunControl run;
    WordScanner scanner;
    // Records the boxes shown and gives the answers queued for them, so a test can check both that
    // a question came and that none did.
    ScriptedMessageBoxService boxes;
    RecordingProgress progress;
};

// Covers a leading control byte, blanks, an empty line, a line of blanks alone and a last line
// without a line end. The byte count uses line lengths before trimming: the first line is 16 with
// its control byte and two spaces. The total is 61, two more than the 59 bytes in the file.
TEST_F(CountWordsInFileTest, LinesAreTrimmedLowerCasedAndTokenized) {
    FileScanResult result =
        Scan("a.txt", "\x01  The Quick fox\r\n\r\n\t \r\nTHE LAZY DOG and the fox\r\nlast line");
    EXPECT_FALSE(result.error);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(Words(), (Counts{{u"and", 1},
                               {u"dog", 1},
                               {u"fox", 2},
                               {u"last", 1},
                               {u"lazy", 1},
                               {u"line", 1},
                               {u"quick", 1},
                               {u"the", 3}}));
    // Five lines of 2 line-end bytes each; the last has none in the file but counts 2.
    EXPECT_EQ(result.bytesCounted, 16 + 0 + 2 + 24 + 9 + 5 * 2);
    EXPECT_TRUE(boxes.shown.empty());
}

// With the option on, three spellings give three entries; the default lower-casing would merge
// them into "word" with a count of 3.
TEST_F(CountWordsInFileTest, CaseSignificantKeepsCapitals) {
    scanner.options.chkCaseSignificant = true;
    Scan("a.txt", "Word word WORD\r\n");
    EXPECT_EQ(Words(), (Counts{{u"WORD", 1}, {u"Word", 1}, {u"word", 1}}));
}

// The kind sets how many bytes a line end adds: one for kind 2, two for kind 0. The three lines
// hold 11 bytes of text, so the same file gives 14 and then 17. The table is not reset in between,
// as the words are not checked.
TEST_F(CountWordsInFileTest, ByteCountFollowsTheLineEndingKind) {
    FileScanSettings settings;
    settings.intLineEndingKind = 2;
    EXPECT_EQ(Scan("a.txt", "one\rtwo\rthree", settings).bytesCounted, 3 + 3 + 5 + 3);
    settings.intLineEndingKind = 0;
    EXPECT_EQ(Scan("a.txt", "one\rtwo\rthree", settings).bytesCounted, 3 + 3 + 5 + 6);
}

// A file whose lines end in LF was read as one line, so the first "//" (a web address will do)
// dropped the rest of the file. Every kind of line end ends the comment, and the byte count
// follows the kind the check reports.
TEST_F(CountWordsInFileTest, CommentEndsAtEveryKindOfLineEnd) {
    // The first line is 30 bytes and the second 10, so two line ends add 2 for kinds 2 and 3 and 4
    // for kind 1. The mixed file has 43 bytes but counts 44, because its single LF is also taken
    // as two bytes.
    const struct {
        const char* name;
        std::string text;
        int kind;
        int64_t bytes;
    } cases[] = {
        {"LF", "alpha // https://example.org/x\nbeta gamma\n", 2, 42},
        {"CR", "alpha // https://example.org/x\rbeta gamma\r", 3, 42},
        {"CR LF", "alpha // https://example.org/x\r\nbeta gamma\r\n", 1, 44},
        {"mixed", "alpha // https://example.org/x\nbeta gamma\r\n", 1, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so without this the counts of the earlier cases would add
        // up.
        table.Reset();
        FileScanSettings settings;
        settings.intLineEndingKind = c.kind;
        FileScanResult result = Scan("a.txt", c.text, settings);
        EXPECT_EQ(Words(), (Counts{{u"alpha", 1}, {u"beta", 1}, {u"gamma", 1}}));
        EXPECT_EQ(result.bytesCounted, c.bytes);
    }
}

// The curly quotes are three bytes each in UTF-8; once decoded they separate words, so "quoted" is
// counted without them.
TEST_F(CountWordsInFileTest, Utf8LinesAreRepairedExceptInDocumentText) {
    const std::string text = "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D na\xC3\xAFve\r\n";
    FileScanSettings settings;
    settings.blnUtf8 = true;
    Scan("a.txt", text, settings);
    EXPECT_EQ(Words(), (Counts{{U("café"), 1}, {U("naïve"), 1}, {U("quoted"), 1}}));

    table.Reset();
    // blnUtf8 is still on from the first scan, so this shows that blnDocxText overrides it.
    settings.blnDocxText = true;
    Scan("a.txt", text, settings);
    EXPECT_EQ(Words().count(U("café")), 0u) << "text from a document is never decoded again";
}

TEST_F(CountWordsInFileTest, CommentStateStartsOutside) {
    // Set before the scan to show that a zero here leaves the line outside a comment: both of its
    // words are counted.
    scanner.intWithinComment = 0;
    Scan("a.txt", "words here\r\n");
    EXPECT_EQ(Words(), (Counts{{u"here", 1}, {u"words", 1}}));
}

// The charset is found although it stands inside the skipped head, and it takes effect in time for
// the "café" that follows. The end tag is matched in capitals here and in small letters in other
// tests.
TEST_F(CountWordsInFileTest, HtmlHeadIsSkippedAndMaySwitchUtf8On) {
    FileScanResult result = Scan("page.shtml",
                                 "<!DOCTYPE html>\r\n"
                                 "<html><head>\r\n"
                                 "<meta charset=utf-8><title>Hidden title</title>\r\n"
                                 "</HEAD><body>caf\xC3\xA9 shown\r\n"
                                 "<p>more text</p></body></html>\r\n");
    EXPECT_TRUE(result.blnUtf8);
    EXPECT_EQ(Words(), (Counts{{U("café"), 1}, {u"more", 1}, {u"shown", 1}, {u"text", 1}}));
    // The head's lines after the first are not counted.
    EXPECT_EQ(result.bytesCounted, 15 + 2 + 30 + 2);
}

// Here the whole head stands on the first line, so counting starts in the middle of that line. The
// second doctype is an ordinary tag: it is dropped, and the words after it are counted rather than
// taken for a new head.
TEST_F(CountWordsInFileTest, OnlyTheFirstDoctypeLineStartsTheHead) {
    FileScanResult result = Scan("page.htm",
                                 "<!doctype html><html><head><title>gone</title></head>kept one\r\n"
                                 "<!DOCTYPE HTML> kept two\r\n");
    EXPECT_FALSE(result.blnUtf8);
    EXPECT_EQ(Words(), (Counts{{u"kept", 2}, {u"one", 1}, {u"two", 1}}));

    table.Reset();
    // The same kind of markup under a txt extension is plain text, so the tag names are words too:
    // "head" comes twice, from its start and end tags.
    Scan("page.txt", "<!DOCTYPE html><head>seen</head>\r\n");
    EXPECT_EQ(Words(), (Counts{{u"doctype", 1}, {u"head", 2}, {u"html", 1}, {u"seen", 1}}))
        << "no head skipping outside htm extensions";
}

// The head ends at "</HEAD>" or where "<BODY" begins, each looked for within one line. A page
// with neither (HTML lets a page leave its head and body tags out) was counted as one long
// head, with no words at all; now nothing of it is a head.
TEST_F(CountWordsInFileTest, HeadEndsAtItsEndTagOrTheBodyElseThereIsNone) {
    // The two split end tag cases differ in what follows. With a "<body" on the next line the head
    // ends there and the title stays hidden. Without one, no line holds either mark, so the whole
    // page is counted, title included. In the last case the page has no head, yet its charset
    // still switches UTF-8 on.
    const struct {
        const char* name;
        std::string text;
        Counts words;
        bool utf8 = false;
    } cases[] = {
        {"end tag",
         "<!DOCTYPE html>\r\n<head><title>hidden</title>\r\n</head>shown\r\n",
         {{u"shown", 1}}},
        {"body without an end tag",
         "<!DOCTYPE html>\r\n<title>hidden</title>\r\n<BODY class=x>shown text\r\n",
         {{u"shown", 1}, {u"text", 1}}},
        {"the earlier of the two on a line",
         "<!DOCTYPE html>\r\n<body>first words</head>later\r\n",
         {{u"first", 1}, {u"later", 1}, {u"words", 1}}},
        {"LF line ends",
         "<!DOCTYPE html>\n<head>\n<title>hidden</title>\n</head>\n<p>shown\n",
         {{u"shown", 1}}},
        {"end tag split over two lines, body after it",
         "<!DOCTYPE html>\r\n<head><title>hidden</title></HEAD\r\n><body>after\r\n",
         {{u"after", 1}}},
        {"end tag split over two lines, no body",
         "<!DOCTYPE html>\r\n<title>kept</title></HEAD\r\n>words\r\n",
         {{u"kept", 1}, {u"words", 1}}},
        {"HTML5 page without head or body",
         "<!DOCTYPE html>\n<html lang=en>\n<title>Page title</title>\n<p>Words here</p>\n",
         {{u"here", 1}, {u"page", 1}, {u"title", 1}, {u"words", 1}}},
        {"one-line page",
         "<!DOCTYPE html><title>Page</title><p>Some words",
         {{u"page", 1}, {u"some", 1}, {u"words", 1}}},
        {"no head, but a charset",
         "<!DOCTYPE html>\n<meta charset=UTF-8>\n<p>caf\xC3\xA9</p>\n",
         {{U("café"), 1}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.Reset();
        // No settings are passed, so a UTF-8 result can come from the page's own charset alone.
        FileScanResult result = Scan("page.html", c.text);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.blnUtf8, c.utf8);
        EXPECT_EQ(Words(), c.words);
    }
}

TEST_F(CountWordsInFileTest, ProgressPositionsRoundHalvesToEven) {
    EXPECT_EQ(ProgressPosition(1, 74), 0);  // 0.5
    EXPECT_EQ(ProgressPosition(3, 74), 2);  // 1.5
    EXPECT_EQ(ProgressPosition(5, 74), 2);  // 2.5
    EXPECT_EQ(ProgressPosition(6, 74), 3);
    EXPECT_EQ(ProgressPosition(80, 74), 40);
    // The caption has position minus one dashes, the arrow, then blanks up to 37. Position 0 has
    // no dashes and still gets 37 blanks, so it is one character wider than position 1. Past 37
    // there are no blanks left and the bar grows.
    EXPECT_EQ(ProgressBarCaption(0), u"[>" + std::u16string(37, u' ') + u"]");
    EXPECT_EQ(ProgressBarCaption(1), u"[>" + std::u16string(36, u' ') + u"]");
    EXPECT_EQ(ProgressBarCaption(37), u"[" + std::u16string(36, u'-') + u">]");
    EXPECT_EQ(ProgressBarCaption(39), u"[" + std::u16string(38, u'-') + u">]");

    std::string text;
    // Each line is one 37th of the file, so each one moves the bar by exactly one step and the
    // expected positions are 1 to 37, one draw a line.
    for (int i = 0; i < 37; ++i) text += "word\r\n";  // 6 bytes a line, 222 in all
    FileScanSettings settings;
    settings.showProgress = true;
    Scan("a.txt", text, settings);
    std::vector<int64_t> expected;
    for (int64_t line = 1; line <= 37; ++line) expected.push_back(ProgressPosition(line * 6, 222));
    EXPECT_EQ(progress.positions, expected);

    // Emptied first, since the positions of the scan before would hide whether this one drew
    // anything.
    progress.positions.clear();
    Scan("a.txt", text);
    EXPECT_TRUE(progress.positions.empty()) << "no bar for small inputs";
}

// None is left out, as the tests hand each entry to Compress.
constexpr CompressionFormat kFormats[] = {CompressionFormat::Gzip, CompressionFormat::Xz,
                                          CompressionFormat::Bzip2, CompressionFormat::Zstd};

// A compressed file counts as its text would (its head, comments, UTF-8 and line ends); only the
// progress differs, following the compressed bytes.
TEST_F(CountWordsInFileTest, ACompressedFileCountsAsItsText) {
    // About 53 KB of text, far longer than the other cases. The changing number keeps the lines
    // from being identical.
    std::string longText;
    for (int i = 0; i < 3000; ++i) longText += "line " + std::to_string(i % 97) + " of words\r\n";
    const struct {
        const char* name;
        std::string text;
        bool utf8 = false;
    } cases[] = {
        {"page.html",
         "<!DOCTYPE html>\r\n<head><meta charset=UTF-8><title>hidden</title>\r\n</head>"
         "caf\xC3\xA9 &amp; shown\r\n<!-- not this --> <p>seen</p>\r\n"},
        {"page.html", "<!DOCTYPE html>\n<title>kept</title>\n<p>no head at all</p>\n"},
        {"notes.txt", "/* a comment */ words\rmore // words\rlast"},
        {"utf8.txt",
         "Stra\xC3\x9F"
         "e caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\n",
         true},
        {"long.txt", longText},
    };
    for (const auto& c : cases) {
        table.Reset();
        // The reference scan reads the same text uncompressed, so the expected values come from
        // the plain path and need no hand-made counts.
        FileScanSettings plain;
        plain.blnUtf8 = c.utf8;
        const FileScanResult expected = Scan(c.name, c.text, plain);
        // Copied out before the loop, because the table is reset for each format.
        const Counts words = Words();
        for (CompressionFormat format : kFormats) {
            SCOPED_TRACE(std::string(c.name) + " as " + Utf16ToUtf8(CompressionName(format)));
            table.Reset();
            progress.positions.clear();
            FileScanSettings settings;
            settings.blnUtf8 = c.utf8;
            // The format comes from the settings and not from the name: all four formats are
            // written under the same ".z" suffix.
            settings.compression = format;
            settings.showProgress = true;
            // Taken from the inner name. Scan would otherwise derive "z", and the head of
            // page.html would be counted.
            settings.extension = U(LowerCaseExtensionOf(c.name));
            const std::string bytes = Compress(format, c.text);
            const FileScanResult result = Scan(std::string(c.name) + ".z", bytes, settings);
            EXPECT_FALSE(result.error);
            EXPECT_FALSE(result.decompression);
            EXPECT_EQ(Words(), words);
            EXPECT_EQ(result.blnUtf8, expected.blnUtf8);
            EXPECT_EQ(result.bytesCounted, expected.bytesCounted);
            // textBytes is the full size of the decompressed text, while bytesCounted leaves out
            // skipped head lines and may add to line ends, so the two can differ for one file.
            EXPECT_EQ(result.textBytes, std::ssize(c.text));
            // An assertion that ends the test, because back() below needs at least one position.
            ASSERT_FALSE(progress.positions.empty());
            EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
            EXPECT_EQ(progress.positions.back(),
                      ProgressPosition(std::ssize(bytes), std::ssize(bytes)))
                << "the bar ends full, at the compressed size";
        }
    }
}

// A failure in mid-stream must give both: an error in the result and the words read up to that
// point in the table.
TEST_F(CountWordsInFileTest, ACutShortOrExplodingCompressedFileKeepsTheWordsBeforeItsEnd) {
    std::string text;
    // Each line is "word", one letter and LF, so 6 bytes, with 26 different words in turn. The 6
    // is used again below to turn bytes into lines.
    for (int i = 0; i < 5000; ++i)
        text += "word" + std::string(1, static_cast<char>('a' + i % 26)) + "\n";
    std::string cut = Compress(CompressionFormat::Gzip, text);
    cut.resize(cut.size() / 2);
    FileScanSettings settings;
    settings.compression = CompressionFormat::Gzip;
    FileScanResult result = Scan("cut.txt.gz", cut, settings);
    EXPECT_EQ(result.decompression.fault, DecompressionFault::Truncated);
    // The scan's error has to be the one the shared conversion makes from the same failure, so
    // both tell the user the same thing.
    EXPECT_EQ(result.error, DecompressionSystemError(result.decompression));
    EXPECT_GT(table.lngNumWords, 0);
    EXPECT_LT(result.textBytes, std::ssize(text));
    int64_t occurrences = 0;
    for (const auto& [word, count] : Words()) occurrences += count;
    // The division gives the number of whole lines: 100 bytes would be 16 lines and 4 bytes over.
    // More is allowed, because a word cut off at the end may be counted too.
    EXPECT_GE(occurrences, result.textBytes / 6) << "every whole line before the cut counted";

    table.Reset();
    settings.compression = CompressionFormat::Bzip2;
    // Two bzip2 streams in one file: the first gives two real words, the second nothing but
    // spaces. The table must therefore hold exactly those two words, however far the spaces were
    // read.
    result = Scan(
        "spaces.bz2",
        Compress(CompressionFormat::Bzip2, "words before\n") + SpacesBomb(CompressionFormat::Bzip2),
        settings);
    EXPECT_EQ(result.decompression.fault, DecompressionFault::Bomb);
    EXPECT_EQ(result.error.number, kErrInvalidFileFormat);
    EXPECT_EQ(Words(), (Counts{{u"before", 1}, {u"words", 1}}));
    // Reading must end before 8 MB of text has come out, so the limit acts during the scan and not
    // after it.
    EXPECT_LT(result.textBytes, int64_t{8} << 20);
}

// The flag is already set when the scan begins. The empty first line does not end it; "first" is
// still counted before the stop takes hold. With so few words no question is asked, and the flag
// stays set.
TEST_F(CountWordsInFileTest, StopWithFewWordsEndsAtOnce) {
    run.blnStop = true;
    FileScanResult result = Scan("a.txt", "\r\nfirst second\r\nthird\r\n");
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(run.blnStop);
    EXPECT_EQ(Words(), (Counts{{u"first", 1}})) << "the tokenizer stops after a word";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CountWordsInFileTest, StopWith2000WordsAsksAgain) {
    // Supplies the title expected on the question box. The store is one shared instance that
    // outlives the fixture, so it is cleared again at the end of the test.
    ProgramTextStore::Instance().Set(74, u"Stop");
    // Resets the table and fills it directly with w0, w1 and so on. No word repeats, so the number
    // of different words is exactly count.
    auto fill = [this](int count) {
        table.Reset();
        for (int i = 0; i < count; ++i) {
            std::string word = "w";
            word += std::to_string(i);
            table.AddWordToList(U(word));
        }
    };
    // The number carries a leading space in the message. The whole request is compared below, with
    // its icon, buttons and default button.
    const MessageBoxRequest question{
        u" 2000 different words have been found.\r\nDo you really wish to stop?", u"Stop",
        MsgIcon::None, MsgButtons::YesNo, MsgDefault::First};

    // One word below the threshold: w1 and w2 are already in the table, so scanning them does not
    // lift it to 2000.
    fill(1999);
    run.blnStop = true;
    EXPECT_TRUE(Scan("a.txt", "w1 w2\r\nlater\r\n").stopped);
    EXPECT_TRUE(boxes.shown.empty()) << "1999 words: no second question";

    fill(2000);
    run.blnStop = true;
    // Answering No clears the stop flag, and the scan goes on to the next line. That adds "later"
    // and "words" to the 2000, which makes 2002.
    boxes.QueueAnswer(MsgAnswer::No);
    FileScanResult result = Scan("a.txt", "w1 w2\r\nlater words\r\n");
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(run.blnStop);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], question);
    EXPECT_EQ(table.lngNumWords, 2002) << "No lets the scan go on";

    // Same table, but no answer is queued this time, and the scan stops. The flag has to be set
    // again because the No above cleared it, and the shown boxes are emptied so that the count of
    // 1 belongs to this round.
    fill(2000);
    boxes.shown.clear();
    run.blnStop = true;
    result = Scan("a.txt", "w1 w2\r\nlater words\r\n");
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(run.blnStop);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // w1 was known already and the second line is not reached, so no word is added.
    EXPECT_EQ(table.lngNumWords, 2000);
    ProgramTextStore::Instance().Clear();
}

// The path of a document as the file scan takes it: extraction, runs, the text file with one
// line per sentence, then the reading loop without UTF-8 repair.
TEST_F(CountWordsInFileTest, DocumentTextFromARealDocx) {
    ScopedEnv tmpdir("TMPDIR", folder.Path());
    DocxReader reader(boxes, run);
    const std::string input = std::string(ZQF_TEST_DATA_DIR) + "/docx/sample.docx";
    // The size returned is needed by ReadDocxText below, so the test cannot go on unless it is
    // above zero.
    int64_t size = reader.PrepareDocx(input, "ZQF", true, true, "docx");
    ASSERT_GT(size, 0);
    // The reader works in the scanner's own line string, so the scan that follows starts with
    // whatever the reader left in it.
    std::u16string& buffer = scanner.strLine;
    // An empty string means success here and for WriteLinesToFile; anything else is the error
    // text.
    ASSERT_EQ(reader.ReadDocxText(true, buffer, size, true, true, false), u"");
    const std::string textFile = DocxTextFilePath(input, reader.strDocxTempFolder);
    ASSERT_EQ(WriteLinesToFile(textFile, reader.DocxTextRuns, 0,
                               static_cast<int64_t>(reader.DocxTextRuns.size()) - 1, false, true),
              u"");

    FileScanSettings settings;
    settings.path = textFile;
    settings.extension = u"docx";
    settings.blnUtf8 = true;
    // Set together with blnUtf8, as in the document case of the UTF-8 test. Names such as "café"
    // and "zoë" below come out right only if the text is not decoded a second time.
    settings.blnDocxText = true;
    settings.totalBytes = FileLength(textFile);
    // Called directly, since Scan would write a file of its own. No hooks are passed, so there is
    // no progress to record.
    FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
    // The text file's path was built from this folder, so the folder may go only once the scan is
    // done.
    reader.DeleteTempFolder();
    EXPECT_FALSE(result.error);
    // The two agree only if the last line has a line end too and the line ends in the file are as
    // long as the count takes them to be.
    EXPECT_EQ(result.bytesCounted, settings.totalBytes);
    EXPECT_EQ(Words(),
              (Counts{{u"after", 1},     {u"and", 1},     {u"ann", 1},    {u"break", 1},
                      {U("café"), 1},    {u"cheap", 1},   {u"chips", 1},  {u"dash", 1},
                      {u"first", 1},     {u"fish", 1},    {U("köln"), 1}, {u"last", 1},
                      {u"line", 1},      {U("naïve"), 1}, {u"name", 1},   {u"oslo", 1},
                      {u"paragraph", 3}, {u"quoted", 1},  {u"second", 1}, {u"text", 1},
                      {u"town", 1},      {u"with", 2},    {U("zoë"), 1},  {U("ærøskøbing"), 1}}));
    EXPECT_FALSE(FolderExists(reader.strDocxTempFolder));
}

// Bypasses Scan, which would create the file. The failure comes back in the result as error 53,
// not as an exception or a box.
TEST_F(CountWordsInFileTest, MissingFileIsAnError) {
    FileScanSettings settings;
    settings.path = folder.File("gone.txt");
    FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
    EXPECT_EQ(result.error, (SystemError{53, u"File not found"}));
}

// A table that cannot take another word ends the scan with the out-of-memory error; the words
// counted before it stay, and no later line is read.
TEST_F(CountWordsInFileTest, TableThatCannotGrowEndsTheScanWithAnError) {
    // Room for alpha, beta and gamma, so delta is the word that is refused. The beta after it on
    // the same line is not counted, which is why beta stays at 1.
    table.SetCapacityLimit(3);
    FileScanResult result = Scan("a.txt", "alpha beta\r\ngamma delta beta\r\nalpha epsilon\r\n");
    EXPECT_EQ(result.error, (SystemError{7, u"Out of memory"}));
    EXPECT_EQ(Words(), (Counts{{u"alpha", 1}, {u"beta", 1}, {u"gamma", 1}}));
    // The line on which the table filled up is counted in full, 16 bytes and 2 for its end; the
    // third line adds nothing.
    EXPECT_EQ(result.bytesCounted, 12 + 18);
}

}  // namespace
}  // namespace zqf
