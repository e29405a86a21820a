// The Unicode word mode's tokenizer. The word runs are ICU's (WordBoundaries finds them as ICU
// does); everything after that (which characters a word keeps, the word rules, the counting
// path) follows the default tokenizer as closely as words of other scripts allow.
#include "recognition/UnicodeWordFinder.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/rbbi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/MarkupSkipping.h"
#include "recognition/PluralToSingular.h"
#include "recognition/SequenceEnds.h"
#include "recognition/TextOperations.h"
#include "recognition/UnicodeFolding.h"
#include "recognition/WordBoundaries.h"
#include "recognition/WordScanner.h"

namespace zqf {
namespace {

// ICU is given the line in windows of at most this many code units, cut after a character that
// cannot be part of a word, so that a huge line without line ends costs bounded memory.
constexpr size_t kWindow = size_t{1} << 20;

constexpr UChar32 kZeroWidthNonJoiner = 0x200C;
constexpr UChar32 kZeroWidthJoiner = 0x200D;
constexpr UChar32 kMiddleDot = 0x00B7;
constexpr UChar32 kHebrewGeresh = 0x05F3;
constexpr UChar32 kHebrewGershayim = 0x05F4;

// u_charType, with the ASCII characters from a table: most characters of most texts.
int8_t CharType(UChar32 c) {
    static const std::array<int8_t, 0x80> ascii = [] {
        std::array<int8_t, 0x80> types{};
        for (UChar32 a = 0; a < 0x80; ++a) types[static_cast<size_t>(a)] = u_charType(a);
        return types;
    }();
    return c >= 0 && c < 0x80 ? ascii[static_cast<size_t>(c)] : u_charType(c);
}

bool IsLetterCategory(int8_t category) {
    return category >= U_UPPERCASE_LETTER && category <= U_OTHER_LETTER;
}
bool IsMarkCategory(int8_t category) {
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
           category == U_COMBINING_SPACING_MARK;
}
bool IsLetterOrNumberOrMark(UChar32 c) {
    const int8_t category = CharType(c);
    return IsLetterCategory(category) || IsMarkCategory(category) ||
           category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER;
}

bool IsHyphen(UChar32 c) { return c == u'-' || c == 0x2010 || c == 0x2011; }
// U+02BC is a letter to Unicode, but written for an apostrophe it is read as one.
bool IsApostrophe(UChar32 c) { return c == u'\'' || c == 0x2019 || c == 0x2018 || c == 0x02BC; }

UChar32 CodePointAt(std::u16string_view text, size_t& i) {
    UChar32 c = 0;
    size_t next = i;
    U16_NEXT(text.data(), next, text.size(), c);
    i = next;
    return c;
}

// What a character does inside a word run.
enum class Role { Keep, Drop, Split };

// The word characters the scan's options allow, from strExtraWordChars as the default rules
// take them: "-" brings the other hyphens, "'" the typographic apostrophes, a digit every digit.
struct AllowedCharacters {
    std::u16string_view extra;
    bool hyphens = false;
    bool apostrophes = false;
    bool digits = false;

    explicit AllowedCharacters(std::u16string_view extraWordChars) : extra(extraWordChars) {
        hyphens = extra.find(u'-') != std::u16string_view::npos;
        apostrophes = extra.find(u'\'') != std::u16string_view::npos;
        digits = extra.find_first_of(u"0123456789") != std::u16string_view::npos;
    }

    Role RoleOf(UChar32 c) const {
        if (IsApostrophe(c)) return apostrophes ? Role::Keep : Role::Split;
        const int8_t category = CharType(c);
        if (IsLetterCategory(category) || IsMarkCategory(category) || category == U_LETTER_NUMBER) {
            return Role::Keep;
        }
        if (category == U_DECIMAL_DIGIT_NUMBER) return digits ? Role::Keep : Role::Split;
        if (category == U_FORMAT_CHAR) {
            return c == kZeroWidthJoiner || c == kZeroWidthNonJoiner ? Role::Keep : Role::Drop;
        }
        if (c == kMiddleDot || c == kHebrewGeresh || c == kHebrewGershayim || c == u'"') {
            return Role::Keep;  // ICU puts them inside a word only between letters
        }
        if (IsHyphen(c)) return hyphens ? Role::Keep : Role::Split;
        if (c < 0x10000 && extra.find(static_cast<char16_t>(c)) != std::u16string_view::npos) {
            return Role::Keep;
        }
        return Role::Split;
    }
};

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// Below U+0300 no character joins its neighbour into one grapheme cluster (the combining marks
// start there), so such a word has one cluster per code unit.
bool IsOneClusterPerUnit(std::u16string_view word) {
    return std::all_of(word.begin(), word.end(), [](char16_t c) { return c < 0x300; });
}

// Every letter of the word belongs to the Latin script (or to none in particular); a word
// without letters counts as Latin, so that numbers meet the rules they meet by default.
bool IsLatinScriptWord(std::u16string_view word) {
    if (IsAscii(word)) return true;
    for (size_t i = 0; i < word.size();) {
        const UChar32 c = CodePointAt(word, i);
        if (!IsLetterCategory(CharType(c))) continue;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &status);
        if (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
            return false;
        }
    }
    return true;
}

// Written in a script whose characters stand for syllables or morphemes.
bool IsSyllabicScriptWord(std::u16string_view word) {
    if (IsAscii(word)) return false;
    bool any = false;
    for (size_t i = 0; i < word.size();) {
        const UChar32 c = CodePointAt(word, i);
        if (!IsLetterCategory(CharType(c))) continue;
        UErrorCode status = U_ZERO_ERROR;
        switch (uscript_getScript(c, &status)) {
            case USCRIPT_HAN:
            case USCRIPT_HIRAGANA:
            case USCRIPT_KATAKANA:
            case USCRIPT_KATAKANA_OR_HIRAGANA:
            case USCRIPT_HANGUL:
            case USCRIPT_BOPOMOFO:
            case USCRIPT_YI:
                any = true;
                break;
            case USCRIPT_COMMON:
            case USCRIPT_INHERITED:
                break;
            default:
                return false;
        }
    }
    return any;
}

// A vowel of the Latin script: one of the default vowel set (with y), such a vowel with marks
// added (ą, ů, ő), or one of the vowel letters without a decomposition.
bool IsLatinVowelByDecomposition(UChar32 c) {
    static constexpr std::u16string_view kOtherVowels = u"œŒıəƏɛƐɔƆ";
    if (c < 0x10000) {
        const auto unit = static_cast<char16_t>(c);
        if (strVowels.find(unit) != std::u16string_view::npos) return true;
        if (kOtherVowels.find(unit) != std::u16string_view::npos) return true;
    }
    if (c < 0xC0) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposition;
    if (U_FAILURE(status) || !nfd->getDecomposition(c, decomposition)) return false;
    const UChar32 base = decomposition.char32At(0);
    return base < 0x10000 && base != c && IsLatinVowelByDecomposition(base);
}

// The same, looked up in a table for the Latin letters up to U+024F: the searches and the
// decompositions cost a fifth of this mode's time on an English text.
bool IsLatinVowel(UChar32 c) {
    static constexpr UChar32 kTableLimit = 0x250;
    static const std::array<bool, kTableLimit> table = [] {
        std::array<bool, kTableLimit> vowels{};
        for (UChar32 letter = 0; letter < kTableLimit; ++letter)
            vowels[static_cast<size_t>(letter)] = IsLatinVowelByDecomposition(letter);
        return vowels;
    }();
    if (c >= 0 && c < kTableLimit) return table[static_cast<size_t>(c)];
    return IsLatinVowelByDecomposition(c);
}

bool HasNoLatinVowel(std::u16string_view word) {
    for (size_t i = 0; i < word.size();) {
        if (IsLatinVowel(CodePointAt(word, i))) return false;
    }
    return true;
}

// Where the window that starts at start ends: the end of the text, or just after the last
// character of the window that cannot be part of a word and is not followed by a mark (which
// might combine with it). A window without such a character is cut at its full length.
size_t WindowEnd(std::u16string_view text, size_t start) {
    if (text.size() - start <= kWindow) return text.size();
    size_t cut = start + kWindow;
    if (U16_IS_TRAIL(text[cut]) && U16_IS_LEAD(text[cut - 1])) --cut;
    for (size_t p = cut; p > start + 1; --p) {
        const char16_t before = text[p - 1];
        const char16_t after = text[p];
        if (U16_IS_SURROGATE(before) || U16_IS_SURROGATE(after)) continue;
        if (!IsLetterOrNumberOrMark(before) && !IsMarkCategory(CharType(after))) return p;
    }
    return cut;
}

}  // namespace

bool IsUnicodeWordCharacter(char32_t c, std::u16string_view strExtraWordChars) {
    return AllowedCharacters(strExtraWordChars).RoleOf(static_cast<UChar32>(c)) != Role::Split;
}

struct UnicodeWordFinder::Impl {
    WordBoundaries boundaries;
    std::vector<WordRun> runs;
    std::unique_ptr<icu::BreakIterator> clusters;
    std::u16string piece;
    std::u16string word;
    std::u16string scratch;
    // The roles of the ASCII characters under the extra word characters they were made for.
    std::array<Role, 0x80> asciiRoles{};
    std::u16string asciiRolesFor;
    bool asciiRolesMade = false;

    Impl() {
        UErrorCode status = U_ZERO_ERROR;
        clusters.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) clusters.reset();
    }

    // The word runs of line[from, to), as ICU marks them, hyphenated runs joined; false when a
    // stop request ended the line.
    bool FindWordsIn(WordScanner& scanner, size_t from, size_t to);
    bool TakeRun(WordScanner& scanner, std::u16string_view run);
    // The run TakeRun works on, a view of the scanner's line.
    std::u16string_view runInLine;
    // ascii: the piece is all ASCII, which spares it the look-ups of other characters.
    bool TakePiece(WordScanner& scanner, std::u16string_view piece, bool ascii = false);
    const std::array<Role, 0x80>& AsciiRoles(std::u16string_view extraWordChars);
    int64_t ClusterCount(std::u16string_view text);
    bool IsRepetitionOfOneCluster(std::u16string_view text);
};

bool UnicodeWordFinder::Impl::FindWordsIn(WordScanner& scanner, size_t from, size_t to) {
    const std::u16string_view text = std::u16string_view(scanner.strLine).substr(from, to - from);
    const bool hyphens = AllowedCharacters(scanner.strExtraWordChars).hyphens;
    size_t runStart = 0;
    size_t runEnd = 0;
    bool open = false;
    const bool sequenceEnds = scanner.blnSequenceEnds && !scanner.blnReadingWords;
    auto take = [&](size_t start, size_t end) {
        // Two runs with one hyphen between them are one word where hyphens are allowed.
        if (open && hyphens && start == runEnd + 1 && IsHyphen(text[runEnd])) {
            runEnd = end;
            return true;
        }
        if (open && !TakeRun(scanner, text.substr(runStart, runEnd - runStart))) return false;
        // What stands between the words may end a sequence.
        if (sequenceEnds && HoldsSequenceEnd(text.substr(runEnd, start - runEnd))) {
            scanner.table.EndSequence();
        }
        runStart = start;
        runEnd = end;
        open = true;
        return true;
    };

    if (boundaries.HasIcu()) {
        boundaries.FindWordRuns(text, runs);
        for (const WordRun& run : runs) {
            if (!take(run.start, run.end)) return false;
        }
    } else {
        // Without ICU's rules, runs of letters, marks and digits.
        for (size_t i = 0; i < text.size();) {
            const size_t start = i;
            if (!IsLetterOrNumberOrMark(CodePointAt(text, i))) continue;
            size_t end = i;
            while (end < text.size()) {
                size_t next = end;
                if (!IsLetterOrNumberOrMark(CodePointAt(text, next))) break;
                end = next;
            }
            if (!take(start, end)) return false;
            i = end;
        }
    }
    if (open && !TakeRun(scanner, text.substr(runStart, runEnd - runStart))) return false;
    if (sequenceEnds && HoldsSequenceEnd(text.substr(runEnd))) scanner.table.EndSequence();
    return true;
}

const std::array<Role, 0x80>& UnicodeWordFinder::Impl::AsciiRoles(
    std::u16string_view extraWordChars) {
    if (!asciiRolesMade || extraWordChars != asciiRolesFor) {
        const AllowedCharacters allowed(extraWordChars);
        for (char16_t c = 0; c < 0x80; ++c) asciiRoles[c] = allowed.RoleOf(c);
        asciiRolesFor.assign(extraWordChars);
        asciiRolesMade = true;
    }
    return asciiRoles;
}

bool UnicodeWordFinder::Impl::TakeRun(WordScanner& scanner, std::u16string_view run) {
    runInLine = run;
    // A run of ASCII characters that are all kept, as most runs of most texts are, is a piece.
    const std::array<Role, 0x80>& roles = AsciiRoles(scanner.strExtraWordChars);
    size_t plain = 0;
    while (plain < run.size() && run[plain] < 0x80 && roles[run[plain]] == Role::Keep) ++plain;
    if (plain == run.size()) return TakePiece(scanner, run, true);
    const AllowedCharacters allowed(scanner.strExtraWordChars);
    // Most runs keep every character and go on as they stand; the others are built up in
    // piece, which nothing else touches until the word has been handed on.
    size_t kept = 0;
    bool building = false;
    bool took = false;
    piece.clear();
    for (size_t i = 0; i < run.size();) {
        const size_t start = i;
        const UChar32 c = CodePointAt(run, i);
        const Role role = allowed.RoleOf(c);
        if (role == Role::Keep) {
            if (building) piece.append(run.substr(start, i - start));
            kept = i;
            continue;
        }
        if (!building) {
            piece.assign(run.substr(0, kept));
            building = true;
        }
        if (role == Role::Split && !piece.empty()) {
            if (!TakePiece(scanner, piece)) return false;
            piece.clear();
            took = true;
        }
    }
    if (!building) return TakePiece(scanner, run);
    if (!piece.empty()) return TakePiece(scanner, piece);
    // A run of which nothing is left (a number, without digits in words) is a word dropped.
    if (!took && scanner.blnSequenceEnds && !scanner.blnReadingWords) scanner.table.EndSequence();
    return true;
}

// One word through the rules of GetNextWord and the final acceptance, then to the table.
bool UnicodeWordFinder::Impl::TakePiece(WordScanner& scanner, std::u16string_view raw, bool ascii) {
    // A word starts with a letter or a digit and ends with a letter, a mark or a digit.
    size_t first = 0;
    const auto isAsciiLetterOrDigit = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    };
    if (ascii) {
        while (first < raw.size() && !isAsciiLetterOrDigit(raw[first])) ++first;
    }
    while (!ascii && first < raw.size()) {
        size_t next = first;
        const UChar32 c = CodePointAt(raw, next);
        const int8_t category = CharType(c);
        if (IsLetterCategory(category) || category == U_DECIMAL_DIGIT_NUMBER ||
            category == U_LETTER_NUMBER) {
            break;
        }
        first = next;
    }
    size_t last = raw.size();
    if (ascii) {
        while (last > first && !isAsciiLetterOrDigit(raw[last - 1])) --last;
    }
    while (!ascii && last > first) {
        size_t before = last;
        UChar32 c = 0;
        U16_PREV(raw.data(), first, before, c);
        if (IsLetterOrNumberOrMark(c)) break;
        last = before;
    }
    if (first == last) return true;
    raw = raw.substr(first, last - first);

    const RecognitionOptions& options = scanner.options;
    const bool reading = scanner.blnReadingWords;
    if (reading || !options.chkCaseSignificant) {
        FoldWord(raw, options.chkTurkicCaseFolding, word);
    } else {
        // The line is in NFC, but a format character dropped from between a letter and its
        // mark leaves them to be composed.
        word.assign(raw);
        NormalizeNfcInPlace(word);
        FoldApostrophesInPlace(word);
    }

    // Folding may take a word out of ASCII (I in Turkish), never into it.
    const bool asciiWord = ascii && IsAscii(word);
    const bool latin = asciiWord || IsLatinScriptWord(word);
    if (options.chkDropFinalS && scanner.intLanguageSelected == 0 && !reading && latin) {
        const PluralEdit edit = FindPluralEdit(word, options.chkCaseSignificant);
        if (edit.changed) {
            scratch.assign(word, 0, edit.keep);
            scratch.append(edit.replacement);
            word.swap(scratch);
        }
    }
    if (!options.chkAllowWordsWithApostrophes && !reading) {
        const bool fragment =
            word.size() == 1 && (LowerFast(word[0]) == u's' || LowerFast(word[0]) == u't');
        if (fragment || IsNegatedAuxiliaryStem(word)) word.clear();
    }
    // Applies while a word list is read as well.
    if (options.chkIgnoreNoVowel && latin && HasNoLatinVowel(word)) word.clear();

    bool accepted = !word.empty() && static_cast<int64_t>(word.size()) <=
                                         static_cast<int64_t>(scanner.intMaxPermittedWordLength);
    if (accepted && asciiWord) {
        accepted = word.size() > 2 && !IsRepetitionOfOneChar(word);
    } else if (accepted && !IsSyllabicScriptWord(word)) {
        accepted = ClusterCount(word) > 2 && !IsRepetitionOfOneCluster(word);
    }
    if (accepted && latin && IsRomanNumeral(word)) accepted = false;
    if (accepted) {
        if (reading) {
            scanner.table.AddWordToList(word);
        } else {
            ++scanner.lngTotalNumOccurrences;
            // The piece's place in the line: itself when it is part of the line, else the run
            // it was built from.
            const std::u16string_view line = scanner.strLine;
            const std::less_equal<const char16_t*> notAfter;
            const std::u16string_view place =
                notAfter(line.data(), raw.data()) &&
                        notAfter(raw.data() + raw.size(), line.data() + line.size())
                    ? raw
                    : runInLine;
            scanner.lngWordStart = place.data() - line.data();
            scanner.lngWordEnd = scanner.lngWordStart + static_cast<int64_t>(place.size());
            scanner.table.GetWords2(word);
        }
    } else if (scanner.blnSequenceEnds && !reading) {
        scanner.table.EndSequence();
    }
    scanner.run.YieldIfStarted();
    return !scanner.run.StopRequested();
}

int64_t UnicodeWordFinder::Impl::ClusterCount(std::u16string_view text) {
    if (IsOneClusterPerUnit(text) || !clusters) return static_cast<int64_t>(text.size());
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    clusters->setText(alias);
    int64_t count = 0;
    clusters->first();
    while (clusters->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

bool UnicodeWordFinder::Impl::IsRepetitionOfOneCluster(std::u16string_view text) {
    if (IsOneClusterPerUnit(text) || !clusters) return IsRepetitionOfOneChar(text);
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    clusters->setText(alias);
    const auto firstEnd = static_cast<size_t>(clusters->following(0));
    const std::u16string_view firstCluster = text.substr(0, firstEnd);
    size_t start = firstEnd;
    for (int32_t end = clusters->next(); end != icu::BreakIterator::DONE; end = clusters->next()) {
        if (text.substr(start, static_cast<size_t>(end) - start) != firstCluster) return false;
        start = static_cast<size_t>(end);
    }
    return true;
}

UnicodeWordFinder::UnicodeWordFinder() : impl_(std::make_unique<Impl>()) {}
UnicodeWordFinder::~UnicodeWordFinder() = default;

void UnicodeWordFinder::FindWords(WordScanner& scanner) {
    std::u16string& line = scanner.strLine;
    scanner.intWithinCommentAtLineStart = scanner.intWithinComment;
    CleanLineInPlace(line, false, false);
    if (scanner.blnReadingWords) {
        scanner.blnCommentsPossible = true;
    } else {
        scanner.blnCommentsPossible = scanner.intNumCommentMarkers >= 1;
        if (scanner.blnCharacterEntitiesPossible && line.find(u'&') != std::u16string::npos) {
            line = DecodeCharacterEntities(line, /*unicodeWords=*/true);
        }
    }

    if (line.size() <= kWindow) {
        NormalizeNfcInPlace(line);
    } else {
        std::u16string normalized;
        normalized.reserve(line.size());
        for (size_t start = 0; start < line.size();) {
            const size_t end = WindowEnd(line, start);
            std::u16string window = line.substr(start, end - start);
            NormalizeNfcInPlace(window);
            normalized += window;
            start = end;
        }
        line.swap(normalized);
    }
    if (scanner.blnSequenceEnds && !scanner.blnReadingWords && scanner.intWithinComment == -1 &&
        IsBlankLine(line)) {
        scanner.table.EndSequence();
    }
    if (scanner.blnCommentsPossible) scanner.BlankCommentText();

    for (size_t start = 0; start < line.size();) {
        const size_t end = WindowEnd(line, start);
        if (!impl_->FindWordsIn(scanner, start, end)) return;
        start = end;
    }
}

}  // namespace zqf
