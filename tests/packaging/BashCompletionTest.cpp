// The bash completion of zqf-count, loaded by bash as bash-completion loads it: it is the
// completion of the command, it offers exactly the options --help names, and it completes the
// values of the options that take one of a set, and files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "packaging/support/ShellCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kCompletion =
    std::string(ZQF_SOURCE_DIR) + "/packaging/zqf-count.bash-completion";

// Runs the script in bash after loading the completion.
ShellCommandResult InBash(const std::string& script) {
    return RunShellCommand("bash --norc --noprofile -c " +
                           ShellQuoted("source " + ShellQuoted(kCompletion) + " && " + script));
}

std::set<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

TEST(BashCompletion, IsTheCompletionOfTheCommand) {
    const ShellCommandResult loaded = InBash("complete -p zqf-count");
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, "complete -F _zqf_count zqf-count\n");
    EXPECT_EQ(loaded.err, "");
}

TEST(BashCompletion, OffersTheOptionsOfHelp) {
    const ShellCommandResult help = RunShellCommand(ShellQuoted(ZQF_COUNT_EXECUTABLE) + " --help");
    ASSERT_EQ(help.status, 0);
    static const std::regex option(R"((^|[^A-Za-z0-9_-])(--?[a-z][a-z0-9-]*))");
    std::set<std::string> inHelp;
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         it != std::sregex_iterator(); ++it) {
        inHelp.insert((*it)[2].str());
    }
    std::set<std::string> offered;
    for (std::string word : Words(InBash("echo \"$_zqf_count_options\"").out)) {
        offered.insert(word.substr(0, word.find('=')));
    }
    EXPECT_EQ(offered, inHelp);
}

TEST(BashCompletion, CompletesValuesAndFiles) {
    TempFolder folder;
    folder.Write("sea.txt", "The sea.\n");
    folder.Write("ships.csv", "ships\n");
    ::mkdir(folder.File("letters").c_str(), 0700);
    const struct {
        std::vector<std::string> words;  // after zqf-count, the last one being completed
        std::string replies;             // sorted, one per line
    } rows[] = {
        {{"--ord"}, "--order"},
        {{"--no"}, "--no-decompress\n--no-guard\n--no-hyphens"},
        {{"--order", ""}, "alpha\nfreq"},
        {{"--order", "=", "f"}, "freq"},
        {{"--output-format", "c"}, "csv\ncsv-bom"},
        {{"--encoding", ""}, "ansi\nauto\nutf8"},
        {{"--common-words", "e"}, "en\nes"},
        {{"--common-words", "s"}, "sea.txt\nships.csv"},
        {{"--per-file", "=", ""}, "many"},
        {{"--per-file", "s"}, "sea.txt\nships.csv"},
        {{"-o", "sh"}, "ships.csv"},
        {{"--top", ""}, ""},
        {{"l"}, "letters"},
        {{""}, "letters\nsea.txt\nships.csv"},
    };
    for (const auto& row : rows) {
        std::string words = "zqf-count";
        for (const std::string& word : row.words) words += " " + ShellQuoted(word);
        SCOPED_TRACE(words);
        const ShellCommandResult completed =
            InBash("cd " + ShellQuoted(folder.Path()) + " && COMP_WORDS=(" + words +
                   ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _zqf_count; "
                   "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort");
        EXPECT_EQ(completed.status, 0) << completed.err;
        EXPECT_EQ(completed.out, row.replies + "\n");
    }
}

}  // namespace
}  // namespace zqf
