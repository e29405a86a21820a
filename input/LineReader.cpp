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

SystemError LineReader::Open(const std::string& path, const FileIdentity& expected,
                             CompressionFormat compression, DecompressionLimits limits) {
    SystemError error = OpenRange(path, 0, -1);
    if (error) return error;
    expected_ = expected;
    if (compression != CompressionFormat::None) {
        StartDecompressing(compression, limits);
        // A compressed text is several times its file; the buffer grows should it need to.
        const auto block = static_cast<int64_t>(blockSize_);
        const auto larger = std::clamp<int64_t>(static_cast<int64_t>(readSize_) * 4,
                                                std::min(kSmallestBuffer, block), block);
        readSize_ = static_cast<size_t>(larger);
        buffer_.assign(readSize_, '\0');
    }
    // Another file under the name since the count looked at it: nothing of it is read.
    if (const FileChange change = ChangeOfOpenFile(expected_, file_.Get(), path);
        change == FileChange::Replaced) {
        Changed(change);
        return error_;
    }
    return {};
}

void LineReader::Reset(int64_t begin, int64_t end) {
    error_ = {};
    change_ = FileChange::None;
    expected_ = {};
    start_ = end_ = scanFrom_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    nextCarriageReturnKnown_ = false;
    bytesRead_ = 0;
    linesRead_ = 0;
    position_ = std::max<int64_t>(begin, 0);
    furthest_ = position_;
    rawPosition_ = 0;
    rangeEnd_ = end;
}

void LineReader::StartDecompressing(CompressionFormat compression, DecompressionLimits limits) {
    compression_ = compression;
    limits_ = limits;
    rawPosition_ = 0;
    decompressor_ = std::make_unique<DecompressingReader>(
        compression, [this](char* into, size_t count) { return ReadRaw(into, count); }, limits);
}

const DecompressionFailure& LineReader::Decompression() const {
    return decompressor_ ? decompressor_->Failure() : kNoFailure;
}

int64_t LineReader::FileBytesRead() const {
    return decompressor_ ? decompressor_->CompressedBytesRead() : static_cast<int64_t>(bytesRead_);
}

int64_t LineReader::FilePosition() const { return decompressor_ ? rawPosition_ : position_; }

// A small file gets a buffer of its size (and a byte to see its end), not a whole block: zeroing
// a block costs more than reading a small file, which counts when thousands are read. The
// buffer grows as usual should the file grow meanwhile.
static size_t ReadSizeFor(int fd, size_t blockSize, int64_t begin, int64_t end) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return blockSize;
    const auto length = static_cast<int64_t>(info.st_size);
    const int64_t stop = end >= 0 ? std::min(end, length) : length;
    const int64_t rest = std::max<int64_t>(stop - std::max<int64_t>(begin, 0), 0);
    const auto block = static_cast<int64_t>(blockSize);
    return static_cast<size_t>(
        std::clamp<int64_t>(rest + 1, std::min(LineReader::kSmallestBuffer, block), block));
}

SystemError LineReader::OpenRange(const std::string& path, int64_t begin, int64_t end) {
    Close();
    Reset(begin, end);
    path_ = path;
    file_ = FileHandle(path, O_RDONLY | O_CLOEXEC);
    if (!file_.IsOpen()) {
        error_ = SystemErrorFromErrno(file_.OpenErrno(), path);
        return error_;
    }
    readSize_ = ReadSizeFor(file_.Get(), blockSize_, begin, end);
    buffer_.assign(readSize_, '\0');
    // Plain reading from the start works on pipes too; only a range needs to seek.
    if (position_ > 0 && ::lseek(file_.Get(), static_cast<off_t>(position_), SEEK_SET) < 0) {
        error_ = SystemErrorFromErrno(errno, path);
        Close();
        return error_;
    }
    return {};
}

SystemError LineReader::OpenRange(const FileHandle& file, const std::string& path, int64_t begin,
                                  int64_t end, const FileIdentity& expected) {
    Close();
    Reset(begin, end);
    path_ = path;
    shared_ = &file;
    expected_ = expected;
    readSize_ = ReadSizeFor(file.Get(), blockSize_, begin, end);
    buffer_.assign(readSize_, '\0');
    return {};
}

void LineReader::Open(ByteSource& source, int64_t length, CompressionFormat compression,
                      DecompressionLimits limits) {
    Close();
    Reset(0, -1);
    path_.clear();
    source_ = &source;
    const auto block = static_cast<int64_t>(blockSize_);
    readSize_ = length < 0 ? blockSize_
                           : static_cast<size_t>(std::clamp<int64_t>(
                                 length + 1, std::min(kSmallestBuffer, block), block));
    buffer_.assign(readSize_, '\0');
    if (compression != CompressionFormat::None) StartDecompressing(compression, limits);
}

void LineReader::Close() {
    decompressor_.reset();
    compression_ = CompressionFormat::None;
    file_.Reset();
    shared_ = nullptr;
    source_ = nullptr;
    std::vector<char>().swap(buffer_);
    start_ = end_ = scanFrom_ = 0;
    eof_ = true;
}

ssize_t LineReader::ReadBlock(char* into, size_t count) {
    if (decompressor_) return decompressor_->Read(into, count);
    return ReadRaw(into, count);
}

ssize_t LineReader::ReadRaw(char* into, size_t count) {
    const int64_t at = decompressor_ ? rawPosition_ : position_;
    ssize_t got = -1;
    if (source_ != nullptr) {
        for (;;) {
            got = source_->Read(into, count);
            if (got >= 0 || errno != EINTR) break;
        }
    } else if (shared_ != nullptr) {
        got = shared_->ReadAt(into, count, at);
    } else {
        got = file_.Read(into, count);
    }
    if (decompressor_ && got > 0) rawPosition_ += got;
    return got;
}

bool LineReader::Changed(FileChange change) {
    change_ = change;
    error_ = FileChangedError(change, path_);
    eof_ = true;
    return false;
}

bool LineReader::CheckAtEnd() {
    if (!expected_.known) return true;
    const int64_t expectedEnd =
        rangeEnd_ >= 0 ? std::min(rangeEnd_, expected_.size) : expected_.size;
    if (FilePosition() < expectedEnd) return Changed(FileChange::Shorter);
    // The name is compared here only for a reader of the whole file; a range's caller compares
    // it once for all the ranges.
    const int fd = shared_ != nullptr ? shared_->Get() : file_.Get();
    struct stat now {};
    FileChange change = FileChange::None;
    if (shared_ != nullptr) {
        if (::fstat(fd, &now) == 0) change = ChangeOf(expected_, now);
    } else {
        change = ChangeOfOpenFile(expected_, fd, path_);
    }
    return change == FileChange::None || Changed(change);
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
            return CheckAtEnd();
        }
        room = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(room), rangeEnd_ - position_));
    }
    const ssize_t got = ReadBlock(buffer_.data() + end_, room);
    if (got > 0) {
        end_ += static_cast<size_t>(got);
        bytesRead_ += static_cast<size_t>(got);
        position_ += got;
        // Past the end the file had: it grew while it was read.
        if (expected_.known && FilePosition() > expected_.size) {
            return Changed(FileChange::Longer);
        }
        return true;
    }
    if (got == 0) {
        eof_ = true;
        return CheckAtEnd();
    }
    error_ = decompressor_ ? DecompressionSystemError(decompressor_->Failure())
                           : SystemErrorFromErrno(errno, path_);
    eof_ = true;
    return false;
}

bool LineReader::HaveData() {
    while (IsOpen()) {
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

SystemError LineReader::Rewind(int64_t offset, int64_t linesBefore) {
    if (source_ != nullptr) return error_ = SystemErrorFromErrno(ESPIPE, path_);
    if (!IsOpen()) return error_;
    const off_t fileOffset = decompressor_ ? 0 : static_cast<off_t>(offset);
    if (shared_ == nullptr && ::lseek(file_.Get(), fileOffset, SEEK_SET) < 0) {
        error_ = SystemErrorFromErrno(errno, path_);
        return error_;
    }
    start_ = end_ = scanFrom_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    nextCarriageReturnKnown_ = false;
    furthest_ = FurthestOffset();
    position_ = offset;
    linesRead_ = linesBefore;
    if (decompressor_) {
        // The text up to the offset is decompressed again and passed over.
        StartDecompressing(compression_, limits_);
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
            ++linesRead_;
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
            ++linesRead_;
            start_ = scanFrom_ = end_;
            return true;
        }
        if (!Fill()) {
            // What a decompressor gave of the line before its failure is text all the same.
            if (start_ == end_ || !Decompression()) return false;
            line = std::string_view(buffer_.data() + start_, end_ - start_);
            start_ = scanFrom_ = end_;
            return true;
        }
    }
}

}  // namespace zqf
