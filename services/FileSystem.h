// File and folder helpers: existence tests, deletion with retries, the program's temporary
// folder and its data folder. Paths are the system's byte strings (UTF-8), with "/" between
// folders.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zqf {

// True when a file (not a folder) exists at the path; false for an empty path.
bool FileExists(const std::string& path);
// The path, trimmed of leading and trailing spaces, names a folder.
bool FolderExists(const std::string& path);
// The file's length in bytes; -1 when it cannot be read.
int64_t FileLength(const std::string& path);

// The part of the path up to and including its last "/"; empty when it has none. File names
// are case-sensitive here, so normalise leaves the path's letters as they are.
std::string FolderOf(const std::string& path, bool normalise);

// The text after the last "." of the part after the last "/"; empty when there is none.
std::string ExtensionOf(std::string_view path);
// The same, lower-cased (ASCII letters only, as extensions are compared with ASCII names).
std::string LowerCaseExtensionOf(std::string_view path);

// Deletes a file; a missing file counts as deleted, and so does a folder at the path (which
// is left alone). A failed deletion is tried again after
// 500 ms, up to 4 attempts in all. Hidden and system attributes do not exist here; clearing
// read-only gives the owner write permission first.
bool DeleteFile(const std::string& path, bool clearHidden, bool clearReadOnly, bool clearSystem);

// Deletes a folder with everything in it. On failure errorText gets the description
// ("Path not found" ...) and the result is false. Forced also deletes from read-only folders.
// A temporary folder deleted here is no longer registered.
bool DeleteFolder(const std::string& path, std::u16string& errorText, bool forced);

// The system's temporary folder: $TMPDIR when it is an absolute path, else /tmp.
std::string TempFolderBase();

// The prefix of the program's temporary folders.
inline constexpr std::string_view kTemporaryFolderPrefix = "ZQF";

// Creates a folder named prefix, the process marker (ProcessMarker: "-" + the process id + "-")
// and six unpredictable characters in TempFolderBase(), atomically and open to the owner only,
// so that no other user can foresee, take or fill the name, and a later start can tell whether
// the process that made it is gone (SweepLeftovers). The folder is registered as a temporary path
// (services/TemporaryPaths.h) until DeleteFolder removes it. Empty when it cannot be made (errno
// then says why).
std::string CreateTempFolder(const std::string& prefix, bool trailingSlash);

// <data folder>/<folderName>/<fileName>, where the data folder is $XDG_CONFIG_HOME or
// ~/.config; the folder is created when missing.
std::string AppDataFilePath(const std::string& fileName, const std::string& folderName);

// What DeleteFile does between attempts and how it deletes; tests replace them so that they
// neither sleep nor depend on the rights of the user who runs them.
struct DeleteFileSeams {
    std::function<void(std::chrono::milliseconds)> wait;
    std::function<bool(const std::string&)> remove;  // true when the call succeeded
};
DeleteFileSeams& FileDeletionSeams();

}  // namespace zqf
