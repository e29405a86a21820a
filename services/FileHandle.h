// An open POSIX file descriptor that closes itself: the one handle under the program's own reads
// and writes of files (the line reader, the classification, the split scan, the document
// extraction, whole-file replacement). Reads and writes are retried when a signal interrupts them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zqf {

class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    // Opens the file as ::open does; when that fails the handle is closed and OpenErrno() says
    // why.
    FileHandle(const std::string& path, int flags, mode_t mode = 0);
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_), openErrno_(other.openErrno_) {
        other.fd_ = -1;
    }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    int OpenErrno() const { return openErrno_; }

    // Closes the descriptor; false with errno set when the system reports an error (a write that
    // could not be completed).
    bool Close();
    // Closes the descriptor and forgets any error.
    void Reset();

    // The file's length, or -1.
    int64_t Length() const;
    // Like ::read and ::pread: the bytes read, 0 at the end, -1 with errno set.
    ssize_t Read(void* into, size_t count) const;
    ssize_t ReadAt(void* into, size_t count, int64_t offset) const;
    // Reads count bytes from offset, fewer only at the end of the file; -1 with errno set.
    ssize_t ReadFullyAt(void* into, size_t count, int64_t offset) const;
    // Writes all the bytes; false with errno set.
    bool WriteAll(const void* bytes, size_t count) const;

  private:
    int fd_ = -1;
    int openErrno_ = 0;
};

}  // namespace zqf
