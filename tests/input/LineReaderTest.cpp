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
