// Replacing a file through a temporary file and a rename.
#include "services/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "services/CodePage.h"
#include "services/TemporaryPaths.h"

namespace zqf {
namespace {

// Writes a file's new content under a temporary name and puts it in place with a rename. Begin
// chooses between that and writing straight to the target, Write adds bytes, and Commit closes and
// renames; they must be called in that order, as ReplaceFile does. An empty temporary_ marks
// direct writing, where Commit has nothing to rename and Abandon nothing to remove. The first
// failure is kept in error_ and makes later Write and Commit calls return it.
std::string FolderPart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six random letters and digits.
std::string RandomSuffix() {
    static constexpr char kCharacters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, so concurrent replacements need no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The bounds are inclusive and sizeof counts the closing NUL: 63 - 2 = 61 is the index of the
    // last of the 62 characters.
    std::uniform_int_distribution<size_t> pick(0, sizeof kCharacters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i) suffix += kCharacters[pick(generator)];
    return suffix;
}

// The prefix of the target's temporary files: "." + its name + ".zqf" (the process marker and
// six random characters follow).
std::string TemporaryPrefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix += NamePart(target);
    prefix += ".zqf";
    return prefix;
}

// The permissions a new file gets from the process's umask (which cannot be read without
// changing it, so it is changed and put back at once).
mode_t NewFileMode() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

bool RefusedByFolder(int errnoValue) {
    return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
}

// A dangling link names the file it would make: the target is that file.
bool ResolveDanglingLink(const std::string& path, std::string& target) {
    char named[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), named, sizeof named - 1);
    if (length <= 0) return false;
    named[length] = '\0';
    target = named[0] == '/' ? std::string(named) : FolderPart(path) + named;
    return true;
}

// What the target is, with the link resolved and the permissions a replacement must have.
struct TargetFacts {
    ReplacementProblem problem;
    std::string target;
    bool exists = false;
    bool direct = false;  // a device or a pipe: written directly
    mode_t mode = 0;      // the permissions of the file, or of a new file
};

TargetFacts LookAtTarget(const std::string& path) {
    TargetFacts facts;
    facts.target = path;
    facts.mode = NewFileMode();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            facts.problem.error = SystemErrorFromErrno(EISDIR, path);
            return facts;
        }
        // A file that may not be written is not replaced either.
        if (::access(path.c_str(), W_OK) != 0) {
            facts.problem.error = SystemErrorFromErrno(errno, path);
            return facts;
        }
        facts.exists = true;
        facts.direct = !S_ISREG(info.st_mode);
        if (!facts.direct) {
            // Opened for writing without truncating, and closed: what even root may not write
            // (a file of /sys, a read-only mount, a running program) says so here.
            FileHandle opened(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (!opened.IsOpen()) {
                facts.problem.error = SystemErrorFromErrno(opened.OpenErrno(), path);
                return facts;
            }
        }
        facts.mode = info.st_mode & 0777;
        struct stat link {};
        if (!facts.direct && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // The file a link names is replaced, not the link.
            char resolved[PATH_MAX];
            if (::realpath(path.c_str(), resolved) != nullptr) facts.target = resolved;
        }
        return facts;
    }
    if (errno != ENOENT) {
        facts.problem.error = SystemErrorFromErrno(errno, path);
        return facts;
    }
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        !ResolveDanglingLink(path, facts.target)) {
        facts.problem.error = SystemErrorFromErrno(ENOENT, path);
    }
    return facts;
}

// Makes a temporary file beside target with the given permissions: its path, or empty with
// errnoValue set. Registered as a temporary path as it is made, so that a signal never leaves it.
std::string MakeTemporaryFile(const std::string& target, mode_t mode, FileHandle& file,
                              int& errnoValue) {
    const std::string stem = FolderPart(target) + TemporaryPrefix(target) + ProcessMarker();
    const auto& open = FileWriteSeams().open;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + RandomSuffix();
        std::string made = MakeTemporaryPath([&]() -> std::string {
            // Made with its final permissions (as far as the umask lets), so that nobody can
            // open it in between whom the target would not let in.
            const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            errnoValue = fd < 0 ? errno : 0;
            file = FileHandle(fd);
            return fd >= 0 ? candidate : "";
        });
        if (file.IsOpen()) {
            // Bits the umask took away come back before anything is written; this only widens.
            struct stat info {};
            if (::fstat(file.Get(), &info) == 0 && (info.st_mode & 0777) != mode) {
                ::fchmod(file.Get(), mode);
            }
            return made;
        }
        if (errnoValue != EEXIST) return {};
    }
    errnoValue = EEXIST;
    return {};
}

// Flushes the folder that holds path, so that a rename in it lasts; a file system that cannot
// flush a folder has nothing more to do.
void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderPart(path);
    FileHandle handle(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle.IsOpen()) FileWriteSeams().sync(handle.Get());
}

}  // namespace

FileReplacementSeams& FileWriteSeams() {
    static FileReplacementSeams seams{
        [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); },
        [](int fd) { return ::fsync(fd); },
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }};
    return seams;
}

SystemError FolderTakesNoNewFileError(const SystemError& reason, const std::string& path) {
    return {reason.number,
            reason.description + u": the folder of " + Utf8ToUtf16(path) +
                u" takes no new file, and the file is only ever replaced by a complete new one "
                u"written beside it; it is left as it was"};
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() { Abandon(); }

SystemError FileReplacement::Begin() {
    TargetFacts facts = LookAtTarget(path_);
    if (facts.problem) return error_ = facts.problem.error;
    target_ = facts.target;
    direct_ = facts.direct;
    if (direct_) {
        file_ = FileHandle(path_, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
        if (!file_.IsOpen()) return error_ = SystemErrorFromErrno(file_.OpenErrno(), path_);
        return {};
    }
    SweepLeftovers(FolderPart(target_), TemporaryPrefix(target_));
    int openErrno = 0;
    temporary_ = MakeTemporaryFile(target_, facts.mode, file_, openErrno);
    if (!temporary_.empty()) return {};
    const SystemError reason = SystemErrorFromErrno(openErrno, path_);
    // Written in place the file would be half a list after a full disk or a signal: it is
    // refused, and keeps what it holds.
    if (facts.exists && RefusedByFolder(openErrno)) {
        folderTakesNoNewFile_ = true;
        return error_ = FolderTakesNoNewFileError(reason, path_);
    }
    return error_ = reason;
}

SystemError FileReplacement::Write(std::string_view bytes) {
    if (error_) return error_;
    if (!file_.IsOpen()) return error_ = SystemErrorFromErrno(EBADF, path_);
    // Taken by reference, so the function must not be replaced while a Write is running.
    const auto& write = FileWriteSeams().write;
    while (!bytes.empty()) {
        ssize_t written = write(file_.Get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return error_ = SystemErrorFromErrno(errno, path_);
        }
        // write may take only part of the bytes; the loop goes on with the remainder.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

SystemError FileReplacement::Commit() {
    if (error_) {
        Abandon();
        return error_;
    }
    if (!file_.IsOpen()) return error_ = SystemErrorFromErrno(EBADF, path_);
    // On the disk before the rename: a crash after it must find the new content, not an empty
    // file under the old name. A device or a pipe has nothing to flush.
    if (!direct_ && FileWriteSeams().sync(file_.Get()) != 0 && errno != EINVAL) {
        error_ = SystemErrorFromErrno(errno, path_);
        Abandon();
        return error_;
    }
    if (!file_.Close()) {
        error_ = SystemErrorFromErrno(errno, path_);
        Abandon();
        return error_;
    }
    if (temporary_.empty()) return {};
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = SystemErrorFromErrno(errno, path_);
        Abandon();
        return error_;
    }
    ForgetTemporaryPath(temporary_);
    temporary_.clear();
    SyncFolderOf(target_);
    return {};
}

// May be called repeatedly: once the handle is closed and temporary_ is empty it does nothing.
void FileReplacement::Abandon() {
    file_.Reset();
    if (temporary_.empty()) return;
    ::unlink(temporary_.c_str());
    ForgetTemporaryPath(temporary_);
    temporary_.clear();
}

void SweepLeftoverReplacements(const std::string& path) {
    SweepLeftovers(FolderPart(path), TemporaryPrefix(path));
}

// On an early return of an error, the destructor of file removes the temporary file.
SystemError ReplaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    SystemError error = file.Begin();
    if (!error) error = file.Write(bytes);
    if (!error) error = file.Commit();
    return error;
}

ReplacementProblem CheckFileReplacement(const std::string& path) {
    TargetFacts facts = LookAtTarget(path);
    if (facts.problem || facts.direct) return facts.problem;
    // The folder is tried with a temporary file of the replacement's own, removed at once: the
    // target itself is never made or touched here.
    FileHandle probe;
    int openErrno = 0;
    const std::string made = MakeTemporaryFile(facts.target, 0600, probe, openErrno);
    if (!made.empty()) {
        // Removed by name only while the name is still the empty file made here.
        struct stat opened {};
        struct stat named {};
        if (::fstat(probe.Get(), &opened) == 0 && ::lstat(made.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && named.st_size == 0) {
            ::unlink(made.c_str());
        }
        ForgetTemporaryPath(made);
        return {};
    }
    ReplacementProblem problem;
    const SystemError reason = SystemErrorFromErrno(openErrno, path);
    if (facts.exists && RefusedByFolder(openErrno)) {
        problem.folderTakesNoNewFile = true;
        problem.error = FolderTakesNoNewFileError(reason, path);
    } else {
        problem.error = reason;
    }
    return problem;
}

}  // namespace zqf
