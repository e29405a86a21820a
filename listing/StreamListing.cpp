// The listing as UTF-8 text.
#include "listing/StreamListing.h"

#include "services/CodePage.h"

namespace zqf {

namespace {
// Lines are converted to UTF-8 and gathered in a buffer, which goes to the write function once an
// entry brings it to this size. Finish must be called at the end, or the last partial chunk is
// never written.
constexpr size_t kChunkBytes = size_t{1} << 16;
}

StreamListing::StreamListing(std::function<bool(std::string_view)> write, bool oneLineFormat)
    : write_(std::move(write)), oneLineFormat_(oneLineFormat) {}

void StreamListing::Header(std::u16string_view line) {
    buffer_ += Utf16ToUtf8(line);
    buffer_ += '\n';
}

void StreamListing::Entry(int64_t /*index*/, std::u16string_view line) {
    if (oneLineFormat_) {
        if (oneLineStarted_) buffer_ += ", ";
        oneLineStarted_ = true;
        buffer_ += Utf16ToUtf8(line);
    } else {
        buffer_ += Utf16ToUtf8(line);
        buffer_ += '\n';
    }
    if (buffer_.size() >= kChunkBytes) Flush();
}

bool StreamListing::Update(std::u16string_view /*procedureName*/, bool /*afterLoop*/) {
    return true;
}

void StreamListing::Finish(bool /*byFrequency*/) {
    if (oneLineFormat_ && oneLineStarted_) buffer_ += '\n';
    Flush();
}

void StreamListing::Flush() {
    // After one failed write the function is not called again; the buffer is still emptied, so it
    // cannot grow while the listing runs on.
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

}  // namespace zqf
