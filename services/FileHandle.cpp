// The self-closing file descriptor.
#include "services/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zqf {

// Owns one descriptor, with -1 meaning closed. Opening, moving, Close and Reset keep that mark in
// step, so a descriptor is closed once and by one owner. The read and write calls leave ownership
// alone and repeat a system call that a signal interrupted.
FileHandle::FileHandle(const std::string& path, int flags, mode_t mode)
    : fd_(::open(path.c_str(), flags, mode)) {
    if (fd_ < 0) openErrno_ = errno;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        Reset();
        fd_ = other.fd_;
        openErrno_ = other.openErrno_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileHandle::Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    // Cleared before the close, so even when that reports an error the destructor does not close
    // the same number again, which may by then belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
}

void FileHandle::Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int64_t FileHandle::Length() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

ssize_t FileHandle::Read(void* into, size_t count) const {
    for (;;) {
        const ssize_t n = ::read(fd_, into, count);
        if (n >= 0 || errno != EINTR) return n;
    }
}

ssize_t FileHandle::ReadAt(void* into, size_t count, int64_t offset) const {
    for (;;) {
        const ssize_t n = ::pread(fd_, into, count, static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR) return n;
    }
}

ssize_t FileHandle::ReadFullyAt(void* into, size_t count, int64_t offset) const {
    auto* bytes = static_cast<char*>(into);
    size_t got = 0;
    // pread may return less than asked for, so the rest is requested from the advanced offset
    // until count is reached or 0 marks the end.
    while (got < count) {
        const ssize_t n = ReadAt(bytes + got, count - got, offset + static_cast<int64_t>(got));
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool FileHandle::WriteAll(const void* bytes, size_t count) const {
    const auto* data = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd_, data, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace zqf
