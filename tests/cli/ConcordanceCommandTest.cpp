// zqf-count --concordance: the lines of a word's places on standard output and as tables with
// -o, for a text, a web page, a document, standard input and several files; the word made by
// the run's rules (plurals, case, the Unicode mode); the context's width; and the usage errors
// and refusals. Table-driven: each case gives the arguments and the whole output expected.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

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

std::string Relative(std::string text, const std::string& folder) {
    for (size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.replace(at, folder.size(), "DIR");
    }
    return text;
}

struct ConcordanceCase {
    const char* name;
    std::vector<std::string> args;  // "DIR/" is the fixture folder; -o DIR/out.* is read back
    std::string out;
    std::string err;
    int status = 0;
    std::string standardInput = {};
};

class ConcordanceCommandTest : public ::testing::TestWithParam<ConcordanceCase> {
  protected:
    ConcordanceCommandTest() {
        folder.Write("psalm.txt",
                     "The LORD is my shepherd; I shall not want.\r\n"
                     "/* the lord */ He maketh me to lie down: the Lord.\r\n"
                     "Houses of the LORD, a house.\r\n");
        folder.Write("page.html",
                     "<html><head><title>lord</title></head><body>\n"
                     "<p class=\"lord\">O lord &amp; king</p><!-- lord -->\n"
                     "</body></html>\n");
        folder.Write("strasse.txt",
                     "Die Stra\xC3\x9F"
                     "e und die STRASSE.\r\n");
    }
    TempFolder folder;
};

TEST_P(ConcordanceCommandTest, WritesTheLinesOfTheWordsPlaces) {
    const ConcordanceCase& c = GetParam();
    std::vector<std::string> args;
    std::string outputFile;
    for (size_t i = 0; i < c.args.size(); ++i) {
        std::string arg = c.args[i];
        if (arg.rfind("DIR/", 0) == 0) arg = folder.Path() + arg.substr(3);
        if (i > 0 && c.args[i - 1] == "-o" && arg != "-") outputFile = arg;
        args.push_back(arg);
    }
    const RunResult result = RunCount(args, c.standardInput);
    EXPECT_EQ(result.status, c.status);
    const std::string out = outputFile.empty() ? result.out : ReadWholeFile(outputFile);
    EXPECT_EQ(Relative(out, folder.Path()), c.out);
    EXPECT_EQ(Relative(result.err, folder.Path()), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConcordanceCommandTest,
    ::testing::Values(
        ConcordanceCase{"Text",
                        {"--concordance", "Lord", "DIR/psalm.txt"},
                        "DIR/psalm.txt:1: the [lord] is my shepherd; i shall\n"
                        "DIR/psalm.txt:2: me to lie down: the [lord] .\n"
                        "DIR/psalm.txt:3: houses of the [lord] , a house.\n",
                        ""},
        ConcordanceCase{"ContextOfTwoWords",
                        {"--context", "2", "--concordance", "lord", "DIR/psalm.txt"},
                        "DIR/psalm.txt:1: the [lord] is my\n"
                        "DIR/psalm.txt:2: down: the [lord] .\n"
                        "DIR/psalm.txt:3: of the [lord] , a house.\n",
                        ""},
        ConcordanceCase{"CaseSignificant",
                        {"--case", "--concordance", "LORD", "--context", "1", "DIR/psalm.txt"},
                        "DIR/psalm.txt:1: The [LORD] is\nDIR/psalm.txt:3: the [LORD] , a\n",
                        ""},
        ConcordanceCase{"PluralsFolded",
                        {"--plurals", "--concordance", "Houses", "--context", "1", "DIR/psalm.txt"},
                        "DIR/psalm.txt:3: [houses] of\nDIR/psalm.txt:3: a [house] .\n",
                        ""},
        ConcordanceCase{"WebPage",
                        {"--concordance", "lord", "DIR/page.html"},
                        // The title is text here: the page has no DOCTYPE whose head is left out.
                        "DIR/page.html:1: [lord]\nDIR/page.html:2: o [lord] & king\n",
                        ""},
        ConcordanceCase{
            "UnicodeWords",
            {"--unicode", "--concordance", "STRASSE", "--context", "1", "DIR/strasse.txt"},
            "DIR/strasse.txt:1: Die [Stra\xC3\x9F"
            "e] und\n"
            "DIR/strasse.txt:1: die [STRASSE] .\n",
            ""},
        ConcordanceCase{"StandardInput",
                        {"--concordance", "sea", "-"},
                        "standard input:2: the [sea]\n",
                        "",
                        0,
                        "No water.\nThe sea\n"},
        ConcordanceCase{
            "SeveralFiles",
            {"--concordance", "lord", "--context", "1", "DIR/page.html", "DIR/psalm.txt"},
            "DIR/page.html:1: [lord]\n"
            "DIR/page.html:2: o [lord] & king\n"
            "DIR/psalm.txt:1: the [lord] is\n"
            "DIR/psalm.txt:2: the [lord] .\n"
            "DIR/psalm.txt:3: the [lord] , a\n",
            ""},
        ConcordanceCase{
            "TsvFile",
            {"--concordance", "lord", "--context", "1", "-o", "DIR/out.tsv", "DIR/psalm.txt"},
            "File\tLine\tLeft\tWord\tRight\n"
            "DIR/psalm.txt\t1\tthe\tlord\tis\n"
            "DIR/psalm.txt\t2\tthe\tlord\t.\n"
            "DIR/psalm.txt\t3\tthe\tlord\t, a\n",
            ""},
        ConcordanceCase{"CsvFile",
                        {"--concordance", "house", "--context", "1", "--output-format", "csv",
                         "--delimiter", ";", "-o", "DIR/out.csv", "-"},
                        "File;Line;Left;Word;Right\r\nstandard input;1;a;house;\"=\"\"1\"\"\"\r\n",
                        "",
                        0,
                        "A house 1 here.\n"},
        ConcordanceCase{"CsvFileUnguarded",
                        {"--concordance", "house", "--context", "1", "--output-format", "csv",
                         "--no-guard", "-o", "DIR/out.csv", "-"},
                        "File,Line,Left,Word,Right\r\nstandard input,1,a,house,1\r\n",
                        "",
                        0,
                        "A house 1 here.\n"},
        ConcordanceCase{"JsonOnStandardOutput",
                        {"--concordance", "shepherd", "--context", "1", "--output-format", "json",
                         "-o", "-", "DIR/psalm.txt"},
                        "[\n{\"file\": \"DIR/psalm.txt\", \"line\": 1, \"left\": \"my\", "
                        "\"word\": \"shepherd\", \"right\": \"; i\"}\n]\n",
                        ""},
        ConcordanceCase{"NotFound",
                        {"--concordance", "zebra", "DIR/psalm.txt"},
                        "",
                        "zqf-count: \xE2\x80\x9Czebra\xE2\x80\x9D was not found.\n"},
        // The filters stand in front of the concordance as in front of the table: a word to
        // ignore (or a common word left out) is counted nowhere, so it has no places.
        ConcordanceCase{"AWordToIgnoreHasNoPlaces",
                        {"--ignore", "shepherd LORD", "--concordance", "lord", "DIR/psalm.txt"},
                        "",
                        "zqf-count: \xE2\x80\x9Clord\xE2\x80\x9D was not found.\n"},
        ConcordanceCase{
            "OtherWordsToIgnoreLeaveItsPlaces",
            {"--ignore", "the", "--concordance", "lord", "--context", "1", "DIR/psalm.txt"},
            "DIR/psalm.txt:1: the [lord] is\nDIR/psalm.txt:2: the [lord] .\n"
            "DIR/psalm.txt:3: the [lord] , a\n",
            ""},
        ConcordanceCase{"NotAWord",
                        {"--concordance", "a", "DIR/psalm.txt"},
                        "",
                        "zqf-count: \xE2\x80\x9C"
                        "a\xE2\x80\x9D is not a word under these "
                        "rules.\n",
                        1},
        ConcordanceCase{"MissingInput",
                        {"--concordance", "lord", "DIR/missing.txt"},
                        "",
                        "zqf-count: DIR/missing.txt: Input file does not exist.\n",
                        1},
        ConcordanceCase{"ContextWithoutConcordance",
                        {"--context", "3", "DIR/psalm.txt"},
                        "",
                        "zqf-count: --context goes with --concordance\n"
                        "Try 'zqf-count --help' for more information.\n",
                        2},
        ConcordanceCase{"WithTop",
                        {"--concordance", "lord", "--top", "3", "DIR/psalm.txt"},
                        "",
                        "zqf-count: --concordance lists lines, not words: --top, --stats, "
                        "--document-frequency and --per-file do not go with it\n"
                        "Try 'zqf-count --help' for more information.\n",
                        2},
        ConcordanceCase{"BadContext",
                        {"--concordance", "lord", "--context", "many", "DIR/psalm.txt"},
                        "",
                        "zqf-count: --context takes a number of words from 0 to 100, not "
                        "'many'\nTry 'zqf-count --help' for more information.\n",
                        2}),
    [](const ::testing::TestParamInfo<ConcordanceCase>& row) { return row.param.name; });

}  // namespace
}  // namespace zqf
