// What the word list window asks of the main window that opens it, besides what every secondary
// window asks: the concordance of a listed word, found in the input of the run that listed it.
#pragma once

#include <string_view>

namespace zqf {

// Apart from OwnerWindow, which the main window is for every secondary window.
class WordListOwner {
  public:
    // Whether the input of the last run can be read again for a concordance.
    virtual bool ConcordanceAvailable() const = 0;
    // Opens the concordance window with the lines of word (a word as the run counted it).
    virtual void ShowConcordance(std::u16string_view word) = 0;

  protected:
    ~WordListOwner() = default;
};

}  // namespace zqf
