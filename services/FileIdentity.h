// What a count knows of its input file when it starts (which file it is, its size and when it
// was last changed), so that a file that changes while it is read is seen: a reading that goes on
// over a file that grows, shrinks, is rewritten or is replaced would list words of no version of
// it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "services/SystemError.h"

namespace zqf {

enum class FileChange {
    None,
    Shorter,   // it became shorter than it was
    Longer,    // it grew
    Modified,  // written again (its modification time changed)
    Replaced,  // its name names another file now
};

struct FileIdentity {
    bool known = false;  // false: nothing is compared (a stream, a file made by the program)
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    timespec modified{};

    static FileIdentity Of(const struct stat& info);
};

// How the file now differs from what was known of it (its identity aside, which the name tells).
FileChange ChangeOf(const FileIdentity& known, const struct stat& now);
// The open file (fd) against what was known, and the name against the open file: Replaced when
// the name no longer names the file being read.
FileChange ChangeOfOpenFile(const FileIdentity& known, int fd, const std::string& path);

// "it became shorter", "it grew", "its modification time changed", "its name now names another
// file".
std::u16string FileChangeText(FileChange change);

// The error of a reading that met a change: 75 "Path/File access error", described as "The
// input file changed while it was read (" + FileChangeText + "): " + the path.
SystemError FileChangedError(FileChange change, const std::string& path);

}  // namespace zqf
