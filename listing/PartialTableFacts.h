// What a partial table says of the count it comes from besides its words: the word rules, the
// totals, the files and which columns of them it keeps (see PartialTableFormat.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zqf {

// One option that decides what a word is, as a name and a value in words ("case", "yes").
struct PartialTableRule {
    std::u16string name;
    std::u16string value;

    bool operator==(const PartialTableRule&) const = default;
};

// A file whose letters outside Windows-1252 the default word rules did not count as letters,
// as its notice after the listing names it.
struct PartialTableLetters {
    std::u16string name;
    int64_t letters = 0;  // at least 1

    bool operator==(const PartialTableLetters&) const = default;
};

struct PartialTableFacts {
    // The options that decide what a word is, in their fixed order.
    std::vector<PartialTableRule> rules;
    // The count was of several inputs or a folder (its statistics name the files).
    bool corpus = false;
    // A file could not be read to its end, or the table could not grow: the words before are
    // in the table, and the count failed.
    bool incomplete = false;
    // Each word's number of files is kept; and (perFileCounts) its count in each file.
    bool fileCounts = false;
    bool perFileCounts = false;
    int64_t totalOccurrences = 0;  // every word found, the words the listing drops included
    int64_t filesCounted = 0;
    int64_t filesSkipped = 0;
    // With perFileCounts: the names of the files counted, in their order.
    std::vector<std::u16string> fileNames;
    // The files that held letters the default rules could not hold, in the order of the files
    // (the counts' notices, which a merge gives after its listing as one count would).
    std::vector<PartialTableLetters> lettersNotCounted;
    int64_t numberOfWords = 0;

    bool operator==(const PartialTableFacts&) const = default;
};

}  // namespace zqf
