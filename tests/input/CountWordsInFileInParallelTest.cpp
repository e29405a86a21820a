// The split reading loop against the serial one on texts made here: the same table (entries,
// counts, order of discovery), occurrence count, comment state, byte count and listing, for
// parts down to one byte, with comments open across part boundaries, every line-end style,
// decoding, case and the word lists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "input/CountWordsInFile.h"
#include "input/CountWordsInFileInParallel.h"
#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "services/AddressSpaceLimit.h"
#include "services/ProgramText.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "word_table/UnicodeWordMode.h"

namespace zqf {
namespace {

struct ScanSetup {
    const char* name;
    std::string extension = "txt";
    int lineEndingKind = 1;
    std::vector<std::string> lineEndsWritten = {"\r\n"};  // chosen among at random
    bool utf8 = false;
    bool docxText = false;
    RecognitionOptions options{};
    bool wordLists = false;
    bool asciiOnly = false;
    bool unicode = false;    // the Unicode word mode, with words of other scripts in the text
    int sequenceLength = 0;  // sequences of this many words counted, through their stage
};

// GoogleTest finds this by its name and argument type and prints the setup's name in place of the
// raw bytes of the struct.
void PrintTo(const ScanSetup& setup, std::ostream* out) { *out << setup.name; }

// A scanner, its filters and its table set up as the command line sets them for a count.
struct Counter {
    explicit Counter(const ScanSetup& setup) : filters(table), scanner(filters, run) {
        scanner.options = setup.options;
        SetUnicodeWordMode(scanner, filters, table, setup.unicode);
        scanner.SetExtraWordChars();
        filters.options.chkOnly7bitASCII = setup.asciiOnly;
        if (setup.wordLists) {
            filters.strWordsToIgnore = u" lord shall ";
            filters.CommonWords = {u"", u"and", u"in", u"of", u"the", u"unto"};
            filters.lngNumCommonWords = 5;
            filters.options.chkIgnoreCommonWords = true;
        }
        if (setup.sequenceLength > 0) {
            sequences = std::make_unique<WordSequences>(setup.sequenceLength, table);
            filters.SetNext(*sequences);
            scanner.blnSequenceEnds = true;
            table.intMaxPermittedWordLength = static_cast<int>(
                LongestSequenceEntry(setup.sequenceLength, scanner.intMaxPermittedWordLength));
        }
    }
    WordTable table;
    WordFilters filters;
    RunControl run;
    WordScanner scanner;
    std::unique_ptr<WordSequences> sequences;
};

struct Outcome {
    FileScanResult result;
    int64_t occurrences = 0;
    int64_t lettersOutsideAnsi = 0;
    int commentState = 0;
    std::vector<WordEntry> entries;
    std::vector<std::u16string> discovery;
    std::string listings;
};

// The table must already be sorted and totalled, as OutcomeOf does before calling this. The sink
// returns true for each chunk, so the listing runs to its end and its whole output is collected
// for comparison.
std::string Listing(const WordTable& table, int order, int format) {
    ListingOptions options;
    options.intWordOrder = order;
    options.intDisplayFormat = format;
    std::string bytes;
    StreamListing stream(
        [&bytes](std::string_view chunk) {
            bytes.append(chunk);
            return true;
        },
        format == kFormatWordCommas);
    ListingData data = ListingData::Of(table);
    WordLister lister(data, options, stream);
    lister.ListInChosenOrder();
    return bytes;
}

Outcome OutcomeOf(Counter& counter, const FileScanResult& result) {
    Outcome outcome;
    outcome.result = result;
    outcome.occurrences = counter.scanner.lngTotalNumOccurrences;
    outcome.lettersOutsideAnsi = counter.scanner.lngLettersOutsideAnsi;
    outcome.commentState = counter.scanner.intWithinComment;
    outcome.entries = counter.table.Entries();
    outcome.discovery = counter.table.WordsInDiscoveryOrder();
    WordTable& table = counter.table;
    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    for (int order : {kOrderAlphabetical, kOrderByFrequency}) {
        for (int format : {kFormatRankFrequencyWord, kFormatFrequencyWord, kFormatWordCommas}) {
            outcome.listings += Listing(table, order, format);
        }
    }
    return outcome;
}

FileScanSettings SettingsFor(const ScanSetup& setup, const std::string& path, int64_t size) {
    FileScanSettings settings;
    settings.path = path;
    // The extension comes from the setup and not from the path: "comment.c" further down is still
    // read as "txt".
    settings.extension = U(setup.extension);
    settings.blnUtf8 = setup.utf8;
    settings.blnDocxText = setup.docxText;
    settings.intLineEndingKind = setup.lineEndingKind;
    settings.totalBytes = size;
    return settings;
}

Outcome SerialScan(const ScanSetup& setup, const std::string& path, int64_t size) {
    Counter counter(setup);
    ScriptedMessageBoxService boxes;
    FileScanResult result =
        CountWordsInFile(SettingsFor(setup, path, size), counter.scanner, counter.table, boxes);
    // A message box would make the count depend on an answer, so the scan has to finish without
    // one.
    EXPECT_TRUE(boxes.shown.empty());
    return OutcomeOf(counter, result);
}

Outcome ScanSplit(const ScanSetup& setup, const std::string& path, int64_t size,
                  ParallelScanLayout layout) {
    Counter counter(setup);
    ScriptedMessageBoxService boxes;
    FileScanResult result =
        CountWordsInFileInParallel(SettingsFor(setup, path, size), counter.scanner, counter.filters,
                                   counter.table, boxes, nullptr, layout, counter.sequences.get());
    EXPECT_TRUE(boxes.shown.empty());
    return OutcomeOf(counter, result);
}

// The same words, counts, order of discovery, comment state and listings.
void ExpectSameCount(const Outcome& split, const Outcome& serial) {
    EXPECT_EQ(split.result.bytesCounted, serial.result.bytesCounted);
    EXPECT_EQ(split.occurrences, serial.occurrences);
    EXPECT_EQ(split.lettersOutsideAnsi, serial.lettersOutsideAnsi);
    EXPECT_EQ(split.commentState, serial.commentState);
    EXPECT_EQ(split.discovery, serial.discovery);
    EXPECT_TRUE(split.entries == serial.entries) << "the tables differ";
    EXPECT_TRUE(split.listings == serial.listings) << "the listings differ";
}

// For scans that ran to their end or failed. A stopped split scan goes through ExpectSameCount
// alone, as the serial scan of the shorter text it is held against was not itself stopped.
void ExpectSameOutcome(const Outcome& split, const Outcome& serial) {
    EXPECT_EQ(split.result.error, serial.result.error);
    EXPECT_EQ(split.result.stopped, serial.result.stopped);
    EXPECT_EQ(split.result.blnUtf8, serial.result.blnUtf8);
    ExpectSameCount(split, serial);
}

// A reproducible pseudo-random text: words in both cases and encodings, punctuation, control
// characters, numerals, entities, and comments (C and markup) that open on one line and close
// a few lines later. Every word the comments hide is "hidden".
std::string MakeText(const ScanSetup& setup, int lines, uint32_t seed) {
    // clang-format off
    static const char* const kPieces[] = {
        "In", "the", "beginning", "God", "created", "heaven", "and", "earth", "LORD", "Shall",
        "unto", "of", "don't", "they're", "well-known", "3:16", "1611", "vii", "zzz", "rhythm",
        "houses", "cats", "Moses'", "caf\xC3\xA9", "caf\xE9", "\xC3\x9C" "ber", "na\xEFve",
        "\xE2\x80\x9Cquoted\xE2\x80\x9D", "\x93" "curly\x94", "long--dash", "-", "x", ",", ".",
        "&amp;", "&eacute;t\xE9", "\t", "\x01", "  ", "(paren)", "e-mail", "a.b", "\xA0", "it's",
        "Dvo\xC5\x99\xC3\xA1k", "Dvo&#345;&aacute;k", "c\xC5\x93ur",
    };
    static const char* const kOtherScripts[] = {
        "\xD0\x9C\xD0\xB8\xD1\x80",  // Мир
        "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",  // λόγος
        "\xE5\xAD\xA6\xE7\x94\x9F\xE6\x88\x91\xE4\xBB\xAC",  // 学生我们
        "Stra\xC3\x9F" "e", "STRASSE", "\xC3\xA9t\xC3\xA9", "e\xCC\x81t\xC3\xA9",
    };
    // clang-format on
    // The comment pairs of the markup in force: C for text files, tags and comments for XML,
    // both for PHP.
    std::vector<const char*> openers = {"/* hidden", "// hidden"};
    std::vector<const char*> closers = {"*/"};
    if (setup.extension != "txt") {
        if (setup.extension == "xml") openers.clear();
        if (setup.extension == "xml") closers.clear();
        openers.insert(openers.end(), {"<!-- hidden", "<hidden", "<?xml hidden"});
        closers.insert(closers.end(), {"-->", ">", "?>"});
    }
    uint32_t state = seed;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const uint32_t words = next(14);
        for (uint32_t w = 0; w < words; ++w) {
            const uint32_t pick = next(100);
            if (pick < 4) {
                text += openers[next(static_cast<uint32_t>(openers.size()))];
            } else if (pick < 8) {
                text += closers[next(static_cast<uint32_t>(closers.size()))];
            } else if (pick < 10) {
                text += "\n";  // a lone LF inside a line of other line ends
            } else if (setup.unicode && pick < 30) {
                text += kOtherScripts[next(std::size(kOtherScripts))];
            } else {
                text += kPieces[next(std::size(kPieces))];
            }
            text += next(5) == 0 ? "" : " ";
        }
        text += setup.lineEndsWritten[next(static_cast<uint32_t>(setup.lineEndsWritten.size()))];
    }
    return text;
}

// MakeText has pieces for each of these to act on: "well-known", "don't", "1611" and "cats".
RecognitionOptions AllExtraCharacters() {
    RecognitionOptions options{};
    options.chkAllowWordsWithHyphens = true;
    options.chkAllowWordsWithApostrophes = true;
    options.chkAllowWordsWithNumerals = true;
    options.chkDropFinalS = true;
    return options;
}

// Words without a vowel are ignored as well, which "zzz" in MakeText puts to use.
RecognitionOptions CaseSignificant() {
    RecognitionOptions options{};
    options.chkCaseSignificant = true;
    options.chkIgnoreNoVowel = true;
    return options;
}

const ScanSetup kSetups[] = {
    {.name = "CR LF"},
    {.name = "CR alone", .lineEndingKind = 3, .lineEndsWritten = {"\r"}},
    {.name = "LF alone", .lineEndingKind = 2, .lineEndsWritten = {"\n"}},
    {.name = "CR, CR LF and LF", .lineEndsWritten = {"\r", "\r\n", "\n", "\r\r\n", "\n\r"}},
    {.name = "UTF-8", .utf8 = true},
    {.name = "UTF-8 document text", .utf8 = true, .docxText = true},
    {.name = "case significant", .options = CaseSignificant()},
    {.name = "case significant UTF-8", .utf8 = true, .options = CaseSignificant()},
    {.name = "words to ignore and common words", .wordLists = true},
    {.name = "extra word characters and plurals", .options = AllExtraCharacters()},
    {.name = "7-bit ASCII only", .asciiOnly = true},
    {.name = "XML markup", .extension = "xml"},
    {.name = "PHP markup", .extension = "php", .utf8 = true, .wordLists = true},
    {.name = "Unicode words", .utf8 = true, .unicode = true},
    {.name = "Unicode words of ANSI text", .unicode = true},
    {.name = "Unicode words with extra characters and word lists",
     .utf8 = true,
     .options = AllExtraCharacters(),
     .wordLists = true,
     .unicode = true},
    {.name = "Unicode words, case significant, PHP markup",
     .extension = "php",
     .utf8 = true,
     .options = CaseSignificant(),
     .unicode = true},
    // The sequences across the parts' seams are added before each part's own.
    {.name = "sequences of two words", .sequenceLength = 2},
    {.name = "sequences of three words with word lists", .wordLists = true, .sequenceLength = 3},
    {.name = "sequences of four words in PHP markup", .extension = "php", .sequenceLength = 4},
    {.name = "sequences of five Unicode words", .utf8 = true, .unicode = true, .sequenceLength = 5},
};

class SplitScanOf : public ::testing::TestWithParam<ScanSetup> {};

TEST_P(SplitScanOf, EqualsTheSerialScan) {
    const ScanSetup& setup = GetParam();
    TempFolder folder;
    const std::string text = MakeText(setup, 400, 12345);
    const std::string path = folder.Write("input." + setup.extension, text);
    const auto size = static_cast<int64_t>(text.size());
    const Outcome serial = SerialScan(setup, path, size);
    // Guards against an empty success: if the text gave hardly any words, equal outcomes would
    // prove little.
    ASSERT_GT(serial.entries.size(), 30u);
    for (const WordEntry& entry : serial.entries) EXPECT_NE(entry.strWord, u"hidden");
    // With parts of one byte, boundaries fall inside words, UTF-8 sequences and CR LF pairs, so
    // the split has to find its own line starts. One thread still takes the split path, which
    // separates faults of joining the parts from faults of timing.
    for (int64_t partBytes : {int64_t{1}, int64_t{37}, int64_t{500}, int64_t{4096}, int64_t{0}}) {
        for (unsigned threads : {1u, 3u}) {
            SCOPED_TRACE("parts of " + std::to_string(partBytes) + " bytes, " +
                         std::to_string(threads) + " threads");
            ExpectSameOutcome(ScanSplit(setup, path, size, {threads, partBytes}), serial);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CountWordsInFileInParallel, SplitScanOf, ::testing::ValuesIn(kSetups),
                         [](const auto& row) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, so "CR, CR LF and LF" becomes "CRCRLFandLF".
                             std::string name;
                             for (const char* c = row.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// A comment that opens on the first line and closes near the end spans every part: each part
// after the first must be scanned again from the open state, one after the other.
TEST(CountWordsInFileInParallel, CommentOpenAcrossEveryPartIsCarriedThrough) {
    const ScanSetup setup{.name = "long comment"};
    std::string text = "first /* opened\r\n";
    for (int i = 0; i < 300; ++i) text += "inside the comment line " + std::to_string(i) + "\r\n";
    text += "closed */ after\r\nlast line // trailing note\r\nlater words\r\n";
    TempFolder folder;
    const std::string path = folder.Write("comment.c", text);
    const auto size = static_cast<int64_t>(text.size());
    const Outcome serial = SerialScan(setup, path, size);
    std::vector<std::u16string> words;
    // Starts at 1 because entry 0 holds no word. What remains lies outside the comments: "first"
    // before the opener, "after" behind the closer, "last line" before the slashes, and "later
    // words".
    for (size_t i = 1; i < serial.entries.size(); ++i) words.push_back(serial.entries[i].strWord);
    EXPECT_EQ(words, (std::vector<std::u16string>{u"after", u"first", u"last", u"later", u"line",
                                                  u"words"}));
    for (int64_t partBytes : {int64_t{1}, int64_t{100}, int64_t{2000}}) {
        SCOPED_TRACE(partBytes);
        ExpectSameOutcome(ScanSplit(setup, path, size, {4, partBytes}), serial);
    }

    // Left open at the end, the state carries out of the scan as the serial loop leaves it.
    const std::string open = folder.Write("open.c", "words /* never\r\nclosed\r\n");
    // 24 is the length of the text in bytes: 16 for the first line with its CR LF and 8 for the
    // second.
    const Outcome serialOpen = SerialScan(setup, open, 24);
    // Although the comment is still open, the serial loop ends with state 0. The split scan must
    // do the same and not hand on the open state of its last part.
    EXPECT_EQ(serialOpen.commentState, 0);
    ExpectSameOutcome(ScanSplit(setup, open, 24, {2, 1}), serialOpen);
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    // A file that cannot be opened gives an empty string, which the caller takes as the sign that
    // the text is not there.
    if (std::FILE* in = std::fopen(path.c_str(), "rb"); in != nullptr) {
        char block[65536];
        size_t n = 0;
        while ((n = std::fread(block, 1, sizeof block, in)) > 0) bytes.append(block, n);
        std::fclose(in);
    }
    return bytes;
}

// The shared corpus, and the long bench text when the checkout has it beside the project, each
// with CR LF line ends, in the default setup and in the fullest one.
TEST(CountWordsInFileInParallel, RealTextsEqualTheSerialScan) {
    const std::string sources[] = {
        std::string(ZQF_TEST_DATA_DIR) + "/ansi_text.txt",
        std::string(ZQF_TEST_DATA_DIR) + "/utf8_text.txt",
        std::string(ZQF_SOURCE_DIR) + "/../shared/bench/kjvbible.txt",
    };
    TempFolder folder;
    for (const std::string& source : sources) {
        std::string text = ReadBytes(source);
        // Skips a text that is absent. The doubling loop below also depends on this, as an empty
        // string would not grow.
        if (text.empty()) continue;
        std::string crlf;
        for (char c : text) {
            // Existing CRs are dropped and one is put before each LF, so LF and CR LF sources both
            // come out as CR LF.
            if (c == '\r') continue;
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        while (crlf.size() < 200000) crlf += crlf;
        const std::string path = folder.Write("real.txt", crlf);
        const auto size = static_cast<int64_t>(crlf.size());
        for (const ScanSetup& setup :
             {ScanSetup{.name = "default"}, ScanSetup{.name = "fullest",
                                            .utf8 = true,
                                            .options = AllExtraCharacters(),
                                            .wordLists = true}}) {
            SCOPED_TRACE(source + ", " + setup.name);
            const Outcome serial = SerialScan(setup, path, size);
            ASSERT_GT(serial.entries.size(), 50u);
            ExpectSameOutcome(ScanSplit(setup, path, size, {4, 0}), serial);
            // At 200,000 bytes or more, parts of 4096 bytes number at least 49, far more than the
            // three threads, so the threads have to take several parts in turn.
            ExpectSameOutcome(ScanSplit(setup, path, size, {3, 4096}), serial);
        }
    }
}

TEST(CountWordsInFileInParallel, FileEdgesEqualTheSerialScan) {
    const ScanSetup setup{.name = "edges"};
    // These are the places where a split can go wrong: nothing to split, no line end to split at,
    // lines without words, a final CR with no LF to follow, mixed line ends, and one line of over
    // 5000 bytes that spans many small parts.
    const std::string cases[] = {
        "",
        "no line end at all",
        "\r\n\r\n\r\n",
        "ends with a CR\r",
        "word\rword\r\nword\n\rword",
        std::string(5000, 'a') + " long\r\nshort words here\r\n",
    };
    TempFolder folder;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string path = folder.Write("edge.txt", text);
        const auto size = static_cast<int64_t>(text.size());
        const Outcome serial = SerialScan(setup, path, size);
        for (int64_t partBytes : {int64_t{1}, int64_t{3}, int64_t{0}}) {
            ExpectSameOutcome(ScanSplit(setup, path, size, {2, partBytes}), serial);
        }
    }
}

TEST(CountWordsInFileInParallel, MissingFileGivesTheSerialError) {
    const ScanSetup setup{.name = "missing"};
    TempFolder folder;
    // The path is just named and no file is written there, so opening it fails in both loops.
    const std::string path = folder.File("missing.txt");
    const Outcome serial = SerialScan(setup, path, 0);
    EXPECT_EQ(serial.result.error, (SystemError{53, u"File not found"}));
    ExpectSameOutcome(ScanSplit(setup, path, 0, {}), serial);
}

// As in the serial scan, the words counted before the table could not grow stay: the parts are
// added in file order, so those are the first distinct words of the file.
TEST(CountWordsInFileInParallel, TableThatCannotGrowEndsTheScanWithAnError) {
    const ScanSetup setup{.name = "full"};
    TempFolder folder;
    const std::string text = "one two\r\nthree two one\r\nfour five\r\nsix\r\n";
    const std::string path = folder.Write("full.txt", text);
    for (int64_t partBytes : {int64_t{1}, int64_t{9}, int64_t{0}}) {
        SCOPED_TRACE(partBytes);
        Counter counter(setup);
        counter.table.SetCapacityLimit(3);
        ScriptedMessageBoxService boxes;
        FileScanResult result = CountWordsInFileInParallel(
            SettingsFor(setup, path, static_cast<int64_t>(text.size())), counter.scanner,
            counter.filters, counter.table, boxes, nullptr, {2, partBytes});
        EXPECT_EQ(result.error, (SystemError{7, u"Out of memory"}));
        EXPECT_TRUE(result.outOfMemory);
        EXPECT_EQ(counter.table.WordsInDiscoveryOrder(),
                  (std::vector<std::u16string>{u"one", u"two", u"three"}));
    }
}

class RecordingProgress : public FileScanHooks {
  public:
    // Keeps each position as it comes, so both the order and the last value can be checked.
    void DrawProgress(int64_t position) override { positions.push_back(position); }
    std::vector<int64_t> positions;
};

TEST(CountWordsInFileInParallel, ProgressRisesToWhereTheSerialScanEnds) {
    const ScanSetup setup{.name = "progress"};
    const std::string text = MakeText(setup, 2000, 99);
    TempFolder folder;
    const std::string path = folder.Write("p.txt", text);
    FileScanSettings settings = SettingsFor(setup, path, static_cast<int64_t>(text.size()));
    settings.showProgress = true;

    RecordingProgress serial;
    {
        Counter counter(setup);
        ScriptedMessageBoxService boxes;
        CountWordsInFile(settings, counter.scanner, counter.table, boxes, &serial);
    }
    RecordingProgress split;
    Counter counter(setup);
    ScriptedMessageBoxService boxes;
    CountWordsInFileInParallel(settings, counter.scanner, counter.filters, counter.table, boxes,
                               &split, {3, 100});
    ASSERT_FALSE(split.positions.empty());
    for (size_t i = 1; i < split.positions.size(); ++i) {
        EXPECT_LT(split.positions[i - 1], split.positions[i]);
    }
    EXPECT_EQ(split.positions.back(), serial.positions.back());

    // Without showProgress nothing is drawn.
    RecordingProgress none;
    settings.showProgress = false;
    Counter quiet(setup);
    CountWordsInFileInParallel(settings, quiet.scanner, quiet.filters, quiet.table, boxes, &none,
                               {3, 100});
    EXPECT_TRUE(none.positions.empty());
}

TEST(CountWordsInFileInParallel, UsedOnlyWhereTheResultIsTheSame) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one hardware thread";
    const ScanSetup setup{.name = "choice"};
    TempFolder folder;
    const std::string path = folder.Write("a.txt", "some words\r\n");
    FileScanSettings settings = SettingsFor(setup, path, 12);
    Counter counter(setup);
    EXPECT_TRUE(CanCountInParallel(settings, counter.scanner, 0));
    EXPECT_FALSE(CanCountInParallel(settings, counter.scanner))
        << "small files are read by one thread";

    struct Change {
        const char* name;
        std::function<void(FileScanSettings&, Counter&)> apply;
    };
    const Change refused[] = {
        {"HTML head possible", [](FileScanSettings& s, Counter&) { s.extension = u"shtml"; }},
        {"htm", [](FileScanSettings& s, Counter&) { s.extension = u"htm"; }},
        {"stop pending", [](FileScanSettings&, Counter& c) { c.run.blnStop = true; }},
        {"shows words", [](FileScanSettings& s, Counter&) { s.wordsShownAsFound = true; }},
        {"reads a word list",
         [](FileScanSettings&, Counter& c) { c.scanner.Prepare(ScanSource::WordList); }},
        {"missing file", [&](FileScanSettings& s, Counter&) { s.path = folder.File("none"); }},
        {"folder", [&](FileScanSettings& s, Counter&) { s.path = folder.Path(); }},
    };
    for (const Change& change : refused) {
        SCOPED_TRACE(change.name);
        FileScanSettings changed = settings;
        Counter other(setup);
        change.apply(changed, other);
        EXPECT_FALSE(CanCountInParallel(changed, other.scanner, 0));
    }
    // The calling thread serves the events while the workers count; words are not shown.
    const Change allowed[] = {
        {"serves events", [](FileScanSettings&, Counter& c) { c.run.SetServeEvents([] {}); }},
        {"display suppressed", [](FileScanSettings& s, Counter&) { s.wordsShownAsFound = false; }},
    };
    for (const Change& change : allowed) {
        SCOPED_TRACE(change.name);
        FileScanSettings changed = settings;
        Counter other(setup);
        change.apply(changed, other);
        EXPECT_TRUE(CanCountInParallel(changed, other.scanner, 0));
    }
}

// What a stopped split scan must have counted: the serial scan of the lines before the line
// start it stopped at.
Outcome SerialScanOfLinesBefore(const ScanSetup& setup, const std::string& text, int64_t end,
                                const TempFolder& folder) {
    const std::string path =
        folder.Write("prefix." + setup.extension, text.substr(0, static_cast<size_t>(end)));
    return SerialScan(setup, path, end);
}

// The offset is a line start: the start of the text, or just after a line end (an LF right after
// a CR belongs to that line end).
bool IsLineStart(const std::string& text, int64_t offset) {
    // In "a\r\nb" offset 3 is a line start while 2, between CR and LF, is not. A CR that ends the
    // text counts as a full line end.
    if (offset == 0) return true;
    const auto at = static_cast<size_t>(offset);
    if (text[at - 1] == '\n') return true;
    return text[at - 1] == '\r' && (at == text.size() || text[at] != '\n');
}

// A stop ends each worker's part at its next line: the scan has then counted the lines before
// one line start, exactly as a serial scan of those lines counts them (comment state, words,
// order of discovery, occurrences), whether the stop comes from the events the calling thread
// serves or from another thread.
TEST(CountWordsInFileInParallel, AStopEndsTheScanAtALineStartAsASerialScanOfTheLinesBefore) {
    const ScanSetup setup{.name = "stopped", .lineEndsWritten = {"\r\n", "\r", "\n"}};
    const std::string text = MakeText(setup, 40000, 4242);
    TempFolder folder;
    const std::string path = folder.Write("input.txt", text);
    const auto size = static_cast<int64_t>(text.size());
    const FileScanSettings settings = SettingsFor(setup, path, size);
    const Outcome whole = SerialScan(setup, path, size);
    int stops = 0;
    for (const ParallelScanLayout layout :
         {ParallelScanLayout{3, 0}, ParallelScanLayout{2, 65536}}) {
        for (bool fromAnotherThread : {false, true}) {
            SCOPED_TRACE(std::to_string(layout.threads) + " threads" +
                         (fromAnotherThread ? ", stopped from another thread" : ", served"));
            Counter counter(setup);
            ScriptedMessageBoxService boxes;
            std::thread stopper;
            if (fromAnotherThread) {
                stopper = std::thread([&counter] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    counter.run.RequestStop();
                });
            } else {
                counter.run.SetServeEvents([&counter] { counter.run.RequestStop(); });
            }
            const FileScanResult result = CountWordsInFileInParallel(
                settings, counter.scanner, counter.filters, counter.table, boxes, nullptr, layout);
            if (stopper.joinable()) stopper.join();
            EXPECT_TRUE(boxes.shown.empty()) << "fewer than 2000 words: no question";
            if (!result.stopped) {
                // The other thread came too late: the whole file was counted.
                EXPECT_TRUE(fromAnotherThread);
                ExpectSameOutcome(OutcomeOf(counter, result), whole);
                continue;
            }
            ++stops;
            EXPECT_TRUE(counter.run.StopRequested()) << "the stop is left for the run to handle";
            ASSERT_GE(result.stoppedAt, 0);
            ASSERT_LT(result.stoppedAt, size);
            EXPECT_TRUE(IsLineStart(text, result.stoppedAt));
            ExpectSameCount(OutcomeOf(counter, result),
                            SerialScanOfLinesBefore(setup, text, result.stoppedAt, folder));
        }
    }
    EXPECT_GE(stops, 2) << "the served stops always land before the end";
}

// Progress drawn by the calling thread, and a stop requested while the events are served once
// the scan is on its way.
class StopOnceUnderWay : public FileScanHooks {
  public:
    // The callback keeps a pointer to this object, so the object must stay where it is and live as
    // long as events may be served.
    explicit StopOnceUnderWay(RunControl& run) : run_(run) {
        run.SetServeEvents([this] {
            if (position_ >= 1 && !requested_) {
                // Limits it to one request. After the answer No the scan goes on and serves events
                // again, and a second request would raise a second question with no answer queued
                // for it.
                requested_ = true;
                run_.RequestStop();
            }
        });
    }
    void DrawProgress(int64_t position) override { position_ = position; }

  private:
    RunControl& run_;
    // Written by DrawProgress and read by the served events. Both run on the calling thread, so a
    // plain integer is enough.
    int64_t position_ = 0;
    bool requested_ = false;
};

// With 2000 distinct words or more the stop is asked about, as in the serial scan: Yes ends the
// scan at its line start, No goes on from there to the same count as a scan never stopped.
TEST(CountWordsInFileInParallel, AStopAfter2000WordsIsAskedAboutAndANoGoesOn) {
    ProgramTextStore::Instance().Set(74, u"Stop");
    const ScanSetup setup{.name = "asked"};
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        // 3000 distinct words of letters: "word", then i in base 26 from "a".
        std::string word = "word";
        for (int n = i; n > 0 || word.size() == 4; n /= 26) word += static_cast<char>('a' + n % 26);
        text += word + " // a comment\r\n";
    }
    text += "/* open\r\nand */ closed\r\n";
    while (text.size() < (size_t{8} << 20)) {
        text += "the quick brown fox /* jumps over */ the lazy dog\r\n";
    }
    TempFolder folder;
    const std::string path = folder.Write("input.txt", text);
    const auto size = static_cast<int64_t>(text.size());
    FileScanSettings settings = SettingsFor(setup, path, size);
    settings.showProgress = true;
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        Counter counter(setup);
        StopOnceUnderWay hooks(counter.run);
        ScriptedMessageBoxService boxes;
        boxes.QueueAnswer(answer);
        const FileScanResult result =
            CountWordsInFileInParallel(settings, counter.scanner, counter.filters, counter.table,
                                       boxes, &hooks, {1, 256 << 10});
        ASSERT_EQ(boxes.shown.size(), 1u);
        const MessageBoxRequest& question = boxes.shown[0];
        EXPECT_EQ(question.title, u"Stop");
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_NE(question.text.find(u" different words have been found.\r\n"
                                     u"Do you really wish to stop?"),
                  std::u16string::npos);
        if (answer == MsgAnswer::Yes) {
            ASSERT_TRUE(result.stopped);
            EXPECT_TRUE(IsLineStart(text, result.stoppedAt));
            ExpectSameCount(OutcomeOf(counter, result),
                            SerialScanOfLinesBefore(setup, text, result.stoppedAt, folder));
        } else {
            EXPECT_FALSE(result.stopped);
            EXPECT_FALSE(counter.run.StopRequested());
            ExpectSameOutcome(OutcomeOf(counter, result), SerialScan(setup, path, size));
        }
    }
    ProgramTextStore::Instance().Clear();
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// What a change does to the file at path while it is read.
struct FileChangeCase {
    const char* name;
    FileChange change;
    std::function<void(const std::string& path, const std::string& text, const TempFolder&)> make;
};

const FileChangeCase kFileChanges[] = {
    {"truncated", FileChange::Shorter,
     [](const std::string& path, const std::string& text, const TempFolder&) {
         std::filesystem::resize_file(path, text.size() / 3);
     }},
    {"grown", FileChange::Longer,
     [](const std::string& path, const std::string&, const TempFolder&) {
         std::ofstream(path, std::ios::binary | std::ios::app) << "more words at the end\r\n";
     }},
    {"written again", FileChange::Modified,
     [](const std::string& path, const std::string&, const TempFolder&) {
         const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
     }},
    {"replaced", FileChange::Replaced,
     [](const std::string& path, const std::string& text, const TempFolder& folder) {
         std::filesystem::rename(folder.Write("other.txt", text.substr(0, text.size() / 2)), path);
     }},
};

// A file truncated while the split scan read it was taken for a stop ("... different words
// have been found. Do you really wish to stop?"), and the serial scan listed half the words as if
// that were all; growth was ignored, and each part opened the file's name again, so a file
// replaced part way was read half in one version and half in the other. Each change is an error
// of the reading now, which names the file; the words before it stay counted.
TEST(CountWordsInFileInParallel, AFileThatChangesWhileItIsReadIsAnErrorOfTheReading) {
    const ScanSetup setup{.name = "changing"};
    const std::string text = MakeText(setup, 40000, 777);
    ASSERT_GT(text.size(), 4 * LineReader::kDefaultBlockSize);
    const Outcome whole = [&] {
        TempFolder folder;
        const std::string path = folder.Write("input.txt", text);
        return SerialScan(setup, path, static_cast<int64_t>(text.size()));
    }();
    for (const FileChangeCase& c : kFileChanges) {
        for (bool split : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (split ? ", split" : ", serial"));
            TempFolder folder;
            const std::string path = folder.Write("input.txt", text);
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            FileScanSettings settings = SettingsFor(setup, path, static_cast<int64_t>(text.size()));
            settings.expected = FileIdentity::Of(info);
            Counter counter(setup);
            bool changed = false;
            // The change comes at the first serving of events, once the reading is under way.
            counter.run.SetServeEvents(
                [&] {
                    if (!changed) c.make(path, text, folder);
                    changed = true;
                },
                std::chrono::milliseconds(0));
            ScriptedMessageBoxService boxes;
            const FileScanResult result =
                split ? CountWordsInFileInParallel(settings, counter.scanner, counter.filters,
                                                   counter.table, boxes, nullptr, {2, 65536})
                      : CountWordsInFile(settings, counter.scanner, counter.table, boxes);
            EXPECT_TRUE(changed);
            EXPECT_EQ(result.error, FileChangedError(c.change, path));
            EXPECT_EQ(result.change, c.change);
            EXPECT_FALSE(result.stopped);
            EXPECT_TRUE(boxes.shown.empty()) << "no stop question";
            EXPECT_GT(counter.table.lngNumWords, 0) << "the words before the change are kept";
            EXPECT_LE(counter.table.lngNumWords, static_cast<int64_t>(whole.entries.size()));
        }
    }
    EXPECT_EQ(FileChangedError(FileChange::Shorter, "/x/in.txt"),
              (SystemError{75,
                           u"The input file changed while it was read (it became shorter): "
                           u"/x/in.txt"}));
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// A million distinct words of eight letters that every default rule keeps, ten to a line.
std::string MillionDistinctWords() {
    std::string text;
    text.reserve(9200000);
    for (int i = 0; i < 1000000; ++i) {
        std::string word = "qa";
        for (int n = i, k = 0; k < 6; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
        text += word;
        text += i % 10 == 9 ? "\r\n" : " ";
    }
    return text;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space the process holds now, in bytes.
int64_t AddressSpaceInUse() {
    const std::string statm = ReadWholeFile("/proc/self/statm");
    return std::stoll(statm) * ::sysconf(_SC_PAGESIZE);
}

// The parts' tables could not grow while the workers held them: the rest of the file is counted
// again by the calling thread alone, and the count is the serial scan's.
TEST(CountWordsInFileInParallel, PartsThatRunOutOfMemoryAreCountedAgainAlone) {
    const ScanSetup setup{.name = "parts out of memory", .lineEndsWritten = {"\r\n", "\n"}};
    const std::string text = MakeText(setup, 30000, 99);
    TempFolder folder;
    const std::string path = folder.Write("input.txt", text);
    const auto size = static_cast<int64_t>(text.size());
    const Outcome serial = SerialScan(setup, path, size);
    ParallelScanLayout layout{3, 40000};
    layout.workerPartWordLimit = 50;
    const Outcome split = ScanSplit(setup, path, size, layout);
    EXPECT_FALSE(split.result.error);
    ExpectSameOutcome(split, serial);
}

// Under an address-space limit each worker's own malloc arena reserved 64 MB of it, and the
// parts' tables held the rest: the split scan ended with "Out of memory" after a few thousand
// words. The arenas are shared under a limit, and a part that finds no memory is counted again
// by the calling thread alone: a count fails only when its own table does not fit.
TEST(CountWordsInFileInParallel, UnderAnAddressSpaceLimitOnlyTheTableItselfMustFit) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory needs the whole address space";
    const ScanSetup setup{.name = "limited"};
    TempFolder folder;
    const std::string text = MillionDistinctWords();
    const std::string path = folder.Write("distinct.txt", text);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{static_cast<rlim_t>(AddressSpaceInUse() + (int64_t{320} << 20)),
                           RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        AdaptToAddressSpaceLimit();
        Counter counter(setup);
        ScriptedMessageBoxService boxes;
        const FileScanResult result = CountWordsInFileInParallel(
            SettingsFor(setup, path, static_cast<int64_t>(text.size())), counter.scanner,
            counter.filters, counter.table, boxes, nullptr, {8, 0});
        if (result.error) ::_exit(1);
        ::_exit(counter.table.lngNumWords == 1000000 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: out of memory, 2: words missing";
}

}  // namespace
}  // namespace zqf
