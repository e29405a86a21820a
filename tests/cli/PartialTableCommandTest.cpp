// zqf-count --partial and --merge: partial tables of the inputs of a corpus (a file each, or the
// shards of a folder) merged list, in every kind of output with the files' columns, with the
// statistics and the notices, exactly what one run over the inputs lists; the order and the
// grouping of the merge change nothing but the order of the files; and each table that cannot
// be added up is refused with its message, as are the options that do not go together.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;

    bool operator==(const RunResult&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const RunResult& result) {
    return stream << "status " << result.status << "\n--- out:\n"
                  << result.out << "\n--- err:\n"
                  << result.err;
}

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

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Runs in the fixture's folder, so that the files' names are the same in every run.
class PartialTableCommandTest : public ::testing::Test {
  protected:
    PartialTableCommandTest() {
        char* cwd = ::getcwd(nullptr, 0);
        previous_ = cwd != nullptr ? cwd : "/";
        std::free(cwd);
        ::mkdir(folder.File("texts").c_str(), 0700);
        ::mkdir(folder.File("texts/more").c_str(), 0700);
        ::mkdir(folder.File("parts").c_str(), 0700);
        folder.Write("texts/sea.txt", "The sea, the sea and the harbour.\r\n");
        folder.Write("texts/ships.txt", "Ships in the harbour; ships at sea.\r\n");
        folder.Write("texts/more/page.html",
                     "<html><body><p>The harbour &amp; the lighthouse</p>"
                     "<!-- not counted --></body></html>\r\n");
        folder.Write("texts/doc.docx", ReadWholeFile(kData + "docx/sample.docx"));
        folder.Write("texts/empty.txt", "");
        folder.Write("texts/.notes.txt", "hidden words");
        folder.Write("texts/utf8.txt", ReadWholeFile(kData + "utf8_text.txt"));
        EXPECT_EQ(::chdir(folder.Path().c_str()), 0);
    }
    ~PartialTableCommandTest() override { (void)!::chdir(previous_.c_str()); }

    // The partial table of the inputs, written to parts/NAME.
    std::string Partial(const std::string& name, const std::vector<std::string>& options,
                        const std::vector<std::string>& inputs) {
        const std::string path = "parts/" + name;
        const RunResult result =
            RunCount(Joined(Joined({"--partial", "-o", path}, options), inputs));
        EXPECT_EQ(result.status, 0) << result;
        EXPECT_EQ(result.out, "");
        return path;
    }

    TempFolder folder;
    std::string previous_;
};

// The kinds of listing, each with the files' columns it takes.
struct Listing {
    std::vector<std::string> options;
    bool documentFrequency;
    bool perFile;
};
const std::vector<Listing> kListings = {
    {{"--order", "freq", "--stats"}, true, false},
    {{"--format", "1", "--commas", "--min-frequency", "2", "-o", "-"}, false, false},
    {{"--output-format", "csv", "--relative", "-o", "-"}, true, true},
    {{"--output-format", "tsv", "--top", "5", "-o", "-"}, true, true},
    {{"--output-format", "json", "--order", "freq", "-o", "-"}, true, true},
};

// Each input's partial table, merged in the order of the inputs, lists what one run over them
// lists: the list, the columns of the files, the statistics of the files.
TEST_F(PartialTableCommandTest, APartialTableOfEachInputMergedIsOneRunOverTheInputs) {
    const std::vector<std::string> inputs = {"texts/sea.txt", "texts/more/page.html",
                                             "texts/doc.docx", "texts/ships.txt"};
    std::vector<std::string> parts;
    for (const std::string& input : inputs) {
        parts.push_back(
            Partial(input.substr(input.rfind('/') + 1) + ".part", {"--per-file"}, {input}));
    }
    for (const Listing& listing : kListings) {
        std::vector<std::vector<std::string>> columns = {{}};
        if (listing.documentFrequency) columns.push_back({"--document-frequency"});
        if (listing.perFile) columns.push_back({"--per-file", "--document-frequency"});
        for (const std::vector<std::string>& more : columns) {
            const std::vector<std::string> options = Joined(listing.options, more);
            SCOPED_TRACE(::testing::PrintToString(options));
            const RunResult one = RunCount(Joined(options, inputs));
            ASSERT_EQ(one.status, 0) << one;
            EXPECT_EQ(RunCount(Joined(Joined({"--merge"}, options), parts)), one);
        }
    }
}

// A folder's shards (every entry in one, a skipped file with its notice where it falls), merged:
// the notices of the shards in their order and the merge's list and statistics are one run's.
TEST_F(PartialTableCommandTest, TheShardsOfAFolderMergedAreOneRunOverTheFolder) {
    const std::vector<std::string> rules = {"--recursive", "--plurals", "--numerals"};
    const std::vector<std::string> listing = {"--order", "freq",       "--stats", "--output-format",
                                              "csv",     "--per-file", "-o",      "-"};
    const RunResult one = RunCount(Joined(Joined(rules, listing), {"texts"}));
    ASSERT_EQ(one.status, 0) << one;
    for (int shards : {1, 2, 3, 7}) {
        SCOPED_TRACE(shards);
        std::vector<std::string> parts;
        std::string notices;
        for (int i = 1; i <= shards; ++i) {
            const std::string shard = std::to_string(i) + "/" + std::to_string(shards);
            const std::string path = "parts/shard" + std::to_string(i);
            const RunResult counted = RunCount(
                Joined(Joined({"--partial", "--per-file", "--shard", shard, "-o", path}, rules),
                       {"texts"}));
            EXPECT_EQ(counted.status, 0) << counted;
            notices += counted.err;
            parts.push_back(path);
        }
        const RunResult merged = RunCount(Joined(Joined({"--merge"}, listing), parts));
        EXPECT_EQ(merged.out, one.out);
        EXPECT_EQ(notices + merged.err, one.err);
        EXPECT_EQ(merged.status, 0);
    }
}

// The letters outside Windows-1252 that the default rules did not count are said once, after
// the listing, one line per file in the order of the files: by the merge of the tables that
// carry them (their counts say nothing of them), as by one run over the inputs.
TEST_F(PartialTableCommandTest, TheLettersNotCountedAreSaidByTheMergeAsByOneRun) {
    ::mkdir(folder.File("letters").c_str(), 0700);
    folder.Write("letters/a.txt", "Dvo\xC5\x99\xC3\xA1k a Martin\xC5\xAF\n");
    folder.Write("letters/b.txt", "The sea.\n");
    folder.Write("letters/c.txt",
                 "\xC5\x81\xC3\xB3"
                 "d\xC5\xBA and \xC5\x81\xC3\xB3"
                 "d\xC5\xBA\n");
    const RunResult one = RunCount({"--order", "freq", "letters"});
    ASSERT_EQ(one.status, 0) << one;
    ASSERT_EQ(one.err,
              "zqf-count: letters/a.txt: 2 letters outside Windows-1252 were not counted as "
              "letters; --unicode counts words in every script.\n"
              "zqf-count: letters/c.txt: 4 letters outside Windows-1252 were not counted as "
              "letters; --unicode counts words in every script.\n");
    for (int shards : {1, 2, 3}) {
        SCOPED_TRACE(shards);
        std::vector<std::string> parts;
        for (int i = 1; i <= shards; ++i) {
            const std::string path = "parts/letters" + std::to_string(i);
            const RunResult counted =
                RunCount({"--partial", "--shard", std::to_string(i) + "/" + std::to_string(shards),
                          "-o", path, "letters"});
            EXPECT_EQ(counted, (RunResult{0, "", ""}));
            parts.push_back(path);
        }
        EXPECT_EQ(RunCount(Joined({"--merge", "--order", "freq"}, parts)), one);
        // Carried through a merge into a partial table, too.
        ASSERT_EQ(RunCount(Joined({"--merge", "--partial", "-o", "parts/sum"}, parts)).status, 0);
        EXPECT_EQ(RunCount({"--merge", "--order", "freq", "parts/sum"}), one);
    }
    // One file: named as its own run names it.
    const RunResult alone = RunCount({"letters/c.txt"});
    ASSERT_EQ(alone.status, 0) << alone;
    EXPECT_NE(alone.err, "");
    EXPECT_EQ(RunCount({"--merge", Partial("c", {}, {"letters/c.txt"})}), alone);
}

// Any grouping of the merge gives the same partial table, byte for byte, and the same list; any
// order of the tables the same list, with the files' columns in the order of the tables.
TEST_F(PartialTableCommandTest, TheOrderAndTheShapeOfTheMergeChangeNothingButTheFilesOrder) {
    const std::vector<std::string> inputs = {"texts/sea.txt", "texts/ships.txt",
                                             "texts/more/page.html", "texts/utf8.txt"};
    std::vector<std::string> p;
    for (size_t i = 0; i < inputs.size(); ++i) {
        p.push_back(Partial("p" + std::to_string(i), {"--per-file"}, {inputs[i]}));
    }
    const auto merge = [&](const std::string& name, const std::vector<std::string>& parts) {
        const std::string path = "parts/" + name;
        const RunResult result =
            RunCount(Joined({"--merge", "--partial", "--per-file", "-o", path}, parts));
        EXPECT_EQ(result, (RunResult{0, "", ""}));
        return path;
    };
    const std::string flat = merge("flat", p);
    const std::string pairs =
        merge("pairs", {merge("ab", {p[0], p[1]}), merge("cd", {p[2], p[3]})});
    const std::string deep =
        merge("deep", {p[0], merge("bcd", {p[1], merge("cd2", {p[2], p[3]})})});
    EXPECT_EQ(ReadWholeFile(pairs), ReadWholeFile(flat));
    EXPECT_EQ(ReadWholeFile(deep), ReadWholeFile(flat));
    const std::vector<std::string> listing = {"--per-file", "--output-format", "csv", "-o",
                                              "-",          "--stats"};
    EXPECT_EQ(RunCount(Joined(Joined({"--merge"}, listing), {deep})),
              RunCount(Joined(listing, inputs)));
    // Another order: the order of the files' columns follows it.
    EXPECT_EQ(RunCount(Joined(Joined({"--merge"}, listing), {p[3], p[1], p[0], p[2]})),
              RunCount(Joined(listing, {inputs[3], inputs[1], inputs[0], inputs[2]})));
    // A partial table on standard output is the same table.
    EXPECT_EQ(
        RunCount({"--merge", "--partial", "--per-file", "-o", "-", p[0], p[1], p[2], p[3]}).out,
        ReadWholeFile(flat));
    EXPECT_EQ(RunCount(Joined({"--merge", "--order", "freq"}, {p[0], "-"}), ReadWholeFile(p[1])),
              RunCount({"--order", "freq", inputs[0], inputs[1]}));
}

// The threshold is the merge's: the words it drops count in the totals as in one run.
TEST_F(PartialTableCommandTest, TheMergeSetsTheThresholdAndTheTotalsKeepEveryWord) {
    const std::string a = Partial("a", {"--ignore", "sea"}, {"texts/sea.txt"});
    const std::string b = Partial("b", {"--ignore", "sea"}, {"texts/ships.txt"});
    const RunResult merged = RunCount({"--merge", "--min-frequency", "3", "--stats", a, b});
    EXPECT_EQ(merged, RunCount({"--ignore", "sea", "--min-frequency", "3", "--stats",
                                "texts/sea.txt", "texts/ships.txt"}));
    EXPECT_EQ(merged.err,
              "Number of words in this list:  1\n"
              "No. of words ignored (other than common words):  3\n"
              "Number of instances of words in this list:  4\n"
              "Total number of instances of words: 12\n"
              "Number of files counted: 2\n"
              "Number of files skipped: 0\n");
    // One file's table alone is the count of that file, without the files' totals.
    EXPECT_EQ(RunCount({"--merge", "--stats", a}),
              RunCount({"--ignore", "sea", "--stats", "texts/sea.txt"}));
}

TEST_F(PartialTableCommandTest, TablesThatCannotBeAddedUpAreRefusedWithTheirMessage) {
    const std::string sea = Partial("sea", {"--per-file"}, {"texts/sea.txt"});
    const std::string cased = Partial("cased", {"--case"}, {"texts/ships.txt"});
    const std::string bare = Partial("bare", {}, {"texts/ships.txt"});
    const std::string good = ReadWholeFile(sea);
    folder.Write("parts/truncated", good.substr(0, good.size() - 7));
    std::string damaged = good;
    damaged[good.find("harbour")] ^= 0x01;
    folder.Write("parts/damaged", damaged);
    std::string version = good;
    version[8] = 3;
    folder.Write("parts/version", version);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{sea, cased},
         "zqf-count: parts/cased: counted with other word rules than parts/sea (case: yes "
         "against no); only tables counted by the same rules add up.\n"},
        {{"--per-file", "--output-format", "csv", "-o", "-", sea, bare},
         "zqf-count: parts/bare: it holds no counts per file (a partial table made with "
         "--per-file does).\n"},
        {{sea, "parts/truncated"},
         "zqf-count: parts/truncated: the partial table is truncated (it ends before its last "
         "record and its check).\n"},
        {{sea, "parts/damaged"},
         "zqf-count: parts/damaged: the partial table is damaged (its checksum does not "
         "match).\n"},
        {{"parts/version", sea},
         "zqf-count: parts/version: a partial table of format version 3, which this zqf-count "
         "does not read (it reads versions 1 to 2).\n"},
        {{sea, "texts/sea.txt"},
         "zqf-count: texts/sea.txt: not a partial table (zqf-count --partial writes them).\n"},
        {{sea, "parts/missing"},
         "zqf-count: parts/missing: the partial table cannot be read: File not found (error "
         "#53).\n"},
        {{"-o", sea, sea},
         "zqf-count: " + sea +
             ": Output file cannot be the same as the input "
             "file.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult result = RunCount(Joined({"--merge"}, c.args));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.message);
    }
    EXPECT_EQ(ReadWholeFile(sea), good);
}

// A part that holds no countable file is a partial table all the same, whose files count in the
// merge; a merge of such parts alone counted no file.
TEST_F(PartialTableCommandTest, APartWithoutFilesIsATableAndAMergeOfNoneCountedNoFile) {
    const RunResult empty = RunCount({"--partial", "-o", "parts/empty", "texts/empty.txt"});
    EXPECT_EQ(empty,
              (RunResult{0, "", "zqf-count: texts/empty.txt: skipped: it is zero-length.\n"}));
    const std::string sea = Partial("sea", {}, {"texts/sea.txt"});
    const RunResult one = RunCount({"--stats", "texts/sea.txt", "texts/empty.txt"});
    const std::string skipped = "zqf-count: texts/empty.txt: skipped: it is zero-length.\n";
    ASSERT_EQ(one.err.substr(0, skipped.size()), skipped);
    EXPECT_EQ(RunCount({"--merge", "--stats", sea, "parts/empty"}),
              (RunResult{0, one.out, one.err.substr(skipped.size())}));
    EXPECT_EQ(RunCount({"--merge", "parts/empty"}),
              (RunResult{1, "", "zqf-count: No file was counted.\n"}));
}

TEST_F(PartialTableCommandTest, OptionsThatDoNotGoTogetherAreUsageErrors) {
    const std::string more = "\nTry 'zqf-count --help' for more information.\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--partial", "texts"},
         "--partial writes a partial table: add -o PART (- for standard "
         "output)"},
        {{"--partial", "--order", "freq", "-o", "p", "texts"},
         "--order is for the listing, which --partial does not make: give it to --merge"},
        {{"--partial", "--min-frequency", "3", "-o", "p", "texts"},
         "--min-frequency is for the listing, which --partial does not make: give it to --merge"},
        {{"--merge", "--case", "p"},
         "--case decides what is counted, which the partial tables hold: give it to the counts "
         "(--partial)"},
        {{"--merge", "--recursive", "p"},
         "--recursive decides what is counted, which the partial tables hold: give it to the "
         "counts (--partial)"},
        {{"--shard", "1/2", "texts"},
         "--shard counts a part of the inputs for a partial table: add --partial"},
        {{"--merge", "--partial", "--shard", "1/2", "-o", "p", "q"},
         "--shard counts a part of the inputs' files, not of partial tables"},
        {{"--partial", "--shard", "3/2", "-o", "p", "texts"},
         "--shard takes I/K, the I-th of K shards (1 <= I <= K), not '3/2'"},
        {{"--partial", "--shard", "1/2", "-o", "p", "-"},
         "--shard lists the inputs anew for every shard: standard input (-) cannot be shared "
         "out"},
    };
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(RunCount(args), (RunResult{2, "", "zqf-count: " + message + more}));
    }
}

}  // namespace
}  // namespace zqf
