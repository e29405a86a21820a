// The tokenizer: comment and markup skipping, word extraction with its normalisation and the
// final acceptance test. The scan works on views into strLine and on word-character tables
// built once per set of extra characters, so a line costs no allocation in the common case.
#include "recognition/WordScanner.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/MarkupSkipping.h"
#include "recognition/PluralToSingular.h"
#include "recognition/SequenceEnds.h"
#include "recognition/TextOperations.h"
#include "recognition/UnicodeWordFinder.h"
#include "services/CaseMapping.h"
#include "services/CodePage.h"

namespace zqf {

namespace {

constexpr int kMarkerSlots = 10;
constexpr std::u16string_view kCdataOpener = u"<![CDATA[";

// Both sides lower-cased, character by character.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerFast(text[i]) != LowerFast(prefix[i])) return false;
    }
    return true;
}

// 0-based index of the first occurrence of marker at or after from, ignoring case; npos if none.
size_t FindIgnoringCase(std::u16string_view text, size_t from, std::u16string_view marker) {
    if (marker.empty() || marker.size() > text.size()) return std::u16string_view::npos;
    const char16_t first = LowerFast(marker[0]);
    for (size_t i = from; i + marker.size() <= text.size(); ++i) {
        if (LowerFast(text[i]) == first && StartsWithIgnoringCase(text.substr(i), marker)) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// What may follow "&#" in a numeric entity that the scan skips: letters, digits and ";".
bool IsNumericEntityChar(char16_t c) {
    return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u';';
}

// Whether the word holds a letter of strVowels, which all lie below U+0100.
bool HasVowel(std::u16string_view word) { return !HasNoVowel(word); }

// Every stem IsNegatedAuxiliaryStem knows has d, e or s before its final n (in any case).
bool IsBeforeNegationN(char16_t c) {
    const char16_t lower = LowerFast(c);
    return lower == u'd' || lower == u'e' || lower == u's';
}

// IsRomanNumeralLetter with the 7-bit range read from a mask of the letters IVXLCDMivxlcdm
// (bits for U+0040 to U+007F).
constexpr uint64_t kRomanLetterMask = [] {
    uint64_t mask = 0;
    for (char c : std::string_view("IVXLCDMivxlcdm")) mask |= uint64_t{1} << (c - 0x40);
    return mask;
}();
bool IsRomanLetterFast(char16_t c) {
    if (c < 0x80) return c >= 0x40 && ((kRomanLetterMask >> (c - 0x40)) & 1u) != 0;
    return IsRomanNumeralLetter(c);
}

// The final acceptance test: length, repetition of one character, Roman numerals. Most words
// are settled by their first two characters, so the full tests run only when those leave the
// question open; a word without surrounding spaces needs none of the tests' trimming.
bool IsAcceptedWord(std::u16string_view word, int64_t maxLength) {
    if (static_cast<int64_t>(word.size()) > maxLength || word.size() <= 2) return false;
    if (word.front() == u' ' || word.back() == u' ') {
        return !IsRepetitionOfOneChar(word) && !IsRomanNumeral(word);
    }
    if (word[1] == word[0] && IsRepetitionOfOneChar(word)) return false;
    // A Roman numeral is made of Roman letters only, so most words are settled by two.
    if (IsRomanLetterFast(word[0]) && IsRomanLetterFast(word[1]) && IsRomanNumeral(word)) {
        return false;
    }
    return true;
}

using ClassTable = std::array<uint8_t, 0x10000>;

// The class table of a set of extra characters (key), made from the classes of the characters
// below U+0100 on first use and kept for the life of the program: there are a handful of sets
// (the options' combinations, a word list's), and the scanners of a split scan or a corpus share
// one. Above U+00FF the letters of Windows-1252 take the class of b, a letter and no vowel.
const uint8_t* SharedClassTable(const std::u16string& key, const std::array<uint8_t, 256>& low) {
    static std::mutex mutex;
    static std::map<std::u16string, std::unique_ptr<ClassTable>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<ClassTable>& table = tables[key];
    if (!table) {
        table = std::make_unique<ClassTable>();
        std::copy(low.begin(), low.end(), table->begin());
        for (char16_t letter :
             {u'\u0152', u'\u0153', u'\u0160', u'\u0161', u'\u0178', u'\u017D', u'\u017E'}) {
            (*table)[letter] = low[u'b'];
        }
    }
    return table->data();
}

}  // namespace

WordScanner::WordScanner(WordSink& sink, RunControl& runControl) : table(sink), run(runControl) {}

WordScanner::WordScanner(const WordScanner& settings, WordSink& sink, RunControl& runControl)
    : intNumCommentMarkers(settings.intNumCommentMarkers),
      blnCharacterEntitiesPossible(settings.blnCharacterEntitiesPossible),
      blnReadingWords(settings.blnReadingWords),
      intMaxPermittedWordLength(settings.intMaxPermittedWordLength),
      strExtraWordChars(settings.strExtraWordChars),
      StartCommentMarkers(settings.StartCommentMarkers),
      EndCommentMarkers(settings.EndCommentMarkers),
      intLanguageSelected(settings.intLanguageSelected),
      blnSequenceEnds(settings.blnSequenceEnds),
      options(settings.options),
      table(sink),
      run(runControl) {}

WordScanner::~WordScanner() = default;

std::u16string ExtraWordCharsOf(const RecognitionOptions& options) {
    std::u16string chars;
    if (options.chkAllowWordsWithHyphens) chars += u'-';
    if (options.chkAllowWordsWithApostrophes) {
        chars += u'\'';
        chars += AnsiChr(145);
    }
    if (options.chkAllowWordsWithNumerals) chars += u"0123456789";
    return chars;
}

void WordScanner::SetExtraWordChars() {
    strExtraWordChars = ExtraWordCharsOf(options);
    PrepareWordCharacterTables();
}

void WordScanner::PrepareWordCharacterTables() {
    if (tablesBuilt_ && strExtraWordChars == tablesBuiltFor_) return;
    isWordChar_.Build(strExtraWordChars);
    isStartChar_.Build(RemoveChars(strExtraWordChars, strProhibitedInitialOrFinalChars));
    std::array<uint8_t, 256> low{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto c = static_cast<char16_t>(b);
        low[b] = static_cast<uint8_t>((isWordChar_(c) ? kWordBit : 0) |
                                      (isStartChar_(c) ? kStartBit : 0) |
                                      (HasVowel({&c, 1}) ? kVowelBit : 0));
    }
    classes_ = SharedClassTable(strExtraWordChars, low);
    tablesBuiltFor_ = strExtraWordChars;
    tablesBuilt_ = true;
}

void WordScanner::PrepareMarkerFilter() {
    const int count = std::clamp(intNumCommentMarkers, 0, kMarkerSlots);
    bool same = count == filterBuiltForCount_;
    for (int i = 0; i < count && same; ++i) {
        same =
            StartCommentMarkers[static_cast<size_t>(i)] == filterBuiltFor_[static_cast<size_t>(i)];
    }
    if (same) return;
    filterBuiltForCount_ = count;
    std::vector<bool> isFirst(0x10000);  // lower-cased first characters of the markers
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        filterBuiltFor_[index] = StartCommentMarkers[index];
        if (!filterBuiltFor_[index].empty()) {
            isFirst[LowerFast(filterBuiltFor_[index][0])] = true;
            any = true;
        }
    }
    markerMayStart_.fill(false);
    if (!any) return;
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (isFirst[LowerFast(static_cast<char16_t>(c))]) markerMayStart_[c & 0xFFu] = true;
    }
}

void WordScanner::Prepare(const RecognitionOptions& scanOptions, ScanSource source,
                          std::u16string_view extension) {
    options = scanOptions;
    Prepare(source, extension);
}

void WordScanner::Prepare(ScanSource source, std::u16string_view extension) {
    intWithinComment = -1;
    blnReadingWords = source == ScanSource::WordList;
    switch (source) {
        case ScanSource::File:
            SetExtraWordChars();
            SetMarkupMode(extension);
            break;
        case ScanSource::Clipboard:
            SetExtraWordChars();
            // Clipboard text is never program text or markup, whatever the last file was.
            for (size_t pair : {0u, 1u}) {
                StartCommentMarkers[pair].clear();
                EndCommentMarkers[pair].clear();
            }
            intNumCommentMarkers = 0;
            blnCharacterEntitiesPossible = false;
            break;
        case ScanSource::WordList:
            SetCommentMarkers(u"C");
            strExtraWordChars = strAllPossibleExtraChars;
            break;
    }
}

void WordScanner::GetWordsFromLine() {
    if (options.chkUnicodeWords) {
        if (!unicodeWords_) unicodeWords_ = std::make_unique<UnicodeWordFinder>();
        unicodeWords_->FindWords(*this);
        return;
    }
    intWithinCommentAtLineStart = intWithinComment;
    CleanLineInPlace(strLine, false, !blnReadingWords);
    if (blnReadingWords) {
        blnCommentsPossible = true;
    } else {
        blnCommentsPossible = intNumCommentMarkers >= 1;
        if (blnCharacterEntitiesPossible && strLine.find(u'&') != std::u16string::npos) {
            strLine =
                DecodeCharacterEntities(strLine, /*unicodeWords=*/false, &lngLettersOutsideAnsi);
        }
    }
    PrepareWordCharacterTables();
    if (blnCommentsPossible) PrepareMarkerFilter();

    lngLP = 1;
    const bool commentsPossible = blnCommentsPossible;
    const bool sequenceEnds = blnSequenceEnds && !blnReadingWords;
    if (sequenceEnds && intWithinComment == -1 && IsBlankLine(strLine)) table.EndSequence();
    while (lngLP < static_cast<int64_t>(strLine.size())) {
        YieldIfStarted();
        if (commentsPossible) {
            if (intWithinComment == -1) {
                intWithinComment = CommentMarkerAtIfPossible();
                if (sequenceEnds && intWithinComment >= 0 && MarkupEndsSequence()) {
                    table.EndSequence();
                }
            }
            while (intWithinComment >= 0) {
                SkipCommentText();
                const auto size = static_cast<int64_t>(strLine.size());
                if (lngLP > size) return;  // an open pair carries over to the next line
                if (lngLP == size && strLine.back() == u' ') {
                    intWithinComment = -1;
                    return;
                }
                intWithinComment = CommentMarkerAtIfPossible();
                if (sequenceEnds && intWithinComment >= 0 && MarkupEndsSequence()) {
                    table.EndSequence();
                }
                YieldIfStarted();
            }
        }

        const char16_t* text = strLine.data();
        const size_t size = strLine.size();
        const auto at = static_cast<size_t>(lngLP - 1);
        if ((classes_[text[at]] & kStartBit) == 0) {
            if (sequenceEnds && EndsSequence(text[at])) table.EndSequence();
            // On to the next character that is not a space, if any.
            size_t next = at + 1;
            while (next < size && text[next] == u' ') ++next;
            if (next >= size) return;
            lngLP = static_cast<int64_t>(next) + 1;
            continue;
        }

        const size_t limit = std::min(size, at + static_cast<size_t>(kMaxWordRun));
        bool hasVowel = false;
        const size_t end = FindRunEnd(text, at, limit, hasVowel);
        lngLP = static_cast<int64_t>(end) + 1;
        const std::u16string_view word = NormaliseWord({text + at, end - at}, hasVowel);

        // A word outside the limits is still consumed; the scan goes on after it.
        if (IsAcceptedWord(word, intMaxPermittedWordLength)) {
            if (blnReadingWords) {
                table.AddWordToList(word);
            } else {
                ++lngTotalNumOccurrences;
                lngWordStart = static_cast<int64_t>(at);
                lngWordEnd = static_cast<int64_t>(end);
                table.GetWords2(word);
            }
        } else if (sequenceEnds) {
            table.EndSequence();
        }
        YieldIfStarted();
        if (run.StopRequested()) return;

        // The character after the run, most often a space or a punctuation mark: when it can
        // neither start a word nor a comment, it and the spaces after it are passed over here
        // as the next round would pass over them.
        const char16_t* after = strLine.data();
        const size_t length = strLine.size();
        if (end + 1 < length) {
            const char16_t c = after[end];
            if ((classes_[c] & kStartBit) == 0 &&
                !(commentsPossible && markerMayStart_[c & 0xFFu])) {
                if (sequenceEnds && EndsSequence(c)) table.EndSequence();
                size_t next = end + 1;
                while (next < length && after[next] == u' ') ++next;
                if (next >= length) return;
                lngLP = static_cast<int64_t>(next) + 1;
            }
        }
    }
}

void WordScanner::BlankCommentText() {
    PrepareMarkerFilter();
    lngLP = 1;
    const auto size = static_cast<int64_t>(strLine.size());
    // Positions from (1-based) up to the scan position become spaces.
    auto blankSkipped = [&](int64_t from) {
        const int64_t to = std::min(lngLP, size + 1);
        for (int64_t p = from; p < to; ++p) strLine[static_cast<size_t>(p - 1)] = u' ';
    };
    const bool sequenceEnds = blnSequenceEnds && !blnReadingWords;
    while (lngLP < size) {
        bool found = false;
        if (intWithinComment == -1) {
            intWithinComment = CommentMarkerAtIfPossible();
            found = true;
        }
        while (intWithinComment >= 0) {
            const int64_t from = lngLP;
            // A block of markup leaves the paragraph mark at its start, where the words before
            // and after it part.
            const bool mark = sequenceEnds && found && MarkupEndsSequence();
            SkipCommentText();
            blankSkipped(from);
            if (mark && lngLP > from) strLine[static_cast<size_t>(from - 1)] = kSequenceEndMark;
            found = true;
            if (lngLP > size) return;  // an open pair carries over to the next line
            if (lngLP == size && strLine.back() == u' ') {
                intWithinComment = -1;
                return;
            }
            intWithinComment = CommentMarkerAtIfPossible();
        }
        ++lngLP;
    }
}

std::u16string WordScanner::GetNextWord() {
    PrepareWordCharacterTables();
    const size_t start = lngLP < 1 ? 0 : static_cast<size_t>(lngLP - 1);
    const size_t limit = std::min(strLine.size(), start + static_cast<size_t>(kMaxWordRun));
    size_t end = start;
    while (end < limit && isWordChar_(strLine[end])) ++end;
    if (end == start) return {};
    lngLP = static_cast<int64_t>(end) + 1;
    const std::u16string_view found(strLine.data() + start, end - start);
    return std::u16string(NormaliseWord(found, HasVowel(found)));
}

// Eight characters at a time while they lie before limit: their classes are gathered into one
// mask, four bits a character, without a branch per character, so the end of a run costs no
// mispredicted branch of its own; the rest one by one.
size_t WordScanner::FindRunEnd(const char16_t* text, size_t at, size_t limit,
                               bool& hasVowel) const {
    static_assert(kWordBit == 1 && kStartBit == 2 && kVowelBit == 4);
    constexpr uint32_t kWordBits = 0x11111111u;  // bit 4i for the characters i = 0 to 7
    constexpr uint32_t kVowelBits = kWordBits << 2;
    const uint8_t* classes = classes_;
    uint32_t seen = classes[text[at]];  // the start character is a word character too
    size_t end = at + 1;
    for (;;) {
        if (end + 8 > limit) {
            while (end < limit) {
                const uint32_t k = classes[text[end]];
                if ((k & kWordBit) == 0) break;
                seen |= k;
                ++end;
            }
            break;
        }
        uint32_t mask = 0;
        for (unsigned i = 0; i < 8; ++i) {
            mask |= static_cast<uint32_t>(classes[text[end + i]]) << (4 * i);
        }
        const uint32_t notWord = ~mask & kWordBits;
        if (notWord != 0) {
            const int n = std::countr_zero(notWord);  // four times the run's characters here
            seen |= (mask & kVowelBits & ((uint32_t{1} << n) - 1u)) != 0 ? kVowelBit : 0u;
            end += static_cast<size_t>(n / 4);
            break;
        }
        seen |= (mask & kVowelBits) != 0 ? kVowelBit : 0u;
        end += 8;
    }
    hasVowel = (seen & kVowelBit) != 0;
    return end;
}

std::u16string_view WordScanner::NormaliseWord(std::u16string_view word, bool hasVowel) {
    while (!word.empty() && (word.back() == u'-' || word.back() == u'"')) word.remove_suffix(1);

    if (options.chkDropFinalS && intLanguageSelected == 0 && !blnReadingWords) {
        word = Singular(word);
        if (word.data() == scratchWord_.data()) hasVowel = HasVowel(word);
    }
    if (!options.chkAllowWordsWithApostrophes && !blnReadingWords) {
        if (word.size() == 1 && (LowerFast(word[0]) == u's' || LowerFast(word[0]) == u't')) {
            word = {};
        } else if (word.size() >= 3 && word.size() <= 7 && LowerFast(word.back()) == u'n' &&
                   IsBeforeNegationN(word[word.size() - 2]) && IsNegatedAuxiliaryStem(word)) {
            word = {};
        }
    }
    // Applies while a common-words file is read as well.
    if (options.chkIgnoreNoVowel && !hasVowel) word = {};
    return word;
}

std::u16string_view WordScanner::Singular(std::u16string_view word) {
    if (!word.empty() && (word.front() == u' ' || word.back() == u' ')) word = TrimSpaces(word);
    const PluralEdit edit = FindPluralEdit(word, options.chkCaseSignificant);
    if (!edit.changed) return word;
    scratchWord_.assign(word.substr(0, edit.keep));
    scratchWord_.append(edit.replacement);
    return scratchWord_;
}

void WordScanner::SetMarkupMode(std::u16string_view extension) {
    blnCharacterEntitiesPossible = false;
    if (extension == u"php") {
        SetCommentMarkers(u"PHP");
        blnCharacterEntitiesPossible = true;
    } else if (extension == u"xml") {
        SetCommentMarkers(u"XML");
        blnCharacterEntitiesPossible = true;
    } else if (extension.find(u"htm") != std::u16string_view::npos) {
        SetCommentMarkers(u"HTML");
        blnCharacterEntitiesPossible = true;
    } else {
        SetCommentMarkers(u"C");
    }
}

void WordScanner::SetCommentMarkers(std::u16string_view mode) {
    const auto pairs = CommentMarkersFor(mode);
    if (pairs.empty()) return;
    for (size_t i = 0; i < pairs.size(); ++i) {
        StartCommentMarkers[i] = pairs[i].start;
        EndCommentMarkers[i] = pairs[i].end;
    }
    intNumCommentMarkers = static_cast<int>(pairs.size());
}

bool WordScanner::InXmlMode() const { return StartCommentMarkers[0] == u"<?xml"; }

bool WordScanner::MarkupEndsSequence() const {
    const auto k = static_cast<size_t>(intWithinComment);
    if (k < StartCommentMarkers.size() && StartCommentMarkers[k] == u"&") return false;
    const auto at = static_cast<size_t>(lngLP - 1);
    return at >= strLine.size() || !IsRunningTextTag(std::u16string_view(strLine).substr(at));
}

int WordScanner::CommentMarkerAt() const {
    const int count = std::clamp(intNumCommentMarkers, 0, kMarkerSlots);
    if (count == 0 || lngLP < 1 || lngLP > static_cast<int64_t>(strLine.size())) return -1;
    const std::u16string_view rest =
        std::u16string_view(strLine).substr(static_cast<size_t>(lngLP - 1));
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const std::u16string& marker = StartCommentMarkers[static_cast<size_t>(i)];
        if (!marker.empty() && StartsWithIgnoringCase(rest, marker)) {
            found = i;
            break;
        }
    }
    if (found < 0) return -1;
    const auto k = static_cast<size_t>(found);
    if (StartCommentMarkers[k] == u"&" && EndCommentMarkers[k] == u";" &&
        blnCharacterEntitiesPossible) {
        return CharacterEntityLength(rest) > 0 ? found : -1;
    }
    if (InXmlMode() && rest.size() >= kCdataOpener.size()) {
        bool cdata = true;
        for (size_t i = 0; i < kCdataOpener.size() && cdata; ++i) {
            cdata = UpperFast(rest[i]) == kCdataOpener[i];
        }
        if (cdata) return 3;
    }
    return found;
}

void WordScanner::SkipCommentText() {
    if (intWithinComment < 0 || intWithinComment >= kMarkerSlots) {
        intWithinComment = -1;
        return;
    }
    const auto k = static_cast<size_t>(intWithinComment);
    const auto size = static_cast<int64_t>(strLine.size());
    if (InXmlMode() && !blnReadingWords && k == 3) {
        // Only the CDATA opener is skipped; the section's content is text.
        lngLP += static_cast<int64_t>(kCdataOpener.size());
        intWithinComment = -1;
        return;
    }
    const std::u16string& endMarker = EndCommentMarkers[k];
    if (endMarker.empty()) {
        lngLP = size + 1;
        intWithinComment = -1;
        return;
    }
    const size_t at = lngLP < 1 ? 0 : static_cast<size_t>(lngLP - 1);
    // A numeric entity is skipped with the letters, digits and ";" after it. This holds only
    // while the entity pair itself is open: inside a script, style or comment an "&#" must not
    // end the pair, or the rest of the block would be counted as words.
    const bool entityPairOpen = StartCommentMarkers[k] == u"&" && endMarker == u";";
    if (entityPairOpen && blnCharacterEntitiesPossible && at + 1 < strLine.size() &&
        strLine[at] == u'&' && strLine[at + 1] == u'#') {
        size_t i = at + 2;
        while (i < strLine.size() && IsNumericEntityChar(strLine[i])) ++i;
        lngLP = static_cast<int64_t>(i) + 1;
        return;
    }
    // On the line where the pair opens the search starts at the start marker itself.
    const size_t p = FindIgnoringCase(strLine, at, endMarker);
    if (p == std::u16string_view::npos) {
        lngLP = size + 1;
        return;
    }
    lngLP = static_cast<int64_t>(p + endMarker.size()) + 1;
    intWithinComment = -1;
}

}  // namespace zqf
