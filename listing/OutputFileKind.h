// The kinds of output file: the Windows-1252 text in the display format's layout, and the UTF-8
// tables with fixed columns (CSV, TSV, JSON) for spreadsheets and scripts. One kind per position
// of the settings window's "Output file format" list.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zqf {

// The values are the list positions.
enum class OutputFileKind { Ansi = 0, Csv = 1, CsvWithBom = 2, Tsv = 3, Json = 4 };
inline constexpr int kNumOutputFileKinds = 5;

// The items of the "Output file format" list, in list order.
inline constexpr std::array<std::u16string_view, kNumOutputFileKinds> kOutputFileFormatItems = {
    u"Text, Windows (ANSI)", u"CSV, UTF-8", u"CSV, UTF-8 with byte-order mark", u"TSV, UTF-8",
    u"JSON, UTF-8"};
inline constexpr OutputFileKind kInitialOutputFileKind = OutputFileKind::Ansi;

// The kind's name in settings files and on the command line: ansi, csv, csv-bom, tsv, json.
std::string_view OutputFileKindName(OutputFileKind kind);
std::optional<OutputFileKind> OutputFileKindNamed(std::string_view name);
// The kind at a list position, or none outside the list.
std::optional<OutputFileKind> OutputFileKindAt(int position);
// The UTF-8 table a file of this (lower-cased) extension is read as by data tools: csv, tsv,
// json; none for any other extension.
std::optional<OutputFileKind> OutputFileKindOfExtension(std::string_view extension);

// The separators the CSV kinds offer: "," and ";" (which spreadsheets in locales with a decimal
// comma expect).
inline constexpr char16_t kCsvComma = u',';
inline constexpr char16_t kCsvSemicolon = u';';
inline bool IsCsvDelimiter(char16_t c) { return c == kCsvComma || c == kCsvSemicolon; }
// The separators in the order of the settings window's "CSV separator" list.
inline constexpr std::array<char16_t, 2> kCsvDelimiterItems = {kCsvComma, kCsvSemicolon};
inline bool IsCsvKind(OutputFileKind kind) {
    return kind == OutputFileKind::Csv || kind == OutputFileKind::CsvWithBom;
}

}  // namespace zqf
