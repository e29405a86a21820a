// Locating the program's data folder from /proc/self/exe.
#include "services/ProgramFolder.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace zqf {

// Locates the data folder by probing places relative to the executable for zqf.dat. The search
// runs once, and its result is kept for the life of the process.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string ProgramFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::path exe = fs::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, the current folder stands in for the executable's.
        fs::path exeDir = error ? fs::current_path(error) : exe.parent_path();
        const std::array<fs::path, 3> candidates = {exeDir / "data", exeDir / ".." / "data",
                                                    exeDir / ".." / "share" / "zqf"};
        for (const fs::path& candidate : candidates) {
            if (fs::exists(candidate / "zqf.dat", error)) {
                // Resolves the ".." of the candidate, so "/opt/bin/../data" becomes "/opt/data"
                // when no links are involved.
                return fs::weakly_canonical(candidate, error).string();
            }
        }
        return (exeDir / "data").string();
    }();
    return folder;
}

}  // namespace zqf
