// A failed file operation as the program's messages report it: the classic error number
// (53 file not found, 70 permission denied, 76 path not found, 61 disk full, 7 out of memory …)
// and its description, mapped from the system's errno.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

struct FileError {
    int32_t number = 0;  // 0: no error
    std::u16string description;

    explicit operator bool() const { return number != 0; }
    bool operator==(const FileError&) const = default;

    static FileError FromErrno(int errnoValue);
};

// Errors that have no errno behind them.
inline constexpr int32_t kErrorInputPastEndOfFile = 62;
inline constexpr int32_t kErrorTypeMismatch = 13;
inline constexpr int32_t kErrorInvalidPropertyValue = 380;
FileError MakeFileError(int32_t number);

}  // namespace zqf
