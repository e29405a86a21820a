// The text of a gzip, xz, bzip2 or zstd stream, decompressed block by block as it is read, so
// that nothing is written to disk and memory stays what the format's decoder needs: concatenated
// gzip members and bzip2 streams, and xz streams and zstd frames one after another, read as one
// text. A damaged or cut-short stream ends the text with what its library said; a stream that
// grows beyond any text (a decompression bomb) is ended at a limit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "input/CompressionFormat.h"
#include "services/SystemError.h"

namespace zqf {

// A compressed text grows to at most this (64 GiB): far more than any text anyone counts at
// once, and little enough to be read in a minute or two.
inline constexpr int64_t kMaxDecompressedBytes = int64_t{1} << 36;
// No text compresses better than this (deflate cannot pass about 1030 : 1; text reaches 3 to
// 20 : 1, a log of near-identical lines 100 : 1). It is judged once kDecompressionRatioFrom
// bytes have come out, so that a small, very regular text is never taken for a bomb, and a
// bomb of one endless line is ended before its line fills much memory.
inline constexpr int64_t kMaxDecompressionRatio = 1000;
inline constexpr int64_t kDecompressionRatioFrom = int64_t{4} << 20;

struct DecompressionLimits {
    int64_t maxBytes = kMaxDecompressedBytes;
    int64_t maxRatio = kMaxDecompressionRatio;
    int64_t ratioFrom = kDecompressionRatioFrom;
};

enum class DecompressionFault {
    None,
    ReadError,  // the compressed input could not be read
    Damaged,    // the library refused the data
    Truncated,  // the input ended inside a stream
    TooLarge,   // the text grew beyond limits.maxBytes
    Bomb,       // the text grew beyond limits.maxRatio times the input it came from
};

struct DecompressionFailure {
    DecompressionFault fault = DecompressionFault::None;
    CompressionFormat format = CompressionFormat::None;
    std::u16string libraryText;  // Damaged, Truncated: what the library (or its tool) says
    SystemError readError;       // ReadError
    DecompressionLimits limits;  // TooLarge, Bomb: the limit passed

    explicit operator bool() const { return fault != DecompressionFault::None; }
};

// What a failure is, for the messages that name the file: "the gzip data is damaged (invalid
// block type)", "the xz data is cut short (Unexpected end of input)", "it grows more than 1,000
// times larger than its bzip2 data when decompressed (a decompression bomb?)", "it is larger
// than 64 GB when decompressed", or the read error's reason.
std::u16string DecompressionFailureText(const DecompressionFailure& failure);

// The error of the reading that stands for a failure: the read error itself, else number 321
// "Invalid file format: " and the failure's text.
SystemError DecompressionSystemError(const DecompressionFailure& failure);

// The text that bytes (the start of a compressed stream, or all of it) decompress to, up to
// maximum bytes: what comes before the bytes run out or fail. consumed: how many of the bytes
// the decoder took; ended: the text ended (or failed) before maximum.
struct DecompressedStart {
    std::string text;
    size_t consumed = 0;
    bool ended = false;
    DecompressionFailure failure;
};
DecompressedStart DecompressStart(CompressionFormat format, std::string_view bytes, size_t maximum);

class DecompressingReader {
  public:
    // Reads up to count bytes of the compressed input: the bytes read, 0 at its end, -1 with
    // errno set.
    using InputFunction = std::function<ssize_t(char* into, size_t count)>;

    DecompressingReader(CompressionFormat format, InputFunction input,
                        DecompressionLimits limits = {});
    ~DecompressingReader();
    DecompressingReader(const DecompressingReader&) = delete;
    DecompressingReader& operator=(const DecompressingReader&) = delete;

    // Up to count bytes of the text: the bytes given, 0 at its end, -1 on a failure (Failure()
    // says what; every later call returns -1 too). The text before a failure is given first.
    ssize_t Read(char* into, size_t count);

    const DecompressionFailure& Failure() const { return failure_; }
    CompressionFormat Format() const { return failure_.format; }
    // The compressed bytes the decoder has taken: what progress is measured in.
    int64_t CompressedBytesRead() const;
    // The bytes of text given so far.
    int64_t BytesRead() const { return bytesOut_; }

    class Codec;

  private:
    bool Refill();
    bool FillForSignature(size_t count);
    bool StartNextMember();
    ssize_t Fail(DecompressionFault fault, std::u16string libraryText = {});

    InputFunction input_;
    DecompressionLimits limits_;
    std::unique_ptr<Codec> codec_;
    std::unique_ptr<char[]> buffer_;
    size_t bufferSize_ = 0;
    size_t inStart_ = 0;  // the first byte the decoder has not taken
    size_t inEnd_ = 0;    // one past the last byte read into the buffer
    bool inputEnded_ = false;
    bool betweenMembers_ = false;  // a gzip member or bzip2 stream has ended
    bool ended_ = false;
    DecompressionFault deferredFault_ = DecompressionFault::None;  // given at the next Read
    int64_t bytesIn_ = 0;                                          // read from the input
    int64_t bytesOut_ = 0;
    DecompressionFailure failure_;
};

}  // namespace zqf
