// libFuzzer target for compressed input: the bytes are a file's content, mostly damaged gzip, xz,
// bzip2 and zstd streams (the seeds are whole ones). The format is the signature's, else the
// first byte's choice. The text must come out the same whatever the sizes of the reads and of
// the input's pieces, stay within the limits, and come out of the
// line reader and the reading loop as it comes out of the reader; the classification must give one
// of its codes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "input/CountWordsInFile.h"
#include "input/DecompressingReader.h"
#include "input/LineReader.h"
#include "input/TextFileClassification.h"
#include "recognition/WordScanner.h"
#include "support/ScriptedMessageBoxService.h"
#include "word_table/WordTable.h"

namespace zqf::fuzz {
namespace {

// Small limits, so that a stream that inflates far ends soon; the paths are the same.
DecompressionLimits FuzzLimits() {
    DecompressionLimits limits;
    limits.maxBytes = int64_t{1} << 22;
    limits.ratioFrom = int64_t{1} << 16;
    return limits;
}

struct Outcome {
    std::string text;
    DecompressionFailure failure;
    int64_t compressedRead = 0;
};

// The whole text, read count bytes at a time from input given step bytes at a time.
Outcome ReadAll(CompressionFormat format, std::string_view input, size_t count, size_t step) {
    size_t offset = 0;
    DecompressingReader reader(
        format,
        [&](char* into, size_t wanted) -> ssize_t {
            const size_t n = std::min({wanted, step, input.size() - offset});
            std::copy_n(input.data() + offset, n, into);
            offset += n;
            return static_cast<ssize_t>(n);
        },
        FuzzLimits());
    Outcome outcome;
    std::vector<char> block(count);
    for (;;) {
        const ssize_t got = reader.Read(block.data(), block.size());
        ZQF_FUZZ_CHECK(got >= -1 && got <= static_cast<ssize_t>(count));
        if (got < 0) {
            outcome.failure = reader.Failure();
            ZQF_FUZZ_CHECK(outcome.failure);
            ZQF_FUZZ_CHECK(reader.Read(block.data(), block.size()) == -1);
            break;
        }
        if (got == 0) {
            ZQF_FUZZ_CHECK(!reader.Failure());
            ZQF_FUZZ_CHECK(reader.Read(block.data(), block.size()) == 0);
            break;
        }
        outcome.text.append(block.data(), static_cast<size_t>(got));
    }
    outcome.compressedRead = reader.CompressedBytesRead();
    ZQF_FUZZ_CHECK(reader.BytesRead() == std::ssize(outcome.text));
    ZQF_FUZZ_CHECK(outcome.compressedRead >= 0 &&
                   outcome.compressedRead <= static_cast<int64_t>(input.size()));
    ZQF_FUZZ_CHECK(std::ssize(outcome.text) <= FuzzLimits().maxBytes);
    ZQF_FUZZ_CHECK(!DecompressionFailureText(outcome.failure).empty() == bool(outcome.failure));
    return outcome;
}

bool LimitPassed(const DecompressionFailure& failure) {
    return failure.fault == DecompressionFault::Bomb ||
           failure.fault == DecompressionFault::TooLarge;
}

std::string WithoutLineEnds(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CompressionFormat format = CompressionOf(input);
    if (format == CompressionFormat::None) {
        static constexpr CompressionFormat kFormats[] = {
            CompressionFormat::Gzip, CompressionFormat::Xz, CompressionFormat::Bzip2,
            CompressionFormat::Zstd};
        format = kFormats[data[0] % 4];
        input.remove_prefix(1);
    }
    const size_t step = 1 + data[size - 1] % 61;

    // The same text and end whatever the pieces. A limit is judged after each
    // block, so where a text's ratio hovers about the limit, other blocks may pass it at another
    // place or not.
    const Outcome whole = ReadAll(format, input, 1 << 16, 1 << 16);
    const Outcome pieces = ReadAll(format, input, 1 + size % 4093, step);
    const bool limits = LimitPassed(whole.failure) || LimitPassed(pieces.failure);
    if (!limits) {
        ZQF_FUZZ_CHECK(whole.failure.fault == pieces.failure.fault);
        if (!whole.failure) {
            ZQF_FUZZ_CHECK(whole.text == pieces.text);
        } else {
            // A damaged block may give some of its text or none, by where the pieces end.
            const size_t common = std::min(whole.text.size(), pieces.text.size());
            ZQF_FUZZ_CHECK(whole.text.compare(0, common, pieces.text, 0, common) == 0);
        }
    }

    // The file path: the line reader's lines are the text's, the reading loop counts them,
    // and the classification gives one of its codes.
    const std::string path = WorkFolder::Instance().Write("input.z", input);
    LineReader lines(1 + size % 300);
    ZQF_FUZZ_CHECK(!lines.Open(path, {}, format, FuzzLimits()));
    std::string joined;
    std::string_view line;
    while (!lines.AtEnd() && lines.ReadLine(line)) joined += line;
    ZQF_FUZZ_CHECK(bool(lines.Error()) == bool(lines.Decompression()));
    if (!limits && !LimitPassed(lines.Decompression())) {
        ZQF_FUZZ_CHECK(lines.Decompression().fault == whole.failure.fault);
    }
    if (!whole.failure && !lines.Decompression()) {
        ZQF_FUZZ_CHECK(joined == WithoutLineEnds(whole.text));
        ZQF_FUZZ_CHECK(lines.FurthestOffset() == std::ssize(whole.text));
    }

    WordTable table;
    RunControl run;
    WordScanner scanner(table, run);
    scanner.SetExtraWordChars();
    ScriptedMessageBoxService messages;
    FileScanSettings scan;
    scan.path = path;
    scan.compression = format;
    scan.decompressionLimits = FuzzLimits();
    scan.totalBytes = static_cast<int64_t>(input.size());
    const FileScanResult result = CountWordsInFile(scan, scanner, table, messages);
    ZQF_FUZZ_CHECK(result.error == DecompressionSystemError(result.decompression));
    if (!limits && !LimitPassed(result.decompression)) {
        ZQF_FUZZ_CHECK(result.decompression.fault == whole.failure.fault);
    }

    double share = 0;
    bool utf8 = false;
    TextFileContent content;
    const int code = ClassifyTextFile(path, kClassificationLimit, 0, share, utf8, true, content);
    ZQF_FUZZ_CHECK(code >= kClassDecompressionFailed && code <= kClassCompressedDocument);
    ZQF_FUZZ_CHECK(content.compression == CompressionOf(input));
    if (code == kClassDecompressionFailed) ZQF_FUZZ_CHECK(content.failure);
    return 0;
}
