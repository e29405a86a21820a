// zqf-count as the data tools and shells around it expect: the kind of an output file by its
// extension, tables of no words that still parse, LF in TSV and JSON, the spreadsheet guard on
// and off, per-file counts that follow the counts, unique column titles, one-line notices with
// escaped names, the exit status of a named input that failed, and standard input without INPUT.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

RunResult RunCount(const std::vector<std::string>& args, const std::string& input = {},
                   bool stdinIsTerminal = true) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CountCommandEnvironment environment;
    environment.stdinIsTerminal = stdinIsTerminal;
    RunResult result;
    result.status = RunCountCommand(args, in, out, err, environment);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// What a shell command printed on standard output; empty when it failed.
std::string ShellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    return ::pclose(pipe) == 0 ? output : std::string();
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class DataToolCommandTest : public ::testing::Test {
  protected:
    DataToolCommandTest() {
        sea = folder.Write("sea.txt", "The sea, the sea and the harbour.\r\n");
        bare = folder.Write("bare.txt", "a b c d e\r\n");  // no word of three letters
        binary = folder.Write("bin.dat", std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    }

    TempFolder folder;
    std::string sea;
    std::string bare;
    std::string binary;
};

// The kind comes from the extension only when no option, no comma layout and no settings file
// chose one; the comma layout keeps the Windows-1252 file it specifies.
TEST_F(DataToolCommandTest, TheOutputFileKindFollowsItsExtensionUnlessChosen) {
    SavedSettings tsvSettings;
    tsvSettings.intOutputFileFormat = static_cast<int>(3);  // tsv
    ASSERT_EQ(WriteSettingsFile(folder.File("tsv.zqf"), tsvSettings), u"");
    const std::string csv = "Rank,Frequency,Word\r\n1,3,the\r\n";
    const std::string tsv = "Rank\tFrequency\tWord\n1\t3\tthe\n";
    const std::string json = "[\n{\"rank\": 1, \"frequency\": 3, \"word\": \"the\"}\n]\n";
    const std::string ansiStart = "\"To open this file in Excel state that it is delimited by ";
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string file;
        std::string bytes;  // the whole file, or the start of the Windows-1252 file
    } rows[] = {
        {"csv by extension", {}, "words.csv", csv},
        {"tsv by extension", {}, "words.tsv", tsv},
        {"json by extension", {}, "words.json", json},
        {"an upper-case extension", {}, "WORDS.JSON", json},
        {"another extension", {}, "words.txt", ansiStart + "spaces."},
        {"by option", {"--output-format", "tsv"}, "words.csv", tsv},
        {"ansi by option", {"--output-format", "ansi"}, "words.csv", ansiStart + "spaces."},
        {"the comma layout", {"--commas"}, "words.csv", ansiStart + "commas."},
        {"a settings file's kind", {"--settings", folder.File("tsv.zqf")}, "words.csv", tsv},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.options;
        for (const char* arg : {"--order", "freq", "--top", "1", "-o"}) args.emplace_back(arg);
        args.push_back(folder.File(row.file));
        args.push_back(sea);
        const RunResult result = RunCount(args);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string written = ReadWholeFile(folder.File(row.file));
        EXPECT_EQ(written.substr(0, row.bytes.size()), row.bytes);
        if (row.bytes[0] != '"') EXPECT_EQ(written.size(), row.bytes.size());
    }
    // Standard output has no extension: the bytes of the kind chosen, as before.
    EXPECT_EQ(
        RunCount({"--output-format", "csv", "--order", "freq", "--top", "1", "-o", "-", sea}).out,
        csv);
}

// No words listed: every table kind still writes a file that its readers parse (Python's csv
// and json modules here), on standard output and into a file; the Windows-1252 file is made no
// more than before.
TEST_F(DataToolCommandTest, ATableOfNoWordsStillParses) {
    const struct {
        const char* kind;
        std::string bytes;
        std::string check;  // a Python expression over the file's text t that prints the rows
    } rows[] = {
        {"csv", "Rank,Frequency,Word\r\n", "list(csv.reader(io.StringIO(t, newline='')))"},
        {"csv-bom", "\xEF\xBB\xBFRank,Frequency,Word\r\n",
         "list(csv.reader(io.StringIO(t.lstrip('\\ufeff'), newline='')))"},
        {"tsv", "Rank\tFrequency\tWord\n", "list(csv.reader(io.StringIO(t), delimiter='\\t'))"},
        {"json", "[\n]\n", "json.loads(t)"},
    };
    const std::string expectedRows[] = {"[['Rank', 'Frequency', 'Word']]\n",
                                        "[['Rank', 'Frequency', 'Word']]\n",
                                        "[['Rank', 'Frequency', 'Word']]\n", "[]\n"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.kind);
        const RunResult out = RunCount({"--output-format", row.kind, "-o", "-", bare});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.out, row.bytes);
        EXPECT_EQ(out.err.substr(0, 9), "No words ") << out.err;
        const std::string path = folder.File(std::string("empty.") + row.kind);
        ASSERT_EQ(RunCount({"--output-format", row.kind, "-o", path, bare}).status, 0);
        EXPECT_EQ(ReadWholeFile(path), row.bytes);
        EXPECT_EQ(ShellOutput("python3 -c \"import csv, io, json, sys; t = open(sys.argv[1], "
                              "encoding='utf-8').read(); print(" +
                              row.check + ")\" " + Quoted(path)),
                  expectedRows[i]);
    }
    EXPECT_EQ(RunCount({"-o", folder.File("empty.txt"), bare}).status, 0);
    struct stat info {};
    EXPECT_NE(::stat(folder.File("empty.txt").c_str(), &info), 0) << "no Windows-1252 file";
}

// The guard protects the words of CSV unless it is switched off in a settings file, and never
// the column titles.
TEST_F(DataToolCommandTest, TheSpreadsheetGuardIsForWordsOnly) {
    const std::string numbers = folder.Write("=1+2.txt", "The year catch22 was true.\r\n");
    SavedSettings unguarded;
    unguarded.chkSpreadsheetGuard = 0;
    ASSERT_EQ(WriteSettingsFile(folder.File("unguarded.zqf"), unguarded), u"");
    EXPECT_NE(ReadWholeFile(folder.File("unguarded.zqf")).find("\r\nSpreadsheetGuard=0\r\n"),
              std::string::npos);
    const std::vector<std::string> common = {"--numerals", "--per-file", "--output-format",
                                             "csv",        "-o",         "-"};
    std::vector<std::string> guarded = common;
    guarded.push_back(numbers);
    const std::string title = "Rank,Frequency,Word," + numbers + "\r\n";
    EXPECT_EQ(RunCount(guarded).out, title +
                                         "1,1,\"=\"\"catch22\"\"\",1\r\n"
                                         "2,1,the,1\r\n"
                                         "3,1,\"=\"\"true\"\"\",1\r\n"
                                         "4,1,was,1\r\n"
                                         "5,1,year,1\r\n");
    std::vector<std::string> off = {"--settings", folder.File("unguarded.zqf")};
    off.insert(off.end(), common.begin(), common.end());
    off.push_back(numbers);
    EXPECT_EQ(RunCount(off).out, title +
                                     "1,1,catch22,1\r\n"
                                     "2,1,the,1\r\n"
                                     "3,1,true,1\r\n"
                                     "4,1,was,1\r\n"
                                     "5,1,year,1\r\n");
}

// Regression: the per-file counts of a JSON file had an entry for every file under every word,
// so 2,004 files made 4.67 GB; only the files that hold a word are listed now.
TEST_F(DataToolCommandTest, PerFileCountsInJsonFollowTheCounts) {
    ::mkdir(folder.File("many").c_str(), 0700);
    auto letters = [](int n) {
        std::string word;
        for (int k = 0; k < 4; ++k, n /= 26) word += static_cast<char>('a' + n % 26);
        return word;
    };
    for (int i = 0; i < 2000; ++i) {
        folder.Write("many/f" + letters(i) + ".txt", "the q" + letters(3 * i) + " q" +
                                                         letters(3 * i + 1) + " q" +
                                                         letters(3 * i + 2) + "\n");
    }
    const RunResult plain = RunCount({"--output-format", "json", "-o", "-", folder.File("many")});
    const RunResult perFile =
        RunCount({"--per-file", "--output-format", "json", "-o", "-", folder.File("many")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(perFile.status, 0) << perFile.err;
    EXPECT_LT(perFile.out.size(), 3 * plain.out.size());
    const std::string one = folder.File("many/faaaa.txt");
    EXPECT_NE(perFile.out.find("\"word\": \"qaaaa\", \"perFile\": {\"" + one + "\": 1}}"),
              std::string::npos);
    const std::string path = folder.Write("many.json", perFile.out);
    EXPECT_EQ(
        ShellOutput("python3 -c \"import json, sys; w = json.load(open(sys.argv[1])); "
                    "print(len(w), len(w[-1]['perFile']), sum(w[-1]['perFile'].values()))\" " +
                    Quoted(path)),
        "6001 2000 2000\n")
        << "the last word alphabetically, the, is in every file";
    // CSV and TSV still give every row a column per file: above 1,000 files that is confirmed.
    const RunResult refused = RunCount(
        {"--per-file", "--output-format", "tsv", "--top", "1", "-o", "-", folder.File("many")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "zqf-count: --per-file with 2,000 files gives every row of the tsv file 2,000 "
              "columns, so that it grows by files times words: give --per-file=many to write it "
              "so, or use --output-format json, which lists only the files that hold each word\n"
              "Try 'zqf-count --help' for more information.\n");
    const RunResult confirmed = RunCount({"--per-file=many", "--output-format", "tsv", "--top", "1",
                                          "-o", "-", folder.File("many")});
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    EXPECT_EQ(std::count(confirmed.out.begin(), confirmed.out.end(), '\t'), 2 * (2 + 2000));
}

// Two names that differ only in bytes that are not UTF-8 get distinct titles (and JSON keys); a
// name written alike twice gets its path from the root, or a number where that is the same.
TEST_F(DataToolCommandTest, ColumnTitlesAreUnique) {
    ::mkdir(folder.File("c").c_str(), 0700);
    folder.Write("c/bad\xFF.txt", "harbour one\n");
    folder.Write("c/bad\xFE.txt", "harbour two\n");
    folder.Write("c/bad\\xFF.txt", "harbour three\n");  // the escape itself, written out
    const RunResult tsv = RunCount(
        {"--per-file", "--output-format", "tsv", "--top", "1", "-o", "-", folder.File("c")});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const std::string dir = folder.File("c");
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
              "Rank\tFrequency\tWord\t" + dir + "/bad\\xFF.txt\t" + dir + "/bad\\xFE.txt\t" + dir +
                  "/bad\\xFF.txt (2)");
    const RunResult json =
        RunCount({"--per-file", "--output-format", "json", "--top", "1", "-o", "-",
                  folder.File("c/bad\xFF.txt"), folder.File("c/bad\xFE.txt")});
    EXPECT_NE(json.out.find("\"perFile\": {\"" + dir + "/bad\\\\xFF.txt\": 1, \"" + dir +
                            "/bad\\\\xFE.txt\": 1}"),
              std::string::npos)
        << json.out;
}

// Every notice is one line "zqf-count: NAME: reason", a name's control characters escaped so
// that none reaches the terminal and no line is forged.
TEST_F(DataToolCommandTest, NoticesAreOneLineWithEscapedNames) {
    const std::string escape =
        folder.Write("red\x1B[31m.txt", std::string("\x01\x02\x03\x04\x05\x06", 6));
    const std::string newline = folder.File("a\nzqf-count: forged");
    const std::string escapedFolder = folder.Path();
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } rows[] = {
        {"an escape sequence",
         {escape},
         "zqf-count: " + escapedFolder +
             "/red\\033[31m.txt: is not an ANSI or UTF-8 encoded text file. It appears to be a "
             "binary file.\n"},
        {"a newline",
         {newline},
         "zqf-count: " + escapedFolder + "/a\\nzqf-count: forged: Input file does not exist.\n"},
        {"in a corpus",
         {escape, sea},
         "zqf-count: " + escapedFolder +
             "/red\\033[31m.txt: skipped: it is not an ANSI or UTF-8 encoded text file; it "
             "appears to be a binary file.\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RunCount(row.args).err, row.err);
    }
}

// As wc and sort do, a named input that could not be counted makes the status 1, even when
// others were listed; a file left out of a folder does not.
TEST_F(DataToolCommandTest, ExitStatusOfNamedInputs) {
    ::mkdir(folder.File("texts").c_str(), 0700);
    folder.Write("texts/sea.txt", "The sea, the sea and the harbour.\r\n");
    folder.Write("texts/bin.dat", std::string("\x01\x02\x03\x04\x05\x06", 6));
    const std::string missing = folder.File("nosuch.txt");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
    } rows[] = {
        {"one file", {sea}, "", 0},
        {"a file missing among others", {sea, missing, binary}, "", 1},
        {"a binary file among others", {sea, binary}, "", 1},
        {"a file given twice", {sea, sea}, "", 0},
        {"a binary file inside a folder", {folder.File("texts")}, "", 0},
        {"a folder and a missing file", {folder.File("texts"), missing}, "", 1},
        {"standard input that is binary",
         {sea, "-"},
         std::string("\x01\x02\x03\x04\x05\x06", 6),
         1},
        {"standard input and a file", {sea, "-"}, "Ships in the harbour.\n", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult result = RunCount(row.args, row.input);
        EXPECT_EQ(result.status, row.status) << result.err;
        EXPECT_NE(result.out.find("harbour"), std::string::npos) << "the others are listed";
    }
}

// No INPUT: standard input is read unless it is a terminal, where it stays the usage error.
TEST_F(DataToolCommandTest, StandardInputWithoutInput) {
    const RunResult piped = RunCount({"--format", "8"}, "The sea and the harbour.\n", false);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "Word (longest has 7 characters)\nand\nharbour\nsea\nthe\n");
#ifdef ZQF_COUNT_EXECUTABLE
    // The built program tells a pipe from a terminal itself.
    EXPECT_EQ(ShellOutput("printf 'The sea and the harbour.\\n' | " + Quoted(ZQF_COUNT_EXECUTABLE) +
                          " --format 8"),
              "Word (longest has 7 characters)\nand\nharbour\nsea\nthe\n");
#endif
    const RunResult terminal = RunCount({"--format", "8"}, "", true);
    EXPECT_EQ(terminal.status, 2);
    EXPECT_EQ(terminal.err.substr(0, terminal.err.find('\n')), "zqf-count: no input file given");
}

}  // namespace
}  // namespace zqf
