// The registry of temporary paths.
#include "services/TemporaryPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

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

}  // namespace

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
