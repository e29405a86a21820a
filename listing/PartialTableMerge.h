// Adding partial tables up into one word table (and the spread of the words over the files), so
// that after the last one the table, the files and the totals are those of one count of all the
// tables' inputs in the order the tables are added. Tables are read in one pass each, many side
// by side: their words come in ascending order, so a k-way pass adds up the counts of a word that
// several tables hold before the word reaches the table, once. Tables counted with other word
// rules than the first are refused, as are tables that do not hold the columns of the files the
// listing asks for; memory follows the merged table (and a small buffer per table read at once),
// not the number of tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/FileFrequencies.h"
#include "listing/PartialTableFacts.h"
#include "listing/PartialTableReader.h"
#include "word_table/WordTable.h"

namespace zqf {

// A partial table to add up: a file, or a stream read once (standard input).
struct PartialTableInput {
    std::string path;     // the file (with no stream)
    std::u16string name;  // what the refusals call it
    ByteSource* stream = nullptr;
};

class PartialTableMerge {
  public:
    // Adds into table (empty, with the word length and capacity of the count) and keeps each
    // word's number of files (fileCounts) or also its count in each file (perFileCounts), as
    // the listing asks.
    PartialTableMerge(WordTable& table, bool fileCounts, bool perFileCounts);

    // Adds the tables in their order; first, when given, is the first table's reader, opened
    // already (for its header). Returns the refusal ("NAME: ..."), empty when the tables were
    // added; after a refusal the merge is not to be listed. The table may throw std::bad_alloc
    // or std::length_error when it cannot grow.
    std::u16string AddTables(const std::vector<PartialTableInput>& tables,
                             PartialTableReader* first = nullptr);
    std::u16string AddFile(const std::string& path, std::u16string_view name);
    // The same for tables the readers have opened (their headers read), read side by side.
    std::u16string AddTogether(const std::vector<PartialTableReader*>& readers,
                               const std::vector<std::u16string>& names);
    std::u16string Add(PartialTableReader& reader, std::u16string_view name);

    // The facts of all the tables added: the first one's rules, the sums of the totals and
    // files, the names of the files in order, the merged table's number of words; a corpus when
    // any table was of one or more than one table had files.
    const PartialTableFacts& Facts() const { return facts_; }
    // The files (indexed by the table's places until FileFrequencies::IndexBy).
    FileFrequencies& Files() { return files_; }
    int64_t TablesAdded() const { return tables_; }

  private:
    std::u16string Refuse(std::u16string_view name, std::u16string_view text) const;
    // A table's header: its rules and columns against the merge's, its totals and files added.
    std::u16string AcceptFacts(const PartialTableReader& reader, std::u16string_view name);
    void AddBatch();

    WordTable& table_;
    FileFrequencies files_;
    PartialTableFacts facts_;
    std::u16string firstName_;
    int64_t tables_ = 0;
    int64_t tablesWithFiles_ = 0;
    // The records of one batch, kept from one to the next.
    struct Batch {
        std::u16string texts;
        std::vector<size_t> ends;
        std::vector<int64_t> counts;
        std::vector<int64_t> files;
        std::vector<FileFrequency> perFile;
        std::vector<size_t> perFileEnds;
        std::vector<WordTable::CountedWord> words;
        std::vector<uint32_t> places;

        void Clear();
    };
    Batch batch_;
};

}  // namespace zqf
