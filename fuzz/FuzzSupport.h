// Shared pieces of the libFuzzer targets: a failed invariant that stops the run with a readable
// line, the choices a target takes from its first bytes, and a private working folder that the
// targets write their input files into.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

    std::string Write(std::string_view name, std::string_view bytes) const {
        std::string path = File(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(2);
        }
        return path;
    }

    ~WorkFolder() {
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

  private:
    WorkFolder() {
        const char* tmpdir = std::getenv("TMPDIR");
        std::string pattern = std::string(tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp") +
                              "/zqf-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        path_ = pattern;
    }

    std::string path_;
};

}  // namespace zqf::fuzz
