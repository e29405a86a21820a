// File columns before the listing's lines.
#include "listing/FileColumnsSink.h"

#include <algorithm>
#include <string_view>

#include "listing/RelativeFrequencies.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

// Gives each line of a listing two columns in front, the number of files the entry occurs in and
// that number as a percent of all files, with titles set to the same widths.
constexpr std::u16string_view kFilesTitle = u"Files";
constexpr std::u16string_view kPercentTitle = u"Files %";
constexpr int kPercentWidth = 8;  // "100.0000"

}  // namespace

// The count column's width is settled here from the total number of files, so every file must have
// been added before this sink is made.
FileColumnsSink::FileColumnsSink(ListingSink& inner, const FileFrequencies& files)
    : ColumnsInFrontSink(inner),
      files_(files),
      filesWidth_(std::max(static_cast<int>(kFilesTitle.size()),
                           static_cast<int>(DecimalText(files.NumberOfFiles()).size()))) {}

std::u16string FileColumnsSink::TitleColumns() const {
    return Aligned({{kFilesTitle, filesWidth_}, {kPercentTitle, kPercentWidth}});
}

std::u16string FileColumnsSink::EntryColumns(int64_t index) {
    const int64_t files = files_.FilesContaining(index);
    return Aligned({{DecimalText(files), filesWidth_},
                    {PercentText(files, files_.NumberOfFiles()), kPercentWidth}});
}

}  // namespace zqf
