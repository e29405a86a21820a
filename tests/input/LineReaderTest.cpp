// Line ends of the line reader, across block boundaries of every size.
#include <gtest/gtest.h>

#include <vector>

#include "input/LineReader.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

std::vector<std::string> ReadAll(const std::string& path, LineEndMode mode, size_t blockSize) {
    LineReader reader(mode, blockSize);
    EXPECT_FALSE(reader.Open(path));
    std::vector<std::string> lines;
    std::string_view line;
    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line)) break;
        lines.emplace_back(line);
    }
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_FALSE(reader.Error());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, CarriageReturnEndsALineAndTakesTheLineFeedAfterIt) {
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"no line end", "abc", {"abc"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"CR alone", "one\rtwo\r", {"one", "two"}},
        {"lone LF stays in the line", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
        {"empty lines", "\r\n\r\na\r\r", {"", "", "a", ""}},
        {"LF CR is a line feed in the line, then a line end", "a\n\rb", {"a\n", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"only a line feed", "\n", {"\n"}},
        {"final CR LF gives no empty line", "x\r\n", {"x"}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Write("t.txt", c.bytes);
        for (size_t block : {1u, 2u, 3u, 5u, 64u, 1u << 18}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
            EXPECT_EQ(ReadAll(path, LineEndMode::CarriageReturn, block), c.lines);
        }
    }
}

TEST(LineReader, UnixModeEndsLinesAtALoneLfToo) {
    TempFolder folder;
    std::string path = folder.Write("t.txt", "one\ntwo\r\nthree\rfour\n\nlast\r");
    for (size_t block : {1u, 2u, 4u, 4096u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ReadAll(path, LineEndMode::CarriageReturnOrLineFeed, block),
                  (Lines{"one", "two", "three", "four", "", "last"}));
    }
}

TEST(LineReader, LinesLongerThanABlockAndTheLineEndSplitAtTheBoundary) {
    TempFolder folder;
    std::string longLine(10000, 'w');
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 50; ++i) {
        std::string line = longLine.substr(0, static_cast<size_t>(i * 197 % 10000));
        bytes += line + (i % 3 == 0 ? "\r" : "\r\n");
        expected.push_back(line);
    }
    std::string path = folder.Write("t.txt", bytes);
    for (size_t block : {7u, 256u, 4095u, 4096u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ReadAll(path, LineEndMode::CarriageReturn, block), expected);
    }
}

// A split scan reads a file as ranges cut at line starts: the ranges' lines, one after the
// other, must be the file's lines.
TEST(LineReader, RangesCutAtLineStartsReadTheFileLines) {
    TempFolder folder;
    const std::string bytes = "one\r\ntwo\rthree\nfour\r\n\r\nlast";
    const std::string path = folder.Write("t.txt", bytes);
    const struct {
        LineEndMode mode;
        std::vector<int64_t> cuts;  // line starts, then the file's end
    } cases[] = {
        {LineEndMode::CarriageReturn, {0, 5, 9, 21, 23, 27}},
        {LineEndMode::CarriageReturn, {0, 9, 27}},
        {LineEndMode::CarriageReturnOrLineFeed, {0, 5, 9, 15, 21, 23, 27}},
        {LineEndMode::CarriageReturnOrLineFeed, {0, 15, 27}},
    };
    for (const auto& c : cases) {
        for (size_t block : {1u, 2u, 3u, 64u}) {
            SCOPED_TRACE("block " + std::to_string(block) + ", " + std::to_string(c.cuts.size()));
            Lines lines;
            for (size_t k = 0; k + 1 < c.cuts.size(); ++k) {
                LineReader reader(c.mode, block);
                ASSERT_FALSE(reader.OpenRange(path, c.cuts[k], c.cuts[k + 1]));
                std::string_view line;
                while (!reader.AtEnd() && reader.ReadLine(line)) lines.emplace_back(line);
                EXPECT_EQ(reader.BytesRead(), static_cast<size_t>(c.cuts[k + 1] - c.cuts[k]));
            }
            EXPECT_EQ(lines, ReadAll(path, c.mode, block));
        }
    }
}

TEST(LineReader, MissingFileReportsFileNotFound) {
    TempFolder folder;
    LineReader reader;
    EXPECT_EQ(reader.Open(folder.File("missing.txt")), (SystemError{53, u"File not found"}));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, ReadingAFolderReportsAnAccessError) {
    TempFolder folder;
    LineReader reader;
    ASSERT_FALSE(reader.Open(folder.Path()));
    std::string_view line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.Error(), (SystemError{75, u"Path/File access error"}));
}

}  // namespace
}  // namespace zqf
