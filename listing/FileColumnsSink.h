// The columns of a count of several files in front of the lines of a display-format listing (the
// command line's standard output): the number of files each word occurs in and their percent of
// all files counted, then the line as it comes. Not for the one-line format.
#pragma once

#include <cstdint>
#include <string>

#include "listing/ColumnsInFrontSink.h"
#include "listing/FileFrequencies.h"

namespace zqf {

class FileColumnsSink : public ColumnsInFrontSink {
  public:
    // The lines go on to inner, which must outlive this sink, as must files.
    FileColumnsSink(ListingSink& inner, const FileFrequencies& files);

  private:
    std::u16string TitleColumns() const override;
    std::u16string EntryColumns(int64_t index) override;

    const FileFrequencies& files_;
    int filesWidth_;
};

}  // namespace zqf
