// Where the tokenizer hands its accepted words: the word table in the program, a recorder in
// tests.
#pragma once

#include <string_view>

namespace zqf {

class WordSink {
  public:
    virtual ~WordSink() = default;
    // The counting path (the word filters, then the table).
    virtual void GetWords2(std::u16string_view word) = 0;
    // Straight into the table (reading a common-words file).
    virtual void AddWordToList(std::u16string_view word) = 0;
};

}  // namespace zqf
