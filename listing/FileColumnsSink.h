// The columns of a count of several files in front of the lines of a display-format listing (the
// command line's standard output): the number of files each word occurs in and their percent of
// all files counted, right-aligned, then the line as it comes. Not for the one-line format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/FileFrequencies.h"
#include "listing/ListingSink.h"

namespace zqf {

class FileColumnsSink : public ListingSink {
  public:
    // The lines go on to inner, which must outlive this sink, as must files.
    FileColumnsSink(ListingSink& inner, const FileFrequencies& files);

    void Header(std::u16string_view line) override;
    void Entry(int64_t index, std::u16string_view line) override;
    bool Update(std::u16string_view procedureName, bool afterLoop) override;
    void Finish(bool byFrequency) override;

  private:
    std::u16string Columns(std::u16string_view files, std::u16string_view percent) const;

    ListingSink& inner_;
    const FileFrequencies& files_;
    int filesWidth_;
};

}  // namespace zqf
