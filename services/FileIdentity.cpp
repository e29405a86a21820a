// Comparing a file with what was known of it.
#include "services/FileIdentity.h"

#include "services/CodePage.h"

namespace zqf {

// Records which file was seen and in what state, and later tells how it differs. Of takes the
// snapshot from a stat result, ChangeOf compares a later stat with it, and ChangeOfOpenFile
// applies that to a descriptor and then to the name. A default FileIdentity has known false, which
// makes both comparisons answer None.
FileIdentity FileIdentity::Of(const struct stat& info) {
    FileIdentity identity;
    identity.known = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = static_cast<int64_t>(info.st_size);
    identity.modified = info.st_mtim;
    return identity;
}

FileChange ChangeOf(const FileIdentity& known, const struct stat& now) {
    if (!known.known) return FileChange::None;
    // Identity comes first, since the size and time of another inode say nothing about the known
    // file. Size comes before time, so a file that went from 100 to 80 bytes is Shorter even
    // though its time moved too.
    if (now.st_dev != known.device || now.st_ino != known.inode) return FileChange::Replaced;
    const auto size = static_cast<int64_t>(now.st_size);
    if (size < known.size) return FileChange::Shorter;
    if (size > known.size) return FileChange::Longer;
    if (now.st_mtim.tv_sec != known.modified.tv_sec ||
        now.st_mtim.tv_nsec != known.modified.tv_nsec) {
        return FileChange::Modified;
    }
    return FileChange::None;
}

FileChange ChangeOfOpenFile(const FileIdentity& known, int fd, const std::string& path) {
    if (!known.known) return FileChange::None;
    struct stat open {};
    if (::fstat(fd, &open) != 0) return FileChange::None;
    if (const FileChange change = ChangeOf(known, open); change != FileChange::None) return change;
    struct stat named {};
    // A rename over the path leaves the descriptor on the old inode, so the check above can find
    // nothing; only the name shows it. A name that can no longer be looked up counts as Replaced
    // too.
    if (::stat(path.c_str(), &named) != 0 || named.st_dev != open.st_dev ||
        named.st_ino != open.st_ino) {
        return FileChange::Replaced;
    }
    return FileChange::None;
}

std::u16string FileChangeText(FileChange change) {
    switch (change) {
        case FileChange::None:
            break;
        case FileChange::Shorter:
            return u"it became shorter";
        case FileChange::Longer:
            return u"it grew";
        case FileChange::Modified:
            return u"its modification time changed";
        case FileChange::Replaced:
            return u"its name now names another file";
    }
    return {};
}

SystemError FileChangedError(FileChange change, const std::string& path) {
    return {kErrPathFileAccess, u"The input file changed while it was read (" +
                                    FileChangeText(change) + u"): " + Utf8ToUtf16(path)};
}

}  // namespace zqf
