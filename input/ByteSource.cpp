// The peekable source.
#include "input/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zqf {

// Tops up head_ until it holds count bytes or the inner stream ends or fails, so a repeated call
// reads only what is still lacking. The view points into head_: a later Peek or Read may
// invalidate it.
std::string_view PeekableSource::Peek(size_t count) {
    while (head_.size() < count && !ended_ && failedErrno_ == 0) {
        const size_t at = head_.size();
        head_.resize(count);
        const ssize_t got = inner_.Read(head_.data() + at, count - at);
        // Cuts off the room the read did not fill: with 2 bytes held and 3 read, 5 remain; at an
        // end or error, the 2.
        head_.resize(at + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0) ended_ = true;
        if (got < 0) failedErrno_ = errno != 0 ? errno : EIO;
    }
    return std::string_view(head_).substr(0, std::min(count, head_.size()));
}

ssize_t PeekableSource::Read(void* into, size_t count) {
    if (taken_ < head_.size()) {
        const size_t n = std::min(count, head_.size() - taken_);
        std::memcpy(into, head_.data() + taken_, n);
        taken_ += n;
        // The bytes looked at are no longer needed once they are read.
        if (taken_ == head_.size()) {
            std::string().swap(head_);
            taken_ = 0;
        }
        return static_cast<ssize_t>(n);
    }
    // An end or failure met while peeking comes out only here, after the bytes held in head_.
    if (failedErrno_ != 0) {
        errno = failedErrno_;
        return -1;
    }
    if (ended_) return 0;
    return inner_.Read(into, count);
}

ssize_t MemorySource::Read(void* into, size_t count) {
    const size_t n = std::min(count, bytes_.size());
    std::memcpy(into, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<ssize_t>(n);
}

}  // namespace zqf
