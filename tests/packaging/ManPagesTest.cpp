// The manual pages against the programs: the options --help names and the options the page's
// OPTIONS section describes are the same, so neither drifts from the other; each page names
// the project's version and renders without a warning.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "packaging/support/ShellCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

struct ManPageCase {
    const char* page;     // under packaging/
    const char* program;  // the built program whose --help the page describes
};

std::vector<ManPageCase> ManPageCases() {
    std::vector<ManPageCase> cases = {{"zqf-count.1", ZQF_COUNT_EXECUTABLE}};
#ifdef ZQF_EXECUTABLE
    cases.push_back({"zqf.1", ZQF_EXECUTABLE});
#endif
    return cases;
}

std::string PagePath(const ManPageCase& row) {
    return std::string(ZQF_SOURCE_DIR) + "/packaging/" + row.page;
}

// The text of roff source with the escapes an option is written with undone: \- is a hyphen,
// font changes and zero-width marks vanish.
std::string Unescaped(const std::string& roff) {
    std::string text = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    return text;
}

// The lines of the page from ".SH OPTIONS" up to the next section.
std::string OptionsSection(const std::string& roff) {
    size_t start = roff.find("\n.SH OPTIONS\n");
    if (start == std::string::npos) return {};
    size_t end = roff.find("\n.SH ", start + 1);
    return roff.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every option word in a text: a dash or two, then a letter, not inside a word (so "UTF-8",
// "byte-order" and "2-9" are no options).
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option(R"((^|[^A-Za-z0-9_-])(--?[a-z][a-z0-9-]*))");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert((*it)[2].str());
    }
    return options;
}

std::string Joined(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

TEST(ManPagesTest, DescribeExactlyTheOptionsOfHelp) {
    for (const ManPageCase& row : ManPageCases()) {
        SCOPED_TRACE(row.page);
        ShellCommandResult help = RunShellCommand(ShellQuoted(row.program) + " --help");
        ASSERT_EQ(help.status, 0) << help.err;
        std::set<std::string> inHelp = OptionsIn(help.out);
        ASSERT_TRUE(inHelp.count("--help")) << help.out;
        std::string roff = ReadWholeFile(PagePath(row));
        std::set<std::string> inPage = OptionsIn(Unescaped(OptionsSection(roff)));
        ASSERT_FALSE(inPage.empty()) << "no OPTIONS section in " << row.page;

        std::set<std::string> missing, stale;
        for (const std::string& name : inHelp) {
            if (!inPage.count(name)) missing.insert(name);
        }
        for (const std::string& name : inPage) {
            if (!inHelp.count(name)) stale.insert(name);
        }
        EXPECT_TRUE(missing.empty())
            << "options of --help the page does not describe: " << Joined(missing);
        EXPECT_TRUE(stale.empty())
            << "options the page describes that --help does not name: " << Joined(stale);
    }
}

TEST(ManPagesTest, NameTheProjectVersion) {
    for (const ManPageCase& row : ManPageCases()) {
        SCOPED_TRACE(row.page);
        std::string roff = ReadWholeFile(PagePath(row));
        std::smatch header;
        ASSERT_TRUE(std::regex_search(roff, header, std::regex(R"(\n\.TH [^\n]*)")));
        EXPECT_NE(header.str().find("\"ZQF " ZQF_VERSION "\""), std::string::npos) << header.str();
    }
}

TEST(ManPagesTest, RenderWithoutWarnings) {
    if (!ProgramOnPath("groff")) GTEST_SKIP() << "groff is not installed";
    for (const ManPageCase& row : ManPageCases()) {
        SCOPED_TRACE(row.page);
        ShellCommandResult render =
            RunShellCommand("groff -man -Tutf8 -ww -z " + ShellQuoted(PagePath(row)));
        EXPECT_EQ(render.status, 0);
        EXPECT_EQ(render.err, "");
    }
}

// Rendered for a terminal of 80 columns, as man does, no line is wider (an example command
// once ran past the edge).
TEST(ManPagesTest, FitEightyColumns) {
    if (!ProgramOnPath("groff")) GTEST_SKIP() << "groff is not installed";
    for (const ManPageCase& row : ManPageCases()) {
        SCOPED_TRACE(row.page);
        // Line length 78 and an indent of 2: man's layout for 80 columns. No bold or underline.
        ShellCommandResult render =
            RunShellCommand("groff -man -Tutf8 -P-cbou -rLL=78n " + ShellQuoted(PagePath(row)));
        ASSERT_EQ(render.status, 0) << render.err;
        std::string line;
        size_t lineNumber = 0;
        for (size_t i = 0; i <= render.out.size(); ++i) {
            if (i < render.out.size() && render.out[i] != '\n') {
                line += render.out[i];
                continue;
            }
            ++lineNumber;
            // Columns are characters: UTF-8 continuation bytes take none.
            size_t columns = 0;
            for (unsigned char c : line) columns += (c & 0xC0) != 0x80 ? (c == '\t' ? 8 : 1) : 0;
            EXPECT_LE(columns, 80u) << "line " << lineNumber << ": " << line;
            line.clear();
        }
    }
}

}  // namespace
}  // namespace zqf
