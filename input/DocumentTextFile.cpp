// Writing a document's text file.
#include "input/DocumentTextFile.h"

#include <fcntl.h>

#include <cerrno>

namespace zqf {
namespace {

constexpr size_t kBufferBytes = 1 << 16;

}  // namespace

bool DocumentTextFile::Create(const std::string& path, SystemError& error) {
    path_ = path;
    file_ = FileHandle(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!file_.IsOpen()) {
        error = SystemErrorFromErrno(file_.OpenErrno(), path);
        return false;
    }
    buffer_.reserve(kBufferBytes);
    return true;
}

bool DocumentTextFile::Flush() {
    if (errno_ != 0) return false;
    if (!file_.WriteAll(buffer_.data(), buffer_.size())) {
        errno_ = errno;
        return false;
    }
    buffer_.clear();
    return true;
}

bool DocumentTextFile::WriteLine(std::string_view line) {
    const size_t start = buffer_.size();
    buffer_.append(line);
    for (size_t i = start; i < buffer_.size(); ++i) {
        if (buffer_[i] == '\r' || buffer_[i] == '\n') buffer_[i] = ' ';
    }
    buffer_ += "\r\n";
    bytes_ += static_cast<int64_t>(line.size()) + 2;
    return buffer_.size() < kBufferBytes || Flush();
}

bool DocumentTextFile::WriteText(std::string_view text) {
    if (!Flush()) return false;
    if (!text.empty() && !file_.WriteAll(text.data(), text.size())) {
        errno_ = errno;
        return false;
    }
    buffer_ += "\r\n";
    bytes_ += static_cast<int64_t>(text.size()) + 2;
    return true;
}

bool DocumentTextFile::Close(SystemError& error) {
    const bool flushed = Flush();
    if (!file_.Close() && errno_ == 0) errno_ = errno;
    if (flushed && errno_ == 0) return true;
    error = SystemErrorFromErrno(errno_, path_);
    return false;
}

}  // namespace zqf
