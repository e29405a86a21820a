// Streaming decompression with zlib, liblzma, libbz2 and libzstd behind one reading loop.
#include "input/DecompressingReader.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "services/CodePage.h"
#include "services/NumberFormat.h"
#include "services/TextFunctions.h"

namespace zqf {

// One format's decoder. Run decodes what it can of the input into the output and says how the
// stream stands; the reading loop around it refills the input, starts the next member, notices
// an input that ends inside a stream and watches the limits.
class DecompressingReader::Codec {
  public:
    enum class Status {
        Ok,         // more to come
        MemberEnd,  // a gzip member, bzip2 stream or zstd frame has ended; another may follow
        End,        // the whole input has been decoded
        Truncated,  // the input ended inside a stream (ErrorText says what the library said)
        Error,      // the data is damaged (ErrorText says what the library said)
    };

    virtual ~Codec() = default;
    // inputEnded: no input follows the size bytes at in.
    virtual Status Run(const char* in, size_t size, size_t& consumed, char* out, size_t room,
                       size_t& produced, bool inputEnded) = 0;
    virtual std::u16string ErrorText() const = 0;
    // What the library or its tool says when the input ends inside a stream.
    virtual std::u16string TruncationText() const = 0;
    // After MemberEnd: the bytes a following member must start with (0: the decoder reads
    // every member itself and Restart is never called), and whether zero bytes may pad the
    // end, as tape archives pad gzip files.
    virtual size_t SignatureSize() const { return 0; }
    virtual bool StartsMember(std::string_view /*bytes*/) const { return true; }
    virtual bool SkipsZeroPadding() const { return false; }
    // Makes the decoder ready for the next member; false when it cannot be (ErrorText says why).
    virtual bool Restart() { return true; }
};

namespace {

constexpr size_t kInputBlock = size_t{1} << 16;
// liblzma may use this much memory for a stream's dictionary; xz -9e needs 65 MiB.
constexpr uint64_t kXzMemoryLimit = uint64_t{256} << 20;

// The libraries count in unsigned int: a larger buffer is given in steps.
unsigned int ChunkOf(size_t size) {
    return static_cast<unsigned int>(std::min<size_t>(size, UINT_MAX));
}

std::u16string Ascii(const char* text) { return Utf8ToUtf16(text != nullptr ? text : ""); }

class GzipCodec : public DecompressingReader::Codec {
  public:
    GzipCodec() { status_ = inflateInit2(&stream_, 15 + 16); }  // 16: a gzip header and trailer
    ~GzipCodec() override { inflateEnd(&stream_); }
    GzipCodec(const GzipCodec&) = delete;
    GzipCodec& operator=(const GzipCodec&) = delete;

    Status Run(const char* in, size_t size, size_t& consumed, char* out, size_t room,
               size_t& produced, bool /*inputEnded*/) override {
        if (status_ != Z_OK) return Status::Error;
        // zlib's input pointer is not const, but inflate never writes through it.
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        stream_.avail_in = ChunkOf(size);
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        stream_.avail_out = ChunkOf(room);
        const int result = inflate(&stream_, Z_NO_FLUSH);
        consumed = ChunkOf(size) - stream_.avail_in;
        produced = ChunkOf(room) - stream_.avail_out;
        switch (result) {
            case Z_OK:
            case Z_BUF_ERROR:  // no progress was possible: more input is needed
                return Status::Ok;
            case Z_STREAM_END:
                return Status::MemberEnd;
            default:
                status_ = result;
                message_ = stream_.msg != nullptr ? stream_.msg : zError(result);
                return Status::Error;
        }
    }
    std::u16string ErrorText() const override {
        return Ascii(!message_.empty() ? message_.c_str() : zError(status_));
    }
    std::u16string TruncationText() const override { return u"unexpected end of file"; }
    size_t SignatureSize() const override { return 2; }
    bool StartsMember(std::string_view bytes) const override {
        return CompressionOf(bytes) == CompressionFormat::Gzip;
    }
    bool SkipsZeroPadding() const override { return true; }
    bool Restart() override {
        status_ = inflateReset(&stream_);
        return status_ == Z_OK;
    }

  private:
    z_stream stream_{};
    int status_ = Z_OK;
    std::string message_;
};

class Bzip2Codec : public DecompressingReader::Codec {
  public:
    Bzip2Codec() { status_ = BZ2_bzDecompressInit(&stream_, 0, 0); }
    ~Bzip2Codec() override { End(); }
    Bzip2Codec(const Bzip2Codec&) = delete;
    Bzip2Codec& operator=(const Bzip2Codec&) = delete;

    Status Run(const char* in, size_t size, size_t& consumed, char* out, size_t room,
               size_t& produced, bool /*inputEnded*/) override {
        if (status_ != BZ_OK) return Status::Error;
        // libbz2's input pointer is not const, but it never writes through it.
        stream_.next_in = const_cast<char*>(in);
        stream_.avail_in = ChunkOf(size);
        stream_.next_out = out;
        stream_.avail_out = ChunkOf(room);
        const int result = BZ2_bzDecompress(&stream_);
        consumed = ChunkOf(size) - stream_.avail_in;
        produced = ChunkOf(room) - stream_.avail_out;
        if (result == BZ_OK) return Status::Ok;
        if (result == BZ_STREAM_END) return Status::MemberEnd;
        status_ = result;
        return Status::Error;
    }
    // libbz2 gives codes only; these are the bzip2 tool's texts for them.
    std::u16string ErrorText() const override {
        switch (status_) {
            case BZ_DATA_ERROR:
                return u"data integrity (CRC) error in data";
            case BZ_DATA_ERROR_MAGIC:
                return u"bad magic number (file not created by bzip2)";
            case BZ_MEM_ERROR:
                return u"couldn't allocate enough memory";
            default:
                return u"internal error, code " + DecimalText(status_);
        }
    }
    std::u16string TruncationText() const override { return u"compressed file ends unexpectedly"; }
    size_t SignatureSize() const override { return 4; }
    bool StartsMember(std::string_view bytes) const override {
        return CompressionOf(bytes) == CompressionFormat::Bzip2;
    }
    bool Restart() override {
        End();
        stream_ = bz_stream{};
        status_ = BZ2_bzDecompressInit(&stream_, 0, 0);
        initialised_ = status_ == BZ_OK;
        return initialised_;
    }

  private:
    void End() {
        if (initialised_) BZ2_bzDecompressEnd(&stream_);
        initialised_ = false;
    }

    bz_stream stream_{};
    int status_ = BZ_OK;
    bool initialised_ = status_ == BZ_OK;
};

class XzCodec : public DecompressingReader::Codec {
  public:
    // Concatenated streams and the padding between them are read as one.
    XzCodec() { status_ = lzma_stream_decoder(&stream_, kXzMemoryLimit, LZMA_CONCATENATED); }
    ~XzCodec() override { lzma_end(&stream_); }
    XzCodec(const XzCodec&) = delete;
    XzCodec& operator=(const XzCodec&) = delete;

    Status Run(const char* in, size_t size, size_t& consumed, char* out, size_t room,
               size_t& produced, bool inputEnded) override {
        if (status_ != LZMA_OK) return Status::Error;
        stream_.next_in = reinterpret_cast<const uint8_t*>(in);
        stream_.avail_in = size;
        stream_.next_out = reinterpret_cast<uint8_t*>(out);
        stream_.avail_out = room;
        const lzma_ret result = lzma_code(&stream_, inputEnded ? LZMA_FINISH : LZMA_RUN);
        consumed = size - stream_.avail_in;
        produced = room - stream_.avail_out;
        switch (result) {
            case LZMA_OK:
                return Status::Ok;
            case LZMA_STREAM_END:
                return Status::End;
            case LZMA_BUF_ERROR:
                // With LZMA_FINISH: the input ended inside a stream. (Without it, no progress
                // was possible for want of input.)
                if (!inputEnded) return Status::Ok;
                status_ = result;
                return Status::Truncated;
            default:
                status_ = result;
                return Status::Error;
        }
    }
    // liblzma gives codes only; these are the xz tool's texts for them.
    std::u16string ErrorText() const override {
        switch (status_) {
            case LZMA_MEM_ERROR:
                return u"Cannot allocate memory";
            case LZMA_MEMLIMIT_ERROR:
                return u"Memory usage limit reached";
            case LZMA_FORMAT_ERROR:
                return u"File format not recognized";
            case LZMA_OPTIONS_ERROR:
                return u"Unsupported options";
            case LZMA_DATA_ERROR:
                return u"Compressed data is corrupt";
            case LZMA_BUF_ERROR:
                return u"Unexpected end of input";
            default:
                return u"Internal error, code " + DecimalText(static_cast<int>(status_));
        }
    }
    std::u16string TruncationText() const override { return u"Unexpected end of input"; }

  private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
    lzma_ret status_ = LZMA_OK;
};

class ZstdCodec : public DecompressingReader::Codec {
  public:
    ZstdCodec() : stream_(ZSTD_createDStream()) {
        if (stream_ == nullptr) {
            message_ = "Allocation error : not enough memory";
        } else if (size_t result = ZSTD_initDStream(stream_); ZSTD_isError(result) != 0) {
            message_ = ZSTD_getErrorName(result);
        }
    }
    ~ZstdCodec() override { ZSTD_freeDStream(stream_); }
    ZstdCodec(const ZstdCodec&) = delete;
    ZstdCodec& operator=(const ZstdCodec&) = delete;

    // Frames follow one another in one decoder; skippable frames give no text.
    Status Run(const char* in, size_t size, size_t& consumed, char* out, size_t room,
               size_t& produced, bool /*inputEnded*/) override {
        if (!message_.empty()) return Status::Error;
        ZSTD_inBuffer input{in, size, 0};
        ZSTD_outBuffer output{out, room, 0};
        const size_t result = ZSTD_decompressStream(stream_, &output, &input);
        consumed = input.pos;
        produced = output.pos;
        if (ZSTD_isError(result) != 0) {
            message_ = ZSTD_getErrorName(result);
            return Status::Error;
        }
        // 0: a frame is decoded and flushed whole.
        return result == 0 ? Status::MemberEnd : Status::Ok;
    }
    std::u16string ErrorText() const override { return Ascii(message_.c_str()); }
    std::u16string TruncationText() const override { return u"Truncated input"; }

  private:
    ZSTD_DStream* stream_;
    std::string message_;
};

std::unique_ptr<DecompressingReader::Codec> CodecFor(CompressionFormat format) {
    switch (format) {
        case CompressionFormat::Gzip:
            return std::make_unique<GzipCodec>();
        case CompressionFormat::Xz:
            return std::make_unique<XzCodec>();
        case CompressionFormat::Bzip2:
            return std::make_unique<Bzip2Codec>();
        case CompressionFormat::Zstd:
            return std::make_unique<ZstdCodec>();
        case CompressionFormat::None:
            break;
    }
    return nullptr;
}

// "64 GB", "1 GB", "300 MB", "512 KB": a limit in the units people read sizes in.
std::u16string LimitText(int64_t bytes) {
    static constexpr std::pair<int64_t, std::u16string_view> kUnits[] = {
        {int64_t{1} << 30, u" GB"}, {int64_t{1} << 20, u" MB"}, {int64_t{1} << 10, u" KB"}};
    for (const auto& [unit, name] : kUnits) {
        if (bytes >= unit && bytes % unit == 0)
            return FormatGroupedInteger(bytes / unit) + std::u16string(name);
    }
    return FormatGroupedInteger(bytes) + u" bytes";
}

}  // namespace

std::u16string DecompressionFailureText(const DecompressionFailure& failure) {
    const std::u16string format(CompressionName(failure.format));
    switch (failure.fault) {
        case DecompressionFault::None:
            break;
        case DecompressionFault::ReadError:
            return ReasonText(failure.readError);
        case DecompressionFault::Damaged:
            return u"the " + format + u" data is damaged (" + failure.libraryText + u")";
        case DecompressionFault::Truncated:
            return u"the " + format + u" data is cut short (" + failure.libraryText + u")";
        case DecompressionFault::TooLarge:
            return u"it is larger than " + LimitText(failure.limits.maxBytes) +
                   u" when decompressed";
        case DecompressionFault::Bomb:
            return u"it grows more than " + FormatGroupedInteger(failure.limits.maxRatio) +
                   u" times larger than its " + format +
                   u" data when decompressed (a decompression bomb?)";
    }
    return {};
}

SystemError DecompressionSystemError(const DecompressionFailure& failure) {
    if (failure.fault == DecompressionFault::ReadError) return failure.readError;
    if (!failure) return {};
    return {kErrInvalidFileFormat,
            ErrorDescription(kErrInvalidFileFormat) + u": " + DecompressionFailureText(failure)};
}

DecompressedStart DecompressStart(CompressionFormat format, std::string_view bytes,
                                  size_t maximum) {
    DecompressedStart start;
    DecompressingReader reader(format, [&](char* into, size_t count) -> ssize_t {
        const size_t n = std::min(count, bytes.size() - start.consumed);
        std::copy_n(bytes.data() + start.consumed, n, into);
        start.consumed += n;
        return static_cast<ssize_t>(n);
    });
    char block[1 << 14];
    while (start.text.size() < maximum) {
        const ssize_t got = reader.Read(block, std::min(sizeof block, maximum - start.text.size()));
        if (got <= 0) {
            start.ended = true;
            break;
        }
        start.text.append(block, static_cast<size_t>(got));
    }
    start.failure = reader.Failure();
    return start;
}

DecompressingReader::DecompressingReader(CompressionFormat format, InputFunction input,
                                         DecompressionLimits limits)
    : input_(std::move(input)), limits_(limits), codec_(CodecFor(format)) {
    failure_.format = format;
    failure_.limits = limits;
    if (!codec_) Fail(DecompressionFault::Damaged, u"not a compressed format");
}

DecompressingReader::~DecompressingReader() = default;

int64_t DecompressingReader::CompressedBytesRead() const {
    return bytesIn_ - static_cast<int64_t>(inEnd_ - inStart_);
}

ssize_t DecompressingReader::Fail(DecompressionFault fault, std::u16string libraryText) {
    failure_.fault = fault;
    failure_.libraryText = std::move(libraryText);
    return -1;
}

bool DecompressingReader::Refill() {
    if (!buffer_) {
        bufferSize_ = kInputBlock;
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
    }
    if (inStart_ == inEnd_) inStart_ = inEnd_ = 0;
    const ssize_t got = input_(buffer_.get() + inEnd_, bufferSize_ - inEnd_);
    if (got < 0) {
        failure_.readError = SystemErrorFromErrno(errno);
        Fail(DecompressionFault::ReadError);
        return false;
    }
    if (got == 0) inputEnded_ = true;
    inEnd_ += static_cast<size_t>(got);
    bytesIn_ += got;
    return true;
}

// Has count unread bytes in the buffer, or all that are left when the input ends first.
bool DecompressingReader::FillForSignature(size_t count) {
    while (inEnd_ - inStart_ < count && !inputEnded_) {
        if (inStart_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + inStart_, inEnd_ - inStart_);
            inEnd_ -= inStart_;
            inStart_ = 0;
        }
        if (!Refill()) return false;
    }
    return true;
}

// Between two members: the end of the input, zero padding, or the next member's signature.
// False when the text has ended (ended_) or failed.
bool DecompressingReader::StartNextMember() {
    for (;;) {
        if (inStart_ == inEnd_) {
            if (inputEnded_) {
                ended_ = true;
                return false;
            }
            if (!Refill()) return false;
            continue;
        }
        if (codec_->SignatureSize() == 0) break;
        if (codec_->SkipsZeroPadding() && buffer_[inStart_] == '\0') {
            while (inStart_ < inEnd_ && buffer_[inStart_] == '\0') ++inStart_;
            continue;
        }
        if (!FillForSignature(codec_->SignatureSize())) return false;
        if (!codec_->StartsMember(std::string_view(buffer_.get() + inStart_, inEnd_ - inStart_))) {
            Fail(DecompressionFault::Damaged, u"trailing garbage after the compressed data");
            return false;
        }
        if (!codec_->Restart()) {
            Fail(DecompressionFault::Damaged, codec_->ErrorText());
            return false;
        }
        break;
    }
    betweenMembers_ = false;
    return true;
}

ssize_t DecompressingReader::Read(char* into, size_t count) {
    if (deferredFault_ != DecompressionFault::None) {
        failure_.fault = deferredFault_;
        deferredFault_ = DecompressionFault::None;
    }
    if (failure_) return -1;
    if (ended_ || count == 0) return 0;
    size_t produced = 0;
    DecompressionFault deferred = DecompressionFault::None;
    while (produced == 0 && !ended_) {
        if (betweenMembers_ && !StartNextMember()) {
            if (failure_) return -1;
            break;
        }
        if (inStart_ == inEnd_ && !inputEnded_ && !Refill()) return -1;
        size_t consumed = 0;
        size_t made = 0;
        const Codec::Status status =
            codec_->Run(buffer_.get() + inStart_, inEnd_ - inStart_, consumed, into + produced,
                        count - produced, made, inputEnded_);
        inStart_ += consumed;
        produced += made;
        if (status == Codec::Status::Error || status == Codec::Status::Truncated) {
            deferred = status == Codec::Status::Error ? DecompressionFault::Damaged
                                                      : DecompressionFault::Truncated;
            break;
        }
        if (status == Codec::Status::End) ended_ = true;
        if (status == Codec::Status::MemberEnd) betweenMembers_ = true;
        if (status == Codec::Status::Ok && consumed == 0 && made == 0) {
            // The input has ended inside a stream when nothing more comes of it.
            if (inputEnded_) {
                deferred = DecompressionFault::Truncated;
                break;
            }
            // A decoder that wants more than the buffer holds before it gives anything (none of
            // these does) gets more, or the data is taken for damaged.
            if (inStart_ < inEnd_) {
                if (inStart_ == 0 && inEnd_ == bufferSize_) {
                    return Fail(DecompressionFault::Damaged, u"the decoder makes no progress");
                }
                if (!FillForSignature(inEnd_ - inStart_ + 1)) return -1;
            }
        }
    }
    // A limit withholds the block that passes it.
    const int64_t total = bytesOut_ + static_cast<int64_t>(produced);
    if (total > limits_.maxBytes) return Fail(DecompressionFault::TooLarge);
    if (limits_.maxRatio > 0 && total >= limits_.ratioFrom &&
        total / limits_.maxRatio > CompressedBytesRead()) {
        return Fail(DecompressionFault::Bomb);
    }
    bytesOut_ = total;
    if (deferred != DecompressionFault::None) {
        const std::u16string text = deferred == DecompressionFault::Damaged
                                        ? codec_->ErrorText()
                                        : codec_->TruncationText();
        if (produced == 0) return Fail(deferred, text);
        // The text before the failure first; the next call fails.
        failure_.libraryText = text;
        deferredFault_ = deferred;
    }
    return static_cast<ssize_t>(produced);
}

}  // namespace zqf
