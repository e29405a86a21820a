// An output stream buffer over a file descriptor that remembers why a write failed, so that the
// command can tell a closed pipe (a quiet end) from a full disk or a broken device (an error).
#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

namespace zqf {

class DescriptorStreamBuffer : public std::streambuf {
  public:
    explicit DescriptorStreamBuffer(int fd, size_t bufferSize = size_t{1} << 16);
    ~DescriptorStreamBuffer() override;
    DescriptorStreamBuffer(const DescriptorStreamBuffer&) = delete;
    DescriptorStreamBuffer& operator=(const DescriptorStreamBuffer&) = delete;

    // errno of the first failed write, or 0; nothing is written after it.
    int WriteErrno() const { return writeErrno_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool WriteBuffered();

    int fd_;
    std::vector<char> buffer_;
    int writeErrno_ = 0;
};

// Why the stream failed: 0 while it is good, the errno of its descriptor buffer, or EIO for a
// failed stream of another kind.
int StreamWriteErrno(const std::ostream& stream);

}  // namespace zqf
