// The concordance's places, their contexts, the orders by neighbouring words, and its files.
#include "listing/Concordance.h"

#include <algorithm>

#include "listing/ColumnFile.h"
#include "listing/SpreadsheetText.h"
#include "recognition/CharacterClasses.h"
#include "recognition/WordCaseFolding.h"
#include "services/FileReplacement.h"
#include "word_table/UnicodeWordForms.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"

#include <unicode/uchar.h>

namespace zqf {

namespace {

constexpr size_t kChunkBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char16_t c) { return c <= u' ' || c == 0x00A0 || c == 0x3000; }

// A letter or digit of any script (a surrogate stands for a character beyond the first plane,
// which words of every script may hold).
bool IsWordCharacter(char16_t c) {
    return (c >= 0xD800 && c <= 0xDFFF) || u_isalnum(static_cast<UChar32>(c)) != 0 ||
           u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

bool HasWordCharacter(std::u16string_view token) {
    return std::any_of(token.begin(), token.end(), IsWordCharacter);
}

// The text with each run of spaces as one space, trimmed.
std::u16string Collapsed(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    bool space = false;
    for (char16_t c : text) {
        if (IsSpace(c)) {
            space = !result.empty();
            continue;
        }
        if (space) result += u' ';
        space = false;
        result += c;
    }
    return result;
}

// The tokens (what stands between spaces) of text, in order.
std::vector<std::u16string_view> Tokens(std::u16string_view text) {
    std::vector<std::u16string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const size_t from = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > from) tokens.push_back(text.substr(from, i - from));
    }
    return tokens;
}

std::u16string Joined(const std::vector<std::u16string_view>& tokens, size_t from, size_t to) {
    std::u16string text;
    for (size_t k = from; k < to; ++k) {
        if (!text.empty()) text += u' ';
        text += tokens[k];
    }
    return text;
}

// A neighbour without the punctuation around it.
std::u16string Bare(std::u16string_view token) {
    size_t first = 0;
    while (first < token.size() && !IsWordCharacter(token[first])) ++first;
    size_t last = token.size();
    while (last > first && !IsWordCharacter(token[last - 1])) --last;
    return std::u16string(token.substr(first, last - first));
}

}  // namespace

ConcordanceLine ContextOf(std::u16string_view text, size_t start, size_t end, ContextWidth width) {
    end = std::min(end, text.size());
    start = std::min(start, end);
    ConcordanceLine line;
    line.keyword.assign(text.substr(start, end - start));
    const std::u16string_view before = text.substr(0, start);
    const std::u16string_view after = text.substr(end);
    const auto count = static_cast<size_t>(std::max(width.count, 0));
    if (width.unit == ContextUnit::Characters) {
        // The characters as they are read, runs of spaces as one (and none next to the word).
        std::u16string left = Collapsed(before);
        std::u16string right = Collapsed(after);
        if (left.size() > count) left.erase(0, left.size() - count);
        if (right.size() > count) right.resize(count);
        line.left = std::u16string(TrimSpaces(left));
        line.right = std::u16string(TrimSpaces(right));
        return line;
    }
    // The rest of the keyword's own token comes along with the words beside it.
    const std::vector<std::u16string_view> leftTokens = Tokens(before);
    size_t from = leftTokens.size();
    for (size_t words = 0; from > 0 && words < count;) {
        --from;
        if (HasWordCharacter(leftTokens[from])) ++words;
    }
    // A bit of the keyword's token before it (an opening bracket) is not a word.
    const bool leftJoined = !before.empty() && !IsSpace(before.back());
    if (leftJoined && count == 0 && !leftTokens.empty()) from = leftTokens.size() - 1;
    line.left = Joined(leftTokens, from, leftTokens.size());
    const std::vector<std::u16string_view> rightTokens = Tokens(after);
    size_t to = 0;
    const bool rightJoined = !after.empty() && !IsSpace(after.front());
    if (rightJoined && !rightTokens.empty() && !HasWordCharacter(rightTokens[0])) to = 1;
    for (size_t words = 0; to < rightTokens.size() && words < count; ++to) {
        if (HasWordCharacter(rightTokens[to])) ++words;
    }
    line.right = Joined(rightTokens, 0, to);
    return line;
}

Neighbours NeighboursOf(std::u16string_view text, size_t start, size_t end) {
    end = std::min(end, text.size());
    start = std::min(start, end);
    Neighbours neighbours;
    const std::vector<std::u16string_view> left = Tokens(text.substr(0, start));
    size_t k = 0;
    for (size_t i = left.size(); i-- > 0 && k < 3;) {
        std::u16string word = Bare(left[i]);
        if (!word.empty()) neighbours.left[k++] = std::move(word);
    }
    k = 0;
    for (std::u16string_view token : Tokens(text.substr(end))) {
        if (k == 3) break;
        std::u16string word = Bare(token);
        if (!word.empty()) neighbours.right[k++] = std::move(word);
    }
    return neighbours;
}

Concordance::Concordance(size_t mostKept) : mostKept_(mostKept) {}

Concordance Concordance::NewPart() const {
    Concordance part(onFinal ? std::numeric_limits<size_t>::max() : mostKept_);
    return part;
}

void Concordance::Add(uint32_t file, int64_t line, std::u16string_view text, size_t start,
                      size_t end) {
    ++found_;
    const bool keep = occurrences_.size() < mostKept_;
    if (!keep && !onFinal) return;
    // The places of one line share its text.
    const bool sameLine = !occurrences_.empty() && occurrences_.back().file == file &&
                          occurrences_.back().line == line && !texts_.empty() &&
                          texts_.back() == text;
    if (!sameLine) texts_.emplace_back(text);
    const ConcordanceOccurrence place{file, line, static_cast<uint32_t>(texts_.size() - 1),
                                      static_cast<uint32_t>(start), static_cast<uint32_t>(end)};
    if (onFinal) onFinal(*this, place);
    if (keep) {
        occurrences_.push_back(place);
    } else if (!sameLine) {
        texts_.pop_back();
    }
}

void Concordance::Append(Concordance& part, int64_t linesBefore) {
    // The part's places it did not keep are only counted.
    found_ += part.found_ - static_cast<int64_t>(part.occurrences_.size());
    const size_t textsBefore = texts_.size();
    // Where each of the part's texts went in this one's list, once it was needed.
    std::vector<uint32_t> moved(part.texts_.size(), UINT32_MAX);
    for (ConcordanceOccurrence place : part.occurrences_) {
        ++found_;
        const bool keep = occurrences_.size() < mostKept_;
        if (!keep && !onFinal) continue;
        place.line += linesBefore;
        if (moved[place.text] == UINT32_MAX) {
            moved[place.text] = static_cast<uint32_t>(texts_.size());
            texts_.push_back(std::move(part.texts_[place.text]));
        }
        place.text = moved[place.text];
        if (onFinal) onFinal(*this, place);
        if (keep) occurrences_.push_back(place);
    }
    // The texts of places passed on and not kept are not needed any more.
    size_t needed = textsBefore;
    if (!occurrences_.empty()) needed = std::max<size_t>(needed, occurrences_.back().text + 1);
    texts_.resize(std::min(texts_.size(), needed));
    part.occurrences_.clear();
    part.texts_.clear();
    part.found_ = 0;
}

const ConcordanceOccurrence& Concordance::Occurrence(size_t k) const {
    return occurrences_[order_shown_.empty() ? k : order_shown_[k]];
}

std::u16string Concordance::FileName(uint32_t file) const {
    return file < fileNames_.size() ? fileNames_[file] : std::u16string();
}

ConcordanceLine Concordance::LineOf(const ConcordanceOccurrence& place, ContextWidth width) const {
    ConcordanceLine line = ContextOf(texts_[place.text], place.start, place.end, width);
    line.file = FileName(place.file);
    line.line = place.line;
    return line;
}

ConcordanceLine Concordance::LineAt(size_t k, ContextWidth width) const {
    return LineOf(Occurrence(k), width);
}

void Concordance::SortBy(ConcordanceOrder order, const RecognitionOptions& rules) {
    const auto sortKey = [&rules](std::u16string_view word) {
        std::u16string key;
        const std::u16string folded = FoldCaseAsWords(word, rules);
        if (rules.chkUnicodeWords) {
            MakeCollationSortKey(folded, key);
        } else {
            key = MakeSortKey(folded);
        }
        return key;
    };
    order_ = order;
    order_shown_.clear();
    if (order == ConcordanceOrder::Found) return;
    const bool right = order >= ConcordanceOrder::Right1;
    const size_t first = right ? static_cast<size_t>(order) - static_cast<size_t>(ConcordanceOrder::Right1)
                               : static_cast<size_t>(ConcordanceOrder::Left1) - static_cast<size_t>(order);
    // Each place's keys: the neighbour the order names, then those further out.
    std::vector<std::array<std::u16string, 3>> keys(occurrences_.size());
    for (size_t k = 0; k < occurrences_.size(); ++k) {
        const ConcordanceOccurrence& place = occurrences_[k];
        const Neighbours neighbours = NeighboursOf(texts_[place.text], place.start, place.end);
        const auto& side = right ? neighbours.right : neighbours.left;
        for (size_t level = first; level < 3; ++level) {
            keys[k][level - first] = side[level].empty() ? std::u16string() : sortKey(side[level]);
        }
    }
    order_shown_.resize(occurrences_.size());
    for (size_t k = 0; k < order_shown_.size(); ++k) order_shown_[k] = static_cast<uint32_t>(k);
    std::stable_sort(order_shown_.begin(), order_shown_.end(),
                     [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
}

std::u16string ConcordanceTextLine(const ConcordanceLine& line) {
    std::u16string text = line.file + u":" + DecimalText(line.line) + u": ";
    if (!line.left.empty()) text += line.left + u" ";
    text += u"[" + line.keyword + u"]";
    if (!line.right.empty()) text += u" " + line.right;
    return text;
}

ConcordanceFileWriter::ConcordanceFileWriter(OutputFileKind kind, char16_t csvDelimiter,
                                             std::function<bool(std::string_view)> write)
    : kind_(kind),
      delimiter_(kind == OutputFileKind::Tsv ? u'\t' : csvDelimiter),
      write_(std::move(write)) {
    buffer_.reserve(kChunkBytes + 1024);
}

std::u16string ConcordanceFileWriter::Field(std::u16string_view text) const {
    if (kind_ == OutputFileKind::Json) return JsonString(text);
    if (IsCsvKind(kind_)) return CsvField(SpreadsheetSafeText(text), delimiter_);
    std::u16string field(text);
    for (char16_t& c : field) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return field;
}

void ConcordanceFileWriter::Begin() {
    if (kind_ == OutputFileKind::Ansi) return;
    if (kind_ == OutputFileKind::Json) {
        buffer_ += '[';
        return;
    }
    if (kind_ == OutputFileKind::CsvWithBom) buffer_ += kByteOrderMark;
    std::u16string row;
    for (std::u16string_view title : kConcordanceColumnTitles) {
        if (!row.empty()) row += delimiter_;
        row += title;
    }
    buffer_ += Utf16ToUtf8(row + u"\r\n");
}

void ConcordanceFileWriter::Line(const ConcordanceLine& line) {
    if (kind_ == OutputFileKind::Ansi) {
        AppendAnsi(buffer_, ConcordanceTextLine(line) + u"\r\n");
    } else if (kind_ == OutputFileKind::Json) {
        std::u16string row = first_ ? u"\r\n{" : u",\r\n{";
        row += u"\"file\": " + JsonString(line.file) + u", \"line\": " + DecimalText(line.line) +
               u", \"left\": " + JsonString(line.left) + u", \"word\": " + JsonString(line.keyword) +
               u", \"right\": " + JsonString(line.right) + u"}";
        buffer_ += Utf16ToUtf8(row);
    } else {
        std::u16string row = Field(line.file) + delimiter_ + DecimalText(line.line) + delimiter_ +
                             Field(line.left) + delimiter_ + Field(line.keyword) + delimiter_ +
                             Field(line.right) + u"\r\n";
        buffer_ += Utf16ToUtf8(row);
    }
    first_ = false;
    if (buffer_.size() >= kChunkBytes) Flush();
}

bool ConcordanceFileWriter::Finish() {
    if (kind_ == OutputFileKind::Json) buffer_ += "\r\n]\r\n";
    Flush();
    return !failed_;
}

void ConcordanceFileWriter::Flush() {
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

}  // namespace zqf

namespace zqf {

std::string ConcordanceFileBytes(const Concordance& concordance, OutputFileKind kind,
                                 char16_t csvDelimiter, ContextWidth width) {
    std::string bytes;
    ConcordanceFileWriter writer(kind, csvDelimiter, [&bytes](std::string_view chunk) {
        bytes += chunk;
        return true;
    });
    writer.Begin();
    for (size_t k = 0; k < concordance.Kept(); ++k) writer.Line(concordance.LineAt(k, width));
    writer.Finish();
    return bytes;
}

SystemError WriteConcordanceFile(const std::string& path, const Concordance& concordance,
                                 OutputFileKind kind, char16_t csvDelimiter, ContextWidth width) {
    FileReplacement replacement(path);
    if (SystemError error = replacement.Begin()) return error;
    SystemError error;
    ConcordanceFileWriter writer(kind, csvDelimiter, [&](std::string_view chunk) {
        error = replacement.Write(chunk);
        return !error;
    });
    writer.Begin();
    for (size_t k = 0; k < concordance.Kept() && !error; ++k) {
        writer.Line(concordance.LineAt(k, width));
    }
    writer.Finish();
    if (error) {
        replacement.Abandon();
        return error;
    }
    return replacement.Commit();
}

}  // namespace zqf
