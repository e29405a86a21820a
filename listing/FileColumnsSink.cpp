// File columns before the listing's lines.
#include "listing/FileColumnsSink.h"

#include <algorithm>

#include "listing/RelativeFrequencies.h"
#include "listing/WordLister.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

constexpr std::u16string_view kFilesTitle = u"Files";
constexpr std::u16string_view kPercentTitle = u"Files %";
// Also wide enough for the seven characters of the percent title.
constexpr int kPercentWidth = 8;  // "100.0000"

}  // namespace

// The width is fixed up front from the largest number the column can show: up to 99999 files the
// title's 5 characters decide, and 100000 files make it 6.
FileColumnsSink::FileColumnsSink(ListingSink& inner, const FileFrequencies& files)
    : inner_(inner),
      files_(files),
      filesWidth_(std::max(static_cast<int>(kFilesTitle.size()),
                           static_cast<int>(DecimalText(files.NumberOfFiles()).size()))) {}

// Header and Entry both build their prefix here, which keeps titles and numbers aligned. At a
// files width of 5 the prefix takes 5 + 2 + 8 + 2 = 17 characters.
std::u16string FileColumnsSink::Columns(std::u16string_view files,
                                        std::u16string_view percent) const {
    return PadLeft(std::u16string(files), filesWidth_) + u"  " +
           PadLeft(std::u16string(percent), kPercentWidth) + u"  ";
}

void FileColumnsSink::Header(std::u16string_view line) {
    inner_.Header(Columns(kFilesTitle, kPercentTitle) + std::u16string(line));
}

void FileColumnsSink::Entry(int64_t index, std::u16string_view line) {
    const int64_t files = files_.FilesContaining(index);
    inner_.Entry(index, Columns(DecimalText(files), PercentText(files, files_.NumberOfFiles())) +
                            std::u16string(line));
}

bool FileColumnsSink::Update(std::u16string_view procedureName, bool afterLoop) {
    // The inner sink's answer goes back unchanged, so this layer does not alter its decision.
    return inner_.Update(procedureName, afterLoop);
}

void FileColumnsSink::Finish(bool byFrequency) { inner_.Finish(byFrequency); }

}  // namespace zqf
