// zqf-count on compressed files made here (gzip, xz, bzip2 and zstd of a text, a web page and a
// UTF-8 text; two gzip members; a cut-short stream; a bomb): each lists exactly what its text
// decompressed first lists (through standard input, as `zcat FILE | zqf-count -` gives it, and
// as a file of the inner name), or refuses it with its notice; with --no-decompress it is binary.
// Where the system's own decompressors are installed, the pipelines themselves are run too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "input/DecompressingReader.h"
#include "support/CompressedText.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;

    bool operator==(const RunResult&) const = default;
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

struct Format {
    CompressionFormat format;
    const char* suffix;
    const char* tool;  // the system's decompressor to standard output
};
constexpr Format kFormats[] = {{CompressionFormat::Gzip, ".gz", "zcat"},
                               {CompressionFormat::Xz, ".xz", "xzcat"},
                               {CompressionFormat::Bzip2, ".bz2", "bzcat"},
                               {CompressionFormat::Zstd, ".zst", "zstdcat"}};

const std::string kText =
    "The sea, the sea and the harbour.\r\n"
    "/* a comment the count skips */ Ships at sea; // and this\r\n"
    "The harbour master's ships.\r\n";
const std::string kPage =
    "<!DOCTYPE html>\n<html><head><title>Hidden title</title></head>\n"
    "<body><p>Caf&eacute; and the harbour &amp; the sea</p>\n<!-- not counted -->\n"
    "<script>var hidden = 1;</script><p>Ships</p></body></html>\n";
const std::string kUtf8 =
    "Stra\xC3\x9F"
    "e, caf\xC3\xA9 and na\xC3\xAFve r\xC3\xA9sum\xC3\xA9s\n"
    "\xE2\x80\x9CQuoted\xE2\x80\x9D words \xE2\x80\x94 caf\xC3\xA9 again\n";

// What a decompressor gives of a stream up to where it fails, as zcat writes it before its error.
std::string TextBeforeTheFailure(CompressionFormat format, const std::string& bytes) {
    std::string text;
    size_t at = 0;
    DecompressingReader reader(format, [&](char* into, size_t count) {
        const size_t n = std::min(count, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return static_cast<ssize_t>(n);
    });
    std::array<char, 4096> block{};
    for (ssize_t got; (got = reader.Read(block.data(), block.size())) > 0;) {
        text.append(block.data(), static_cast<size_t>(got));
    }
    return text;
}

std::string CutShort(CompressionFormat format, const std::string& text) {
    std::string bytes = Compress(format, text);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::string LongText() {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "harbour ships sea" + std::to_string(i % 7) + "\n";
    return text;
}

struct Fixture {
    const char* inner;  // the name inside
    std::string text;
    std::vector<std::string> options;
};

// Each compressed file lists what its text lists, whatever the format: through standard input,
// as a pipe from the decompressor gives it, for a text whose markup does not come from its name,
// and as the decompressed file under the inner name for all (a web page's markup is its name's).
TEST(CompressedInput, EachFormatListsWhatItsTextLists) {
    TempFolder folder;
    const Fixture fixtures[] = {
        {"sea.txt", kText, {"--order", "freq"}},
        {"index.html", kPage, {}},
        {"utf8.txt", kUtf8, {"--encoding", "auto"}},
        {"utf8.txt", kUtf8, {"--unicode", "--output-format", "csv", "-o", "-"}},
    };
    for (const Fixture& fixture : fixtures) {
        const std::string plain = folder.Write(fixture.inner, fixture.text);
        std::vector<std::string> args = fixture.options;
        args.push_back(plain);
        const RunResult expected = RunCount(args);
        ASSERT_EQ(expected.status, 0) << expected.err;
        ASSERT_NE(expected.out, "");
        std::vector<std::string> piped = fixture.options;
        piped.push_back("-");
        const RunResult fromStandardInput = RunCount(piped, fixture.text);
        for (const Format& format : kFormats) {
            SCOPED_TRACE(std::string(fixture.inner) + format.suffix);
            const std::string path = folder.Write(std::string(fixture.inner) + format.suffix,
                                                  Compress(format.format, fixture.text));
            args.back() = path;
            const RunResult result = RunCount(args);
            EXPECT_EQ(result, expected);
            if (std::string(fixture.inner) != "index.html") {
                EXPECT_EQ(result, fromStandardInput);
            }
            // Standard input that is compressed is its text too.
            piped.back() = "-";
            EXPECT_EQ(RunCount(piped, Compress(format.format, fixture.text)), fromStandardInput);
        }
    }
}

// Two gzip members (as `cat a.gz b.gz` makes them, or a log rotated and appended) are one text;
// so are two streams or frames of the other formats.
TEST(CompressedInput, MembersOneAfterAnotherAreOneText) {
    TempFolder folder;
    const RunResult expected =
        RunCount({"--order", "freq", folder.Write("both.txt", kText + kUtf8)});
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.suffix);
        const std::string path =
            folder.Write(std::string("both.txt") + format.suffix,
                         Compress(format.format, kText) + Compress(format.format, kUtf8));
        EXPECT_EQ(RunCount({"--order", "freq", path}), expected);
    }
}

TEST(CompressedInput, RefusalsAndReadingsThatEndEarly) {
    TempFolder folder;
    const std::string cut = CutShort(CompressionFormat::Gzip, LongText());
    const std::string cutPath = folder.Write("cut.txt.gz", cut);
    const std::string cutText = TextBeforeTheFailure(CompressionFormat::Gzip, cut);
    const RunResult cutExpected = RunCount({"-"}, cutText);
    const RunResult cutResult = RunCount({cutPath});
    EXPECT_EQ(cutResult.status, 1);
    EXPECT_EQ(cutResult.out, cutExpected.out) << "the words before the cut are listed";
    EXPECT_EQ(cutResult.err, "zqf-count: " + cutPath +
                                 ": Input file cannot be read to its end: the gzip data is cut "
                                 "short (unexpected end of file); the words read before the "
                                 "error are listed.\n");

    // 1 GB of spaces in a few KB: read no further than the limit, in a moment.
    const std::string bomb = SpacesBomb(CompressionFormat::Bzip2);
    ASSERT_LT(bomb.size(), 8000u);
    const std::string bombPath = folder.Write("spaces.txt.bz2", bomb);
    const RunResult bombResult = RunCount({bombPath});
    EXPECT_EQ(bombResult.status, 1);
    EXPECT_EQ(bombResult.err,
              "zqf-count: " + bombPath +
                  ": Input file cannot be read to its end: it grows more than 1,000 times larger "
                  "than its bzip2 data when decompressed (a decompression bomb?); the words read "
                  "before the error are listed.\n");

    std::string damaged = Compress(CompressionFormat::Gzip, kText);
    damaged[3] = '\xFF';
    const std::string damagedPath = folder.Write("header.txt.gz", damaged);
    const std::string document =
        folder.Write("report.docx.xz", Compress(CompressionFormat::Xz, "PK\x03\x04 a document"));
    const std::string pdf =
        folder.Write("paper.pdf.gz", Compress(CompressionFormat::Gzip, "%PDF-1.4\n%...\n"));
    const std::string odt =
        folder.Write("notes.ODT.bz2", Compress(CompressionFormat::Bzip2, "PK\x03\x04 a document"));
    const std::string plainGzip =
        folder.Write("sea.txt.gz", Compress(CompressionFormat::Gzip, kText));
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    } refusals[] = {
        {"a stream too damaged to classify",
         {damagedPath},
         "zqf-count: " + damagedPath +
             ": cannot be counted: the gzip data is damaged (unknown header flags set).\n"},
        {"a compressed document",
         {document},
         "zqf-count: " + document +
             ": is a docx document compressed with xz. Decompress it first (unxz), then count "
             "the document.\n"},
        {"a compressed PDF",
         {pdf},
         "zqf-count: " + pdf +
             ": is a pdf document compressed with gzip. Decompress it first (gunzip), then "
             "count the document.\n"},
        {"a compressed OpenDocument text",
         {odt},
         "zqf-count: " + odt +
             ": is an odt document compressed with bzip2. Decompress it first (bunzip2), then "
             "count the document.\n"},
        {"--no-decompress",
         {"--no-decompress", plainGzip},
         "zqf-count: " + plainGzip +
             ": is not an ANSI or UTF-8 encoded text file. It appears to be a binary file.\n"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const RunResult result = RunCount(refusal.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, refusal.err);
    }
}

// A corpus counts compressed files beside plain ones, each as its text, and skips the ones that
// cannot be counted with a line each.
TEST(CompressedInput, ACorpusOfCompressedFiles) {
    TempFolder folder;
    const std::string cut = CutShort(CompressionFormat::Gzip, LongText());
    std::string damaged = Compress(CompressionFormat::Bzip2, kText);
    damaged.resize(20);  // no text comes out of it
    for (const char* name : {"doc", "plain"}) std::filesystem::create_directory(folder.File(name));
    folder.Write("doc/a.txt", kText);
    folder.Write("doc/b.txt.gz", Compress(CompressionFormat::Gzip, kUtf8));
    folder.Write("doc/c.html.xz", Compress(CompressionFormat::Xz, kPage));
    folder.Write("doc/d.docx.zst", Compress(CompressionFormat::Zstd, "PK\x03\x04 a document"));
    folder.Write("doc/e.txt.bz2", damaged);
    folder.Write("doc/f.txt.gz", cut);
    folder.Write("plain/a.txt", kText);
    folder.Write("plain/b.txt", kUtf8);
    folder.Write("plain/c.html", kPage);
    folder.Write("plain/f.txt", TextBeforeTheFailure(CompressionFormat::Gzip, cut));

    const RunResult corpus = RunCount({"--order", "freq", "--stats", folder.File("doc")});
    const RunResult expected = RunCount({"--order", "freq", "--stats", folder.File("plain")});
    EXPECT_EQ(corpus.status, 1) << "a file could not be read to its end";
    EXPECT_EQ(corpus.out, expected.out);
    const std::string doc = "zqf-count: " + folder.File("doc");
    EXPECT_EQ(corpus.err,
              doc +
                  "/d.docx.zst: skipped: it is a docx document compressed with zstd. "
                  "Decompress it first (unzstd), then count the document.\n" +
                  doc +
                  "/e.txt.bz2: skipped: it cannot be counted: the bzip2 data is cut short "
                  "(compressed file ends unexpectedly).\n" +
                  doc +
                  "/f.txt.gz: the file cannot be read to its end: the gzip data is cut short "
                  "(unexpected end of file); the words read before the error are counted.\n" +
                  expected.err.substr(0, expected.err.find("Number of files counted")) +
                  "Number of files counted: 4\nNumber of files skipped: 2\n");
}

// The pipelines themselves, with the system's decompressors where they are installed.
TEST(CompressedInput, WhatTheSystemsDecompressorPipesIn) {
#ifndef ZQF_COUNT_EXECUTABLE
    GTEST_SKIP() << "zqf-count is not built";
#else
    TempFolder folder;
    int ran = 0;
    for (const Format& format : kFormats) {
        if (std::system((std::string("command -v ") + format.tool + " >/dev/null 2>&1").c_str()) !=
            0) {
            continue;
        }
        SCOPED_TRACE(format.tool);
        const auto output = [](const std::string& command) {
            std::string out;
            FILE* pipe = ::popen(command.c_str(), "r");
            if (pipe == nullptr) return out;
            std::array<char, 4096> block{};
            for (size_t got; (got = std::fread(block.data(), 1, block.size(), pipe)) > 0;) {
                out.append(block.data(), got);
            }
            ::pclose(pipe);
            return out;
        };
        const std::string count = std::string(ZQF_COUNT_EXECUTABLE) + " --order freq ";
        // A text, a UTF-8 text, and a stream cut short (whose decompressor writes the text
        // before the cut, then fails).
        for (const auto& [name, bytes] :
             {std::pair<std::string, std::string>{"sea.txt", Compress(format.format, kText)},
              {"utf8.txt", Compress(format.format, kUtf8)},
              {"cut.txt", CutShort(format.format, LongText())}}) {
            const std::string path = folder.Write(name + format.suffix, bytes);
            const std::string listed = output(count + path + " 2>/dev/null");
            if (listed.empty()) {
                // Nothing comes out before the cut (bzip2 and zstd give a block's text at its
                // end): refused, with its notice.
                EXPECT_EQ(name, "cut.txt");
                EXPECT_NE(output(count + path + " 2>&1").find("data is cut short"),
                          std::string::npos);
                continue;
            }
            EXPECT_EQ(listed, output(std::string(format.tool) + " " + path + " 2>/dev/null | " +
                                     count + "- 2>/dev/null"))
                << name;
        }
        ++ran;
    }
    if (ran == 0) GTEST_SKIP() << "no decompressor is installed";
#endif
}

}  // namespace
}  // namespace zqf
