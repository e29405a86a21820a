// Reading a partial table (PartialTableFormat.h) as a stream: the header's facts first, then one
// word at a time, with every record checked as it is read and the file's check at the end, so
// that a table is read in one pass through a small buffer, whatever its size. A file that is
// not a partial table, one of another version, one cut short and one whose bytes changed are
// each told apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listing/FileFrequencies.h"
#include "listing/PartialTableFacts.h"
#include "services/ByteSource.h"
#include "services/FileHandle.h"
#include "services/SystemError.h"

namespace zqf {

enum class PartialTableProblem {
    None,
    Unreadable,        // the system refused to open or read it (system)
    NotAPartialTable,  // it does not start as a partial table
    OtherVersion,      // a version this reader does not know (version)
    Truncated,         // it ends before its last record and its check
    Damaged,           // its bytes do not read or do not match their check (detail)
};

struct PartialTableError {
    PartialTableProblem problem = PartialTableProblem::None;
    SystemError system;
    uint32_t version = 0;
    std::u16string detail;

    explicit operator bool() const { return problem != PartialTableProblem::None; }
};

// What the error says after the file's name: "the partial table is truncated (...)."
std::u16string PartialTableErrorText(const PartialTableError& error);

// One word of the table as read: valid until the next read.
struct PartialTableRecord {
    std::u16string_view word;
    int64_t frequency = 0;
    int64_t files = 0;                       // with the facts' fileCounts
    std::span<const FileFrequency> perFile;  // with perFileCounts, ascending by file
};

class PartialTableReader {
  public:
    static constexpr size_t kBufferBytes = size_t{1} << 20;

    // Reads through a buffer of that many bytes (more for a text longer than it).
    explicit PartialTableReader(size_t bufferBytes = kBufferBytes);
    // It reads from a source of its own or the caller's; it stays where it is.
    PartialTableReader(const PartialTableReader&) = delete;
    PartialTableReader& operator=(const PartialTableReader&) = delete;

    // Opens the file and reads its header.
    PartialTableError Open(const std::string& path);
    // The same from a stream read once (standard input), which stays the caller's and must
    // outlive the reading.
    PartialTableError Open(ByteSource& source);

    const PartialTableFacts& Facts() const { return facts_; }
    // The next word; false after the last (the file's check then read and right) or at an
    // error, which Error() tells.
    bool Next(PartialTableRecord& record);
    const PartialTableError& Error() const { return error_; }

  private:
    void ReadHeader();
    // At least count bytes from pos_ in the buffer, fewer only at the end of the file (or at a
    // read error, which is kept).
    size_t Available(size_t count);
    bool Number(uint64_t& value);
    bool Text(std::u16string& text, bool append);
    bool CheckMatches();
    bool Fail(PartialTableProblem problem, std::u16string detail = {});
    bool Damaged(std::u16string_view what);

    // The file of Open(path), read as a stream.
    class FileSource : public ByteSource {
      public:
        FileHandle file;
        ssize_t Read(void* into, size_t count) override { return file.Read(into, count); }
    };

    size_t bufferBytes_;
    FileSource file_;
    ByteSource* source_ = nullptr;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool atEnd_ = false;
    // The check of the bytes before crcFrom_ in the buffer (and of all before the buffer).
    uint32_t crc_ = 0;
    size_t crcFrom_ = 0;

    PartialTableFacts facts_;
    PartialTableError error_;
    int64_t wordsLeft_ = 0;
    bool finished_ = false;
    std::u16string word_;
    std::vector<FileFrequency> perFile_;
};

}  // namespace zqf
