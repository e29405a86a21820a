// Rows of the UTF-8 tables.
#include "listing/ColumnFile.h"

#include <array>
#include <utility>
#include <vector>

#include "listing/SpreadsheetText.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

constexpr size_t kChunkBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The keys with their quotes.
constexpr std::array<std::u16string_view, 8> kJsonKeys = {
    u"\"rank\"",       u"\"frequency\"",         u"\"word\"",  u"\"percent\"",
    u"\"perMillion\"", u"\"cumulativePercent\"", u"\"files\"", u"\"filesPercent\""};
constexpr std::u16string_view kJsonPerFileKey = u"\"perFile\"";

// TSV has no quoting: a tab or line break, which the word rules never let into a word, would
// end its field or row, so it is written as a space.
std::u16string TsvField(std::u16string_view text) {
    std::u16string field(text);
    for (char16_t& c : field) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return field;
}

}  // namespace

std::u16string CsvField(std::u16string_view text, char16_t delimiter) {
    if (text.find_first_of(std::u16string{delimiter, u'"', u'\r', u'\n'}) ==
        std::u16string_view::npos) {
        return std::u16string(text);
    }
    std::u16string field = u"\"";
    for (char16_t c : text) {
        field += c;
        if (c == u'"') field += u'"';
    }
    field += u'"';
    return field;
}

std::u16string JsonString(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string literal = u"\"";
    for (char16_t c : text) {
        switch (c) {
            case u'"':
                literal += u"\\\"";
                break;
            case u'\\':
                literal += u"\\\\";
                break;
            case u'\b':
                literal += u"\\b";
                break;
            case u'\f':
                literal += u"\\f";
                break;
            case u'\n':
                literal += u"\\n";
                break;
            case u'\r':
                literal += u"\\r";
                break;
            case u'\t':
                literal += u"\\t";
                break;
            default:
                if (c < 0x20 || c == 0x2028 || c == 0x2029) {
                    literal += u"\\u";
                    for (int shift = 12; shift >= 0; shift -= 4)
                        literal += kHex[(c >> shift) & 0xF];
                } else {
                    literal += c;
                }
        }
    }
    literal += u'"';
    return literal;
}

ColumnFileSink::ColumnFileSink(std::function<bool(std::string_view)> write, const ListingData& data,
                               const ListingOptions& options)
    : write_(std::move(write)),
      data_(data),
      kind_(options.outputFileKind),
      delimiter_(kind_ == OutputFileKind::Tsv ? u'\t' : options.csvDelimiter),
      // Where ";" separates the fields, the numbers are read with a decimal comma.
      decimal_(IsCsvKind(kind_) && delimiter_ == kCsvSemicolon ? u',' : u'.'),
      spreadsheetGuard_(options.chkSpreadsheetGuard) {
    if (options.chkRelativeColumns) relative_.emplace(ListedOccurrences(data), decimal_);
    if (data.files != nullptr) {
        fileColumns_ = options.blnFileColumns;
        perFileColumns_ = options.blnPerFileColumns && data.files->PerFileCounts();
    }
    buffer_.reserve(kChunkBytes + 1024);
}

std::u16string_view ColumnFileSink::LineEnd() const { return IsCsvKind(kind_) ? u"\r\n" : u"\n"; }

std::u16string ColumnFileSink::Field(std::u16string_view text) const {
    if (kind_ == OutputFileKind::Json) return JsonString(text);
    if (IsCsvKind(kind_)) {
        return CsvField(spreadsheetGuard_ ? SpreadsheetSafeText(text) : std::u16string(text),
                        delimiter_);
    }
    return TsvField(text);
}

void ColumnFileSink::Begin() {
    if (kind_ == OutputFileKind::Json) {
        buffer_ += '[';
        return;
    }
    if (kind_ == OutputFileKind::CsvWithBom) buffer_ += kByteOrderMark;
    std::vector<std::u16string_view> titles = {kRankColumnTitle, kFrequencyColumnTitle,
                                               kWordColumnTitle};
    if (relative_) {
        titles.insert(titles.end(), kRelativeColumnTitles.begin(), kRelativeColumnTitles.end());
    }
    if (fileColumns_)
        titles.insert(titles.end(), kFileColumnTitles.begin(), kFileColumnTitles.end());
    std::u16string row;
    for (std::u16string_view title : titles) {
        if (!row.empty()) row += delimiter_;
        row += IsCsvKind(kind_) ? CsvField(title, delimiter_) : TsvField(title);
    }
    // A title is never protected as a word is: a spreadsheet shows the header row as it is
    // typed, and a script would find "=" and quotes in its column names.
    if (perFileColumns_) {
        for (const std::u16string& name : data_.files->FileNames()) {
            row += delimiter_;
            row += IsCsvKind(kind_) ? CsvField(name, delimiter_) : TsvField(name);
        }
    }
    row += LineEnd();
    buffer_ += Utf16ToUtf8(row);
}

void ColumnFileSink::Entry(int64_t index, std::u16string_view /*line*/) {
    const WordEntryView entry = data_.entry(index);
    std::u16string_view word = entry.strWord;
    size_t first = word.find_first_not_of(u' ');
    word = first == std::u16string_view::npos
               ? std::u16string_view()
               : word.substr(first, word.find_last_not_of(u' ') - first + 1);
    // Each value with its key's place in kJsonKeys.
    std::vector<std::pair<size_t, std::u16string>> values = {{0, DecimalText(entry.lngFreqRank)},
                                                             {1, DecimalText(entry.lngFrequency)},
                                                             {2, Field(word)}};
    if (relative_) {
        RelativeColumns columns = relative_->Next(entry.lngFrequency);
        values.emplace_back(3, std::move(columns.percent));
        values.emplace_back(4, std::move(columns.perMillion));
        values.emplace_back(5, std::move(columns.cumulativePercent));
    }
    if (fileColumns_) {
        const int64_t files = data_.files->FilesContaining(index);
        values.emplace_back(6, DecimalText(files));
        values.emplace_back(7, PercentText(files, data_.files->NumberOfFiles(), decimal_));
    }
    // A word's count in every file, 0 where it does not occur (JSON lists only the files that
    // hold the word, so that its size follows the counts, not files times words).
    std::vector<std::u16string> perFile;
    if (perFileColumns_ && kind_ != OutputFileKind::Json) {
        perFile.assign(data_.files->FileNames().size(), u"0");
        for (const FileFrequency& counted : data_.files->CountsOf(index)) {
            if (counted.file < perFile.size()) perFile[counted.file] = DecimalText(counted.count);
        }
    }

    std::u16string row;
    if (kind_ == OutputFileKind::Json) {
        row = firstObject_ ? u"\n{" : u",\n{";
        firstObject_ = false;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) row += u", ";
            row += kJsonKeys[values[i].first];
            row += u": ";
            row += values[i].second;
        }
        if (perFileColumns_) {
            row += u", ";
            row += kJsonPerFileKey;
            row += u": {";
            const std::vector<std::u16string>& names = data_.files->FileNames();
            bool firstFile = true;
            for (const FileFrequency& counted : data_.files->CountsOf(index)) {
                if (counted.file >= names.size()) continue;
                if (!firstFile) row += u", ";
                firstFile = false;
                row += JsonString(names[counted.file]);
                row += u": ";
                row += DecimalText(counted.count);
            }
            row += u'}';
        }
        row += u'}';
    } else {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) row += delimiter_;
            row += values[i].second;
        }
        for (const std::u16string& count : perFile) {
            row += delimiter_;
            row += count;
        }
        row += LineEnd();
    }
    buffer_ += Utf16ToUtf8(row);
    if (buffer_.size() >= kChunkBytes) Flush();
}

void ColumnFileSink::Finish(bool /*byFrequency*/) {
    if (kind_ == OutputFileKind::Json) buffer_ += "\n]\n";
    Flush();
}

void ColumnFileSink::Flush() {
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

}  // namespace zqf
