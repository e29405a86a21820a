// A stage of the word path, the way of an accepted word from the tokenizer to the word table: the
// word filters, the display of words as found in the window, the table itself, a recorder in
// tests. Each stage does its one job and hands the word on to the next.
#pragma once

#include <string_view>

namespace zqf {

class WordSink {
  public:
    virtual ~WordSink() = default;
    // A word to count, which the filters may drop (GetWords2).
    virtual void GetWords2(std::u16string_view word) = 0;
    // A word for the table as it is, past the filters (a word of a common-words file, and a
    // word the filters passed).
    virtual void AddWordToList(std::u16string_view word) = 0;
    // The words before and the words after did not stand next to each other (a word the rules
    // dropped, a sentence end, an empty line, a block of markup stood between them): what the
    // count of word sequences needs; the other stages pass it on, and the table ignores it.
    virtual void EndSequence() {}
};

}  // namespace zqf
