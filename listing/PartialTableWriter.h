// Writing a partial table (PartialTableFormat.h): the header of the count's facts, one record
// per word in ascending order of the words, and the check; and the partial table of a counted
// word table, as a pass of bytes or as a file replaced whole.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "listing/FileFrequencies.h"
#include "listing/PartialTableFacts.h"
#include "services/SystemError.h"
#include "word_table/WordTable.h"

namespace zqf {

class PartialTableWriter {
  public:
    // write gets the bytes in chunks; returning false (a failed write) stops further output.
    explicit PartialTableWriter(std::function<bool(std::string_view)> write);

    // The header; facts.numberOfWords records are to follow.
    void Begin(const PartialTableFacts& facts);
    // One word, after every word that comes before it in the order of UTF-16 code units. files
    // (with the facts' fileCounts) and the counts in the files (with perFileCounts; ascending by
    // file) as the facts keep them; a word out of order or a record that does not agree with
    // the facts makes the writer fail rather than write a table no reader takes.
    void Word(std::u16string_view word, int64_t frequency, int64_t files = 0,
              std::span<const FileFrequency> perFile = {});
    // The check after the last word, and the bytes still buffered; false when a write failed or
    // the records did not agree with the header.
    bool End();
    bool Failed() const { return failed_; }

  private:
    void Number(uint64_t value);
    void Text(std::u16string_view text);
    void Check();
    void Flush();

    std::function<bool(std::string_view)> write_;
    std::string buffer_;
    uint32_t crc_;  // of the bytes handed on so far
    bool failed_ = false;
    bool fileCounts_ = false;
    bool perFileCounts_ = false;
    int64_t filesCounted_ = 0;
    int64_t wordsLeft_ = 0;
    std::u16string previous_;
    bool first_ = true;
};

// The partial table of a table as counted, before its ordering (read in the ascending order of
// its words), with files indexed by the same table (FileFrequencies::IndexBy) when the facts
// keep the files' counts; facts.numberOfWords is the table's. False when a write failed.
bool WritePartialTablePass(const std::function<bool(std::string_view)>& write,
                           const WordTable& table, const FileFrequencies* files,
                           PartialTableFacts facts);

// The same as the new content of the file at path, replaced only once the whole table is
// written; a failure leaves the previous file as it was.
SystemError WritePartialTable(const std::string& path, const WordTable& table,
                              const FileFrequencies* files, const PartialTableFacts& facts);

}  // namespace zqf
