// The word runs of a text as ICU's word break iterator finds them (UAX #29 as ICU's rules give
// it), found from a table of the characters' word-break classes wherever the text needs no
// dictionary and none of the rules of emoji, kana, ideographs or regional indicators, and by ICU
// itself elsewhere: an English or Russian text costs table look-ups, a Chinese one what it
// costs in ICU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zqf {

// A run of code units [start, end).
struct WordRun {
    size_t start = 0;
    size_t end = 0;
    bool operator==(const WordRun&) const = default;
};

class WordBoundaries {
  public:
    WordBoundaries();
    ~WordBoundaries();
    WordBoundaries(const WordBoundaries&) = delete;
    WordBoundaries& operator=(const WordBoundaries&) = delete;

    // Whether ICU's word break iterator could be made; without it there are no runs.
    bool HasIcu() const;
    // Whether the table is used: it agreed with this ICU on every probe text when the first
    // WordBoundaries of the process was made (otherwise every text goes to ICU).
    static bool FastPathInUse();

    // The runs of text that ICU marks as words (a rule status of UBRK_WORD_NONE_LIMIT or more),
    // in order, as a word break iterator given text alone finds them; runs is cleared first.
    void FindWordRuns(std::u16string_view text, std::vector<WordRun>& runs);
    // The same by ICU alone, and every boundary ICU finds, with the runs' word flags: what the
    // table must agree with (the tests and the fuzz target compare them).
    void FindWordRunsWithIcu(std::u16string_view text, std::vector<WordRun>& runs);
    // Every segment (between two boundaries), each with whether ICU marks it as a word, by the
    // table where it can and by ICU elsewhere, or by ICU alone.
    struct Segment {
        size_t end = 0;
        bool word = false;
        bool operator==(const Segment&) const = default;
    };
    void FindSegments(std::u16string_view text, std::vector<Segment>& segments);
    void FindSegmentsWithIcu(std::u16string_view text, std::vector<Segment>& segments);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zqf
