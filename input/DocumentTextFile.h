// The text file a document's reading writes for the reading loop: lines of UTF-8, each ended by
// CR LF, in a new file of the program's own (owner-only, never an existing file or link).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/FileHandle.h"
#include "services/SystemError.h"

namespace zqf {

class DocumentTextFile {
  public:
    // False with error set when the file cannot be made.
    bool Create(const std::string& path, SystemError& error);
    // A line break inside the line (CR or LF) is written as a space: each line stays one line.
    bool WriteLine(std::string_view line);
    // Text with line breaks of its own, as it is, and then a line break: what follows starts
    // on a line of its own.
    bool WriteText(std::string_view text);
    // The bytes written so far, line ends included.
    int64_t Bytes() const { return bytes_; }
    // Writes what is buffered and closes the file; false with error set on a failure.
    bool Close(SystemError& error);

  private:
    bool Flush();

    std::string path_;
    FileHandle file_;
    std::string buffer_;
    int64_t bytes_ = 0;
    int errno_ = 0;
};

}  // namespace zqf
