// Rows of the UTF-8 tables.
#include "listing/ColumnFile.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "listing/SpreadsheetText.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

constexpr size_t kChunkBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The keys with their quotes, after the ", " that separates them from the value before.
constexpr std::array<std::string_view, 8> kJsonSeparatedKeys = {
    ", \"rank\": ",       ", \"frequency\": ",         ", \"word\": ",  ", \"percent\": ",
    ", \"perMillion\": ", ", \"cumulativePercent\": ", ", \"files\": ", ", \"filesPercent\": "};

void AppendDecimal(std::string& out, int64_t value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<size_t>(end - digits));
}

// TSV has no quoting: a tab or line break, which the word rules never let into a word, would
// end its field or row, so it is written as a space.
std::u16string TsvField(std::u16string_view text) {
    std::u16string field(text);
    // Each break character is exchanged for exactly one space, so the field keeps its length.
    for (char16_t& c : field) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return field;
}

}  // namespace

std::u16string CsvField(std::u16string_view text, char16_t delimiter) {
    // With a comma as separator, the text a,"b" becomes "a,""b""": the separator forces the outer
    // quotes and each inner quote is written twice. Text with none of the four characters is
    // returned unquoted.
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
    std::string literal;
    AppendJsonString(literal, text);
    return Utf8ToUtf16(literal);
}

void AppendJsonString(std::string& out, std::u16string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // text before it is written
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool escaped = c < 0x20 || c == u'"' || c == u'\\' || c == 0x2028 || c == 0x2029;
        if (!escaped) continue;
        AppendUtf8(out, text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    AppendUtf8(out, text.substr(plain));
    out += '"';
}

ColumnFileSink::ColumnFileSink(std::function<bool(std::string_view)> write, const ListingData& data,
                               const ListingOptions& options,
                               std::optional<int64_t> listedOccurrences)
    : write_(std::move(write)),
      data_(data),
      kind_(options.outputFileKind),
      delimiter_(kind_ == OutputFileKind::Tsv ? u'\t' : options.csvDelimiter),
      // Where ";" separates the fields, the numbers are read with a decimal comma.
      decimal_(IsCsvKind(kind_) && delimiter_ == kCsvSemicolon ? u',' : u'.'),
      spreadsheetGuard_(options.chkSpreadsheetGuard) {
    if (options.chkRelativeColumns) {
        relative_.emplace(listedOccurrences ? *listedOccurrences : ListedOccurrences(data),
                          decimal_);
    }
    if (data.files != nullptr) {
        fileColumns_ = options.blnFileColumns;
        perFileColumns_ = options.blnPerFileColumns && data.files->PerFileCounts();
    }
    familyMembers_ = options.chkFamilyMembers && static_cast<bool>(data.familyMembers);
    buffer_.reserve(kChunkBytes + 1024);
}

std::u16string ColumnFileSink::Field(std::u16string_view text) const {
    if (kind_ == OutputFileKind::Json) return JsonString(text);
    if (IsCsvKind(kind_)) return CsvField(Guarded(text), delimiter_);
    return TsvField(text);
}

std::u16string ColumnFileSink::Guarded(std::u16string_view text) const {
    return spreadsheetGuard_ ? SpreadsheetSafeText(text) : std::u16string(text);
}

std::string_view ColumnFileSink::LineEnd() const { return IsCsvKind(kind_) ? "\r\n" : "\n"; }

void ColumnFileSink::ContinueAfter(int64_t occurrencesBefore) {
    firstObject_ = false;
    if (relative_) relative_->StartAfter(occurrencesBefore);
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
    if (familyMembers_) {
        row += delimiter_;
        row += IsCsvKind(kind_) ? CsvField(kFormsColumnTitle, delimiter_)
                                : TsvField(kFormsColumnTitle);
    }
    buffer_ += Utf16ToUtf8(row);
    buffer_ += LineEnd();
}

void ColumnFileSink::Entry(int64_t index, std::u16string_view /*line*/) {
    const WordEntryView entry = data_.entry(index);
    std::u16string_view word = entry.strWord;
    size_t first = word.find_first_not_of(u' ');
    word = first == std::u16string_view::npos
               ? std::u16string_view()
               : word.substr(first, word.find_last_not_of(u' ') - first + 1);
    // The row goes straight into the buffer as UTF-8: the numbers by to_chars and the fixed
    // points by hand, with no string made per value.
    const bool json = kind_ == OutputFileKind::Json;
    const std::string separator(1, static_cast<char>(delimiter_));
    const auto before = [&](size_t key) -> std::string_view {
        return json ? kJsonSeparatedKeys[key] : std::string_view(separator);
    };
    if (json) {
        buffer_ += firstObject_ ? "\n{" : ",\n{";
        firstObject_ = false;
        buffer_ += kJsonSeparatedKeys[0].substr(2);
    }
    AppendDecimal(buffer_, entry.lngFreqRank);
    buffer_ += before(1);
    AppendDecimal(buffer_, entry.lngFrequency);
    buffer_ += before(2);
    AppendField(word);
    if (relative_) {
        relative_->AppendNext(entry.lngFrequency, {before(3), before(4), before(5)}, buffer_);
    }
    if (fileColumns_) {
        const int64_t files = data_.files->FilesContaining(index);
        buffer_ += before(6);
        AppendDecimal(buffer_, files);
        buffer_ += before(7);
        AppendPercent(files, data_.files->NumberOfFiles(), static_cast<char>(decimal_), buffer_);
    }
    // JSON lists only the files that hold the word, so that its size follows the counts, not
    // files times words.
    if (perFileColumns_ && json) {
        buffer_ += ", \"perFile\": {";
        const std::vector<std::u16string>& names = data_.files->FileNames();
        bool firstFile = true;
        for (const FileFrequency& counted : data_.files->CountsOf(index)) {
            if (counted.file >= names.size()) continue;
            if (!firstFile) buffer_ += ", ";
            firstFile = false;
            AppendJsonString(buffer_, names[counted.file]);
            buffer_ += ": ";
            AppendDecimal(buffer_, counted.count);
        }
        buffer_ += '}';
    }
    // In CSV and TSV a word's count in every file, 0 where it does not occur.
    if (perFileColumns_ && !json) {
        perFile_.assign(data_.files->FileNames().size(), 0);
        for (const FileFrequency& counted : data_.files->CountsOf(index)) {
            if (counted.file < perFile_.size()) perFile_[counted.file] = counted.count;
        }
        for (const int64_t count : perFile_) {
            buffer_ += separator;
            AppendDecimal(buffer_, count);
        }
    }
    if (familyMembers_) AppendFamilyMembers(index, separator);
    buffer_ += json ? "}" : LineEnd();
    if (buffer_.size() >= kChunkBytes) Flush();
}

void ColumnFileSink::AppendFamilyMembers(int64_t index, std::string_view separator) {
    const std::vector<WordFamilyMember> members = data_.familyMembers(index);
    if (kind_ == OutputFileKind::Json) {
        buffer_ += ", \"forms\": {";
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) buffer_ += ", ";
            AppendJsonString(buffer_, members[i].form);
            buffer_ += ": ";
            AppendDecimal(buffer_, members[i].count);
        }
        buffer_ += '}';
        return;
    }
    // One field of "form:count" pairs, separated by spaces. Its counts are no number to a
    // spreadsheet, which reads the field as text unless its first form would be read as
    // something else on its own.
    std::u16string forms;
    for (const WordFamilyMember& member : members) {
        if (!forms.empty()) forms += u' ';
        forms += member.form;
        forms += u':';
        forms += DecimalText(member.count);
    }
    buffer_ += separator;
    if (!IsCsvKind(kind_)) {
        AppendUtf8(buffer_, TsvField(forms));
    } else {
        const bool guard = !members.empty() && SpreadsheetWouldConvert(members.front().form);
        AppendUtf8(buffer_, CsvField(guard ? Guarded(forms) : forms, delimiter_));
    }
}

void ColumnFileSink::AppendField(std::u16string_view text) {
    if (kind_ == OutputFileKind::Json) {
        AppendJsonString(buffer_, text);
    } else if (IsCsvKind(kind_)) {
        AppendUtf8(buffer_, CsvField(Guarded(text), delimiter_));
    } else {
        const size_t start = buffer_.size();
        AppendUtf8(buffer_, text);
        for (size_t i = start; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\t' || buffer_[i] == '\r' || buffer_[i] == '\n') buffer_[i] = ' ';
        }
    }
}

void ColumnFileSink::Finish(bool /*byFrequency*/) {
    if (kind_ == OutputFileKind::Json) buffer_ += "\n]\n";
    Flush();
}

void ColumnFileSink::Flush() {
    // A failure is final: write_ is not called again. The buffer is emptied all the same, so later
    // rows are dropped instead of piling up in memory.
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

}  // namespace zqf
