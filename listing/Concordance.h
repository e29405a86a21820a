// The concordance of a word: every place where the tokenizer produced it in a counted input, as
// keyword-in-context lines. Each place keeps the line of the input it stands in (as the
// tokenizer read it, with comments and markup blanked, once for all its places) and where the
// word's run lies in it, so the context can be shown as wide as asked, in words or in
// characters, and sorted by the words on either side. At most a given number of places are kept
// (the window's 100,000); every one found is counted. Lines are written as text
// ("FILE:LINE: left [WORD] right") or as a table (file, line, left, word, right) in the output
// file's UTF-8 kinds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "listing/OutputFileKind.h"
#include "recognition/WordScanner.h"
#include "services/SystemError.h"

namespace zqf {

inline constexpr size_t kConcordanceMostLines = 100000;

// One place of the word.
struct ConcordanceOccurrence {
    uint32_t file = 0;  // the file's place in the list of a corpus; 0 for one input
    int64_t line = 0;   // the line of that file, 1 for the first
    uint32_t text = 0;  // the line's text (Concordance::Text)
    uint32_t start = 0;
    uint32_t end = 0;  // the word's run in that text: its first character and the one after
};

enum class ContextUnit { Words, Characters };

struct ContextWidth {
    ContextUnit unit = ContextUnit::Words;
    int count = 5;
};

// A line as shown and written: the context before the word, the word as it stands in the text,
// and the context after it.
struct ConcordanceLine {
    std::u16string file;
    int64_t line = 0;
    std::u16string left;
    std::u16string keyword;
    std::u16string right;

    bool operator==(const ConcordanceLine&) const = default;
};

// The contexts of the run [start, end) of text: up to width.count words (a word: what stands
// between spaces, with a letter or digit in it; the rest of the word's own one comes along) or
// characters on each side, runs of spaces as one.
ConcordanceLine ContextOf(std::u16string_view text, size_t start, size_t end, ContextWidth width);
// The same into line's left, keyword and right, whose buffers are used again.
void ContextOf(std::u16string_view text, size_t start, size_t end, ContextWidth width,
               ConcordanceLine& line);

// What a concordance that is written as it is found writes: text lines ("FILE:LINE: left [WORD]
// right", UTF-8, LF) or the rows of a table of one of the UTF-8 kinds (ConcordanceFileWriter).
struct ConcordanceOutput {
    bool textLines = true;
    OutputFileKind kind = OutputFileKind::Tsv;
    char16_t csvDelimiter = u',';
    bool spreadsheetGuard = true;  // as the list's CSV files (ListingOptions::chkSpreadsheetGuard)
    ContextWidth width;
};

// The bytes of a line as that output writes it, cut where its line number goes (head, the
// number, tail). A JSON row starts with the "," that follows an earlier row.
void FormatConcordanceLine(const ConcordanceLine& line, const ConcordanceOutput& output,
                           std::string& head, std::string& tail);
// The same, added to out: the head (of a row of file) and the tail.
void AppendConcordanceHead(std::string& out, std::u16string_view file,
                           const ConcordanceOutput& output);
void AppendConcordanceTail(std::string& out, const ConcordanceLine& line,
                           const ConcordanceOutput& output);

// The orders a concordance is shown in: as found, or by the first, second or third word before
// or after the keyword (then by the words further out, then as found).
enum class ConcordanceOrder { Found, Left3, Left2, Left1, Right1, Right2, Right3 };

class Concordance {
  public:
    // Keeps at most mostKept places (counting every one).
    explicit Concordance(size_t mostKept = kConcordanceMostLines);

    // A place found by the tokenizer: its file, line, the line's text and the word's run. A
    // place in the same file and line as the last one shares its text.
    void Add(uint32_t file, int64_t line, std::u16string_view text, size_t start, size_t end);
    // The places of a part of the text that follows, its lines moved on by linesBefore.
    void Append(Concordance& part, int64_t linesBefore);
    // Keeps no place: each is written as output says as it is found, and handed to write in
    // order (in chunks; Flush hands on the rest). A part of a split reading formats its places
    // where it finds them, and only the line numbers are added when it is appended.
    void WriteAsFound(const ConcordanceOutput& output, std::function<void(std::string_view)> write);
    void Flush();
    // An empty concordance with this one's limits (or its output) for a part of a split reading.
    Concordance NewPart() const;

    int64_t Found() const { return found_; }
    size_t Kept() const { return occurrences_.size(); }
    size_t MostKept() const { return mostKept_; }
    const ConcordanceOccurrence& Occurrence(size_t k) const;  // in the order shown
    std::u16string_view Text(uint32_t text) const { return texts_[text]; }
    // The names of the files, by their place.
    void SetFileNames(std::vector<std::u16string> names);
    const std::vector<std::u16string>& FileNames() const { return *fileNames_; }
    std::u16string FileName(uint32_t file) const;

    // The k-th line in the order shown.
    ConcordanceLine LineAt(size_t k, ContextWidth width) const;
    ConcordanceLine LineOf(const ConcordanceOccurrence& place, ContextWidth width) const;

    // The places kept, in this order; the neighbours are compared in the letter case of the
    // rules the words were counted by and in the listing's alphabetical order (the root
    // collation in the Unicode word mode), equal ones in the order found.
    void SortBy(ConcordanceOrder order, const RecognitionOptions& rules);
    ConcordanceOrder Order() const { return order_; }

  private:
    size_t mostKept_;
    int64_t found_ = 0;
    std::vector<std::u16string> texts_;
    std::vector<ConcordanceOccurrence> occurrences_;
    // The order shown: indices into occurrences_, empty as found.
    std::vector<uint32_t> order_shown_;
    ConcordanceOrder order_ = ConcordanceOrder::Found;
    std::shared_ptr<const std::vector<std::u16string>> fileNames_;
    // Written as found: the output, and for the whole concordance where the bytes go; a part
    // holds its rows' bytes and, for each, where its line number goes.
    std::shared_ptr<const ConcordanceOutput> output_;
    std::function<void(std::string_view)> write_;
    std::string bytes_;
    struct NumberSlot {
        size_t offset;
        int64_t line;
    };
    std::vector<NumberSlot> slots_;
    bool written_ = false;  // a row was written already (JSON's comma)
    // Hands the bytes on, the first one dropped when it is the comma of a first JSON row.
    void Emit(std::string_view bytes);
    void EmitNumber(int64_t number);
    std::string scratch_;
    ConcordanceLine context_;         // the contexts of the place being written, its buffers kept
    std::vector<std::string> heads_;  // the head of each file's rows, once it is made
};

// The words next to the run [start, end) of text: the first, second and third before it
// (neighbours[0] the nearest) and after it, without the punctuation around them; empty where
// there are fewer.
struct Neighbours {
    std::array<std::u16string, 3> left;
    std::array<std::u16string, 3> right;
};
Neighbours NeighboursOf(std::u16string_view text, size_t start, size_t end);

// "FILE:LINE: left [WORD] right".
std::u16string ConcordanceTextLine(const ConcordanceLine& line);

// The concordance as a file: the kind's header, then a row (or the text line, for the ANSI kind)
// per line, then its end; bytes handed to write in chunks (false stops the output). The lines
// end as the list's files do: CSV and the ANSI text with CR LF, TSV and JSON with LF; a CSV
// field is guarded against a spreadsheet's conversion when spreadsheetGuard is on (the list's
// setting, ListingOptions::chkSpreadsheetGuard), column titles never.
class ConcordanceFileWriter {
  public:
    ConcordanceFileWriter(OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                          std::function<bool(std::string_view)> write);
    void Begin();
    void Line(const ConcordanceLine& line);
    // A row of a UTF-8 kind cut where its line number goes (JSON: with the comma before it).
    void Parts(const ConcordanceLine& line, std::u16string& head, std::u16string& tail) const;
    // Closes a JSON array and hands on what is left; false when a write failed.
    bool Finish();
    // Hands on what is written so far (the header, before rows written elsewhere).
    void Flush();

  private:
    OutputFileKind kind_;
    char16_t delimiter_;
    bool spreadsheetGuard_;
    std::function<bool(std::string_view)> write_;
    std::string buffer_;
    bool first_ = true;
    bool failed_ = false;
};

// The lines kept, in the order shown, as a file of this kind (the bytes, or the file at path
// written whole or not at all).
std::string ConcordanceFileBytes(const Concordance& concordance, OutputFileKind kind,
                                 char16_t csvDelimiter, bool spreadsheetGuard, ContextWidth width);
SystemError WriteConcordanceFile(const std::string& path, const Concordance& concordance,
                                 OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                                 ContextWidth width);

// A row of a UTF-8 kind cut where its line number goes (JSON: with the comma before it); the
// head alone.
void ConcordanceRowHead(OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                        std::u16string_view file, std::u16string& head);
void ConcordanceRowParts(OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                         const ConcordanceLine& line, std::u16string& head, std::u16string& tail);

// The column titles of a concordance table, and its JSON keys.
inline constexpr std::array<std::u16string_view, 5> kConcordanceColumnTitles = {
    u"File", u"Line", u"Left", u"Word", u"Right"};

}  // namespace zqf
