// One mapping from the system's error numbers (errno) to the error numbers and descriptions that
// the program's messages show (53 file not found, 70 permission denied, 76 path not found ...).
#pragma once

#include <string>

namespace zqf {

struct SystemError {
    int number = 0;  // 0: no error
    std::u16string description;

    explicit operator bool() const { return number != 0; }
    bool operator==(const SystemError&) const = default;
};

// The message number for an errno value. ENOENT gives 76 (path not found) instead of 53 when
// a path is given and its folder does not exist either.
int ErrorNumberFromErrno(int errnoValue, const std::string& path = {});

// The description that goes with a message number: "File not found", "Permission denied" ...
std::u16string ErrorDescription(int number);

SystemError SystemErrorFromErrno(int errnoValue, const std::string& path = {});
SystemError MakeSystemError(int number);

// "Disk full (error #61)": the reason and the number, as the command line's notices give them.
std::u16string ReasonText(const SystemError& error);

// Numbers the program raises itself, with the descriptions above.
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrBadFileName = 52;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrFileExists = 58;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrInputPastEndOfFile = 62;
inline constexpr int kErrTooManyFiles = 67;
inline constexpr int kErrDeviceUnavailable = 68;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrInvalidFileFormat = 321;
inline constexpr int kErrInvalidPropertyValue = 380;

}  // namespace zqf
