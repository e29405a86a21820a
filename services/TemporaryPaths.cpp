// The registry of temporary paths.
#include "services/TemporaryPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "services/FileSystem.h"

namespace zqf {
namespace {

// The mutex guards both other fields. Once programEnding is true nothing sets it back.
struct Registry {
    std::mutex mutex;
    std::vector<std::string> paths;
    bool programEnding = false;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // never destroyed: a signal may come at exit
    return *registry;
}

// Drops trailing slashes so that "/tmp/a/" and "/tmp/a" are the same entry when a path is
// forgotten. The root "/" keeps its single character.
std::string Normalised(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void Remove(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder is unlinked below and the folder it
    // points to is left alone.
    if (::lstat(path.c_str(), &info) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlink(path.c_str());
        return;
    }
    // Another thread may still be making a file in the folder; a second pass takes it too.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The error code keeps remove_all from throwing; whether the pass worked is judged by the
        // lstat after it. After five passes the function gives up silently.
        std::error_code error;
        std::filesystem::remove_all(path, error);
        if (::lstat(path.c_str(), &info) != 0) return;
    }
}

// The process id in a name after prefix: prefix "-" digits "-" and six letters or digits; 0 when
// the name is not of that form.
pid_t ProcessOfName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    if (name.size() < 9 || name[0] != '-') return 0;
    name.remove_prefix(1);
    int64_t pid = 0;
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') {
        pid = pid * 10 + (name[digits] - '0');
        if (pid > 0x7FFFFFFF) return 0;
        ++digits;
    }
    if (digits == 0 || digits + 7 != name.size() || name[digits] != '-') return 0;
    for (char c : name.substr(digits + 1)) {
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric) return 0;
    }
    return static_cast<pid_t>(pid);
}

// No process has the id (a process of another user still counts as one).
bool ProcessGone(pid_t pid) {
    if (pid == ::getpid()) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

int64_t& LeftoverAgeSeconds() {
    static int64_t seconds = int64_t{24} * 60 * 60;
    return seconds;
}

std::string ProcessMarker() {
    // Appended piece by piece: GCC 12 warns of an overlap in "-" + std::to_string(...).
    std::string marker(1, '-');
    marker += std::to_string(::getpid());
    marker += '-';
    return marker;
}

int SweepLeftovers(const std::string& folder, std::string_view prefix) {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()),
                                                &::closedir);
    if (!listing) return 0;
    const int descriptor = ::dirfd(listing.get());
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> gone;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        const pid_t pid = ProcessOfName(name, prefix);
        if (pid <= 0) continue;
        struct stat info {};
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (info.st_uid != ::getuid()) continue;
        if (now - info.st_mtime < LeftoverAgeSeconds()) continue;
        if (!ProcessGone(pid)) continue;
        gone.emplace_back(name);
    }
    int removed = 0;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : gone) {
        std::error_code error;
        // remove_all removes a link as a link and never follows one inside a folder.
        if (std::filesystem::remove_all(base + name, error) > 0 && !error) ++removed;
    }
    return removed;
}

void SweepLeftoverTemporaryFolders() { SweepLeftovers(TempFolderBase(), kTemporaryFolderPrefix); }

void RegisterTemporaryPath(const std::string& path) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.programEnding) {
        Remove(Normalised(path));
        return;
    }
    registry.paths.push_back(Normalised(path));
}

std::string MakeTemporaryPath(const std::function<std::string()>& make) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.programEnding) return {};
    std::string path = make();
    if (!path.empty()) registry.paths.push_back(Normalised(path));
    return path;
}

void ForgetTemporaryPath(const std::string& path) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Erases one entry at most, so a path registered twice needs forgetting twice. An unknown path
    // changes nothing.
    auto found = std::find(registry.paths.begin(), registry.paths.end(), Normalised(path));
    if (found != registry.paths.end()) registry.paths.erase(found);
}

void RemoveTemporaryPaths(bool programEnding) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Set under the same lock as the removal: a thread waiting to register or make a path sees the
    // flag as soon as it gets the lock.
    if (programEnding) registry.programEnding = true;
    for (const std::string& path : registry.paths) Remove(path);
    registry.paths.clear();
}

}  // namespace zqf
