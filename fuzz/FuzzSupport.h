// Shared pieces of the libFuzzer targets: a failed invariant that stops the run with a readable
// line, the choices a target takes from its first bytes, and a private working folder that the
// targets write their input files into (a folder of the tests' kind).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

namespace zqf::fuzz {

// An invariant that must hold for every input. abort() makes libFuzzer keep the input as a
// crash, with the line that failed in its report.
[[noreturn]] inline void InvariantFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
    std::abort();
}

#define ZQF_FUZZ_CHECK(condition)       \
    ((condition) ? static_cast<void>(0) \
                 : ::zqf::fuzz::InvariantFailed(#condition, __FILE__, __LINE__))

// Takes option bytes off the front of the input; past its end every byte reads as 0.
class OptionBytes {
  public:
    OptionBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Next() {
        if (used_ >= size_) {
            ++used_;
            return 0;
        }
        return data_[used_++];
    }
    // What is left after the option bytes taken so far.
    std::string_view Rest() const {
        if (used_ >= size_) return {};
        return {reinterpret_cast<const char*>(data_ + used_), size_ - used_};
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

inline bool Bit(uint8_t byte, int bit) { return ((byte >> bit) & 1u) != 0; }

// A folder of this process under the system's temporary folder, removed when the run ends
// normally. A crash leaves it behind with the input that caused it.
class WorkFolder {
  public:
    static const WorkFolder& Instance() {
        static const WorkFolder folder;
        return folder;
    }

    const std::string& Path() const { return folder_.Path(); }
    std::string File(std::string_view name) const { return folder_.File(name); }

    // Writes the bytes to a file in the folder and returns its path; a failed write ends the run.
    std::string Write(std::string_view name, std::string_view bytes) const {
        std::string path = folder_.Write(name, bytes);
        std::error_code error;
        if (std::filesystem::file_size(path, error) != bytes.size() || error) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(2);
        }
        return path;
    }

  private:
    WorkFolder() : folder_("zqf-fuzz") {
        if (folder_.Path().empty()) {
            std::perror("mkdtemp");
            std::exit(2);
        }
    }

    TempFolder folder_;
};

}  // namespace zqf::fuzz
