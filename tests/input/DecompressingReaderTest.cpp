// The compressed formats by their signatures, the inner names, and the decompressing reader:
// every format read whole in pieces of any size, members and frames one after another, damaged
// and cut-short streams, bombs and the size limit, each failure with its text.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "input/DecompressingReader.h"
#include "support/CompressedText.h"

namespace zqf {
namespace {

// The real formats without None, since the tests compress a text with each entry and read it back.
constexpr CompressionFormat kFormats[] = {CompressionFormat::Gzip, CompressionFormat::Xz,
                                          CompressionFormat::Bzip2, CompressionFormat::Zstd};

// Narrows the name one code unit at a time for trace messages, which is right as long as the names
// are ASCII.
std::string NameOf(CompressionFormat format) {
    const std::u16string_view name = CompressionName(format);
    return {name.begin(), name.end()};
}

// The compressed bytes, given to the reader at most step bytes a call.
DecompressingReader::InputFunction MemoryInput(const std::string& bytes, size_t step = 1 << 16) {
    // The position is held through a shared pointer because the lambda is not mutable and a
    // std::function may be copied: all copies then go on from the same place.
    auto offset = std::make_shared<size_t>(0);
    // The bytes are captured by reference, so the string must outlive the reader that uses this
    // function. The position is shared but the data is not copied.
    return [&bytes, step, offset](char* into, size_t count) -> ssize_t {
        // The smallest of what is asked for, the step and what is left. Ten bytes in steps of 3
        // give 3, 3, 3, 1 and then 0, which tells the reader that the input has ended.
        const size_t n = std::min({count, step, bytes.size() - *offset});
        std::copy_n(bytes.data() + *offset, n, into);
        *offset += n;
        return static_cast<ssize_t>(n);
    };
}

// Both parts can be filled at once: a stream that fails midway keeps the text that came before the
// failure.
struct ReadResult {
    std::string text;
    DecompressionFailure failure;
};

// Reads until Read returns 0 for the end or a negative number for a failure. It also checks two
// rules on behalf of its callers: a failed reader fails again on the next call, and BytesRead
// matches the text handed out, even after a failure. readSize must be at least 1.
ReadResult ReadAll(DecompressingReader& reader, size_t readSize) {
    ReadResult result;
    std::vector<char> block(readSize);
    for (;;) {
        const ssize_t got = reader.Read(block.data(), block.size());
        if (got < 0) {
            result.failure = reader.Failure();
            EXPECT_TRUE(result.failure);
            EXPECT_EQ(reader.Read(block.data(), block.size()), -1) << "a failure stays";
            break;
        }
        if (got == 0) break;
        // A read may give fewer bytes than the block holds, so just the bytes reported are added.
        result.text.append(block.data(), static_cast<size_t>(got));
    }
    EXPECT_EQ(reader.BytesRead(), static_cast<int64_t>(result.text.size()));
    return result;
}

// For tests that need just the text and the failure. The reader is gone on return, so a test that
// asks for its counters or brings its own input function builds one itself.
ReadResult Decompress(CompressionFormat format, const std::string& bytes, size_t readSize = 4096,
                      size_t inputStep = 1 << 16, DecompressionLimits limits = {}) {
    DecompressingReader reader(format, MemoryInput(bytes, inputStep), limits);
    return ReadAll(reader, readSize);
}

// The line numbers make the lines differ, so a missing or repeated piece shows up in a comparison.
// The two-byte letter in each line means that small reads cut through characters, which the reader
// must pass on as plain bytes.
std::string SampleText() {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "Line " + std::to_string(i) + " of the sample, with caf\xC3\xA9 and words.\r\n";
    }
    return text;
}

TEST(CompressionFormat, SignaturesDecideTheFormatWhateverTheName) {
    // The xz bytes need an explicit length because they contain zeros, which would end a plain
    // literal; the case after it uses just that to lose the final zero. "\xFD" is a literal of its
    // own so that the digit 7 is not read as part of the escape. "BZh" alone is not enough: an x
    // stands where the bzip2 header has its digit.
    const struct {
        const char* name;
        std::string bytes;
        CompressionFormat format;
    } cases[] = {
        {"gzip", "\x1F\x8B\x08", CompressionFormat::Gzip},
        {"xz",
         std::string("\xFD"
                     "7zXZ\0\0",
                     7),
         CompressionFormat::Xz},
        {"xz without its last signature byte",
         "\xFD"
         "7zXZ",
         CompressionFormat::None},
        {"bzip2", "BZh91AY&SY", CompressionFormat::Bzip2},
        {"a text that starts with BZh", "BZhx is no stream", CompressionFormat::None},
        {"zstd", "\x28\xB5\x2F\xFD", CompressionFormat::Zstd},
        {"plain text", "Hello", CompressionFormat::None},
        {"one byte of gzip's two", "\x1F", CompressionFormat::None},
        {"nothing", "", CompressionFormat::None},
        {"zip archive", "PK\x03\x04", CompressionFormat::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompressionOf(c.bytes), c.format);
    }
}

// Only the last suffix goes, in any letter case, and the rest of the name keeps its own case. A
// ".tgz" is left whole, and a suffix on a folder name does not count.
TEST(CompressionFormat, TheInnerNameDropsTheCompressionSuffix) {
    const struct {
        const char* path;
        const char* inner;
    } cases[] = {
        {"/doc/changelog.gz", "/doc/changelog"},
        {"index.html.gz", "index.html"},
        {"corpus.txt.xz", "corpus.txt"},
        {"book.TXT.BZ2", "book.TXT"},
        {"log.1.zst", "log.1"},
        {"report.docx.gz", "report.docx"},
        {"notes.txt", "notes.txt"},
        {"README", "README"},
        {"archive.tgz", "archive.tgz"},
        {"dir.gz/file", "dir.gz/file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InnerFileName(c.path), c.inner);
    }
}

TEST(DecompressingReader, EveryFormatGivesItsTextWholeInPiecesOfAnySize) {
    const std::string text = SampleText();
    for (CompressionFormat format : kFormats) {
        const std::string bytes = Compress(format, text);
        // Makes sure that the data is really compressed; bytes that were merely stored would make
        // a weak test.
        ASSERT_LT(bytes.size(), text.size() / 3);
        // From single bytes to 256 KB, larger than the whole sample, so the output is cut at many
        // places, inside characters too. The input steps do the same on the compressed side.
        for (size_t readSize : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 18}) {
            for (size_t inputStep : {size_t{1}, size_t{13}, size_t{1} << 16}) {
                // Xz leaves out the pairing of one-byte reads with one-byte input and runs the
                // other eleven.
                if (readSize == 1 && inputStep == 1 && format == CompressionFormat::Xz) continue;
                SCOPED_TRACE(NameOf(format) + ", reads of " + std::to_string(readSize) +
                             ", input in steps of " + std::to_string(inputStep));
                // Built here and not through Decompress, because CompressedBytesRead is asked for
                // afterwards.
                DecompressingReader reader(format, MemoryInput(bytes, inputStep));
                const ReadResult result = ReadAll(reader, readSize);
                EXPECT_FALSE(result.failure);
                EXPECT_EQ(result.text, text);
                // The reader must take in everything after the last byte of text as well, such as
                // checksums and trailers, not just stop when the text is complete.
                EXPECT_EQ(reader.CompressedBytesRead(), static_cast<int64_t>(bytes.size()));
            }
        }
    }
}

TEST(DecompressingReader, MembersAndFramesOneAfterAnotherAreOneText) {
    for (CompressionFormat format : kFormats) {
        SCOPED_TRACE(NameOf(format));
        // The empty member in the middle gives no text. It must not surface as a read of 0, since
        // ReadAll would take that for the end and "second" would be lost.
        const std::string bytes =
            Compress(format, "first member\n") + Compress(format, "") + Compress(format, "second");
        // With steps of 1 and 3 the input pieces end at or inside the borders between members,
        // while the large step brings all members in at once.
        for (size_t inputStep : {size_t{1}, size_t{3}, size_t{1} << 16}) {
            const ReadResult result = Decompress(format, bytes, 4096, inputStep);
            EXPECT_FALSE(result.failure);
            EXPECT_EQ(result.text, "first member\nsecond");
        }
    }
}

TEST(DecompressingReader, ZerosAfterAGzipMemberArePaddingAndOtherBytesAreGarbage) {
    const std::string member = Compress(CompressionFormat::Gzip, "text\n");
    // Steps of 7 spread the 1,000 zeros over more than a hundred input pieces, so padding has to
    // be recognised across calls and not just in the block where the member ended.
    const ReadResult padded =
        Decompress(CompressionFormat::Gzip, member + std::string(1000, '\0'), 4096, 7);
    EXPECT_FALSE(padded.failure);
    EXPECT_EQ(padded.text, "text\n");

    for (CompressionFormat format : {CompressionFormat::Gzip, CompressionFormat::Bzip2}) {
        SCOPED_TRACE(NameOf(format));
        // The seven bytes of garbage also arrive in several pieces. The member's text is handed
        // out first, and the failure follows it.
        const ReadResult garbage =
            Decompress(format, Compress(format, "text\n") + "garbage", 4096, 3);
        EXPECT_EQ(garbage.text, "text\n");
        EXPECT_EQ(garbage.failure.fault, DecompressionFault::Damaged);
        EXPECT_EQ(DecompressionFailureText(garbage.failure),
                  u"the " + std::u16string(CompressionName(format)) +
                      u" data is damaged (trailing garbage after the compressed data)");
    }
}

TEST(DecompressingReader, ACutShortStreamGivesTheTextBeforeTheCutThenSaysSo) {
    const std::string text = SampleText();
    // The part in brackets is each library's own wording, so it differs in style and capitals from
    // format to format.
    const struct {
        CompressionFormat format;
        std::u16string failure;
    } cases[] = {
        {CompressionFormat::Gzip, u"the gzip data is cut short (unexpected end of file)"},
        {CompressionFormat::Xz, u"the xz data is cut short (Unexpected end of input)"},
        {CompressionFormat::Bzip2,
         u"the bzip2 data is cut short (compressed file ends "
         u"unexpectedly)"},
        {CompressionFormat::Zstd, u"the zstd data is cut short (Truncated input)"},
    };
    for (const auto& c : cases) {
        const std::string bytes = Compress(c.format, text);
        // One byte short, half, and 8 bytes, which for gzip does not even complete its fixed
        // 10-byte header. All three have to be reported as cut short, not as damaged.
        for (size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{8}}) {
            SCOPED_TRACE(NameOf(c.format) + " cut to " + std::to_string(cut) + " bytes");
            const ReadResult result = Decompress(c.format, bytes.substr(0, cut));
            EXPECT_EQ(result.failure.fault, DecompressionFault::Truncated);
            EXPECT_EQ(DecompressionFailureText(result.failure), c.failure);
            EXPECT_TRUE(text.starts_with(result.text)) << "a start of the text";
            // With just the last byte gone, the whole text may already have been given, as a
            // trailer comes after it. A shorter text is therefore required for the other two cuts
            // alone.
            if (cut < bytes.size() - 1) {
                EXPECT_LT(result.text.size(), text.size());
            }
        }
    }
}

TEST(DecompressingReader, DamagedDataIsRefusedWithWhatTheLibrarySays) {
    const std::string text = SampleText();
    // The string is taken by value, so the good bytes stay usable for the next case. XOR with a
    // value other than zero is certain to change the byte.
    auto damaged = [](std::string bytes, size_t at) {
        bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
        return bytes;
    };
    const std::string gzip = Compress(CompressionFormat::Gzip, text);
    const std::string bzip2 = Compress(CompressionFormat::Bzip2, text);
    const std::string xz = Compress(CompressionFormat::Xz, text);
    const std::string zstd = Compress(CompressionFormat::Zstd, text);
    // The offsets pick out known fields. A gzip file ends with 4 bytes of checksum and 4 of
    // length, so size minus 6 falls in the first and size minus 2 in the second; byte 2 is its
    // method. Byte 3 of bzip2 is the block size digit, where '9' becomes 'l'. In zstd, byte 4 is
    // the frame header's descriptor, and the flipped bits make the frame ask for a dictionary.
    const struct {
        const char* name;
        CompressionFormat format;
        std::string bytes;
        std::u16string failure;
    } cases[] = {
        {"gzip checksum", CompressionFormat::Gzip, damaged(gzip, gzip.size() - 6),
         u"the gzip data is damaged (incorrect data check)"},
        {"gzip length", CompressionFormat::Gzip, damaged(gzip, gzip.size() - 2),
         u"the gzip data is damaged (incorrect length check)"},
        {"gzip method", CompressionFormat::Gzip, damaged(gzip, 2),
         u"the gzip data is damaged (unknown compression method)"},
        {"bzip2 block", CompressionFormat::Bzip2, damaged(bzip2, bzip2.size() / 2),
         u"the bzip2 data is damaged (data integrity (CRC) error in data)"},
        {"bzip2 block size", CompressionFormat::Bzip2, damaged(bzip2, 3),
         u"the bzip2 data is damaged (bad magic number (file not created by bzip2))"},
        {"xz data", CompressionFormat::Xz, damaged(xz, xz.size() / 2),
         u"the xz data is damaged (Compressed data is corrupt)"},
        {"xz header", CompressionFormat::Xz, damaged(xz, 7),
         u"the xz data is damaged (Compressed data is corrupt)"},
        {"zstd frame header", CompressionFormat::Zstd, damaged(zstd, 4),
         u"the zstd data is damaged (Dictionary mismatch)"},
        {"zstd checksum", CompressionFormat::Zstd, damaged(zstd, zstd.size() / 2),
         u"the zstd data is damaged (Data corruption detected)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = Decompress(c.format, c.bytes);
        EXPECT_EQ(result.failure.fault, DecompressionFault::Damaged);
        EXPECT_EQ(DecompressionFailureText(result.failure), c.failure);
        // The same text goes into the program's error 321 behind a fixed prefix.
        EXPECT_EQ(DecompressionSystemError(result.failure),
                  (SystemError{321, u"Invalid file format: " + c.failure}));
    }
}

TEST(DecompressingReader, ABombIsEndedAtTheRatioLimitAfterLittleOfItsText) {
    for (CompressionFormat format : kFormats) {
        SCOPED_TRACE(NameOf(format));
        const std::string bomb = SpacesBomb(format);
        // Checked for bzip2 alone: under 8,000 bytes of input shows how little data it takes to
        // reach the limit.
        if (format == CompressionFormat::Bzip2) {
            EXPECT_LT(bomb.size(), 8000u) << "a few KB";
        }
        const ReadResult result = Decompress(format, bomb, 1 << 18);
        EXPECT_EQ(result.failure.fault, DecompressionFault::Bomb);
        EXPECT_EQ(DecompressionFailureText(result.failure),
                  u"it grows more than 1,000 times larger than its " +
                      std::u16string(CompressionName(format)) +
                      u" data when decompressed (a decompression bomb?)");
        // Together with the next check: what came out before the limit is short, under 8 MB, and
        // is still correct text, nothing but spaces.
        EXPECT_LT(result.text.size(), size_t{8} << 20) << "stopped early";
        EXPECT_EQ(result.text, std::string(result.text.size(), ' '));
    }
}

TEST(DecompressingReader, ARegularTextBelowTheRatioLimitIsReadWhole) {
    // A log of near-identical lines compresses well, but is no bomb.
    std::string text;
    // About 5.7 million bytes in all. To pass the limit of 1,000 to 1, gzip would have to bring
    // them under roughly 5,700 bytes, and the changing numbers prevent that.
    for (int i = 0; i < 200000; ++i) text += "entry " + std::to_string(i) + ": the same again\n";
    const std::string bytes = Compress(CompressionFormat::Gzip, text);
    const ReadResult result = Decompress(CompressionFormat::Gzip, bytes, 1 << 18);
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.text.size(), text.size());
}

TEST(DecompressingReader, TheSizeLimitEndsTheText) {
    DecompressionLimits limits;
    // 3 times 1,048,576 bytes, which the message gives as 3 MB. The other limits keep their
    // defaults.
    limits.maxBytes = 3 << 20;
    const std::string text = SampleText();
    std::string big;
    while (big.size() <= size_t{4} << 20) big += text;
    // The text is a little over 4 MB, so it must run into the size limit. It repeats the sample
    // and compresses well, but has to stay under the ratio limit, or the fault would be Bomb.
    const ReadResult result = Decompress(
        CompressionFormat::Zstd, Compress(CompressionFormat::Zstd, big), 1 << 16, 1 << 16, limits);
    EXPECT_EQ(result.failure.fault, DecompressionFault::TooLarge);
    EXPECT_EQ(DecompressionFailureText(result.failure),
              u"it is larger than 3 MB when decompressed");
    // Text up to and including the limit may be handed out, but not a byte more, and it must be
    // the true start of the original.
    EXPECT_LE(result.text.size(), size_t{3} << 20);
    EXPECT_TRUE(big.starts_with(result.text));
}

TEST(DecompressingReader, AReadErrorOfTheInputIsTheFailure) {
    const std::string bytes = Compress(CompressionFormat::Gzip, SampleText());
    size_t calls = 0;
    // The first call gives 100 bytes, too few for the whole stream, so the reader has to ask again
    // and then meets the error.
    DecompressingReader reader(CompressionFormat::Gzip, [&](char* into, size_t count) -> ssize_t {
        if (++calls > 1) {
            // errno has to be set before returning -1, as the kind of error is passed on that way:
            // EIO comes out as error 57.
            errno = EIO;
            return -1;
        }
        const size_t n = std::min<size_t>(count, 100);
        std::copy_n(bytes.data(), n, into);
        return static_cast<ssize_t>(n);
    });
    const ReadResult result = ReadAll(reader, 4096);
    EXPECT_EQ(result.failure.fault, DecompressionFault::ReadError);
    // The text does not speak of gzip data, unlike the other faults, because the input failed and
    // not the stream. The error number is kept too, where damaged data gives 321.
    EXPECT_EQ(DecompressionFailureText(result.failure), u"Device I/O error (error #57)");
    EXPECT_EQ(DecompressionSystemError(result.failure), (SystemError{57, u"Device I/O error"}));
}

}  // namespace
}  // namespace zqf
