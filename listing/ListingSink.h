// Where the lines of a listing go: the output box, the output file, or a stream. The listing
// orders produce the lines; a sink decides how they are joined and whether they still fit.
#pragma once

#include <cstdint>
#include <string_view>

namespace zqf {

class ListingSink {
  public:
    virtual ~ListingSink() = default;
    // The header line (no header in format 9).
    virtual void Header(std::u16string_view line) = 0;
    // One listed entry (index is its table index): its laid-out line, or in format 9 the word;
    // an empty line for a sink that wants none.
    virtual void Entry(int64_t index, std::u16string_view line) = 0;
    // Whether Entry reads its line; a sink that makes its rows from the entries says no, and the
    // listing lays no line out for it.
    virtual bool WantsLines() const { return true; }
    // Called after every 20th listed line (afterLoop false) and once after the loop (true), with
    // the name under which a list that does not fit is reported. Returning false inside the loop
    // ends the listing at once.
    virtual bool Update(std::u16string_view /*procedureName*/, bool /*afterLoop*/) { return true; }
    // The listing order ran to its end (also after a stop); byFrequency tells which order ran.
    virtual void Finish(bool /*byFrequency*/) {}
};

}  // namespace zqf
