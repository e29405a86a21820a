// zqf-count run in-process: refused inputs with their whole notices and exit status 1, refused
// setting combinations, usage errors (status 2), standard input, settings files overridden by
// later flags, the statistics lines, line ends and encodings, and failed output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "cli/DescriptorStreamBuffer.h"
#include "cli/support/RunCount.h"
#include "input/TextFileClassification.h"
#include "services/FileSystem.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Ends in a slash, so a test appends a name such as "docx/edited.docx" directly to it.
const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";

// The line that closes every usage error. It is kept apart so that the rows of the usage test hold
// only the part that differs.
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
    // Every notice is one line that starts with the file's name.
    const std::string notText =
        ": is not an ANSI or UTF-8 encoded text file. It appears to be a binary file.";
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string checksum =
        ": Invalid checksum found. Do you wish to scan this file anyway? (answered No)\n";
    const Row rows[] = {
        {"missing", missing, "zqf-count: " + missing + ": Input file does not exist.\n"},
        {"in a missing folder", folder.File("gone/a.txt"),
         "zqf-count: " + folder.File("gone/a.txt") + ": Input file does not exist.\n"},
        {"a named pipe", fifo,
         "zqf-count: " + fifo +
             ": Input file is a named pipe, not a file; to count what comes through it, give - "
             "and redirect standard input from it.\n"},
        {"a device", "/dev/null", "zqf-count: /dev/null: Input file is a device, not a file.\n"},
        {"empty", empty, "zqf-count: " + empty + ": Input file is zero-length.\n"},
        {"1 to 4 bytes", tiny, "zqf-count: " + tiny + ": contains only from 1 to 4 bytes.\n"},
        {"binary", bin, "zqf-count: " + bin + notText + "\n"},
        {"one control character", oneControl,
         "zqf-count: " + oneControl + notText +
             " If it holds text, you could save that as a text file with its associated "
             "application and count the text file.\n"},
        {"RTF", rtf, "zqf-count: " + rtf + ": is an RTF file.\n"},
        {"UTF-16 little-endian", littleEndian,
         "zqf-count: " + littleEndian + ": is a Unicode file but not UTF-8 encoded.\n"},
        {"UTF-16 big-endian", bigEndian,
         "zqf-count: " + bigEndian + ": is a Unicode file but not UTF-8 encoded.\n"},
        // The checksum question is answered No: a damaged document is not counted.
        {"corrupted docx", corrupted, "zqf-count: " + corrupted + checksum},
        {"corrupted stored docx", corruptedStored, "zqf-count: " + corruptedStored + checksum},
        {"docx without document.xml", noDocument,
         "zqf-count: " + noDocument + ": File not found (word/document.xml).\n"},
        {"truncated docx", truncated,
         "zqf-count: " + truncated + ": Invalid file format (Not a zip archive).\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult result = RunCount({row.path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, row.notice);
        EXPECT_EQ(result.out, "");
    }
}

// "File for common words not found." named no file, even when a folder or nothing at all was
// given.
TEST(CountCommand, CommonWordsFileThatIsNoFile) {
    TempFolder folder;
    const std::string input = folder.Write("in.txt", "some words\n");
    // Both notices start with the path that was given and differ only in the reason, so a folder
    // is told apart from a file that is not there.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder.File("missing.txt"), "File for common words does not exist."},
        {folder.Path(), "File for common words is a folder, not a file."},
    };
    // The input itself is a good file, so the status 1 can come only from the common words file.
    // The empty output shows that the run does not go on without those words.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RunResult result = RunCount({"--common-words", c.path, input});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "zqf-count: " + c.path + ": " + c.reason + "\n");
    }
}

TEST(CountCommand, RefusesSevenBitAsciiWithUtf8OrADocument) {
    const std::string tail = "allowing only 7-bit ASCII characters.\n";
    RunResult utf8 = RunCount({"--ascii-only", "--encoding", "utf8", kData + "ansi_text.txt"});
    EXPECT_EQ(utf8.status, 1);
    EXPECT_EQ(utf8.err, "zqf-count: Scanning as UTF-8 is not compatible with " + tail);
    EXPECT_EQ(utf8.out, "");
    RunResult docx = RunCount({"--ascii-only", kData + "docx/edited.docx"});
    EXPECT_EQ(docx.status, 1);
    EXPECT_EQ(docx.err, "zqf-count: Scanning a 'docx' file is not compatible with " + tail);
    EXPECT_EQ(docx.out, "");
}

// With --encoding auto a file that looks UTF-8 is read as UTF-8, as a Yes to the encoding
// question does, and that answer unticks 7-bit ASCII: accented words are listed.
TEST(CountCommand, AsciiOnlyGivesWayToAFileThatLooksUtf8) {
    TempFolder folder;
    // The accented letters take two bytes each and the curly quotes three, which is what makes the
    // file look like UTF-8. "Café" and "café" fold to one word with frequency 2, and the quotes
    // are not part of "naive".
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
    // The upper-case ending shows that the test for a docx name ignores case. The folder row
    // passes the checks on names and fails only when the file is to be written, so its notice
    // carries a system error with its number.
    const Row rows[] = {
        {"same as the input", input,
         "zqf-count: " + input + ": Output file cannot be the same as the input file.\n"},
        {"a docx name", folder.File("list.DOCX"),
         "zqf-count: " + folder.File("list.DOCX") + ": Output file cannot be a 'docx' file.\n"},
        // Another name of the input passed the text comparison, and the list replaced the input.
        {"another name of the input", folder.File("./in.txt"),
         "zqf-count: " + folder.File("./in.txt") +
             ": Output file cannot be the same as the input file.\n"},
        {"a folder", folder.Path(),
         "zqf-count: " + folder.Path() +
             ": Output file cannot be written: Path/File access error (error #75).\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult result = RunCount({"-o", row.output, input});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, row.notice);
        EXPECT_EQ(result.out, "");
    }
    // Two of the rows name this file as the output. Opening it for writing would already have
    // emptied it, so its bytes are compared after all the rows have run.
    EXPECT_EQ(ReadWholeFile(input), "some words here\r\n");
    EXPECT_FALSE(FileExists(folder.File("list.DOCX"))) << "the run's check made it; it goes again";
}

// A folder that does not exist was reported by the listing after the whole input had been
// counted; the run's own check of the output file reports it before anything is read.
TEST(CountCommand, OutputFolderMissingReportedOnlyAfterCounting) {
    TempFolder folder;
    // The lines of --stats would go to standard error as well. As the whole of standard error is
    // compared, the run fails the test if it prints them before or after the notice.
    RunResult result =
        RunCount({"--stats", "-o", folder.File("gone/list.txt"), kData + "ansi_text.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "zqf-count: " + folder.File("gone/list.txt") +
                              ": Output file cannot be written: Path not found (error #76).\n");
    EXPECT_EQ(result.out, "");
}

// Mistakes in the arguments themselves, told apart from refused inputs by status 2 instead of 1.
// The test makes no a.txt, yet no row expects a notice about a missing file: the arguments are
// judged before a file is looked for.
TEST(CountCommand, UsageErrorsGiveStatusTwo) {
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // The numbers lie just outside what is allowed or well beyond it: 12 for a range of 0 to 9,
    // and 0 where counting starts at 1. A value is quoted in its message as it was typed.
    const Row rows[] = {
        {{}, "zqf-count: no input file given\n"},
        {{"--bogus", "a.txt"}, "zqf-count: unknown option --bogus\n"},
        {{"--format", "12", "a.txt"}, "zqf-count: --format takes a number from 0 to 9, not '12'\n"},
        {{"-", "a.txt", "-"}, "zqf-count: standard input (-) can be given only once\n"},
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

TEST(CountCommand, HelpStatesTheRulesThatDropWordsAndTheExitStatuses) {
    RunResult result = RunCount({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const char* part :
         {"Exit status: 0 when a list was produced", "fewer than 3", "runs of one repeated",
          "Roman numerals", "no vowel", "to the end of the line is skipped as a comment",
          "--commas                comma-separated layout of the output file (-o)",
          "-o - writes those bytes to standard output", "--lf-lines              accepted and",
          "130, 143 or 129"}) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
    }
}

TEST(CountCommand, ReadsStandardInputAsATextFile) {
    // The first line is a comment and adds no words. The second has "the" three times and "tide"
    // twice, in mixed case; "and" and "wind" both occur once and come in alphabetical order.
    RunResult result = RunCount({"--format", "9", "--order", "freq", "-"},
                                "// a comment line\nThe tide, the wind and the TIDE.\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "the, tide, and, wind\n");
}

// Standard input was refused when it held fewer than 5 bytes; it is a short text like any
// other, and no input at all is an empty one. Its notices call it standard input, not the name
// of its temporary copy.
TEST(CountCommand, ShortAndEmptyStandardInput) {
    const struct {
        const char* name;
        std::string input;
        std::string out;
    } cases[] = {
        {"nothing", "", "No words satisfying the conditions were found.\n"},
        {"one short word", "an\n", "No words satisfying the conditions were found.\n"},
        {"four bytes", "cat\n", "cat\n"},
        {"four bytes of UTF-8", "\xC3\xA7\xC3\xA0",
         "No words satisfying the conditions were found.\n"},
        {"three letters, one of them UTF-8",
         "\xC3\xA7"
         "ab",
         "\xC3\xA7"
         "ab\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = RunCount({"--format", "9", "-"}, c.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
    }
    RunResult binary = RunCount({"-"}, std::string("abc\0\0\0def", 9));
    EXPECT_EQ(binary.status, 1);
    EXPECT_EQ(binary.err,
              "zqf-count: standard input: is not an ANSI or UTF-8 encoded text file. It appears "
              "to be a binary file.\n");
}

// UTF-8 without a byte-order mark, a declaration or curly quotes was read as ANSI ("cafã",
// "straãÿe") in every file, and standard input was never taken as UTF-8.
TEST(CountCommand, Utf8WithoutAMarkIsReadAsUtf8) {
    TempFolder folder;
    // The three accented words and nothing else that would hint at an encoding. The literal is
    // split before the last "e", which would otherwise be read as part of the escape 9F.
    const std::string text =
        "caf\xC3\xA9 na\xC3\xAFve stra\xC3\x9F"
        "e\r\n";
    const std::string listed = "café, naïve, straße\n";
    // A text ending, another ending and no ending at all: the name must not decide how the bytes
    // are read.
    for (const char* name : {"notes.txt", "notes.md", "README"}) {
        SCOPED_TRACE(name);
        RunResult result = RunCount({"--format", "9", folder.Write(name, text)});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, listed);
    }
    RunResult piped = RunCount({"--format", "9", "-"}, text);
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, listed);
    // With the encoding forced, each pair of bytes becomes two characters. C3 A9 gives a letter
    // and a sign that ends the word, hence "cafã". C3 AF does the same in "naïve", and the "ve"
    // left over is too short to list. C3 9F gives two letters, so "straãÿe" stays one word.
    RunResult ansi = RunCount({"--format", "9", "--encoding", "ansi", "-"}, text);
    EXPECT_EQ(ansi.out, "cafã, naã, straãÿe\n") << "as the bytes are in Windows-1252";
}

// The language guess read a UTF-8 file's accents as pairs of ANSI characters and chose English
// for a French text; it reads the lines as the count does.
TEST(CountCommand, CommonWordsOfTheLanguageOfAUtf8Text) {
    TempFolder folder;
    const std::string french =
        "L\xC3\xA0 o\xC3\xB9 la for\xC3\xAAt \xC3\xA9tait tr\xC3\xA8s belle, nous "
        "\xC3\xA9tions chez nous avec les enfants.\n";
    RunResult result = RunCount({"--common-words", "auto", folder.Write("conte.txt", french)});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find(" loaded from "), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.find("/cwds_fr.txt\n") != std::string::npos) << result.err;
    RunResult piped = RunCount({"--common-words", "auto", "-"}, french);
    EXPECT_TRUE(piped.err.find("/cwds_fr.txt\n") != std::string::npos) << piped.err;
    // The words decide, as they do for the window's offer: Italian is Italian.
    RunResult italian = RunCount(
        {"--common-words", "auto", std::string(ZQF_TEST_DATA_DIR) + "/language/it_whatis.txt"});
    EXPECT_TRUE(italian.err.find("/cwds_it.txt\n") != std::string::npos) << italian.err;
}

// "-o -" writes the output file's bytes (hint lines, Windows-1252, CR LF) to standard output.
TEST(CountCommand, OutputFileToStandardOutput) {
    TempFolder folder;
    const std::string input = folder.Write("in.txt", "caf\xC3\xA9 tide tide\n");
    const std::string file = folder.File("list.txt");
    // The file is written first and serves as the expected bytes for the run to standard output,
    // so the two ways of writing cannot drift apart unnoticed.
    RunResult toFile = RunCount({"--commas", "-o", file, input});
    ASSERT_EQ(toFile.status, 0);
    RunResult toStdout = RunCount({"--commas", "-o", "-", input});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.err, "");
    EXPECT_EQ(toStdout.out, ReadWholeFile(file));
    // The é was two bytes in the input and is the single byte E9 here, so the output is in
    // Windows-1252 although standard output otherwise gets UTF-8.
    EXPECT_NE(toStdout.out.find("caf\xE9"), std::string::npos);
    EXPECT_TRUE(
        toStdout.out.starts_with("\"To open this file in Excel state that it is delimited "
                                 "by commas.\r\n"));
    // With no words to list, the message goes to standard error, because standard output stands
    // for the output file here and has to stay empty. In a plain listing the same message goes to
    // standard output.
    RunResult none = RunCount({"-o", "-", folder.Write("short.txt", "a an\n")});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "No words satisfying the conditions were found.\n");
}

TEST(CountCommand, FlagsAfterASettingsFileOverrideIt) {
    TempFolder folder;
    // Each setting here can be seen in the output: format 8 lists words without numbers, and the
    // case setting keeps "tide" (2) and "Tide" (1) apart.
    SavedSettings saved;
    saved.intDisplayFormat = 8;
    saved.intWordOrder = 0;  // by frequency
    saved.chkCaseSignificant = 1;
    // An empty string means that the file was written. A failure must stop the test here, since
    // the runs below would then report a settings file that cannot be read.
    ASSERT_EQ(WriteSettingsFile(folder.File("mine.zqf"), saved), u"");
    std::string input = folder.Write("in.txt", "Tide tide tide wind\r\n");

    RunResult fromFile = RunCount({"--settings", folder.File("mine.zqf"), input});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, "Word (longest has 4 characters)\ntide\nTide\nwind\n");

    // Only what the flags name is replaced. "tide" and "Tide" are still counted apart, because the
    // case setting of the file has no flag against it here.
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

std::string MakeFifo(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

// The message named neither the settings file nor the line it failed on.
TEST(CountCommand, BadSettingsFileNamesTheFileAndTheLine) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", "words here\r\n");
    SavedSettings saved;
    saved.intDisplayFormat = -1;
    ASSERT_EQ(WriteSettingsFile(folder.File("no-format.zqf"), saved), u"");
    std::string good = ReadWholeFile(folder.File("no-format.zqf"));
    std::string badNumber = good;
    badNumber.replace(badNumber.find("\r\n0\r\n0\r\n"), 11, "\r\nx\r\n0\r\n");  // line 8
    const struct {
        const char* name;
        std::string path;
        std::string line;
        std::string message;
    } cases[] = {
        {"short", folder.Write("short.zqf", "\"a\"\r\n\"b\"\r\n"),
         "line 3: ", "Error when attempting to restore settings: Input past end of file"},
        {"not a number", folder.Write("number.zqf", badNumber),
         "line 8: ", "Error when attempting to restore settings: Type mismatch"},
        {"no display format", folder.File("no-format.zqf"), "line 36: ", "Invalid combo box index"},
        {"missing", folder.File("missing.zqf"), "",
         "Error when attempting to restore settings: File not found"},
        // A named pipe held the command forever, /dev/zero took memory without end.
        {"named pipe", MakeFifo(folder.File("pipe.zqf")), "",
         "Error when attempting to restore settings: Path/File access error (a named pipe, not a "
         "file)"},
        {"device", "/dev/zero", "",
         "Error when attempting to restore settings: Path/File access error (a device, not a "
         "file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = RunCount({"--settings", c.path, input});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "zqf-count: " + c.path + ": " + c.line + c.message + "\n");
    }
}

TEST(CountCommand, StatisticsGoToStandardError) {
    TempFolder folder;
    std::string input = folder.Write("in.txt", "the sea, the sea and the harbour\r\n");
    // "the" 3, "sea" 2, "and" 1 and "harbour" 1 make four words and seven instances. The
    // statistics go to standard error, so the list on standard output can be piped on unchanged.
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

// A file whose lines end in LF was read as one line, so everything after the first "//" (a web
// address) was lost, and LF files over 512000 bytes were refused. Every kind of line end gives
// the list and the statistics of the CR LF copy; --lf-lines is accepted and changes nothing.
TEST(CountCommand, LfCrAndMixedLineEndsCountLikeCrLf) {
    TempFolder folder;
    std::string crlf;
    // Three lines per round: one with a // in the middle, one that opens a block comment, and one
    // that closes it and then has a second //. Each of them counts correctly only if the line end
    // is seen at the right place.
    for (int i = 0; i < 12000; ++i) {
        // "https" has no vowel: the address leaves only "see" before the comment.
        crlf +=
            "The quick brown fox, see https://example.org/page for more\r\n"
            "/* a comment\r\n over two lines */ the lazy dog // and a note\r\n";
    }
    // Guards the purpose of the test: if the text above were shortened, the size that matters for
    // LF files would no longer be reached and the cases would pass without testing it.
    ASSERT_GT(crlf.size(), 512000u);
    auto withEnds = [&crlf](const std::string& end, bool mixed) {
        std::string text;
        size_t line = 0;
        for (size_t start = 0; start < crlf.size(); ++line) {
            size_t at = crlf.find("\r\n", start);
            text += crlf.substr(start, at - start) + (mixed && line % 2 == 0 ? "\r\n" : end);
            start = at + 2;
        }
        return text;
    };
    // Each of the 12000 rounds has "the" twice, in different case, and six other words once. The
    // words after // and inside the block comment must not show up.
    const std::string expectedOut =
        "    Freq  Word (longest has 5 characters)\n"
        "   24000  the\n"
        "   12000  brown\n"
        "   12000  dog\n"
        "   12000  fox\n"
        "   12000  lazy\n"
        "   12000  quick\n"
        "   12000  see\n";
    // 24,000 and six times 12,000 make 96,000. Numbers are set to the width of the largest one,
    // separator included, which is why 7 and 0 have blanks before them here and not in the shorter
    // statistics above.
    const std::string expectedErr =
        "Number of words in this list:      7\n"
        "Number of words ignored:      0\n"
        "Number of instances of words in this list: 96,000\n"
        "Total number of instances of words: 96,000\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> options;
    } cases[] = {
        {"CR LF", crlf, {}},
        {"LF", withEnds("\n", false), {}},
        {"LF with --lf-lines", withEnds("\n", false), {"--lf-lines"}},
        {"CR", withEnds("\r", false), {}},
        {"mixed", withEnds("\n", true), {}},
    };
    blnMacNoticeShown = true;  // the CR file's notice is another test's
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--format", "5", "--order", "freq", "--stats"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The same path is written again for each case, so that nothing but the line ends and the
        // options differs between the runs.
        args.push_back(folder.Write("text.txt", c.text));
        RunResult result = RunCount(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expectedOut);
        EXPECT_EQ(result.err, expectedErr);
    }
}

// The real texts of this system, where they are installed: the licence (LF line ends) and its
// CR LF copy give the same list and statistics.
// Texts of this system whose lines end in LF alone count as their CR LF copies: the installed
// licence, and the bench text when the checkout has it beside the project.
TEST(CountCommand, InstalledLicenceAndBenchTextCountAsTheirCrLfCopies) {
    const std::string texts[] = {"/usr/share/common-licenses/GPL-3",
                                 std::string(ZQF_SOURCE_DIR) + "/../shared/bench/kjvbible.txt"};
    int counted = 0;
    for (const std::string& path : texts) {
        SCOPED_TRACE(path);
        const std::string text = ReadWholeFile(path);
        if (text.empty()) continue;
        ASSERT_EQ(text.find('\r'), std::string::npos) << "lines that end in LF alone";
        TempFolder folder;
        std::string crlf;
        crlf.reserve(text.size() + text.size() / 16);
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        RunResult lf = RunCount({"--order", "freq", "--stats", path});
        RunResult copy = RunCount({"--order", "freq", "--stats", folder.Write("copy", crlf)});
        EXPECT_EQ(lf.status, 0);
        EXPECT_EQ(lf.out, copy.out);
        EXPECT_EQ(lf.err, copy.err);
        EXPECT_GT(lf.out.size(), 20000u) << "the whole text, not its first lines";
        ++counted;
    }
    if (counted == 0) GTEST_SKIP() << "neither text is here";
}

TEST(CountCommand, MacLineEndsAreCountedAfterTheNotice) {
    TempFolder folder;
    std::string path = folder.Write("mac.txt", "Old lines\rend in CR\r");
    blnMacNoticeShown = false;  // shown once per process, as after start-up
    RunResult result = RunCount({"--format", "8", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "zqf-count: " + path +
                              ": has Macintosh-type line endings (CR). Each CR ends a line, so "
                              "the file is counted as it is; tr '\\r' '\\n' converts its line "
                              "ends to LF.\n");
    EXPECT_EQ(result.out, "Word (longest has 5 characters)\nend\nlines\nold\n");
}

// A full disk under standard output was a silent success; a closed pipe stays a quiet end.
TEST(CountCommand, WriteErrorsOnTheStandardStreams) {
    // Writing to a pipe without a reader raises a signal that would end the whole test program.
    // When it is ignored, the write fails with an error instead, and the command can turn that
    // into its exit status.
    std::signal(SIGPIPE, SIG_IGN);
    int closedPipe[2];
    ASSERT_EQ(::pipe(closedPipe), 0);
    ::close(closedPipe[0]);
    // A device on which every write fails for lack of space. Where it does not exist, the
    // descriptor is -1, and the cases that need it are passed over.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const struct {
        const char* name;
        int outFd;  // standard output; standard error is a string
        int status;
        std::string err;
    } cases[] = {
        {"closed pipe", closedPipe[1], 0, ""},
        {"full disk", full, 1, "zqf-count: standard output: Disk full (error #61).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.outFd < 0) continue;  // no /dev/full here
        // A buffer on the real descriptor, because a string stream cannot fail in this way. It
        // lives for one case only, while the descriptor of the full device is used once more below
        // and closed at the end of the test.
        DescriptorStreamBuffer buffer(c.outFd);
        std::ostream out(&buffer);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunCountCommand({kData + "web_page.html"}, in, out, err), c.status);
        EXPECT_EQ(err.str(), c.err);
    }
    {
        // Standard error on a full disk: the notice cannot be read, but the status says it.
        SCOPED_TRACE("standard error");
        // Standard output is a string here and cannot fail, so the status 1 must come from
        // standard error. --stats makes sure that there is something to write to it.
        if (full >= 0) {
            DescriptorStreamBuffer buffer(full);
            std::ostream err(&buffer);
            std::istringstream in;
            std::ostringstream out;
            EXPECT_EQ(RunCountCommand({"--stats", kData + "web_page.html"}, in, out, err), 1);
        }
    }
    ::close(closedPipe[1]);
    if (full >= 0) ::close(full);
}

// The bar at position 0 is a character longer than the next one, which left a stray "]" on the
// terminal line: every bar is drawn over the whole width of the longest before it, and the line
// is cleared at the end.
TEST(CountCommand, ProgressBarRedrawsItsLineWhole) {
    TempFolder folder;
    std::string text;
    while (text.size() < 40000) text += "words enough to show a bar\n";
    // The text is made long enough for several bars to be drawn; the count of frames below depends
    // on that.
    const std::string path = folder.Write("long.txt", text);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // The bar is drawn only for a terminal. The other tests leave this at its default and can
    // therefore compare standard error exactly.
    CountCommandEnvironment terminal;
    terminal.stderrIsTerminal = true;
    ASSERT_EQ(RunCountCommand({"--format", "9", path}, in, out, err, terminal), 0);
    std::vector<std::string> frames;
    const std::string drawn = err.str();
    // Cuts the captured text into frames. Each one starts with a CR, which moves the cursor back
    // to the start of the line; the last one runs to the end of the text. Anything written before
    // the first bar fails the check on the CR.
    for (size_t start = 0; start < drawn.size();) {
        ASSERT_EQ(drawn[start], '\r') << drawn;
        size_t next = drawn.find('\r', start + 1);
        if (next == std::string::npos) next = drawn.size();
        frames.push_back(drawn.substr(start + 1, next - start - 1));
        start = next;
    }
    // The first two bars, the clearing line and the empty end are looked at one by one below, so
    // there must be at least four frames for them to be different ones.
    ASSERT_GE(frames.size(), 4u);
    // Two characters, 37 blanks and the closing bracket make 40. The next bar has one blank less
    // and so gets a blank after its bracket, which covers the bracket of the first.
    EXPECT_EQ(frames.front(), "[>" + std::string(37, ' ') + "]");
    EXPECT_EQ(frames[1], "[>" + std::string(36, ' ') + "] ");
    EXPECT_EQ(frames[frames.size() - 2], std::string(40, ' ')) << "the line cleared";
    // After the 40 blanks comes one more CR with nothing behind it, so the cursor is left at the
    // start of an empty line for whatever is printed next.
    EXPECT_EQ(frames.back(), "");
    // The last frame is left out because it is empty. Any other frame shorter than 40 would let
    // the end of an earlier bar show.
    for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_EQ(frames[i].size(), 40u) << frames[i];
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
        {{"--output-format", "tsv", "--top", "1"}, "Rank\tFrequency\tWord\n1\t3\tthe\n"},
        {{"--output-format", "json", "--top", "1", "--relative"},
         "[\n{\"rank\": 1, \"frequency\": 3, \"word\": \"the\", \"percent\": 37.5000, "
         "\"perMillion\": 375000.00, \"cumulativePercent\": 37.5000}\n]\n"},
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
    // --top picks by frequency, and the chosen words are then listed in the order of the listing,
    // here alphabetical. "and" takes the third place ahead of the other words with frequency 1.
    // The cumulative column follows the printed lines: 12.5, then 37.5, then 75.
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
              "Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\n"
              "1\t2\ttide\t66.6667\t666666.67\t66.6667\n"
              "2\t1\twind\t33.3333\t333333.33\t100.0000\n");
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

// --unicode and --turkic, alone and from a settings file: words of every script, the words to
// ignore and the common words folded as the counted words are.
TEST(CountCommand, TheUnicodeWordModeFindsTheWordsOfEveryScript) {
    TempFolder folder;
    const std::string input =
        folder.Write("in.txt", "Привет мир. Это тест, ТЕСТ. Işık İstanbul'da ılık.\n");
    const std::string common = folder.Write("common.txt", "ЭТО\n");
    struct Row {
        const char* name;
        std::vector<std::string> flags;
        std::string out;
    };
    const Row rows[] = {
        // Byte by byte in Windows-1252, as ever: Işık's UTF-8 read as "iåÿä".
        {"default rules",
         {},
         "   Rank    Freq  Word (longest has 7 characters)\n"
         "      1       1  iåÿä\n      2       1  stanbul\n"},
        // İ folds to i and a combining dot above (9 code units).
        {"--unicode",
         {"--unicode", "--format", "8"},
         "Word (longest has 9 characters)\nişık\ni\xCC\x87stanbul\nılık\nмир\nпривет\nтест\n"
         "это\n"},
        {"--turkic, words to ignore and common words",
         {"--turkic", "--ignore", "МИР IŞIK", "--common-words", common},
         "   Rank    Freq  Word (longest has 8 characters)\n"
         "      2       1  istanbul\n      3       1  ılık\n      4       1  привет\n"
         "      1       2  тест\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.flags;
        args.push_back(input);
        RunResult result = RunCount(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, row.out);
    }

    // Letters outside Windows-1252 among the words to ignore: refused by the default rules only.
    RunResult refused = RunCount({"--ignore", "мир", input});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "zqf-count: The character м occurs in some word to ignore but is not currently "
              "set as a character allowed in a word.\n");

    SavedSettings saved;
    saved.chkUnicodeWords = 1;
    saved.intOutputFileFormat = 1;  // CSV
    saved.intWordOrder = 0;
    ASSERT_EQ(WriteSettingsFile(folder.File("unicode.zqf"), saved), u"");
    const std::string out = folder.File("words.csv");
    RunResult csv = RunCount({"--settings", folder.File("unicode.zqf"), "--top", "2", "-o", out,
                              folder.Write("ru.txt", "Это тест, ТЕСТ и мир.\n")});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(ReadWholeFile(out), "Rank,Frequency,Word\r\n1,2,тест\r\n2,1,мир\r\n");
    // The Windows-1252 file cannot hold them, and says so.
    RunResult ansi = RunCount(
        {"--unicode", "--top", "2", "-o", folder.File("words.txt"), folder.File("ru.txt")});
    EXPECT_EQ(ansi.status, 0);
    EXPECT_EQ(ansi.err,
              "zqf-count: 2 listed words have characters that the Windows (ANSI) output file "
              "cannot hold; they were written as \"?\". The UTF-8 output file formats (CSV, TSV, "
              "JSON) keep every word intact. Use --output-format csv, csv-bom, tsv or json.\n");
}

// The default rules cannot hold the letters of other scripts: the count goes on, and after the
// listing one line on standard error says how many letters were not counted as letters, once per
// file; the Unicode word mode counts them and says nothing.
TEST(CountCommand, LettersTheDefaultRulesCannotHoldAreReportedOnce) {
    TempFolder folder;
    const std::string czech =
        folder.Write("czech.txt", "Antonín Dvořák, Leoš Janáček a Bohuslav Martinů.\n");
    const std::string french = folder.Write("french.txt", "Le cœur de l’œuvre, ma sœur.\n");
    const std::string page = folder.Write(
        "page.html", "<p>Dvo&#345;&aacute;k &#x159; &scaron;&iacute;len&yacute;</p>\r\n");
    const auto notice = [](const std::string& name, const std::string& letters) {
        return "zqf-count: " + name + ": " + letters +
               " outside Windows-1252 were not counted as letters; --unicode counts words in "
               "every script.\n";
    };
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Row rows[] = {
        // ř and ů (č becomes c, which is counted).
        {"a UTF-8 text", {czech}, notice(czech, "2 letters")},
        {"one letter", {page}, notice(page, "2 letters")},
        {"the letters Windows-1252 holds", {french}, ""},
        {"words in every script", {"--unicode", czech}, ""},
        {"a document's references",
         {kData + "docx/references.docx"},
         "zqf-count: " + kData +
             "docx/references.docx: 1 letter outside Windows-1252 was not counted as a "
             "letter; --unicode counts words in every script.\n"},
        // A corpus: one line for each file that holds such letters, in the order of the list.
        {"a corpus", {czech, french, page}, notice(czech, "2 letters") + notice(page, "2 letters")},
        {"standard input", {"-"}, notice("standard input", "2 letters")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult result =
            RunCount(row.args, row.args.back() == "-" ? ReadWholeFile(czech) : std::string());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, row.err);
        EXPECT_FALSE(result.out.empty()) << "the list comes first";
    }
    // The listing is as it was: the bytes of such a letter in UTF-8 stay two characters of
    // Windows-1252 (ř is "Å™"), of which Å is a letter.
    EXPECT_EQ(RunCount({"--format", "8", czech}).out,
              "Word (longest has 8 characters)\nantonín\nbohuslav\ndvoå\njanácek\nleoš\n"
              "martinå\n");

    std::string many;
    for (int i = 0; i < 617; ++i) many += "\xC5\x99\xC5\xAF ";
    RunResult grouped = RunCount({folder.Write("many.txt", many + "words\n")});
    EXPECT_EQ(grouped.err, notice(folder.File("many.txt"), "1,234 letters"));
}

// A document whose XML writes its first paragraph with &apos; &quot; &#233; &#x159; &#339;
// (tests/data/docx/references.docx): each reference is the character it stands for. Before, the
// list held "apos" and "quot", and "anton", "lant" and "uvre" for Antonín, brûlant and œuvre.
TEST(CountCommand, ADocumentsReferencesAreItsCharactersInBothModes) {
    const std::string document = kData + "docx/references.docx";
    const std::string common = "after\nann\nantonín\nbreak\nbrûlant\ncheap\nchips\ndash\n";
    RunResult ansi = RunCount({"--format", "8", document});
    EXPECT_EQ(ansi.out, "Word (longest has 9 characters)\n" + common +
                            "dvo\nété\nfish\nköln\nlast\nline\nname\noslo\nparagraph\nquoted\n"
                            "second\nsœur\ntext\ntown\nwith\nzoë\nœuvre\n");
    RunResult unicode = RunCount({"--unicode", "--format", "8", document});
    EXPECT_EQ(unicode.out, "Word (longest has 9 characters)\n" + common +
                               "dvořák\nété\nfish\nköln\nlast\nline\nname\nœuvre\noslo\n"
                               "paragraph\nquoted\nsecond\nsœur\ntext\ntown\nwith\nzoë\n");
    EXPECT_EQ(unicode.err, "");
}

TEST(CountCommand, NoWordsIsStillAList) {
    TempFolder folder;
    // Every word has one or two letters, below the minimum of three. The message takes the place
    // of the list on standard output, and the status stays 0 because an empty result is not a
    // failure.
    std::string path = folder.Write("short.txt", "a an to it is\r\n");
    RunResult result = RunCount({path});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "No words satisfying the conditions were found.\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace zqf
