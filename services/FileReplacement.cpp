// Replacing a file through a temporary file and a rename.
#include "services/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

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

}  // namespace

// Returns the one shared, changeable instance; Write looks it up on each call, so a function put
// here takes effect for replacements already begun.
FileReplacementSeams& FileWriteSeams() {
    static FileReplacementSeams seams{
        [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }};
    return seams;
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() { Abandon(); }

SystemError FileReplacement::Begin() {
    target_ = path_;
    struct stat info {};
    bool direct = false;
    mode_t mode = 0;
    bool exists = false;
    if (::stat(path_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return error_ = SystemErrorFromErrno(EISDIR, path_);
        // A file that may not be written is not replaced either.
        if (::access(path_.c_str(), W_OK) != 0) return error_ = SystemErrorFromErrno(errno, path_);
        exists = true;
        // Renaming over a device or pipe would put a regular file in its place, so these are
        // opened directly.
        direct = !S_ISREG(info.st_mode);
        mode = info.st_mode & 07777;
        struct stat link {};
        if (!direct && ::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // The file a link names is replaced, not the link.
            char resolved[PATH_MAX];
            if (::realpath(path_.c_str(), resolved) != nullptr) target_ = resolved;
        }
    } else if (errno != ENOENT) {
        return error_ = SystemErrorFromErrno(errno, path_);
    } else {
        // A link to no file yet is followed by open, which makes the file it names.
        struct stat link {};
        // With stat reporting ENOENT, a successful lstat means a dangling link; a rename would
        // replace the link itself.
        direct = ::lstat(path_.c_str(), &link) == 0;
    }

    if (direct) {
        file_ = FileHandle(path_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (!file_.IsOpen()) return error_ = SystemErrorFromErrno(file_.OpenErrno(), path_);
        return {};
    }
    // Same folder as the target, because rename cannot cross file systems. For "/a/b.txt" the
    // candidates are "/a/.b.txt." plus six characters.
    const std::string stem = FolderPart(target_) + "." + NamePart(target_) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + RandomSuffix();
        const std::string made = MakeTemporaryPath([&]() -> std::string {
            // O_EXCL makes the open fail if the name is taken, so another file is never
            // overwritten.
            file_ = FileHandle(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return file_.IsOpen() ? candidate : "";
        });
        if (file_.IsOpen()) {
            temporary_ = made;
            if (mode != 0) ::fchmod(file_.Get(), mode);  // an existing file keeps its permissions
            return {};
        }
        const int openErrno = file_.OpenErrno();
        // Only a name collision is worth another try; other errors would come back with any
        // suffix.
        if (openErrno == EEXIST) continue;
        // This way out is for existing files only; a new file cannot be made in such a folder at
        // all.
        if (exists && (openErrno == EACCES || openErrno == EPERM)) {
            // A file that may be written in a folder that may not: written in place, as the
            // only way left to write it.
            file_ = FileHandle(path_, O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (!file_.IsOpen()) return error_ = SystemErrorFromErrno(file_.OpenErrno(), path_);
            return {};
        }
        return error_ = SystemErrorFromErrno(openErrno, path_);
    }
    return error_ = SystemErrorFromErrno(EEXIST, path_);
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
    // Closed before the rename because close can still report a failed write, and the old file
    // must then stay.
    if (!file_.Close()) {
        error_ = SystemErrorFromErrno(errno, path_);
        Abandon();
        return error_;
    }
    if (temporary_.empty()) return {};
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // errno is read before Abandon, whose own system calls may change it.
        error_ = SystemErrorFromErrno(errno, path_);
        Abandon();
        return error_;
    }
    // The temporary name no longer exists after the rename; clearing it keeps the destructor's
    // Abandon from trying to unlink it.
    ForgetTemporaryPath(temporary_);
    temporary_.clear();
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

// On an early return of an error, the destructor of file removes the temporary file.
SystemError ReplaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    SystemError error = file.Begin();
    if (!error) error = file.Write(bytes);
    if (!error) error = file.Commit();
    return error;
}

}  // namespace zqf
