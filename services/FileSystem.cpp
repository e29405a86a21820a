// The file and folder helpers over POSIX calls and std::filesystem.
#include "services/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "services/CodePage.h"
#include "services/SystemError.h"
#include "services/TemporaryPaths.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace fs = std::filesystem;

namespace {

// Looks up files and folders, takes paths apart, deletes, and works out where temporary and
// per-user data live. Failures come back as results: false, -1, an empty string or an error text.
// CreateTempFolder and DeleteFolder are a pair, as the first registers a temporary path and the
// second forgets it once the folder is gone. DeleteFile goes through the replaceable functions of
// FileDeletionSeams, and uses this lstat test, which sees a dangling link as present, to tell a
// real failure from a file that has gone meanwhile.
bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Gives the owner full rights on every folder below root, so that forced deletion can empty
// folders the user made read-only.
void OpenFoldersForDeletion(const fs::path& root) {
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    // Each folder gets its rights when it is visited, before increment steps down into it; changed
    // any later, an unreadable folder would be skipped and its contents left closed. Links are
    // passed over, because changing permissions through one would reach a folder outside root.
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

}  // namespace

DeleteFileSeams& FileDeletionSeams() {
    // One shared object for the whole process, handed out by reference, so a replaced function
    // stays in force for later deletions until it is put back.
    static DeleteFileSeams seams{
        [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); },
        [](const std::string& path) { return ::unlink(path.c_str()) == 0; }};
    return seams;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path) {
    const std::string trimmed(TrimSpaces(std::string_view(path)));
    if (trimmed.empty()) return false;
    struct stat info {};
    return ::stat(trimmed.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int64_t FileLength(const std::string& path) {
    struct stat info {};
    // An empty file gives 0, so callers must test for -1 and not for zero to notice a failure.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

std::string FolderOf(const std::string& path, bool normalise) {
    (void)normalise;
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtensionOf(std::string_view path) {
    // The name is cut off first so that a dot in a folder name does not count: "a.b/c" has no
    // extension, while ".profile" gives "profile" and "x." gives an empty one.
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string LowerCaseExtensionOf(std::string_view path) {
    std::string extension = ExtensionOf(path);
    for (char& c : extension) {
        // Bytes outside A to Z pass unchanged, which keeps multi-byte UTF-8 characters whole.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

bool DeleteFile(const std::string& path, bool clearHidden, bool clearReadOnly, bool clearSystem) {
    (void)clearHidden;
    (void)clearSystem;
    struct stat info {};
    // Nothing there, or a folder, which is no file to delete.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return true;
    if (clearReadOnly && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
    }
    DeleteFileSeams& seams = FileDeletionSeams();
    constexpr int kAttempts = 4;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (seams.remove(path)) return true;
        // The removal may have failed because something else deleted the file first, which is the
        // result wanted.
        if (!PathTaken(path)) return true;
        // No pause follows the last attempt, so four failures cost three waits, 1.5 seconds in
        // all.
        if (attempt < kAttempts) seams.wait(std::chrono::milliseconds(500));
    }
    return false;
}

bool DeleteFolder(const std::string& path, std::u16string& errorText, bool forced) {
    errorText.clear();
    // With a trailing slash lstat would follow a link to its folder; without it the link itself is
    // seen and refused below as not being a folder. The trimmed form also matches the path
    // CreateTempFolder registers, which has no slash even when the caller was given one.
    std::string folder = WithoutTrailingSlashes(path);
    struct stat info {};
    if (folder.empty() || ::lstat(folder.c_str(), &info) != 0) {
        errorText = ErrorDescription(kErrPathNotFound);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        errorText = ErrorDescription(kErrPathNotFound);
        return false;
    }
    if (forced) OpenFoldersForDeletion(folder);
    std::error_code error;
    // Failures while opening the folders are not reported there; whatever still blocks the
    // deletion shows up here.
    fs::remove_all(folder, error);
    if (error) {
        errorText = SystemErrorFromErrno(error.value(), folder).description;
        return false;
    }
    ForgetTemporaryPath(folder);
    return true;
}

std::string TempFolderBase() {
    const char* tmpdir = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, as its meaning would change with the working directory.
    std::string base = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
    return WithoutTrailingSlashes(base);
}

std::string CreateTempFolder(const std::string& prefix, bool trailingSlash) {
    std::string base = TempFolderBase();
    if (base != "/") base += '/';
    std::string name = base + prefix + ProcessMarker() + "XXXXXX";
    // mkdtemp picks the name at random and makes the folder with mode 0700, failing rather than
    // using a name that exists (a link included).
    name = MakeTemporaryPath(
        [&name]() -> std::string { return ::mkdtemp(name.data()) != nullptr ? name : ""; });
    if (name.empty()) return {};
    return trailingSlash ? name + "/" : name;
}

std::string AppDataFilePath(const std::string& fileName, const std::string& folderName) {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only as an absolute path. Otherwise HOME is used, then the user
    // database, then "/tmp", each with "/.config" added.
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const struct passwd* user = ::getpwuid(::getuid());
            home = user != nullptr ? user->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    std::string folder = WithoutTrailingSlashes(base) + "/" + folderName;
    if (!FolderExists(folder)) {
        // A folder that cannot be made shows when the file in it is opened.
        std::error_code error;
        fs::create_directories(folder, error);
    }
    return folder + "/" + fileName;
}

}  // namespace zqf
