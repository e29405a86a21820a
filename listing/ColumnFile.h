// The output file as a UTF-8 table for spreadsheets and scripts: one row per listed word with the
// columns rank, frequency and word, and on request percent, per million and cumulative percent,
// whatever the display format. CSV follows RFC 4180 (one header row, fields quoted where needed,
// CR LF), optionally after a byte-order mark; TSV is the same table separated by tabs without
// quoting; JSON is an array of objects with the same columns; TSV and JSON end their lines with
// LF. A count of several files can add the number and percent of the files each word occurs in,
// and its count in each file (in JSON an object "perFile" of the names of the files that hold
// the word and its counts there). A count of word families can add each family's forms with
// their counts ("walks:3 walked:2"; in JSON an object "forms").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/ListingSink.h"
#include "listing/RelativeFrequencies.h"

namespace zqf {

class ColumnFileSink : public ListingSink {
  public:
    // write gets the bytes in chunks; returning false (a failed write) stops further output.
    // The kind, the CSV separator and the relative columns come from options; the relative
    // columns' total is listedOccurrences when given (the sinks of a listing's chunks share
    // it), else ListedOccurrences(data).
    ColumnFileSink(std::function<bool(std::string_view)> write, const ListingData& data,
                   const ListingOptions& options,
                   std::optional<int64_t> listedOccurrences = std::nullopt);

    // The byte-order mark, the header row, or the array's opening bracket.
    void Begin();
    // The rows go on after others (a chunk of a longer listing): the first JSON object is
    // separated from the one before it, and the running share of the relative columns starts
    // from the occurrences of the words listed before.
    void ContinueAfter(int64_t occurrencesBefore);
    // Hands on what is still buffered, without ending the table.
    void FlushRows() { Flush(); }
    // The display format's header line has no place in a table.
    void Header(std::u16string_view /*line*/) override {}
    // The row of the entry at this table index; the laid-out line is not used.
    void Entry(int64_t index, std::u16string_view line) override;
    bool WantsLines() const override { return false; }
    // Closes the JSON array (also after a stop, so the file stays valid) and hands on the rest.
    void Finish(bool byFrequency) override;
    bool Failed() const { return failed_; }

  private:
    void Flush();
    // A text field of the kind: a JSON string, a CSV field with the spreadsheet protection, or
    // a TSV field; the second form appends it to the buffer as UTF-8.
    std::u16string Field(std::u16string_view text) const;
    void AppendField(std::u16string_view text);
    // The forms of the family at index with their counts, after separator (CSV, TSV) or as an
    // object "forms" (JSON).
    void AppendFamilyMembers(int64_t index, std::string_view separator);
    // A CSV word with the spreadsheet protection, unless it is switched off.
    std::u16string Guarded(std::u16string_view text) const;
    // CSV ends its rows with CR LF (RFC 4180); TSV and JSON with LF, as the tools that read
    // them (cut, awk, line readers) expect.
    std::string_view LineEnd() const;

    std::function<bool(std::string_view)> write_;
    const ListingData& data_;
    OutputFileKind kind_;
    char16_t delimiter_;
    char16_t decimal_;
    bool spreadsheetGuard_;
    std::optional<RelativeFrequencies> relative_;
    bool fileColumns_ = false;
    bool perFileColumns_ = false;
    bool familyMembers_ = false;
    bool firstObject_ = true;
    bool failed_ = false;
    std::string buffer_;
    std::vector<int64_t> perFile_;  // reused: a word's count in each file
};

// A CSV field: quoted, with its double quotes doubled, when it holds the separator, a double
// quote, CR or LF; otherwise as it is.
std::u16string CsvField(std::u16string_view text, char16_t delimiter);
// A JSON string literal with its quotes: ", \ and control characters escaped, and U+2028 and
// U+2029, which some JavaScript readers take for line ends.
std::u16string JsonString(std::u16string_view text);
void AppendJsonString(std::string& out, std::u16string_view text);

// The header titles of the first three columns.
inline constexpr std::u16string_view kRankColumnTitle = u"Rank";
inline constexpr std::u16string_view kFrequencyColumnTitle = u"Frequency";
inline constexpr std::u16string_view kWordColumnTitle = u"Word";
// The titles of the columns of the number and the percent of the files a word occurs in.
inline constexpr std::array<std::u16string_view, 2> kFileColumnTitles = {u"Files",
                                                                         u"Files percent"};
// The title of the column of a family's forms.
inline constexpr std::u16string_view kFormsColumnTitle = u"Forms";

}  // namespace zqf
