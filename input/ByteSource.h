// The streams the count reads (ByteSource, services/ByteSource.h) and a stream whose first bytes
// are looked at before it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "services/ByteSource.h"

namespace zqf {

// A source whose first bytes can be looked at before it is read (to classify it): the bytes
// looked at are kept and read first, so the source is still read once.
class PeekableSource : public ByteSource {
  public:
    explicit PeekableSource(ByteSource& inner) : inner_(inner) {}

    // The first count bytes (fewer when the source ends before, or fails: Failed() then says
    // so, with errno as the failed read left it in FailedErrno()). Only before the first Read.
    std::string_view Peek(size_t count);
    // The source ended within the bytes looked at: they are all of it.
    bool EndedWithinPeek() const { return ended_; }
    bool Failed() const { return failedErrno_ != 0; }
    int FailedErrno() const { return failedErrno_; }

    ssize_t Read(void* into, size_t count) override;

  private:
    ByteSource& inner_;
    std::string head_;
    size_t taken_ = 0;  // bytes of head_ already read
    bool ended_ = false;
    int failedErrno_ = 0;
};

// Bytes in memory (a small file read whole already), read through as a stream.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    ssize_t Read(void* into, size_t count) override;

  private:
    std::string_view bytes_;
};

}  // namespace zqf
