// Names of the output file kinds.
#include "listing/OutputFileKind.h"

namespace zqf {

namespace {

// Converts output file kinds to and from names, list positions and extensions, with kNames indexed
// by the enum value so that one table serves both name directions.
constexpr std::array<std::string_view, kNumOutputFileKinds> kNames = {"ansi", "csv", "csv-bom",
                                                                      "tsv", "json"};

}  // namespace

// The index is not checked, so kind must be one of the enumerators.
std::string_view OutputFileKindName(OutputFileKind kind) {
    return kNames[static_cast<size_t>(kind)];
}

std::optional<OutputFileKind> OutputFileKindNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<OutputFileKind>(i);
    }
    return std::nullopt;
}

std::optional<OutputFileKind> OutputFileKindAt(int position) {
    if (position < 0 || position >= kNumOutputFileKinds) return std::nullopt;
    return static_cast<OutputFileKind>(position);
}

std::optional<OutputFileKind> OutputFileKindOfExtension(std::string_view extension) {
    // An extension cannot show a byte-order mark, so csv gives Csv and never CsvWithBom.
    if (extension == "csv") return OutputFileKind::Csv;
    if (extension == "tsv") return OutputFileKind::Tsv;
    if (extension == "json") return OutputFileKind::Json;
    return std::nullopt;
}

}  // namespace zqf
