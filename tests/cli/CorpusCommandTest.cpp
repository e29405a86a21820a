// zqf-count over several inputs or folders: one list whatever the order of the inputs, a folder
// of mixed files with the skipped ones' notices, a count in which every file is refused, the
// document-frequency and per-file columns in every kind of table, standard input among the
// inputs, the statistics of the files, and the usage errors of the columns.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "cli/support/RunCount.h"
#include "services/CodePage.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";

// Replaces every occurrence of the folder's path by "DIR", so that notices can be compared.
std::string Relative(std::string text, const std::string& folder) {
    for (size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.replace(at, folder.size(), "DIR");
    }
    return text;
}

class CorpusCommandTest : public ::testing::Test {
  protected:
    CorpusCommandTest() {
        ::mkdir(folder.File("texts").c_str(), 0700);
        ::mkdir(folder.File("texts/more").c_str(), 0700);
        folder.Write("texts/sea.txt", "The sea, the sea and the harbour.\r\n");
        folder.Write("texts/ships.txt", "Ships in the harbour; ships at sea.\r\n");
        folder.Write("texts/more/page.html",
                     "<html><body><p>The harbour &amp; the lighthouse</p>"
                     "<!-- not counted --></body></html>\r\n");
    }

    TempFolder folder;
};

// The list is the same whatever the order of the inputs and whether they are named or found in
// their folders; only the order of the per-file columns follows the inputs.
TEST_F(CorpusCommandTest, TheOrderOfTheInputsDoesNotChangeTheList) {
    const std::string sea = folder.File("texts/sea.txt");
    const std::string ships = folder.File("texts/ships.txt");
    const std::string page = folder.File("texts/more/page.html");
    const std::string docx = kData + "docx/sample.docx";
    const std::vector<std::vector<std::string>> orders = {
        {sea, ships, page, docx}, {docx, page, ships, sea}, {ships, docx, sea, page}};
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"--order", "freq"}, {"--format", "7"}}) {
        std::string first;
        for (const std::vector<std::string>& inputs : orders) {
            std::vector<std::string> args = options;
            args.insert(args.end(), inputs.begin(), inputs.end());
            const RunResult result = RunCount(args);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, "");
            if (first.empty()) first = result.out;
            EXPECT_EQ(result.out, first);
        }
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--recursive", folder.File("texts"), docx});
        EXPECT_EQ(RunCount(args).out, first);
    }
    EXPECT_EQ(RunCount({"--order", "freq", "--top", "3", "--format", "5", sea, ships, page}).out,
              "    Freq  Word (longest has 10 characters)\n"
              "       6  the\n"
              "       3  harbour\n"
              "       3  sea\n");
}

// Text, web page and document are counted; the binary file, the empty one, the one that cannot
// be read, the hidden one and the folder within the folder are skipped, each with one line, and
// the count lists the rest with status 0.
TEST_F(CorpusCommandTest, AFolderOfMixedFilesCountsTheTextsAndSkipsTheRest) {
    std::string binary;
    for (int c = 0; c < 64; ++c) binary += static_cast<char>(c);
    folder.Write("texts/bytes.bin", binary);
    folder.Write("texts/empty.txt", "");
    folder.Write("texts/.notes.txt", "hidden words");
    folder.Write("texts/doc.docx", ReadWholeFile(kData + "docx/sample.docx"));
    folder.Write("texts/page.htm", ReadWholeFile(folder.File("texts/more/page.html")));
    ASSERT_EQ(::symlink("loop", folder.File("texts/loop").c_str()), 0);
    const bool root = ::geteuid() == 0;
    if (!root) ::chmod(folder.Write("texts/locked.txt", "locked words\r\n").c_str(), 0);

    const RunResult result =
        RunCount({"--stats", "--order", "freq", "--top", "4", folder.File("texts")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "   Rank    Freq  Word (longest has 10 characters)\n"
              "      1       6  the\n"
              "      2       3  harbour\n"
              "      3       3  paragraph\n"
              "      4       3  sea\n");
    const std::string dir = folder.Path();
    EXPECT_EQ(Relative(result.err, dir),
              "zqf-count: DIR/texts/.notes.txt: skipped: a hidden file.\n"
              "zqf-count: DIR/texts/bytes.bin: skipped: it is not an ANSI or UTF-8 encoded text "
              "file; it appears to be a binary file.\n"
              "zqf-count: DIR/texts/empty.txt: skipped: it is zero-length.\n" +
                  std::string(root ? ""
                                   : "zqf-count: DIR/texts/locked.txt: skipped: it cannot be "
                                     "opened (permission denied).\n") +
                  "zqf-count: DIR/texts/loop: skipped: it cannot be reached: Path/File access "
                  "error (error #75).\n"
                  "zqf-count: DIR/texts/more: skipped: a folder within a folder; --recursive "
                  "counts its files.\n"
                  "Number of words in this list: 29\n"
                  "Number of words ignored:  0\n"
                  "Number of instances of words in this list: 43\n"
                  "Total number of instances of words: 43\n"
                  "Number of files counted: 4\n"
                  "Number of files skipped: " +
                  std::string(root ? "5" : "6") + "\n");
}

TEST_F(CorpusCommandTest, ACountFailsOnlyWhenNoFileCanBeCounted) {
    TempFolder refused;
    refused.Write("empty.txt", "");
    refused.Write("tiny.txt", "abc");
    refused.Write("letter.rtf", "{\\rtf1\\ansi Dear Ann}\r\n");
    const RunResult result = RunCount(
        {"--stats", refused.Path(), refused.File("missing.txt"), kData + "docx/corrupted.docx"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Relative(result.err, refused.Path()),
              "zqf-count: DIR/empty.txt: skipped: it is zero-length.\n"
              "zqf-count: DIR/letter.rtf: skipped: it is an RTF file.\n"
              "zqf-count: DIR/tiny.txt: skipped: it contains only from 1 to 4 bytes.\n"
              "zqf-count: DIR/missing.txt: skipped: it does not exist.\n"
              "zqf-count: " +
                  kData +
                  "docx/corrupted.docx: Invalid checksum found. Do you wish to scan this file "
                  "anyway? (answered No)\n"
                  "zqf-count: No file was counted.\n");
    EXPECT_EQ(result.out, "");
    // An empty folder has no file to count either.
    TempFolder empty;
    EXPECT_EQ(RunCount({empty.Path()}).err, "zqf-count: No file was counted.\n");
}

// Run in the fixture's folder, so that the files' names are the same in every run.
class InFolder {
  public:
    explicit InFolder(const std::string& folder) {
        char* cwd = ::getcwd(nullptr, 0);
        if (cwd != nullptr) previous_ = cwd;
        std::free(cwd);
        changed_ = ::chdir(folder.c_str()) == 0;
    }
    ~InFolder() {
        if (changed_) (void)!::chdir(previous_.c_str());
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    bool Changed() const { return changed_; }

  private:
    std::string previous_;
    bool changed_ = false;
};

// The fixture's files, in the order of the list: texts/more/page.html (the, harbour, the,
// lighthouse), texts/sea.txt (the, sea, the, sea, and, the, harbour), texts/ships.txt (ships,
// the, harbour, ships, sea).
TEST_F(CorpusCommandTest, TheDocumentFrequencyAndPerFileColumnsInEveryKindOfTable) {
    InFolder inFolder(folder.Path());
    ASSERT_TRUE(inFolder.Changed());
    const std::vector<std::string> args = {"--recursive", "--order", "freq", "--document-frequency",
                                           "--per-file"};
    auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> all = args;
        all.insert(all.end(), more.begin(), more.end());
        all.push_back("texts");
        const RunResult result = RunCount(all);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        return result;
    };
    run({"--output-format", "csv", "--relative", "-o", "words.csv"});
    EXPECT_EQ(ReadWholeFile(folder.File("words.csv")),
              "Rank,Frequency,Word,Percent,Per million,Cumulative percent,Files,Files percent,"
              "texts/more/page.html,texts/sea.txt,texts/ships.txt\r\n"
              "1,6,the,37.5000,375000.00,37.5000,3,100.0000,2,3,1\r\n"
              "2,3,harbour,18.7500,187500.00,56.2500,3,100.0000,1,1,1\r\n"
              "3,3,sea,18.7500,187500.00,75.0000,2,66.6667,0,2,1\r\n"
              "4,2,ships,12.5000,125000.00,87.5000,1,33.3333,0,0,2\r\n"
              "5,1,and,6.2500,62500.00,93.7500,1,33.3333,0,1,0\r\n"
              "6,1,lighthouse,6.2500,62500.00,100.0000,1,33.3333,1,0,0\r\n");
    const RunResult semicolons =
        run({"--output-format", "csv-bom", "--delimiter", ";", "--top", "1", "-o", "-"});
    EXPECT_EQ(semicolons.out,
              "\xEF\xBB\xBFRank;Frequency;Word;Files;Files percent;texts/more/page.html;"
              "texts/sea.txt;texts/ships.txt\r\n"
              "1;6;the;3;100,0000;2;3;1\r\n");
    const RunResult tsv = run({"--output-format", "tsv", "--top", "3", "-o", "-"});
    EXPECT_EQ(tsv.out,
              "Rank\tFrequency\tWord\tFiles\tFiles percent\ttexts/more/page.html\t"
              "texts/sea.txt\ttexts/ships.txt\n"
              "1\t6\tthe\t3\t100.0000\t2\t3\t1\n"
              "2\t3\tharbour\t3\t100.0000\t1\t1\t1\n"
              "3\t3\tsea\t2\t66.6667\t0\t2\t1\n");
    const RunResult json = run({"--output-format", "json", "--top", "2", "-o", "-"});
    EXPECT_EQ(json.out,
              "[\n"
              "{\"rank\": 1, \"frequency\": 6, \"word\": \"the\", \"files\": 3, \"filesPercent\": "
              "100.0000, \"perFile\": {\"texts/more/page.html\": 2, \"texts/sea.txt\": 3, "
              "\"texts/ships.txt\": 1}},\n"
              "{\"rank\": 2, \"frequency\": 3, \"word\": \"harbour\", \"files\": 3, "
              "\"filesPercent\": 100.0000, \"perFile\": {\"texts/more/page.html\": 1, "
              "\"texts/sea.txt\": 1, \"texts/ships.txt\": 1}}\n"
              "]\n");
    // A column title is never protected as a word is, a name that a spreadsheet would read as
    // a formula neither: the header row is read as it is.
    folder.Write("=1+2.txt", "the harbour\r\n");
    EXPECT_EQ(RunCount({"--per-file", "--top", "1", "--output-format", "csv", "-o", "-", "=1+2.txt",
                        "texts/sea.txt"})
                  .out,
              "Rank,Frequency,Word,=1+2.txt,texts/sea.txt\r\n"
              "1,4,the,1,3\r\n");
    // The document frequency goes in front of the listing on standard output too.
    const RunResult listing = RunCount({"--recursive", "--order", "freq", "--document-frequency",
                                        "--relative", "--top", "3", "texts"});
    EXPECT_EQ(listing.out,
              " Percent  Per million  Cumulative  Files   Files %     Rank    Freq  Word (longest "
              "has 10 characters)\n"
              " 37.5000    375000.00     37.5000      3  100.0000        1       6  the\n"
              " 18.7500    187500.00     56.2500      3  100.0000        2       3  harbour\n"
              " 18.7500    187500.00     75.0000      2   66.6667        3       3  sea\n");
}

// Standard input is one of the files, called so in notices and columns; a single input gets
// the columns of its one file.
TEST_F(CorpusCommandTest, StandardInputAndASingleInputHaveTheirColumns) {
    const RunResult both = RunCount({"--order", "freq", "--per-file", "--output-format", "tsv",
                                     "-o", "-", "-", folder.File("texts/sea.txt")},
                                    "sea shanties at sea\n");
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(Relative(both.out, folder.Path()),
              "Rank\tFrequency\tWord\tstandard input\tDIR/texts/sea.txt\n"
              "1\t4\tsea\t2\t2\n"
              "2\t3\tthe\t0\t3\n"
              "3\t1\tand\t0\t1\n"
              "4\t1\tharbour\t0\t1\n"
              "5\t1\tshanties\t1\t0\n");
    const RunResult single = RunCount({"--order", "freq", "--document-frequency", "--per-file",
                                       "--output-format", "csv", "-o", "-", "-"},
                                      "sea shanties at sea\n");
    EXPECT_EQ(single.out,
              "Rank,Frequency,Word,Files,Files percent,standard input\r\n"
              "1,2,sea,1,100.0000,2\r\n"
              "2,1,shanties,1,100.0000,1\r\n");
}

TEST_F(CorpusCommandTest, TheColumnsOfTheFilesNeedATableToGoTo) {
    const std::string texts = folder.File("texts");
    const std::string tryHelp = "Try 'zqf-count --help' for more information.\n";
    const struct {
        std::vector<std::string> args;
        std::string error;
    } rows[] = {
        {{"--per-file", texts},
         "zqf-count: --per-file adds columns to the csv, csv-bom, tsv and json kinds of output "
         "file: add --output-format KIND -o FILE\n"},
        {{"--per-file", "-o", folder.File("list.txt"), texts},
         "zqf-count: --per-file adds columns to the csv, csv-bom, tsv and json kinds of output "
         "file: add --output-format KIND -o FILE\n"},
        {{"--document-frequency", "-o", folder.File("list.txt"), texts},
         "zqf-count: --document-frequency adds columns to the csv, csv-bom, tsv and json kinds "
         "of output file and to the listing on standard output: add --output-format KIND\n"},
        {{"-", texts, "-"}, "zqf-count: standard input (-) can be given only once\n"},
    };
    for (const auto& row : rows) {
        const RunResult result = RunCount(row.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, row.error + tryHelp);
    }
}

// On a terminal a line shows the files done, the bytes and the current file, never wider than
// the terminal, and is cleared at the end.
TEST_F(CorpusCommandTest, AProgressLineOnATerminal) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CountCommandEnvironment terminal;
    terminal.stderrIsTerminal = true;
    terminal.terminalColumns = 40;
    ASSERT_EQ(RunCountCommand({"--recursive", folder.File("texts")}, in, out, err, terminal), 0);
    const std::string shown = err.str();
    EXPECT_NE(shown.find("\r3 of 3 files, 159 bytes: "), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), " \r") << "cleared at the end";
    for (size_t start = 0, end = 0; start < shown.size(); start = end + 1) {
        end = std::min(shown.find('\r', start), shown.size());
        const std::string line = shown.substr(start, end - start);
        EXPECT_LT(Utf8ToUtf16(line).size(), 40u) << line;
    }
}

// An output file in a folder that is counted is left out of the count and then replaced.
TEST_F(CorpusCommandTest, TheOutputFileInACountedFolderIsNotCounted) {
    const std::string list = folder.Write("texts/list.txt", "old list words\r\n");
    const RunResult result =
        RunCount({"--format", "8", "-o", list, folder.File("texts"), folder.File("texts")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Relative(result.err, folder.Path()),
              "zqf-count: DIR/texts/list.txt: skipped: it is the output file.\n"
              "zqf-count: DIR/texts/more: skipped: a folder within a folder; --recursive counts "
              "its files.\n"
              "zqf-count: DIR/texts/list.txt: skipped: it is the output file.\n"
              "zqf-count: DIR/texts/more: skipped: a folder within a folder; --recursive counts "
              "its files.\n"
              "zqf-count: DIR/texts/sea.txt: skipped: it is given more than once.\n"
              "zqf-count: DIR/texts/ships.txt: skipped: it is given more than once.\n");
    EXPECT_NE(ReadWholeFile(list).find("harbour\r\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(list).find("old"), std::string::npos);
}

// The first count of the process in the Unicode word mode is a corpus count, so its workers make
// their word finders, and ICU its data, at the same time (the thread-sanitizer stage of the test
// command runs this test in a process of its own).
TEST_F(CorpusCommandTest, WordsInEveryScriptOnEveryWorkerAtOnce) {
    for (int file = 0; file < 8; ++file) {
        folder.Write("texts/more/" + std::to_string(file) + ".txt",
                     "\xD0\x91\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA \xE4\xB8\xAD\xE6\x96\x87 "
                     "the sea\r\n");
    }
    const RunResult result = RunCount({"--unicode", "--recursive", "--order", "freq",
                                       "--output-format", "csv", "-o", "-", folder.File("texts")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Rank,Frequency,Word\r\n1,14,the\r\n2,11,sea\r\n3,8,\xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE"
              "\xD0\xBA\r\n4,8,\xE4\xB8\xAD\xE6\x96\x87\r\n5,3,harbour\r\n6,2,ships\r\n7,1,and"
              "\r\n8,1,lighthouse\r\n");
}

}  // namespace
}  // namespace zqf
