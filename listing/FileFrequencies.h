// How the words of a count of several files are spread over the files: for each word the number
// of files it occurs in (its document frequency) and, on request, how often it occurs in each.
// A word's counts are kept only for the files it occurs in, so a corpus costs memory by the
// pairs of a word and a file that contains it, never by words times files. The counts are
// gathered while the files' words are added to the table, by the words' places in its order of
// discovery; after the ordering they are read by table index.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "word_table/WordTable.h"

namespace zqf {

// A word's count in one file.
struct FileFrequency {
    uint32_t file = 0;  // 0-based, in the order of the files
    int64_t count = 0;

    bool operator==(const FileFrequency&) const = default;
};

class FileFrequencies {
  public:
    // perFileCounts: keep each word's count in each file, not just the number of its files.
    explicit FileFrequencies(bool perFileCounts = false) : perFileCounts_(perFileCounts) {}

    // A file counted, with the name that titles its column (kept with perFileCounts only);
    // returns its number. Titles are unique: a name met before is replaced by longName (the
    // path from the root, say), and where that is taken too (or empty) " (2)", " (3)" … is
    // added, so that no column and no JSON key hides another.
    uint32_t AddFile(std::u16string name, std::u16string longName = {});
    // The word at this place of the table's order of discovery occurs count times in the file;
    // once per file and word, and the files' words in the order of the files.
    void Add(uint32_t file, uint32_t place, int64_t count);
    // The word at this place occurs in files more files, whose counts are not kept (a merge of
    // tables that kept only the number of each word's files; not with perFileCounts).
    void AddFilesContaining(uint32_t place, int64_t files);

    // After the table's ordering steps: the counts are looked up by its table indices from
    // then on (table must be the one the places are of, and stay as it is).
    void IndexBy(const WordTable& table);

    bool PerFileCounts() const { return perFileCounts_; }
    int64_t NumberOfFiles() const { return files_; }
    // With perFileCounts, the names of the files in their order; empty otherwise.
    const std::vector<std::u16string>& FileNames() const { return names_; }
    // The number of files the entry at a table index occurs in (0 out of range).
    int64_t FilesContaining(int64_t index) const;
    // Its counts in the files it occurs in, in the order of the files (empty without
    // perFileCounts).
    std::span<const FileFrequency> CountsOf(int64_t index) const;

    // The one file of a count of a single input: every word of the ordered table occurs in it,
    // as often as the table says.
    static FileFrequencies OfOneFile(const WordTable& table, std::u16string name,
                                     bool perFileCounts);

  private:
    void GrowTo(uint32_t place);

    struct Pair {
        uint32_t place;
        uint32_t file;
        int64_t count;
    };

    bool perFileCounts_;
    int64_t files_ = 0;
    std::vector<std::u16string> names_;
    std::unordered_set<std::u16string> titles_;  // names_, to find a name met before
    // Before IndexBy: by place (element 0 unused), and the pairs in file order.
    std::vector<uint32_t> filesByPlace_;
    std::vector<Pair> pairs_;
    // After: by table index, and each index's counts from offsets_[index] to offsets_[index + 1].
    std::vector<uint32_t> filesByIndex_;
    std::vector<uint64_t> offsets_;
    std::vector<FileFrequency> counts_;
};

}  // namespace zqf
