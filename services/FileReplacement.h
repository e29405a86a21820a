// Writing a file whole or not at all: the bytes go to a temporary file in the target's folder,
// which is renamed over the target only once everything is written, so that a failure (a full
// disk, a signal) leaves the previous file as it was. The output file, the settings files and
// the state file are written this way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "services/SystemError.h"

namespace zqf {

class FileReplacement {
  public:
    explicit FileReplacement(std::string path);
    // A replacement that was not committed is abandoned.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary file (registered as a temporary path until it is renamed or removed).
    // A target that is a device or a named pipe is opened and written directly: it cannot be
    // replaced, and holds nothing to lose. So is a file whose folder takes no new file. A folder,
    // and a file that may not be written, are refused.
    SystemError Begin();
    // Adds bytes; after a failure nothing more is written and the first error is returned.
    SystemError Write(std::string_view bytes);
    // Closes the temporary file and renames it over the target, which keeps its permissions.
    SystemError Commit();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::string target_;     // path_ with a link to an existing file resolved
    std::string temporary_;  // empty when writing to the target directly
    int fd_ = -1;
    SystemError error_;
};

// Writes bytes as the whole new content of the file at path.
SystemError ReplaceFile(const std::string& path, std::string_view bytes);

// How a replacement writes; tests put a failing write here to stand for a full disk.
struct FileReplacementSeams {
    std::function<ssize_t(int fd, const void* bytes, size_t count)> write;
};
FileReplacementSeams& FileWriteSeams();

}  // namespace zqf
