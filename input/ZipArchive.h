// A zip archive opened for reading (over libzip), as the document readers use one: an entry
// found by its name, extracted into a file of the program's own or read into memory, never past
// a limit, with a checksum failure told apart from the other failures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/SystemError.h"

struct zip;

namespace zqf {

enum class ExtractResult { Extracted, ChecksumFailed, Failed };

class ZipArchive {
  public:
    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // False with error set when the file cannot be opened as a zip archive: a missing file is
    // error 53, one that cannot be read 75 (or its system error), anything else "Invalid file
    // format" with libzip's reason.
    bool Open(const std::string& path, SystemError& error);
    bool Has(const std::string& name) const;

    // The entry named name written to target, a new file (owner-only; an existing file or link
    // there is an error), up to limit bytes: what lies beyond is not needed to refuse an entry
    // that large, so an entry that inflates without end never fills the disk. A CRC-32 or
    // compressed-data failure is ChecksumFailed, with what came before it written; a missing
    // entry is error 53 naming it.
    ExtractResult Extract(const std::string& name, const std::string& target, int64_t limit,
                          SystemError& error);
    // The same into memory.
    ExtractResult Read(const std::string& name, std::string& bytes, int64_t limit,
                       SystemError& error);

  private:
    template <typename Sink>
    ExtractResult Inflate(const std::string& name, int64_t limit, SystemError& error, Sink sink);

    struct Closer {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Closer> archive_;
};

}  // namespace zqf
