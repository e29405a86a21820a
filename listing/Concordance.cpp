// The concordance's places, their contexts, the orders by neighbouring words, and its files.
#include "listing/Concordance.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>

#include "listing/ColumnFile.h"
#include "listing/SpreadsheetText.h"
#include "recognition/CharacterClasses.h"
#include "recognition/WordCaseFolding.h"
#include "services/CodePage.h"
#include "services/FileReplacement.h"
#include "services/TextFunctions.h"
#include "word_table/UnicodeWordForms.h"

namespace zqf {

namespace {

// Turns places found in texts into rows of left context, word and right context, in one of two
// ways. Without an output set, Add keeps places and their texts up to a limit, SortBy orders them
// through an index list, and LineAt builds contexts on request for ConcordanceFileWriter. After
// WriteAsFound, Add formats rows at once and keeps no places. A part made by NewPart then leaves a
// gap for each line number, which Append fills when it knows how many lines came before. NewPart
// copies the names and the output as they are at that moment, so both must be set first.
constexpr size_t kChunkBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A table's lines end as the list's files do: CSV with CR LF, TSV and JSON with LF.
std::u16string_view TableLineEnd(OutputFileKind kind) { return IsCsvKind(kind) ? u"\r\n" : u"\n"; }

// Everything up to U+0020 counts, so tabs, line breaks and control characters separate tokens and
// collapse just as spaces do.
bool IsSpace(char16_t c) { return c <= u' ' || c == 0x00A0 || c == 0x3000; }

// A letter or digit of any script (a surrogate stands for a character beyond the first plane,
// which words of every script may hold).
bool IsWordCharacter(char16_t c) {
    // ASCII is settled here without asking ICU; an underscore, hyphen or apostrophe is no word
    // character.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    // Non-spacing marks count so that a word ending in a letter plus a combining accent, such as e
    // and U+0301, does not lose the accent when Bare trims it.
    return (c >= 0xD800 && c <= 0xDFFF) || u_isalnum(static_cast<UChar32>(c)) != 0 ||
           u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

bool HasWordCharacter(std::u16string_view token) {
    return std::any_of(token.begin(), token.end(), IsWordCharacter);
}

// Appends text with each run of spaces as one space, trimmed, to out (empty or ending in a
// character that is no space).
void AppendCollapsed(std::u16string& out, std::u16string_view text) {
    // A space is only remembered, and written when another character follows. Nothing appended yet
    // means no space is remembered, so both ends come out trimmed: "  a \t b " gives "a b".
    const size_t begin = out.size();
    bool space = false;
    for (char16_t c : text) {
        if (IsSpace(c)) {
            space = out.size() > begin;
            continue;
        }
        if (space) out += u' ';
        space = false;
        out += c;
    }
}

// The tokens (what stands between spaces) of text, in order.
std::vector<std::u16string_view> Tokens(std::u16string_view text) {
    // The tokens are views into text, so they are valid only as long as its characters are.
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

// A neighbour without the punctuation around it.
std::u16string Bare(std::u16string_view token) {
    // Trims from both ends and leaves inner punctuation alone: "(don't)," becomes "don't". A token
    // of punctuation alone becomes empty, which NeighboursOf takes as no neighbour.
    size_t first = 0;
    while (first < token.size() && !IsWordCharacter(token[first])) ++first;
    size_t last = token.size();
    while (last > first && !IsWordCharacter(token[last - 1])) --last;
    return std::u16string(token.substr(first, last - first));
}

}  // namespace

// Fills only the contexts and the word; LineOf adds the file name and line number afterwards.
ConcordanceLine ContextOf(std::u16string_view text, size_t start, size_t end, ContextWidth width) {
    ConcordanceLine line;
    ContextOf(text, start, end, width, line);
    return line;
}

// Writes into a line the caller can reuse, which spares Add new strings for every place. Its file
// and line number are left as they were.
void ContextOf(std::u16string_view text, size_t start, size_t end, ContextWidth width,
               ConcordanceLine& line) {
    // The end is clamped first and the start against it, so offsets past the text or in the wrong
    // order give an empty word instead of an exception from substr.
    end = std::min(end, text.size());
    start = std::min(start, end);
    line.left.clear();
    line.right.clear();
    // The word is copied unchanged, with any tabs, line breaks or double spaces inside it; the
    // contexts are collapsed. The table formats therefore have to clean or quote this field too.
    line.keyword.assign(text.substr(start, end - start));
    const std::u16string_view before = text.substr(0, start);
    const std::u16string_view after = text.substr(end);
    // A negative width counts as 0.
    const auto count = static_cast<size_t>(std::max(width.count, 0));
    if (width.unit == ContextUnit::Characters) {
        // The characters as they are read, runs of spaces as one (and none next to the word).
        std::u16string left;
        std::u16string right;
        AppendCollapsed(left, before);
        AppendCollapsed(right, after);
        // The left context keeps its end and the right one its start, counted in UTF-16 units
        // after collapsing. The cut can leave a space at the outer edge, which the trim below
        // removes: "the old  dog" with 4 gives " dog", then "dog".
        if (left.size() > count) left.erase(0, left.size() - count);
        if (right.size() > count) right.resize(count);
        line.left = std::u16string(TrimSpaces(left));
        line.right = std::u16string(TrimSpaces(right));
        return;
    }
    // Outward from the word, token by token (what stands between spaces), as far as the words
    // asked for; the tokens are joined by one space. A token without a letter or digit (a
    // punctuation mark) comes along without counting, and so does a bit of punctuation joined
    // to the word itself when no words are asked for.
    {
        // The start of the first token taken, then the tokens from there with one space each.
        size_t first = before.size();
        size_t i = before.size();
        for (size_t words = 0; i > 0;) {
            // Must be read before the spaces are skipped, as it tells whether the token touches
            // the word itself. It can hold only in the first round, while i is still at the end.
            const bool joined = !IsSpace(before[i - 1]) && i == before.size();
            while (i > 0 && IsSpace(before[i - 1])) --i;
            if (i == 0) break;
            size_t from = i;
            while (from > 0 && !IsSpace(before[from - 1])) --from;
            const bool word = HasWordCharacter(before.substr(from, i - from));
            // Once enough words are taken, only punctuation touching the word still gets in. For
            // "one - two cat" with one word, "two" is taken and the dash ends the walk; with two
            // words the dash is passed without counting and "one" follows.
            if (words == count && (word || !joined)) break;
            first = from;
            if (word) ++words;
            i = from;
        }
        // Collapsing also drops the spaces next to the word, so the context does not show whether
        // its nearest token touched the word.
        AppendCollapsed(line.left, before.substr(first));
    }
    {
        size_t i = 0;
        for (size_t words = 0; i < after.size();) {
            // The same rule as on the left, mirrored: only the first token after the word can
            // touch it.
            const bool joined = i == 0 && !IsSpace(after[0]);
            size_t from = i;
            while (from < after.size() && IsSpace(after[from])) ++from;
            if (from == after.size()) break;
            size_t to = from;
            while (to < after.size() && !IsSpace(after[to])) ++to;
            const std::u16string_view token = after.substr(from, to - from);
            const bool word = HasWordCharacter(token);
            if (words == count && (word || !joined)) break;
            // Tokens hold no spaces, so joining them with one space gives the same form as
            // AppendCollapsed does on the left.
            if (!line.right.empty()) line.right += u' ';
            line.right += token;
            if (word) ++words;
            i = to;
        }
    }
}

// Neighbours are stored nearest first: for "dog" in "the big (old) dog", left holds old, big, the.
// Places not filled stay empty. What is attached to the word counts as well, so "'s" right after
// it gives "s" as the first right neighbour.
Neighbours NeighboursOf(std::u16string_view text, size_t start, size_t end) {
    end = std::min(end, text.size());
    start = std::min(start, end);
    Neighbours neighbours;
    const std::vector<std::u16string_view> left = Tokens(text.substr(0, start));
    size_t k = 0;
    // Counts down from the last token, the one nearest the word; testing before decrementing keeps
    // the unsigned index from wrapping when there are no tokens.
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

// The name list starts empty but not null, so looking up a file's name needs only a check of its
// size.
Concordance::Concordance(size_t mostKept)
    : mostKept_(mostKept), fileNames_(std::make_shared<std::vector<std::u16string>>()) {}

// Puts a new list in place and leaves the old one untouched, so parts that share the old one keep
// reading it.
void Concordance::SetFileNames(std::vector<std::u16string> names) {
    fileNames_ = std::make_shared<const std::vector<std::u16string>>(std::move(names));
}

// The part gets the output but not the write function, and that is what makes Add and Append store
// its rows with number slots instead of emitting them.
Concordance Concordance::NewPart() const {
    Concordance part(mostKept_);
    part.fileNames_ = fileNames_;
    part.output_ = output_;
    return part;
}

// The output is copied and shared with later parts. With nothing kept from here on, LineAt and
// SortBy have no places to work with. Emit hands on bytes only once a chunk is full, so the last
// rows wait for a Flush.
void Concordance::WriteAsFound(const ConcordanceOutput& output,
                               std::function<void(std::string_view)> write) {
    output_ = std::make_shared<const ConcordanceOutput>(output);
    write_ = std::move(write);
    mostKept_ = 0;
}

void Concordance::Emit(std::string_view bytes) {
    if (bytes.empty()) return;
    // Every JSON row starts with ",\n{" because a part cannot know whether it comes first; the
    // comma is dropped here, from the very first bytes emitted. Text lines are excluded since a
    // file name may itself begin with a comma.
    if (!written_) {
        written_ = true;
        if (!output_->textLines && output_->kind == OutputFileKind::Json && bytes[0] == ',') {
            bytes.remove_prefix(1);
        }
    }
    bytes_ += bytes;
    if (bytes_.size() >= kChunkBytes) Flush();
}

void Concordance::EmitNumber(int64_t number) {
    // An int64_t takes at most 20 characters with its sign, so the conversion always fits.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    Emit(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

// Without a write function the bytes are simply dropped, so a part must not be flushed before
// Append has taken its rows: its slots point into these bytes.
void Concordance::Flush() {
    if (write_ && !bytes_.empty()) write_(bytes_);
    bytes_.clear();
}

void Concordance::Add(uint32_t file, int64_t line, std::u16string_view text, size_t start,
                      size_t end) {
    // Counted before the limit is checked, so the total includes places that are not kept.
    ++found_;
    if (output_) {
        // Formatted here, on the thread that found it; a part leaves a place for the number.
        ContextOf(text, start, end, output_->width, context_);
        const ConcordanceLine& context = context_;
        // The bytes before the line number are the same for every line of a file.
        if (file >= heads_.size()) heads_.resize(file + 1);
        // An empty entry means not made yet; a finished head has at least a colon, a separator or
        // the JSON keys. The name is taken at the file's first place, so names set later do not
        // reach a head already made.
        if (heads_[file].empty()) {
            const std::u16string_view name =
                file < fileNames_->size() ? std::u16string_view((*fileNames_)[file]) : u"";
            AppendConcordanceHead(heads_[file], name, *output_);
        }
        if (write_) {
            Emit(heads_[file]);
            EmitNumber(line);
            scratch_.clear();
            AppendConcordanceTail(scratch_, context, *output_);
            Emit(scratch_);
        } else {
            bytes_ += heads_[file];
            // The slot marks where the number belongs between head and tail. The line is stored as
            // given to this part, and Append adds the lines before it.
            slots_.push_back({bytes_.size(), line});
            AppendConcordanceTail(bytes_, context, *output_);
        }
        return;
    }
    if (occurrences_.size() >= mostKept_) return;
    // The places of one line share its text.
    const bool sameLine = !occurrences_.empty() && occurrences_.back().file == file &&
                          occurrences_.back().line == line && !texts_.empty() &&
                          texts_.back() == text;
    // Only the latest text is compared, so places of one line must arrive one after another to
    // share it. The text itself is compared too, because start and end are offsets into the shared
    // copy.
    if (!sameLine) texts_.emplace_back(text);
    occurrences_.push_back({file, line, static_cast<uint32_t>(texts_.size() - 1),
                            static_cast<uint32_t>(start), static_cast<uint32_t>(end)});
}

void Concordance::Append(Concordance& part, int64_t linesBefore) {
    if (output_) {
        found_ += part.found_;
        size_t from = 0;
        for (const NumberSlot& slot : part.slots_) {
            const std::string_view before(part.bytes_.data() + from, slot.offset - from);
            if (write_) {
                Emit(before);
                EmitNumber(slot.line + linesBefore);
            } else {
                bytes_ += before;
                // When this is itself a part, the number stays open: the slot is set again at its
                // offset in the joined bytes, with the lines added so far.
                slots_.push_back({bytes_.size(), slot.line + linesBefore});
            }
            from = slot.offset;
        }
        // What follows the last number is the tail of the last row, which no slot covers.
        const std::string_view rest(part.bytes_.data() + from, part.bytes_.size() - from);
        if (write_) {
            Emit(rest);
        } else {
            bytes_ += rest;
        }
        part.bytes_.clear();
        part.slots_.clear();
        part.found_ = 0;
        return;
    }
    // The part's places it did not keep are only counted.
    found_ += part.found_ - static_cast<int64_t>(part.occurrences_.size());
    // Where each of the part's texts went in this one's list, once it was needed.
    std::vector<uint32_t> moved(part.texts_.size(), UINT32_MAX);
    // The place is copied because its line and text index are changed for this list.
    for (ConcordanceOccurrence place : part.occurrences_) {
        ++found_;
        if (occurrences_.size() >= mostKept_) continue;
        place.line += linesBefore;
        // A text is moved only when a place under the limit needs it, and only once, since moving
        // empties it in the part; further places of that text take the index noted here.
        if (moved[place.text] == UINT32_MAX) {
            moved[place.text] = static_cast<uint32_t>(texts_.size());
            texts_.push_back(std::move(part.texts_[place.text]));
        }
        place.text = moved[place.text];
        occurrences_.push_back(place);
    }
    part.occurrences_.clear();
    part.texts_.clear();
    part.found_ = 0;
}

const ConcordanceOccurrence& Concordance::Occurrence(size_t k) const {
    // An empty order means the order found. Otherwise k is a position in the sorted list, which
    // covers just the places present when SortBy ran, so sort again after adding more.
    return occurrences_[order_shown_.empty() ? k : order_shown_[k]];
}

std::u16string Concordance::FileName(uint32_t file) const {
    return file < fileNames_->size() ? (*fileNames_)[file] : std::u16string();
}

ConcordanceLine Concordance::LineOf(const ConcordanceOccurrence& place, ContextWidth width) const {
    // The context is built from the stored text at each call, so the width can change without a
    // new search or sort.
    ConcordanceLine line = ContextOf(texts_[place.text], place.start, place.end, width);
    line.file = FileName(place.file);
    line.line = place.line;
    return line;
}

ConcordanceLine Concordance::LineAt(size_t k, ContextWidth width) const {
    return LineOf(Occurrence(k), width);
}

void Concordance::SortBy(ConcordanceOrder order, const RecognitionOptions& rules) {
    // Folding case first makes "The" and "the" equal as keys. The rules then choose between
    // ICU-style collation keys and the plain sort key.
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
    // Clearing is enough to return to the order found, because the places themselves are not moved
    // by sorting.
    order_shown_.clear();
    if (order == ConcordanceOrder::Found) return;
    // Relies on the enumeration's values: the right orders run upwards from Right1 and the left
    // ones downwards from Left1. One step away from either gives 1, the second neighbour on that
    // side.
    const bool right = order >= ConcordanceOrder::Right1;
    const size_t first =
        right ? static_cast<size_t>(order) - static_cast<size_t>(ConcordanceOrder::Right1)
              : static_cast<size_t>(ConcordanceOrder::Left1) - static_cast<size_t>(order);
    // Each place's keys: the neighbour the order names, then those further out.
    std::vector<std::array<std::u16string, 3>> keys(occurrences_.size());
    for (size_t k = 0; k < occurrences_.size(); ++k) {
        const ConcordanceOccurrence& place = occurrences_[k];
        const Neighbours neighbours = NeighboursOf(texts_[place.text], place.start, place.end);
        const auto& side = right ? neighbours.right : neighbours.left;
        // Nearer neighbours than the one asked for take no part: starting at the second, a place's
        // keys are the second, the third and an empty one.
        for (size_t level = first; level < 3; ++level) {
            // A missing neighbour keeps an empty key, so places at the edge of their text sort
            // before the others.
            keys[k][level - first] = side[level].empty() ? std::u16string() : sortKey(side[level]);
        }
    }
    order_shown_.resize(occurrences_.size());
    for (size_t k = 0; k < order_shown_.size(); ++k) order_shown_[k] = static_cast<uint32_t>(k);
    // Keys are compared level by level, and the stable sort leaves places with equal keys in the
    // order found.
    std::stable_sort(order_shown_.begin(), order_shown_.end(),
                     [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
}

void FormatConcordanceLine(const ConcordanceLine& line, const ConcordanceOutput& output,
                           std::string& head, std::string& tail) {
    // The two strings are the row's parts on either side of the line number, which the caller
    // writes between them.
    head.clear();
    tail.clear();
    AppendConcordanceHead(head, line.file, output);
    AppendConcordanceTail(tail, line, output);
}

void AppendConcordanceHead(std::string& out, std::u16string_view file,
                           const ConcordanceOutput& output) {
    // The head stops just before the line number: "a.txt:" here, then 12, then the tail ": the
    // [cat] sat".
    if (output.textLines) {
        AppendUtf8(out, file);
        out += ':';
        return;
    }
    std::u16string head;
    ConcordanceRowHead(output.kind, output.csvDelimiter, output.spreadsheetGuard, file, head);
    AppendUtf8(out, head);
}

void AppendConcordanceTail(std::string& out, const ConcordanceLine& line,
                           const ConcordanceOutput& output) {
    if (output.textLines) {
        out += ": ";
        // The space belongs to the context, so an empty side leaves none next to the bracket.
        if (!line.left.empty()) {
            AppendUtf8(out, line.left);
            out += ' ';
        }
        out += '[';
        AppendUtf8(out, line.keyword);
        out += ']';
        if (!line.right.empty()) {
            out += ' ';
            AppendUtf8(out, line.right);
        }
        out += '\n';
        return;
    }
    // This shortcut skips the UTF-16 row that ConcordanceRowParts builds, but must yield the same
    // bytes as its TSV tail; a change to one needs the same change to the other.
    if (output.kind == OutputFileKind::Tsv) {
        // Most rows hold nothing TSV must change: their fields go straight in.
        for (const std::u16string* field : {&line.left, &line.keyword, &line.right}) {
            out += '\t';
            if (field->find_first_of(u"\t\r\n") == std::u16string::npos) {
                AppendUtf8(out, *field);
            } else {
                std::u16string plain = *field;
                for (char16_t& c : plain) {
                    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
                }
                AppendUtf8(out, plain);
            }
        }
        out += '\n';
        return;
    }
    // This head is discarded: the caller already has one from AppendConcordanceHead, and the line
    // Add passes has no file name filled in.
    std::u16string head;
    std::u16string tail;
    ConcordanceRowParts(output.kind, output.csvDelimiter, output.spreadsheetGuard, line, head,
                        tail);
    AppendUtf8(out, tail);
}

// The same form as the text lines above but without a line end, which the caller adds.
std::u16string ConcordanceTextLine(const ConcordanceLine& line) {
    std::u16string text = line.file + u":" + DecimalText(line.line) + u": ";
    if (!line.left.empty()) text += line.left + u" ";
    text += u"[" + line.keyword + u"]";
    if (!line.right.empty()) text += u" " + line.right;
    return text;
}

// The calls go Begin, then Line for each row, then Finish. The buffer has room beyond a chunk
// because it is flushed only after a row has carried it past that size.
ConcordanceFileWriter::ConcordanceFileWriter(OutputFileKind kind, char16_t csvDelimiter,
                                             bool spreadsheetGuard,
                                             std::function<bool(std::string_view)> write)
    : kind_(kind),
      delimiter_(kind == OutputFileKind::Tsv ? u'\t' : csvDelimiter),
      spreadsheetGuard_(spreadsheetGuard),
      write_(std::move(write)) {
    buffer_.reserve(kChunkBytes + 1024);
}

void ConcordanceFileWriter::Begin() {
    // The text kind has no header, so its output starts with the first line.
    if (kind_ == OutputFileKind::Ansi) return;
    if (kind_ == OutputFileKind::Json) {
        buffer_ += '[';
        return;
    }
    if (kind_ == OutputFileKind::CsvWithBom) buffer_ += kByteOrderMark;
    std::u16string row;
    for (std::u16string_view title : kConcordanceColumnTitles) {
        // An empty row stands for no title written yet. Titles go in without quoting, so they must
        // hold no separator or quote.
        if (!row.empty()) row += delimiter_;
        row += title;
    }
    row += TableLineEnd(kind_);
    buffer_ += Utf16ToUtf8(row);
}

void ConcordanceFileWriter::Parts(const ConcordanceLine& line, std::u16string& head,
                                  std::u16string& tail) const {
    ConcordanceRowParts(kind_, delimiter_, spreadsheetGuard_, line, head, tail);
}

void ConcordanceRowHead(OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                        std::u16string_view file, std::u16string& head) {
    // Builds a whole row with empty fields and throws its tail away, so a head made alone matches
    // the head of a full row. The line number is in neither part, so the 0 does not show.
    std::u16string tail;
    ConcordanceRowParts(kind, csvDelimiter, spreadsheetGuard, {std::u16string(file), 0, {}, {}, {}},
                        head, tail);
}

void ConcordanceRowParts(OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                         const ConcordanceLine& line, std::u16string& head, std::u16string& tail) {
    // For TSV the separator passed in is ignored.
    const char16_t delimiter = kind == OutputFileKind::Tsv ? u'\t' : csvDelimiter;
    const auto field = [&](std::u16string_view text) {
        if (kind == OutputFileKind::Json) return JsonString(text);
        if (IsCsvKind(kind)) {
            // The guard comes before the quoting, so that whatever it puts into the text is quoted
            // and doubled like the rest.
            return CsvField(spreadsheetGuard ? SpreadsheetSafeText(text) : std::u16string(text),
                            delimiter);
        }
        std::u16string plain(text);
        for (char16_t& c : plain) {
            if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        }
        return plain;
    };
    if (kind == OutputFileKind::Json) {
        // Each object begins with the comma that ends the one before; Emit and
        // ConcordanceFileWriter::Line remove it for the first row.
        head = u",\n{\"file\": " + JsonString(line.file) + u", \"line\": ";
        tail = u", \"left\": " + JsonString(line.left) + u", \"word\": " +
               JsonString(line.keyword) + u", \"right\": " + JsonString(line.right) + u"}";
        return;
    }
    // With a comma as separator, a row is "a.txt," then 12, then ",the,cat,sat" and CR LF; the
    // number itself is not quoted.
    head = field(line.file) + delimiter;
    tail = std::u16string(1, delimiter) + field(line.left) + delimiter + field(line.keyword) +
           delimiter + field(line.right) + std::u16string(TableLineEnd(kind));
}

void ConcordanceFileWriter::Line(const ConcordanceLine& line) {
    if (kind_ == OutputFileKind::Ansi) {
        AppendAnsi(buffer_, ConcordanceTextLine(line) + u"\r\n");
    } else {
        std::u16string head;
        std::u16string tail;
        Parts(line, head, tail);
        // The first JSON row has no comma before it.
        if (first_ && kind_ == OutputFileKind::Json) head.erase(0, 1);
        buffer_ += Utf16ToUtf8(head + DecimalText(line.line) + tail);
    }
    first_ = false;
    if (buffer_.size() >= kChunkBytes) Flush();
}

bool ConcordanceFileWriter::Finish() {
    // Without rows this gives "[", a line break and "]", still a valid empty array.
    if (kind_ == OutputFileKind::Json) buffer_ += "\n]\n";
    Flush();
    return !failed_;
}

void ConcordanceFileWriter::Flush() {
    // After a failed write nothing more is handed on, but the buffer is still cleared, so it does
    // not grow while further rows arrive.
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

}  // namespace zqf

namespace zqf {

std::string ConcordanceFileBytes(const Concordance& concordance, OutputFileKind kind,
                                 char16_t csvDelimiter, bool spreadsheetGuard, ContextWidth width) {
    std::string bytes;
    ConcordanceFileWriter writer(kind, csvDelimiter, spreadsheetGuard,
                                 [&bytes](std::string_view chunk) {
                                     bytes += chunk;
                                     // Appending to a string reports no failure, so the result of
                                     // Finish is not needed below.
                                     return true;
                                 });
    writer.Begin();
    // LineAt follows the order set by SortBy, so the rows come out sorted as the concordance is.
    for (size_t k = 0; k < concordance.Kept(); ++k) writer.Line(concordance.LineAt(k, width));
    writer.Finish();
    return bytes;
}

SystemError WriteConcordanceFile(const std::string& path, const Concordance& concordance,
                                 OutputFileKind kind, char16_t csvDelimiter, bool spreadsheetGuard,
                                 ContextWidth width) {
    FileReplacement replacement(path);
    if (SystemError error = replacement.Begin()) return error;
    SystemError error;
    ConcordanceFileWriter writer(kind, csvDelimiter, spreadsheetGuard, [&](std::string_view chunk) {
        // The writer makes no further calls after a failure, so a later success cannot overwrite
        // this error.
        error = replacement.Write(chunk);
        return !error;
    });
    writer.Begin();
    // Stops at the first failed chunk instead of building contexts that would be dropped.
    for (size_t k = 0; k < concordance.Kept() && !error; ++k) {
        writer.Line(concordance.LineAt(k, width));
    }
    // This writes the last, partly filled chunk and can fail itself, so the error is checked only
    // afterwards.
    writer.Finish();
    if (error) {
        replacement.Abandon();
        return error;
    }
    return replacement.Commit();
}

}  // namespace zqf
