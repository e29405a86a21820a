// Standard input as zqf-count counts it: a stream, read once by the count (classified from its
// first bytes), with no copy; only a document (a zip archive, which is read from the directory
// at its end, or a PDF), is copied into an owner-only temporary folder first, and that copy takes
// at most half the free space of the temporary folder's file system, measured before it starts.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <iosfwd>
#include <string>

#include "input/ByteSource.h"

namespace zqf {

// The bytes of a std::istream (zqf-count's standard input, or a test's text).
class StreamByteSource : public ByteSource {
  public:
    explicit StreamByteSource(std::istream& in) : in_(in) {}
    ssize_t Read(void* into, size_t count) override;

  private:
    std::istream& in_;
};

class StandardInput {
  public:
    explicit StandardInput(std::istream& in) : source_(in), stream_(source_) {}
    // The copy of a document goes with the object.
    ~StandardInput();
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

    // Looks at the first bytes: a zip archive (a docx or OpenDocument text document, an EPUB
    // book) or a PDF document is copied, and DocumentPath() names the copy, whose extension says
    // which; anything else is left to be read as the stream. The error says why the
    // copy could not be made, or is empty.
    std::u16string Open();
    bool IsDocument() const { return !documentPath_.empty(); }
    const std::string& DocumentPath() const { return documentPath_; }
    PeekableSource& Stream() { return stream_; }

    // The most a document's copy may take of the free bytes measured before it begins: a half,
    // so that its extraction still finds room.
    static int64_t CopyLimit(int64_t freeBytes) { return freeBytes / 2; }

  private:
    StreamByteSource source_;
    PeekableSource stream_;
    std::string folder_;
    std::string documentPath_;
};

}  // namespace zqf
