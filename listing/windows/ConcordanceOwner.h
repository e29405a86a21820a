// What the concordance window asks of the main window: the input of the last run read again
// for the places of a word, a stop of that reading, and how its CSV files guard their fields.
#pragma once

#include <string_view>

#include "listing/Concordance.h"

namespace zqf {

class ConcordanceOwner {
  public:
    // Reads the input of the last run again, with its rules, and adds the places of word (a word
    // as that run counted it) to concordance; StopConcordance ends the reading early, keeping
    // the places found. False when the input could not be read (the owner has said why).
    virtual bool ReadConcordance(std::u16string_view word, Concordance& concordance) = 0;
    virtual void StopConcordance() = 0;
    // Whether a CSV export guards the fields a spreadsheet would convert, as the list's files do
    // (the settings' SpreadsheetGuard).
    virtual bool SpreadsheetGuard() = 0;

  protected:
    ~ConcordanceOwner() = default;
};

}  // namespace zqf
