// zqf-count run in-process: refused inputs with their whole notices and exit status 1, refused
// setting combinations, usage errors (status 2), standard input, settings files overridden by
// later flags, the statistics lines, Unix line ends, and a closed output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "input/TextFileClassification.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

RunResult RunCount(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = RunCountCommand(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

const std::string kTryHelp = "Try 'zqf-count --help' for more information.\n";

TEST(CountCommand, RefusesInputsThatCannotBeCounted) {
    TempFolder folder;
    std::string binary;
    for (int c = 0; c < 64; ++c) binary += static_cast<char>(c);
    struct Row {
        const char* name;
        std::string path;
        std::string notice;
    };
    const std::string missing = folder.File("missing.txt");
    const std::string empty = folder.Write("empty.txt", "");
    const std::string tiny = folder.Write("tiny.txt", "abcd");
    const std::string bin = folder.Write("table.txt", binary);
    const std::string oneControl =
        folder.Write("form.txt", "Name: Ann\x01Town: Oslo and some more words\r\n");
    const std::string rtf = folder.Write("letter.txt", "{\\rtf1\\ansi Dear Ann}\r\n");
    const std::string littleEndian =
        folder.Write("le.txt", std::string("\xFF\xFEh\0i\0 \0A\0n\0n\0", 14));
    const std::string bigEndian =
        folder.Write("be.txt", std::string("\xFE\xFF\0h\0i\0 \0A\0n\0n", 14));
    const std::string corrupted = kData + "docx/corrupted.docx";
    const std::string corruptedStored = kData + "docx/corrupted-stored.docx";
    const std::string noDocument = kData + "docx/no-document.docx";
    const std::string truncated = kData + "docx/truncated.docx";
    const std::string notText =
        "zqf-count: is not an ANSI or UTF-8 encoded text file.\n"
        "zqf-count: It appears to be a binary file.\n";
    const std::string checksum = "zqf-count: Invalid checksum found when processing\n";
    const Row rows[] = {
        {"missing", missing, "zqf-count: Input file does not exist.\n"},
        {"empty", empty, "zqf-count: Input file is zero-length.\n"},
        {"1 to 4 bytes", tiny,
         "zqf-count: File " + tiny + "\nzqf-count: contains only from 1 to 4 bytes.\n"},
        {"binary", bin, "zqf-count: " + bin + "\n" + notText},
        {"one control character", oneControl,
         "zqf-count: " + oneControl + "\n" + notText +
             "\n"
             "zqf-count: You could try reading it using its associated application, then "
             "copying the text and pasting it into the textbox (then copy it to the clipboard "
             "and select 'Clipboard' as the source).\n"},
        {"RTF", rtf, "zqf-count: File " + rtf + "\nzqf-count: is an RTF file.\n"},
        {"UTF-16 little-endian", littleEndian,
         "zqf-count: File " + littleEndian +
             "\nzqf-count: is a Unicode file but not UTF-8 encoded.\n"},
        {"UTF-16 big-endian", bigEndian,
         "zqf-count: File " + bigEndian +
             "\nzqf-count: is a Unicode file but not UTF-8 encoded.\n"},
        // The checksum question is answered No: a damaged document is not counted.
        {"corrupted docx", corrupted,
         checksum + "zqf-count: " + corrupted +
             "\n\nzqf-count: Do you wish to scan this file anyway?\nzqf-count: (answered No)\n"},
        {"corrupted stored docx", corruptedStored,
         checksum + "zqf-count: " + corruptedStored +
             "\n\nzqf-count: Do you wish to scan this file anyway?\nzqf-count: (answered No)\n"},
        {"docx without document.xml", noDocument,
         "zqf-count: File not found (word/document.xml) when processing \nzqf-count: " +
             noDocument + "\n"},
        {"truncated docx", truncated,
         "zqf-count: Invalid file format (Not a zip archive) when processing \nzqf-count: " +
             truncated + "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult result = RunCount({row.path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, row.notice);
        EXPECT_EQ(result.out, "");
    }
}

TEST(CountCommand, RefusesSevenBitAsciiWithUtf8OrADocument) {
    const std::string tail = "zqf-count: allowing only 7-bit ASCII characters.\n";
    RunResult utf8 = RunCount({"--ascii-only", "--encoding", "utf8", kData + "ansi_text.txt"});
    EXPECT_EQ(utf8.status, 1);
    EXPECT_EQ(utf8.err, "zqf-count: Scanning as UTF-8 is not compatible with\n" + tail);
    EXPECT_EQ(utf8.out, "");
    RunResult docx = RunCount({"--ascii-only", kData + "docx/edited.docx"});
    EXPECT_EQ(docx.status, 1);
    EXPECT_EQ(docx.err, "zqf-count: Scanning a 'docx' file is not compatible with\n" + tail);
    EXPECT_EQ(docx.out, "");
}

// With --encoding auto a file that looks UTF-8 is read as UTF-8, as a Yes to the encoding
// question does, and that answer unticks 7-bit ASCII: accented words are listed.
TEST(CountCommand, AsciiOnlyGivesWayToAFileThatLooksUtf8) {
    TempFolder folder;
    std::string path =
        folder.Write("notes.txt", "Caf\xC3\xA9 \xE2\x80\x9Cnaive\xE2\x80\x9D caf\xC3\xA9\r\n");
    RunResult result = RunCount({"--ascii-only", "--format", "7", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "  Word     Freq\n"
              "  café        2\n"
              "  naive       1\n");
}

TEST(CountCommand, RefusesOutputFilesThatCannotTakeTheList) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", "some words here\r\n");
    struct Row {
        const char* name;
        std::string output;
        std::string notice;
    };
    const Row rows[] = {
        {"same as the input", input,
         "zqf-count: Output file cannot be the same as the input file.\n"},
        {"a docx name", folder.File("list.DOCX"),
         "zqf-count: Output file cannot be a 'docx' file.\n"},
        // Another name of the input passed the text comparison, and the list replaced the input.
        {"another name of the input", folder.File("./in.txt"),
         "zqf-count: Output file cannot be the same as the input file.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult result = RunCount({"-o", row.output, input});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, row.notice);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(ReadWholeFile(input), "some words here\r\n");
}

// A folder that does not exist was reported by the listing after the whole input had been
// counted; the run's own check of the output file reports it before anything is read.
TEST(CountCommand, OutputFolderMissingReportedOnlyAfterCounting) {
    TempFolder folder;
    RunResult result =
        RunCount({"--stats", "-o", folder.File("gone/list.txt"), kData + "ansi_text.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "zqf-count: At DoIt error #76.\nzqf-count: Description: Path not found\n");
    EXPECT_EQ(result.out, "");
}

TEST(CountCommand, UsageErrorsGiveStatusTwo) {
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    const Row rows[] = {
        {{}, "zqf-count: no input file given\n"},
        {{"--bogus", "a.txt"}, "zqf-count: unknown option --bogus\n"},
        {{"--format", "12", "a.txt"}, "zqf-count: --format takes a number from 0 to 9, not '12'\n"},
        {{"a.txt", "b.txt"}, "zqf-count: more than one input file given: 'b.txt'\n"},
        {{"a.txt", "-o"}, "zqf-count: option -o needs a value\n"},
        {{"--output-format", "xml", "a.txt"},
         "zqf-count: --output-format takes ansi, csv, csv-bom, tsv or json, not 'xml'\n"},
        {{"--top", "0", "a.txt"}, "zqf-count: --top takes a whole number from 1 up, not '0'\n"},
        {{"--delimiter", "|", "a.txt"}, "zqf-count: --delimiter takes , or ;, not '|'\n"},
        // A kind of output file without an output file.
        {{"--output-format", "json", "a.txt"},
         "zqf-count: --output-format json writes an output file: add -o FILE\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        RunResult result = RunCount(row.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, row.message + kTryHelp);
        EXPECT_EQ(result.out, "");
    }
}

TEST(CountCommand, HelpListsTheExitStatuses) {
    RunResult result = RunCount({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Exit status: 0 when a list was produced"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST(CountCommand, ReadsStandardInputAsATextFile) {
    RunResult result = RunCount({"--format", "9", "--order", "freq", "-"},
                                "// a comment line\r\nThe tide, the wind and the TIDE.\r\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "the, tide, and, wind\n");
}

TEST(CountCommand, FlagsAfterASettingsFileOverrideIt) {
    TempFolder folder;
    SavedSettings saved;
    saved.intDisplayFormat = 8;
    saved.intWordOrder = 0;  // by frequency
    saved.chkCaseSignificant = 1;
    ASSERT_EQ(WriteSettingsFile(folder.File("mine.zqf"), saved), u"");
    std::string input = folder.Write("in.txt", "Tide tide tide wind\r\n");

    RunResult fromFile = RunCount({"--settings", folder.File("mine.zqf"), input});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, "Word (longest has 4 characters)\ntide\nTide\nwind\n");

    RunResult overridden = RunCount(
        {"--settings", folder.File("mine.zqf"), "--format", "5", "--order", "alpha", input});
    EXPECT_EQ(overridden.status, 0);
    EXPECT_EQ(overridden.err, "");
    EXPECT_EQ(overridden.out,
              "    Freq  Word (longest has 4 characters)\n"
              "       2  tide\n"
              "       1  Tide\n"
              "       1  wind\n");

    // A flag before --settings is replaced by the file's value.
    RunResult before = RunCount({"--format", "5", "--settings", folder.File("mine.zqf"), input});
    EXPECT_EQ(before.out, fromFile.out);
}

TEST(CountCommand, BadSettingsFileIsRefused) {
    TempFolder folder;
    std::string settings = folder.Write("short.zqf", "\"a\"\r\n\"b\"\r\n");
    std::string input = folder.Write("in.txt", "words here\r\n");
    RunResult result = RunCount({"--settings", settings, input});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "zqf-count: Error when attempting to restore settings: Input past end of file\n");
}

TEST(CountCommand, StatisticsGoToStandardError) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", "the sea, the sea and the harbour\r\n");
    RunResult plain = RunCount({"--stats", "--format", "8", input});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "Word (longest has 7 characters)\nand\nharbour\nsea\nthe\n");
    EXPECT_EQ(plain.err,
              "Number of words in this list: 4\n"
              "Number of words ignored: 0\n"
              "Number of instances of words in this list: 7\n"
              "Total number of instances of words: 7\n");

    // Words to ignore never reach the table but were counted as found.
    RunResult ignoring =
        RunCount({"--stats", "--min-frequency", "2", "--ignore", "the", "--format", "8", input});
    EXPECT_EQ(ignoring.status, 0);
    EXPECT_EQ(ignoring.out, "Word (longest has 3 characters)\nsea\n");
    EXPECT_EQ(ignoring.err,
              "Number of words in this list: 1\n"
              "No. of words ignored (other than common words): 2\n"
              "Number of instances of words in this list: 2\n"
              "Total number of instances of words: 7\n");
}

// The hint about --lf-lines was never printed: the refusal sets the line-ending kind back to 0
// before the command looked at it.
TEST(CountCommand, LfLinesHintMissingAfterUnixRefusal) {
    TempFolder folder;
    std::string text;
    while (text.size() <= 512000) text += "the quick brown fox jumps over the lazy dog\n";
    std::string path = folder.Write("unix.txt", text);

    RunResult refused = RunCount({path});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "zqf-count: File " + path +
                  "\n"
                  "zqf-count: has Unix-type line endings (LF).\n"
                  "\n"
                  "zqf-count: The size of this file is 500.03 Kb\n"
                  "zqf-count: so processing of this file would take a long time.\n"
                  "\n"
                  "zqf-count: You can process this file by first using a program such as "
                  "Notepad++\n"
                  "zqf-count: to convert the line endings to Windows-type (CR+LF).\n"
                  "zqf-count: Use --lf-lines to count a file whose lines end in LF alone.\n");

    RunResult counted = RunCount({"--lf-lines", "--format", "5", "--order", "freq", path});
    EXPECT_EQ(counted.status, 0);
    EXPECT_EQ(counted.err, "");
    EXPECT_EQ(counted.out,
              "    Freq  Word (longest has 5 characters)\n"
              "   23274  the\n"
              "   11637  brown\n"
              "   11637  dog\n"
              "   11637  fox\n"
              "   11637  jumps\n"
              "   11637  lazy\n"
              "   11637  over\n"
              "   11637  quick\n");
}

TEST(CountCommand, MacLineEndsAreCountedAfterTheNotice) {
    TempFolder folder;
    std::string path = folder.Write("mac.txt", "Old lines\rend in CR\r");
    blnMacNoticeShown = false;  // shown once per process, as after start-up
    RunResult result = RunCount({"--format", "8", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "zqf-count: File " + path +
                              "\n"
                              "zqf-count: has Macintosh-type line endings (CR).\n"
                              "\n"
                              "zqf-count: You might wish to use a program such as Notepad++\n"
                              "zqf-count: to convert the line endings to Windows-type (CR+LF).\n");
    EXPECT_EQ(result.out, "Word (longest has 5 characters)\nend\nlines\nold\n");
}

TEST(CountCommand, ClosedOutputEndsQuietly) {
    std::istringstream in;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(RunCountCommand({kData + "web_page.html"}, in, out, err), 0);
    EXPECT_EQ(err.str(), "");
}

// the 3, sea 2, and 1, catch22 1, harbour 1 (with --numerals).
const char* const kSeaText = "the sea, the sea and the harbour catch22\r\n";

TEST(CountCommand, WritesEveryKindOfOutputFile) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", kSeaText);
    std::string out = folder.File("out");
    struct Row {
        std::vector<std::string> flags;
        std::string bytes;
    };
    const Row rows[] = {
        {{"--output-format", "csv"},
         "Rank,Frequency,Word\r\n1,3,the\r\n2,2,sea\r\n3,1,and\r\n4,1,\"=\"\"catch22\"\"\"\r\n"
         "5,1,harbour\r\n"},
        {{"--output-format=csv-bom", "--delimiter", ";", "--relative", "--top", "2"},
         "\xEF\xBB\xBFRank;Frequency;Word;Percent;Per million;Cumulative percent\r\n"
         "1;3;the;37,5000;375000,00;37,5000\r\n2;2;sea;25,0000;250000,00;62,5000\r\n"},
        {{"--output-format", "tsv", "--top", "1"}, "Rank\tFrequency\tWord\r\n1\t3\tthe\r\n"},
        {{"--output-format", "json", "--top", "1", "--relative"},
         "[\r\n{\"rank\": 1, \"frequency\": 3, \"word\": \"the\", \"percent\": 37.5000, "
         "\"perMillion\": 375000.00, \"cumulativePercent\": 37.5000}\r\n]\r\n"},
        // The Windows-1252 file keeps its layout; --top shortens it.
        {{"--top", "2", "--format", "8", "--relative"},
         "\"To open this file in Excel state that it is delimited by spaces.\r\n"
         "\"Set File Origin: Windows (ANSI) & Text qualifier: double-quote.\r\n\r\n"
         "Word (longest has 7 characters)\r\nthe\r\nsea\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags[0]);
        std::vector<std::string> args = {"--numerals", "--order", "freq", "-o", out, input};
        args.insert(args.begin(), row.flags.begin(), row.flags.end());
        RunResult result = RunCount(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadWholeFile(out), row.bytes);
    }
}

TEST(CountCommand, TopAndRelativeColumnsOnStandardOutput) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", kSeaText);
    RunResult result = RunCount({"--relative", "--top", "3", "--format", "7", input});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              " Percent  Per million  Cumulative    Word      Freq\n"
              " 12.5000    125000.00     12.5000    and          1\n"
              " 25.0000    250000.00     37.5000    sea          2\n"
              " 37.5000    375000.00     75.0000    the          3\n");
    // The one-line format has no columns to add.
    RunResult oneLine = RunCount({"--relative", "--top", "2", "--format", "9", input});
    EXPECT_EQ(oneLine.out, "sea, the\n");
}

TEST(CountCommand, SettingsFilesCarryTheOutputFileKind) {
    TempFolder folder;
    SavedSettings saved;
    saved.intOutputFileFormat = 3;  // TSV
    saved.chkRelativeColumns = 1;
    saved.intWordOrder = 0;
    ASSERT_EQ(WriteSettingsFile(folder.File("tsv.zqf"), saved), u"");
    std::string input = folder.Write("in.txt", "tide tide wind\r\n");
    std::string out = folder.File("out.tsv");
    RunResult result = RunCount({"--settings", folder.File("tsv.zqf"), "-o", out, input});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadWholeFile(out),
              "Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\r\n"
              "1\t2\ttide\t66.6667\t666666.67\t66.6667\r\n"
              "2\t1\twind\t33.3333\t333333.33\t100.0000\r\n");
    // Without -o the kind of the settings file does not change the listing.
    RunResult listing = RunCount({"--settings", folder.File("tsv.zqf"), "--format", "8", input});
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.out,
              " Percent  Per million  Cumulative  Word (longest has 4 characters)\n"
              " 66.6667    666666.67     66.6667  tide\n"
              " 33.3333    333333.33    100.0000  wind\n");
    // A later flag overrides the file.
    RunResult csv = RunCount(
        {"--settings", folder.File("tsv.zqf"), "--output-format", "csv", "-o", out, input});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(ReadWholeFile(out).substr(0, 19), "Rank,Frequency,Word");
}

TEST(CountCommand, NoWordsIsStillAList) {
    TempFolder folder;
    std::string path = folder.Write("short.txt", "a an to it is\r\n");
    RunResult result = RunCount({path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "No words satisfying the conditions were found.\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace zqf
