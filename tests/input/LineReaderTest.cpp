// Line ends of the line reader, across block boundaries of every size, and its ranges and
// rewinding, in plain and compressed files.
#include <gtest/gtest.h>

#include <vector>

#include "input/LineReader.h"
#include "support/CompressedText.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Reads a file to its end and returns copies of its lines. It also checks that the end is a clean
// one, so callers compare nothing but the lines. It suits files that are expected to read without
// an error. Open returns an error object, so a false result means success.
std::vector<std::string> ReadAll(const std::string& path, size_t blockSize,
                                 CompressionFormat compression = CompressionFormat::None) {
    LineReader reader(blockSize);
    EXPECT_FALSE(reader.Open(path, {}, compression));
    std::vector<std::string> lines;
    std::string_view line;
    while (!reader.AtEnd()) {
        // If a read fails before the end is reached, this leaves the loop instead of repeating it
        // forever; the checks below then report the error.
        if (!reader.ReadLine(line)) break;
        // The view is set anew by the next ReadLine, so the text is copied here.
        lines.emplace_back(line);
    }
    // Reading past the end must give no line and must not count as an error.
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_FALSE(reader.Error());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, CrLfCrAndLfEachEndALine) {
    // A CR followed by LF is one line end, any other CR or LF is one by itself. So "a\r\r\nb"
    // gives "a", then an empty line ended by the CR LF pair, then "b", while "a\n\rb" has two line
    // ends. A line end closes a line and does not open another: "x\r\n" is one line and the empty
    // file has none.
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"no line end", "abc", {"abc"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"CR alone", "one\rtwo\r", {"one", "two"}},
        {"LF alone", "one\ntwo\n", {"one", "two"}},
        {"mixed", "one\ntwo\r\nthree\rfour\n\nlast\r", {"one", "two", "three", "four", "", "last"}},
        {"empty lines", "\r\n\r\na\r\r", {"", "", "a", ""}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"only a line feed", "\n", {""}},
        {"final CR LF gives no empty line", "x\r\n", {"x"}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Write("t.txt", c.bytes);
        // With one byte in a block, the CR and LF of a pair arrive in different blocks, and the
        // reader must remember the CR so as not to report an extra empty line. The largest size,
        // 262144 bytes, holds each of these files in one block.
        for (size_t block : {1u, 2u, 3u, 5u, 64u, 1u << 18}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
            EXPECT_EQ(ReadAll(path, block), c.lines);
        }
    }
}

TEST(LineReader, LinesLongerThanABlockAndTheLineEndSplitAtTheBoundary) {
    TempFolder folder;
    std::string longLine(10000, 'w');
    std::string bytes;
    Lines expected;
    const char* const ends[] = {"\r", "\r\n", "\n"};
    for (int i = 0; i < 50; ++i) {
        // The lengths run 0, 197, 394 and so on up to 9653, so the modulo does not wrap yet. Only
        // the first line is empty, and it ends in CR with a "w" after it, so no CR meets the LF of
        // another line and forms a pair that the expected lines do not have.
        std::string line = longLine.substr(0, static_cast<size_t>(i * 197 % 10000));
        bytes += line + ends[i % 3];
        expected.push_back(line);
    }
    std::string path = folder.Write("t.txt", bytes);
    // With 7 bytes in a block the longest line is pieced together from over 1300 blocks. The sizes
    // 4095 and 4096 move the block boundaries against the line ends.
    for (size_t block : {7u, 256u, 4095u, 4096u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ReadAll(path, block), expected);
    }
}

// A split scan reads a file as ranges cut at line starts: the ranges' lines, one after the
// other, must be the file's lines.
TEST(LineReader, RangesCutAtLineStartsReadTheFileLines) {
    TempFolder folder;
    const std::string bytes = "one\r\ntwo\rthree\nfour\r\n\r\nlast";
    const std::string path = folder.Write("t.txt", bytes);
    // In these 27 bytes the lines start at 0, 5, 9, 15, 21 (the empty line) and 23. Every cut but
    // the last must be one of these; a cut between a CR and its LF would turn one line end into
    // two.
    const std::vector<int64_t> cases[] = {
        {0, 5, 9, 15, 21, 23, 27},  // line starts, then the file's end
        {0, 15, 27},
        {0, 9, 27},
    };
    for (const auto& cuts : cases) {
        for (size_t block : {1u, 2u, 3u, 64u}) {
            SCOPED_TRACE("block " + std::to_string(block) + ", " + std::to_string(cuts.size()));
            Lines lines;
            // Neighbouring cuts form a range that includes its start and excludes its end, so
            // seven cuts make six ranges. A new reader is opened for each, and the lines are
            // gathered in one list.
            for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                LineReader reader(block);
                ASSERT_FALSE(reader.OpenRange(path, cuts[k], cuts[k + 1]));
                std::string_view line;
                while (!reader.AtEnd() && reader.ReadLine(line)) lines.emplace_back(line);
                // Line ends are counted too. The reader must stop at the end of its range even
                // when a block of 64 bytes would hold the whole file.
                EXPECT_EQ(reader.BytesRead(), static_cast<size_t>(cuts[k + 1] - cuts[k]));
            }
            EXPECT_EQ(lines, ReadAll(path, block));
        }
    }
}

// The head skipper goes back to the line after the doctype line: the offset NextLineOffset
// gives is where the next line starts, also when a CR LF pair is cut by the end of a block.
TEST(LineReader, RewindToANextLineOffsetReadsOnFromThatLine) {
    TempFolder folder;
    const std::string path = folder.Write("t.txt", "one\r\ntwo\nthree\rfour");
    // A block of 4 bytes ends between the CR and the LF of the first line, one of 5 bytes ends
    // right after the pair.
    for (size_t block : {1u, 4u, 5u, 64u}) {
        SCOPED_TRACE(block);
        LineReader reader(block);
        ASSERT_FALSE(reader.Open(path));
        std::string_view line;
        ASSERT_TRUE(reader.ReadLine(line));
        const int64_t afterFirst = reader.NextLineOffset();
        // "one" and its CR LF take 5 bytes. An offset of 4 would make the next line start with the
        // LF and add an empty line after rewinding.
        EXPECT_EQ(afterFirst, 5);
        Lines rest;
        while (!reader.AtEnd() && reader.ReadLine(line)) rest.emplace_back(line);
        EXPECT_EQ(rest, (Lines{"two", "three", "four"}));
        // At the end of the file the offset is the file's length: 5 + 4 + 6 + 4 = 19.
        EXPECT_EQ(reader.NextLineOffset(), 19);
        EXPECT_EQ(reader.LinesRead(), 4);
        // The second argument is the number of lines that lie before the offset, which the caller
        // passes along; counting goes on from there, from 1 back to 4. The reader is at its end
        // here, so rewinding must also undo that state.
        ASSERT_FALSE(reader.Rewind(afterFirst, 1));
        EXPECT_EQ(reader.LinesRead(), 1);
        rest.clear();
        while (!reader.AtEnd() && reader.ReadLine(line)) rest.emplace_back(line);
        EXPECT_EQ(rest, (Lines{"two", "three", "four"}));
        EXPECT_EQ(reader.LinesRead(), 4);
    }
}

constexpr CompressionFormat kFormats[] = {CompressionFormat::Gzip, CompressionFormat::Xz,
                                          CompressionFormat::Bzip2, CompressionFormat::Zstd};

TEST(LineReader, ACompressedFileReadsAsTheLinesOfItsText) {
    TempFolder folder;
    std::string text;
    Lines expected;
    const char* const ends[] = {"\r", "\r\n", "\n"};
    // Line i has i letters x, which makes 83,423 bytes of text: many blocks of 4096 bytes, but
    // less than one of the largest size.
    for (int i = 0; i < 400; ++i) {
        std::string line = "line " + std::to_string(i) + std::string(static_cast<size_t>(i), 'x');
        text += line + ends[i % 3];
        expected.push_back(line);
    }
    for (CompressionFormat format : kFormats) {
        const std::string bytes = Compress(format, text);
        const std::string path = folder.Write("t.txt.z", bytes);
        for (size_t block : {1u, 5u, 4096u, 1u << 18}) {
            SCOPED_TRACE(
                std::string(CompressionName(format).begin(), CompressionName(format).end()) +
                ", block " + std::to_string(block));
            EXPECT_EQ(ReadAll(path, block, format), expected);
            LineReader reader(block);
            ASSERT_FALSE(reader.Open(path, {}, format));
            std::string_view line;
            while (!reader.AtEnd() && reader.ReadLine(line)) {
            }
            // Two different counts: BytesRead and NextLineOffset refer to the decompressed text,
            // FileBytesRead to the compressed bytes taken from the file. Progress against the size
            // of the file on disk needs the latter.
            EXPECT_EQ(reader.BytesRead(), text.size());
            EXPECT_EQ(reader.FileBytesRead(), static_cast<int64_t>(bytes.size()));
            EXPECT_EQ(reader.NextLineOffset(), static_cast<int64_t>(text.size()));
        }
    }
}

// An HTML page without a head end goes back to the line after its doctype line: a compressed
// page is decompressed again up to there.
TEST(LineReader, RewindInACompressedFileDecompressesAgainToTheOffset) {
    TempFolder folder;
    const std::string path =
        folder.Write("t.gz", Compress(CompressionFormat::Gzip, "one\r\ntwo\nthree\rfour"));
    for (size_t block : {1u, 4u, 64u}) {
        SCOPED_TRACE(block);
        LineReader reader(block);
        ASSERT_FALSE(reader.Open(path, {}, CompressionFormat::Gzip));
        std::string_view line;
        ASSERT_TRUE(reader.ReadLine(line));
        // The offset is a position in the decompressed text and not in the .gz file, so it cannot
        // be used to seek in the file itself.
        const int64_t afterFirst = reader.NextLineOffset();
        EXPECT_EQ(afterFirst, 5);
        while (!reader.AtEnd() && reader.ReadLine(line)) {
        }
        // The stream has been read to its end by now, so this also tests starting again after the
        // end.
        ASSERT_FALSE(reader.Rewind(afterFirst, 1));
        Lines rest;
        while (!reader.AtEnd() && reader.ReadLine(line)) rest.emplace_back(line);
        EXPECT_EQ(rest, (Lines{"two", "three", "four"}));
        EXPECT_FALSE(reader.Error());
    }
}

// The text before a damage is text: its last, unfinished line comes before the failure, as a
// decompressing pipe would give it.
TEST(LineReader, ACutShortStreamGivesItsLinesUpToTheCutThenTheError) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
    std::string bytes = Compress(CompressionFormat::Xz, text);
    // Half of the compressed bytes are missing, so the stream breaks off without its end mark.
    bytes.resize(bytes.size() / 2);
    const std::string path = folder.Write("t.xz", bytes);
    LineReader reader(256);
    ASSERT_FALSE(reader.Open(path, {}, CompressionFormat::Xz));
    // A line feed is put after each line read, including the last one, which has none in the text.
    // Further down it is taken off again.
    std::string read;
    std::string_view line;
    while (!reader.AtEnd() && reader.ReadLine(line)) read.append(line).append("\n");
    // Opening succeeded and lines were delivered, so the damage shows after the loop. A caller
    // that checked Open alone would take the shortened text for the whole.
    EXPECT_EQ(reader.Decompression().fault, DecompressionFault::Truncated);
    EXPECT_EQ(reader.Error(),
              (SystemError{321,
                           u"Invalid file format: the xz data is cut short (Unexpected end "
                           u"of input)"}));
    // This must be an ASSERT: pop_back and back on an empty string are undefined.
    ASSERT_FALSE(read.empty());
    read.pop_back();  // the last line had no line end
    // What was read must be an exact beginning of the text. Together with the last check this
    // shows that the final line is a partial one: had the cut come at a line's end, the remaining
    // text would start with a line feed.
    EXPECT_TRUE(text.starts_with(read));
    EXPECT_NE(read.back(), '\n');
    EXPECT_FALSE(text.substr(read.size()).starts_with("\n")) << "the cut fell inside a line";
}

TEST(LineReader, MissingFileReportsFileNotFound) {
    TempFolder folder;
    LineReader reader;
    EXPECT_EQ(reader.Open(folder.File("missing.txt")), (SystemError{53, u"File not found"}));
    EXPECT_FALSE(reader.IsOpen());
    // A reader without a file counts as being at its end, so the usual loop on AtEnd does not run
    // at all.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReader, ReadingAFolderReportsAnAccessError) {
    TempFolder folder;
    LineReader reader;
    // Linux lets a folder be opened for reading and refuses the read itself, so the error appears
    // at the first ReadLine. Error must therefore be checked after reading as well as the result
    // of Open.
    ASSERT_FALSE(reader.Open(folder.Path()));
    std::string_view line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.Error(), (SystemError{75, u"Path/File access error"}));
}

}  // namespace
}  // namespace zqf
