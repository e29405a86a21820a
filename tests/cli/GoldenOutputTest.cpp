// Golden outputs of zqf-count over the shared corpus: the exact bytes of the output file and of
// the standard-output listing, compared whole against the files under tests/data/golden/, of
// each input alone, of a folder that holds only that input and of the input's partial table
// merged.
// ZQF_UPDATE_GOLDEN=1 rewrites the expected files from the program's output; every rewritten
// file has to be read through by hand before it is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";
const std::string kGolden = kData + "golden/";

struct GoldenCase {
    std::string expected;  // file name under golden/
    std::string input;     // path under tests/data/
    std::vector<std::string> options;
    bool toFile;  // -o FILE, else standard output
    // The letters outside Windows-1252 that the default rules did not count, which the one
    // line on standard error reports.
    int64_t lettersNotCounted = 0;
};

// What standard error holds after the listing of the file (named as given).
std::string ExpectedErrors(const GoldenCase& golden, const std::string& name) {
    if (golden.lettersNotCounted == 0) return {};
    return "zqf-count: " + name + ": " + std::to_string(golden.lettersNotCounted) +
           " letters outside Windows-1252 were not counted as letters; --unicode counts words "
           "in every script.\n";
}

std::string CaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    std::string name;
    for (char c : info.param.expected.substr(0, info.param.expected.rfind('.'))) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

// Shows a line with its control characters visible, so that CR, a missing line end or a byte
// of the wrong code page can be seen in the failure message.
std::string Visible(const std::string& line) {
    std::string shown;
    for (unsigned char c : line) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c < 0x20 || c >= 0x7F) {
            static const char* const digits = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 0xF];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// Splits after each LF, keeping the line ends, so that CR LF against LF shows as a difference.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Empty when equal; otherwise the first differing line in both versions.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    std::vector<std::string> want = LinesOf(expected);
    std::vector<std::string> got = LinesOf(actual);
    size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    std::ostringstream text;
    text << "first difference at line " << line + 1 << " (expected " << want.size()
         << " lines, got " << got.size() << ")\n";
    text << "  expected: " << (line < want.size() ? Visible(want[line]) : "<end of output>")
         << "\n";
    text << "  actual:   " << (line < got.size() ? Visible(got[line]) : "<end of output>") << "\n";
    return text.str();
}

class GoldenOutput : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenOutput, MatchesTheExpectedBytes) {
    const GoldenCase& golden = GetParam();
    TempFolder folder;
    std::vector<std::string> args = golden.options;
    const std::string outputPath = folder.File("list.txt");
    if (golden.toFile) {
        args.push_back("-o");
        args.push_back(outputPath);
    }
    args.push_back(kData + golden.input);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCountCommand(args, in, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), ExpectedErrors(golden, kData + golden.input));
    const std::string actual = golden.toFile ? ReadWholeFile(outputPath) : out.str();
    if (golden.toFile) {
        EXPECT_EQ(out.str(), "");
    }

    const std::string expectedPath = kGolden + golden.expected;
    const char* update = std::getenv("ZQF_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream file(expectedPath, std::ios::binary | std::ios::trunc);
        file << actual;
        ASSERT_TRUE(file.good()) << "cannot write " << expectedPath;
        return;
    }
    std::ifstream probe(expectedPath, std::ios::binary);
    ASSERT_TRUE(probe.good()) << "missing " << expectedPath
                              << " (ZQF_UPDATE_GOLDEN=1 writes it; check it by hand)";
    std::string difference = FirstDifference(ReadWholeFile(expectedPath), actual);
    EXPECT_TRUE(difference.empty()) << golden.expected << ": " << difference;
}

// A corpus of one file, a folder that holds just the golden input, lists exactly what the file
// alone lists.
TEST_P(GoldenOutput, AFolderOfTheOneFileListsTheSameBytes) {
    const GoldenCase& golden = GetParam();
    TempFolder folder;
    TempFolder output;
    const std::string input = kData + golden.input;
    const std::string copy = folder.Write(input.substr(input.rfind('/') + 1), ReadWholeFile(input));
    std::vector<std::string> args = golden.options;
    const std::string outputPath = output.File("list.txt");
    if (golden.toFile) {
        args.push_back("-o");
        args.push_back(outputPath);
    }
    args.push_back(folder.Path());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCountCommand(args, in, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), ExpectedErrors(golden, copy));
    const std::string actual = golden.toFile ? ReadWholeFile(outputPath) : out.str();
    const std::string difference =
        FirstDifference(ReadWholeFile(kGolden + golden.expected), actual);
    EXPECT_TRUE(difference.empty()) << golden.expected << ": " << difference;
}

// The golden case counted into a partial table and the table merged: the same bytes, and the same
// notices (the count says none; the merge, after its listing, those the one count says). The case's
// listing options go to the merge, its word rules to the count.
TEST_P(GoldenOutput, ItsPartialTableMergedListsTheSameBytes) {
    const GoldenCase& golden = GetParam();
    // Partial tables hold single words: zqf-count refuses word families with --partial.
    if (std::find(golden.options.begin(), golden.options.end(), "--families") !=
        golden.options.end()) {
        GTEST_SKIP() << "word families are not counted into partial tables";
    }
    TempFolder folder;
    std::vector<std::string> count = {"--partial", "-o", folder.File("input.part")};
    std::vector<std::string> merge = {"--merge"};
    for (size_t i = 0; i < golden.options.size(); ++i) {
        const std::string& option = golden.options[i];
        const bool takesValue =
            option == "--format" || option == "--order" || option == "--output-format";
        std::vector<std::string>& to = takesValue || option == "--commas" ? merge : count;
        to.push_back(option);
        if (takesValue) to.push_back(golden.options[++i]);
    }
    count.push_back(kData + golden.input);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCountCommand(count, in, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "");
    const std::string outputPath = folder.File("list.txt");
    if (golden.toFile) {
        merge.push_back("-o");
        merge.push_back(outputPath);
    }
    merge.push_back(folder.File("input.part"));
    std::ostringstream listed;
    ASSERT_EQ(RunCountCommand(merge, in, listed, err), 0) << err.str();
    // The letters the count did not count, said by the merge after its listing.
    EXPECT_EQ(err.str(), ExpectedErrors(golden, kData + golden.input));
    const std::string actual = golden.toFile ? ReadWholeFile(outputPath) : listed.str();
    const std::string difference =
        FirstDifference(ReadWholeFile(kGolden + golden.expected), actual);
    EXPECT_TRUE(difference.empty()) << golden.expected << ": " << difference;
}

// Every text gets each of the formats 0, 1, 5, 8 and 9 once in the output file; the layout and
// order turn with the text (spaces or commas, alphabetical or by frequency), so that each text
// meets both layouts and both orders, and each format meets all four combinations over the
// corpus. Each text is also listed on standard output.
std::vector<GoldenCase> GoldenCases() {
    struct Text {
        std::string stem;
        std::string input;
    };
    const std::vector<Text> texts = {{"web_page", "web_page.html"},
                                     {"utf8_text", "utf8_text.txt"},
                                     {"ansi_text", "ansi_text.txt"},
                                     {"docx", "docx/edited.docx"}};
    struct Layout {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Layout> layouts = {{"spaces.alpha", {"--order", "alpha"}},
                                         {"spaces.freq", {"--order", "freq"}},
                                         {"commas.alpha", {"--commas", "--order", "alpha"}},
                                         {"commas.freq", {"--commas", "--order", "freq"}}};
    const std::vector<std::string> formats = {"0", "1", "5", "8", "9"};
    std::vector<GoldenCase> cases;
    for (size_t t = 0; t < texts.size(); ++t) {
        for (size_t k = 0; k < formats.size(); ++k) {
            const Layout& layout = layouts[(t + k) % layouts.size()];
            GoldenCase golden{
                texts[t].stem + ".file.format" + formats[k] + "." + layout.name + ".txt",
                texts[t].input,
                {"--format", formats[k]},
                true};
            golden.options.insert(golden.options.end(), layout.options.begin(),
                                  layout.options.end());
            cases.push_back(golden);
        }
    }
    const std::vector<GoldenCase> listings = {
        {"web_page.stdout.format0.alpha.txt", "web_page.html", {}, false},
        {"utf8_text.stdout.format9.freq.txt",
         "utf8_text.txt",
         {"--format", "9", "--order", "freq"},
         false},
        {"ansi_text.stdout.format1.freq.txt",
         "ansi_text.txt",
         {"--format", "1", "--order", "freq"},
         false},
        {"docx.stdout.format8.alpha.txt", "docx/edited.docx", {"--format", "8"}, false},
        // Plurals under their singular, with case significant: endings compared without case,
        // and words that differ only in case listed next to each other.
        {"utf8_text.stdout.format0.alpha.plurals-case.txt",
         "utf8_text.txt",
         {"--plurals", "--case"},
         false},
        // Words without a vowel kept (Mrs), and hyphens not allowed (wind-vane splits).
        {"ansi_text.stdout.format5.freq.keep-no-vowel-no-hyphens.txt",
         "ansi_text.txt",
         {"--format", "5", "--order", "freq", "--keep-no-vowel", "--no-hyphens"},
         false},
        // A Russian manual page (man-db's whatis(1), as man renders it): in the Unicode word
        // mode its words in a UTF-8 CSV file; by the default rules only its Latin words.
        {"ru_manual_page.file.csv.unicode.freq.csv",
         "ru_manual_page.txt",
         {"--unicode", "--order", "freq", "--output-format", "csv"},
         true},
        // By the default rules only its Latin words, and a line on standard error says how many
        // letters were not counted as letters.
        {"ru_manual_page.stdout.format0.alpha.txt", "ru_manual_page.txt", {}, false, 802},
        // Word families in the language guessed from the text's words: a French text on
        // standard output, a German one in a CSV file with each family's forms.
        {"french_text.stdout.families.freq.txt",
         "french_text.txt",
         {"--families", "--order", "freq"},
         false},
        {"german_text.file.csv.families-members.freq.csv",
         "german_text.txt",
         {"--families", "--family-members", "--order", "freq", "--output-format", "csv"},
         true},
    };
    cases.insert(cases.end(), listings.begin(), listings.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenOutput, ::testing::ValuesIn(GoldenCases()), CaseName);

// The twenty most frequent sequences of two words of the bench text, when the checkout has it
// beside the project (ZQF_BENCH_DIR names another folder).
TEST(GoldenOutputOfTheBenchText, TheTwentyMostFrequentSequencesOfTwoWords) {
    const char* folder = std::getenv("ZQF_BENCH_DIR");
    const std::string bench =
        std::string(folder != nullptr ? folder : ZQF_SOURCE_DIR "/../shared/bench") +
        "/kjvbible.txt";
    if (ReadWholeFile(bench).empty()) GTEST_SKIP() << "no bench text at " << bench;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        RunCountCommand({"--ngrams", "2", "--order", "freq", "--top", "20", bench}, in, out, err),
        0)
        << err.str();
    const std::string expectedPath = kGolden + "kjvbible.stdout.ngrams2.freq.top20.txt";
    const char* update = std::getenv("ZQF_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream file(expectedPath, std::ios::binary | std::ios::trunc);
        file << out.str();
        return;
    }
    const std::string difference = FirstDifference(ReadWholeFile(expectedPath), out.str());
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST(GoldenOutputDiff, ShowsTheFirstDifferingLineInBothVersions) {
    EXPECT_EQ(FirstDifference("a\r\nb\r\n", "a\r\nb\r\n"), "");
    EXPECT_EQ(FirstDifference("a\r\nb\r\nc", "a\r\nB\xE9\n"),
              "first difference at line 2 (expected 3 lines, got 2)\n"
              "  expected: b\\r\\n\n"
              "  actual:   B\\xE9\\n\n");
    EXPECT_EQ(FirstDifference("a\n", "a\nextra"),
              "first difference at line 2 (expected 1 lines, got 2)\n"
              "  expected: <end of output>\n"
              "  actual:   extra\n");
}

}  // namespace
}  // namespace zqf
