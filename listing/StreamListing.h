// A listing as a stream of UTF-8 text with LF line ends: the header and the lines the output box
// would show, with no size limit (the command line's standard output).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "listing/ListingSink.h"

namespace zqf {

class StreamListing : public ListingSink {
  public:
    // write gets the UTF-8 bytes in chunks; returning false (a closed pipe) drops the rest.
    StreamListing(std::function<bool(std::string_view)> write, bool oneLineFormat);

    void Header(std::u16string_view line) override;
    void Entry(int64_t index, std::u16string_view line) override;
    bool Update(std::u16string_view procedureName, bool afterLoop) override;
    // Ends the one-line format's line and hands on what is buffered.
    void Finish(bool byFrequency) override;
    bool Failed() const { return failed_; }

  private:
    void Flush();

    std::function<bool(std::string_view)> write_;
    bool oneLineFormat_;
    bool oneLineStarted_ = false;
    bool failed_ = false;
    std::string buffer_;
};

}  // namespace zqf
