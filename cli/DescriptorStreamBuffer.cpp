// Buffered writing to a file descriptor.
#include "cli/DescriptorStreamBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace zqf {

// A size of 0 becomes 1 because overflow stores a character right after emptying the buffer and
// needs room for it.
DescriptorStreamBuffer::DescriptorStreamBuffer(int fd, size_t bufferSize)
    : fd_(fd), buffer_(bufferSize == 0 ? 1 : bufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// A failure here cannot be reported; flush earlier to learn of one.
DescriptorStreamBuffer::~DescriptorStreamBuffer() { WriteBuffered(); }

bool DescriptorStreamBuffer::WriteBuffered() {
    const char* next = pbase();
    const char* end = pptr();
    // Resets the buffer before writing, so after a failure the pending bytes are dropped instead
    // of being sent again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (writeErrno_ != 0) return false;
    while (next < end) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t written = ::write(fd_, next, static_cast<size_t>(end - next));
        if (written < 0) {
            if (errno == EINTR) continue;
            writeErrno_ = errno;
            return false;
        }
        next += written;
    }
    return true;
}

DescriptorStreamBuffer::int_type DescriptorStreamBuffer::overflow(int_type c) {
    if (!WriteBuffered()) return traits_type::eof();
    // An eof argument asks for a flush without a character.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int DescriptorStreamBuffer::sync() { return WriteBuffered() ? 0 : -1; }

int StreamWriteErrno(const std::ostream& stream) {
    if (stream.good()) return 0;
    if (const auto* buffer = dynamic_cast<const DescriptorStreamBuffer*>(stream.rdbuf())) {
        if (buffer->WriteErrno() != 0) return buffer->WriteErrno();
    }
    return EIO;
}

}  // namespace zqf
