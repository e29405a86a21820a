// The stage of the word path that counts sequences of words instead of single words: each word
// that reaches it ends, with the words that stood before it, one sequence of a fixed number of
// words, joined by one space, which goes on to the next sink as one word. A sequence end (a word
// the rules dropped, a sentence end, an empty line, a block of markup, the end of a file) starts
// the sequence over, so that every sequence is of words that stood next to each other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recognition/WordSink.h"

namespace zqf {

// The shortest and the longest sequence: two to five words.
inline constexpr int kShortestWordSequence = 2;
inline constexpr int kLongestWordSequence = 5;

// The longest entry of a sequence of length words, each of at most wordLimit characters, with
// one space between them: 5 × 81 − 1 = 404 characters for five words of the default limit of 80.
constexpr int64_t LongestSequenceEntry(int length, int64_t wordLimit) {
    return length * (wordLimit + 1) - 1;
}

class WordSequences final : public WordSink {
  public:
    // Sequences of length words (kShortestWordSequence to kLongestWordSequence) go to next,
    // which must outlive the stage.
    WordSequences(int length, WordSink& next);
    // The same length in front of another sink: the stage of a part of a split scan.
    WordSequences(const WordSequences& settings, WordSink& next);
    WordSequences(const WordSequences&) = delete;
    WordSequences& operator=(const WordSequences&) = delete;

    // A word that passed the filters: with the words before it, one sequence, once there are
    // enough of them since the last sequence end.
    void AddWordToList(std::u16string_view word) override;
    void GetWords2(std::u16string_view word) override { AddWordToList(word); }
    // The words before and the words after did not stand next to each other.
    void BreakSequence();
    void EndSequence() override { BreakSequence(); }
    // A new text: no words before, as at the start.
    void Reset();

    // Adds the sequences that a part of a text, counted by its own stage into its own table,
    // shares with the text before it: those that start in the text before and end among the
    // part's first words. Adding those first and then the part's table, part after part in the
    // order of the text, leaves the next sink as one stage over the whole text would have left
    // it, the order of discovery included; this stage then goes on from the part's end.
    void AddSequencesAcross(const WordSequences& part);

    int Length() const { return length_; }

  private:
    using Words = std::array<std::u16string, kLongestWordSequence>;

    // The words since the last sequence end, at most length_ - 1 of them, oldest first from
    // first_ on, in a ring.
    std::u16string_view WindowWord(int i) const {
        return window_[static_cast<size_t>((first_ + i) % (length_ - 1))];
    }
    void Remember(std::u16string_view word);

    int length_;
    WordSink& next_;
    Words window_;
    int first_ = 0;
    int count_ = 0;
    // The first words of the text this stage has seen, before its first sequence end (at most
    // length_ - 1), and whether there was one: what a part shares with the text before it.
    Words head_;
    int headCount_ = 0;
    bool broken_ = false;
    std::u16string sequence_;  // reused, so that a sequence costs no allocation
};

}  // namespace zqf
