// Writing a file whole or not at all: the bytes go to a temporary file in the target's folder,
// made with the target's final permissions, which is flushed to the disk and renamed over the
// target only once everything is written, so that a failure (a full disk, a signal, a crash)
// leaves the previous file as it was. A file that holds data is never truncated or written in
// place: where its folder takes no new file, the replacement is refused before anything is
// written. The output file, the settings files and the state file are written this way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "services/FileHandle.h"
#include "services/SystemError.h"

namespace zqf {

// What a check or a replacement found wrong with the target.
struct ReplacementProblem {
    SystemError error;  // none: the file can be written
    // The target is a file that cannot be replaced because its folder takes no new file (the
    // error is the reason the folder gave); it is left as it was.
    bool folderTakesNoNewFile = false;

    explicit operator bool() const { return static_cast<bool>(error); }
};

// The error of a file whose folder takes no new file, as the window's error report shows it
// ("Permission denied: the folder of ... takes no new file, ...").
SystemError FolderTakesNoNewFileError(const SystemError& reason, const std::string& path);

class FileReplacement {
  public:
    explicit FileReplacement(std::string path);
    // A replacement that was not committed is abandoned.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary file (registered as a temporary path until it is renamed or removed),
    // named "." + the target's name + ".zqf" + the process marker + six random characters, and
    // sweeps the target's left-over temporary files of runs whose process is gone. A target
    // that is a device or a named pipe is opened and written directly: it cannot be replaced,
    // and holds nothing to lose. A folder, a file that may not be written and a file whose folder
    // takes no new file are refused, and nothing is written.
    SystemError Begin();
    // Adds bytes; after a failure nothing more is written and the first error is returned.
    SystemError Write(std::string_view bytes);
    // Flushes the temporary file to the disk, closes it and renames it over the target (then
    // flushes the folder, so that the rename lasts too).
    SystemError Commit();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    const std::string& Path() const { return path_; }
    // The target is a device or a pipe written directly: after a failed write part of the bytes
    // may have reached it.
    bool WritesDirectly() const { return direct_; }
    // Begin refused a file whose folder takes no new file.
    bool FolderTakesNoNewFile() const { return folderTakesNoNewFile_; }

  private:
    std::string path_;
    std::string target_;     // path_ with a link resolved
    std::string temporary_;  // empty when writing to the target directly
    FileHandle file_;
    SystemError error_;
    bool direct_ = false;
    bool folderTakesNoNewFile_ = false;
};

// Sweeps the left-over temporary files of replacements of path (SweepLeftovers), as Begin does.
void SweepLeftoverReplacements(const std::string& path);

// Writes bytes as the whole new content of the file at path.
SystemError ReplaceFile(const std::string& path, std::string_view bytes);

// Whether the file at path can be written by a FileReplacement, found out before a long run
// that ends by writing it, without making, changing or removing anything at path: it may be
// written, and when it is (or would be) a regular file its folder takes a new file (tried with
// a temporary file of its own, removed at once).
ReplacementProblem CheckFileReplacement(const std::string& path);

// How a replacement writes, flushes and makes its temporary file (as ::write, ::fsync and
// ::open); tests put a failing write here to stand for a full disk, a slow one to be caught by a
// signal part way, or a failing open for a folder that takes no new file (which root's never
// refuses).
struct FileReplacementSeams {
    std::function<ssize_t(int fd, const void* bytes, size_t count)> write;
    std::function<int(int fd)> sync;
    std::function<int(const char* path, int flags, mode_t mode)> open;
};
FileReplacementSeams& FileWriteSeams();

}  // namespace zqf
