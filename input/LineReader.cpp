// Block-buffered line reading over a file descriptor.
#include "input/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zqf {

LineReader::LineReader(size_t blockSize) : blockSize_(blockSize == 0 ? 1 : blockSize) {}

LineReader::~LineReader() { Close(); }

namespace {

const DecompressionFailure kNoFailure;

}  // namespace

SystemError LineReader::Open(const std::string& path, CompressionFormat compression,
                             DecompressionLimits limits) {
    limits_ = limits;
    return OpenFile(path, 0, -1, compression);
}

SystemError LineReader::OpenRange(const std::string& path, int64_t begin, int64_t end) {
    // A range of a compressed text would have no place to start decompressing.
    return OpenFile(path, begin, end, CompressionFormat::None);
}

void LineReader::StartDecompressing() {
    decompressor_ = std::make_unique<DecompressingReader>(
        compression_, [this](char* into, size_t count) { return file_.Read(into, count); },
        limits_);
}

const DecompressionFailure& LineReader::Decompression() const {
    return decompressor_ ? decompressor_->Failure() : kNoFailure;
}

int64_t LineReader::FileBytesRead() const {
    return decompressor_ ? decompressor_->CompressedBytesRead() : static_cast<int64_t>(bytesRead_);
}

SystemError LineReader::OpenFile(const std::string& path, int64_t begin, int64_t end,
                                 CompressionFormat compression) {
    Close();
    compression_ = compression;
    error_ = {};
    path_ = path;
    file_ = FileHandle(path, O_RDONLY | O_CLOEXEC);
    if (!file_.IsOpen()) {
        error_ = SystemErrorFromErrno(file_.OpenErrno(), path);
        return error_;
    }
    // A small file gets a buffer of its size (and a byte to see its end), not a whole block:
    // zeroing a block costs more than reading a small file, which counts when thousands are
    // read. The buffer grows as usual should the file grow meanwhile.
    readSize_ = blockSize_;
    struct stat info {};
    if (::fstat(file_.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
        const auto length = static_cast<int64_t>(info.st_size);
        const int64_t stop = end >= 0 ? std::min(end, length) : length;
        const int64_t rest = std::max<int64_t>(stop - std::max<int64_t>(begin, 0), 0);
        const auto block = static_cast<int64_t>(blockSize_);
        // A compressed text is several times its file; the buffer grows should it need to.
        const int64_t expected = compression_ != CompressionFormat::None ? rest * 4 : rest;
        readSize_ = static_cast<size_t>(
            std::clamp<int64_t>(expected + 1, std::min(kSmallestBuffer, block), block));
    }
    buffer_.assign(readSize_, '\0');
    start_ = end_ = scanFrom_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    nextCarriageReturnKnown_ = false;
    bytesRead_ = 0;
    position_ = std::max<int64_t>(begin, 0);
    furthest_ = position_;
    rangeEnd_ = end;
    // Plain reading from the start works on pipes too; only a range needs to seek.
    if (position_ > 0 && ::lseek(file_.Get(), static_cast<off_t>(position_), SEEK_SET) < 0) {
        error_ = SystemErrorFromErrno(errno, path);
        Close();
        return error_;
    }
    if (compression_ != CompressionFormat::None) StartDecompressing();
    return {};
}

void LineReader::Close() {
    decompressor_.reset();
    compression_ = CompressionFormat::None;
    file_.Reset();
    std::vector<char>().swap(buffer_);
    start_ = end_ = scanFrom_ = 0;
    eof_ = true;
}

bool LineReader::Fill() {
    nextCarriageReturnKnown_ = false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        scanFrom_ -= start_;
        start_ = 0;
    }
    // A line longer than the buffer doubles it, so that a file that is one long line costs a
    // few copies, not one per block.
    if (buffer_.size() - end_ < readSize_ / 2 + 1) {
        buffer_.resize(std::max(buffer_.size() * 2, buffer_.size() + readSize_));
    }
    size_t room = buffer_.size() - end_;
    if (rangeEnd_ >= 0) {
        if (position_ >= rangeEnd_) {
            eof_ = true;
            return true;
        }
        room = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(room), rangeEnd_ - position_));
    }
    const ssize_t got = decompressor_ ? decompressor_->Read(buffer_.data() + end_, room)
                                      : file_.Read(buffer_.data() + end_, room);
    if (got > 0) {
        end_ += static_cast<size_t>(got);
        bytesRead_ += static_cast<size_t>(got);
        position_ += got;
        return true;
    }
    if (got == 0) {
        eof_ = true;
        return true;
    }
    error_ = decompressor_ ? DecompressionSystemError(decompressor_->Failure())
                           : SystemErrorFromErrno(errno, path_);
    eof_ = true;
    return false;
}

bool LineReader::HaveData() {
    while (file_.IsOpen()) {
        if (start_ < end_) {
            if (skipLineFeed_) {
                skipLineFeed_ = false;
                if (buffer_[start_] == '\n') {
                    ++start_;
                    scanFrom_ = start_;
                    continue;
                }
            }
            return true;
        }
        if (eof_ || !Fill()) return false;
    }
    return false;
}

bool LineReader::AtEnd() { return !HaveData(); }

int64_t LineReader::NextLineOffset() {
    // HaveData settles a line feed that may still belong to the last line's end.
    HaveData();
    if (error_) return -1;
    return position_ - static_cast<int64_t>(end_ - start_);
}

SystemError LineReader::Rewind(int64_t offset) {
    if (!file_.IsOpen()) return error_;
    const off_t fileOffset = decompressor_ ? 0 : static_cast<off_t>(offset);
    if (::lseek(file_.Get(), fileOffset, SEEK_SET) < 0) {
        error_ = SystemErrorFromErrno(errno, path_);
        return error_;
    }
    start_ = end_ = scanFrom_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    nextCarriageReturnKnown_ = false;
    furthest_ = FurthestOffset();
    position_ = offset;
    if (decompressor_) {
        // The text up to the offset is decompressed again and passed over.
        StartDecompressing();
        for (int64_t left = offset; left > 0;) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(left, std::ssize(buffer_)));
            const ssize_t got = decompressor_->Read(buffer_.data(), want);
            if (got <= 0) {
                error_ = got < 0 ? DecompressionSystemError(decompressor_->Failure())
                                 : MakeSystemError(kErrInputPastEndOfFile);
                eof_ = true;
                return error_;
            }
            left -= got;
        }
    }
    return {};
}

const char* LineReader::FindLineEnd() {
    const char* base = buffer_.data();
    // The next CR is looked for once and remembered, so that a file without CRs is not searched
    // to the end of the buffer for each line; the LF search stops at that CR.
    if (!nextCarriageReturnKnown_ || nextCarriageReturn_ < scanFrom_) {
        const void* cr = std::memchr(base + scanFrom_, '\r', end_ - scanFrom_);
        nextCarriageReturn_ =
            cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - base) : end_;
        nextCarriageReturnKnown_ = true;
    }
    const void* lf = std::memchr(base + scanFrom_, '\n', nextCarriageReturn_ - scanFrom_);
    if (lf != nullptr) return static_cast<const char*>(lf);
    return nextCarriageReturn_ < end_ ? base + nextCarriageReturn_ : nullptr;
}

bool LineReader::ReadLine(std::string_view& line) {
    if (!HaveData()) return false;
    for (;;) {
        const char* base = buffer_.data();
        const char* found = FindLineEnd();
        if (found != nullptr) {
            size_t at = static_cast<size_t>(found - base);
            line = std::string_view(base + start_, at - start_);
            start_ = scanFrom_ = at + 1;
            if (*found == '\r') {
                if (start_ < end_) {
                    if (base[start_] == '\n') start_ = scanFrom_ = start_ + 1;
                } else {
                    skipLineFeed_ = true;  // decided when the next block comes in
                }
            }
            return true;
        }
        scanFrom_ = end_;
        if (eof_) {
            line = std::string_view(base + start_, end_ - start_);
            start_ = scanFrom_ = end_;
            return true;
        }
        if (!Fill()) {
            // What was read of the line before the failure is text all the same.
            if (start_ == end_) return false;
            line = std::string_view(buffer_.data() + start_, end_ - start_);
            start_ = scanFrom_ = end_;
            return true;
        }
    }
}

}  // namespace zqf
