// A stream of bytes read once, from its start to its end: standard input today, and whatever
// reads through another source (a decompressing reader, say) tomorrow. The count reads a stream
// through the same line reader as a file, without a copy; a partial table is read from one as
// from a file.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace zqf {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to count bytes into into: how many were read, 0 at the end, -1 with errno set after an
    // error.
    virtual ssize_t Read(void* into, size_t count) = 0;
};

}  // namespace zqf
