// Word boundaries: ICU's rules for the word-break classes of the table, ICU for the rest.
//
// The table follows ICU's word rules (word.txt), which are UAX #29's: a run of letters, digits
// and connectors (ExtendNumLet) with the joins of rules 5 to 13b; marks and format characters
// (Extend, Format) join the character before them (rule 4), or each other at the start of a
// segment; spaces (WSegSpace) join each other; anything else stands alone. A segment is a word
// when it holds a letter or a digit, or two connectors: the rule status of its last rule is then
// that of a letter (200) or a number (100). Text of the scripts that take a dictionary (Han,
// kana, Hangul, Thai, Lao, Khmer, Myanmar ...), ideographs, emoji, the zero-width joiner,
// regional indicators and every character outside the basic plane are left to ICU: a stretch of
// text around each such character, from the hard boundary before it to the one after it, goes
// to the break iterator alone. A hard boundary comes after a space that is followed by neither a
// space nor a mark: nothing in the rules joins across it, and since the forward rules never look
// back, ICU finds in the stretch alone the boundaries it finds in the whole text.
#include "recognition/WordBoundaries.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/rbbi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>

namespace zqf {
namespace {

// The word-break classes of the rules (Extend and Format behave alike in them), and the classes
// of characters the table leaves to ICU. The middle characters and quotes stand together, from
// kMidLetter to kDoubleQuote.
enum Wb : uint8_t {
    kOther,
    kALetter,
    kHebrewLetter,
    kNumeric,
    kMidLetter,
    kMidNum,
    kMidNumLet,
    kSingleQuote,
    kDoubleQuote,
    kExtendNumLet,
    kSpace,
    kExtend,
    kNewline,
    kCarriageReturn,
    kLineFeed,
    kIcu,        // left to ICU
    kIcuJoiner,  // left to ICU, and may join the character before it (ZWJ, a surrogate)
};

bool IsDictionaryScript(UScriptCode script) {
    switch (script) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_HANGUL:
            return true;
        default:
            return false;
    }
}

Wb ClassFromIcu(UChar32 c) {
    if (U_IS_SURROGATE(c)) return kIcuJoiner;
    const auto wordBreak = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
    if (wordBreak == U_WB_ZWJ) return kIcuJoiner;
    UErrorCode status = U_ZERO_ERROR;
    if (u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT ||
        u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC) ||
        u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ||
        IsDictionaryScript(uscript_getScript(c, &status)) || (c >= 0xAC00 && c <= 0xD7A3)) {
        return wordBreak == U_WB_EXTEND || wordBreak == U_WB_FORMAT ? kIcuJoiner : kIcu;
    }
    switch (wordBreak) {
        case U_WB_OTHER:
            return kOther;
        case U_WB_ALETTER:
            return kALetter;
        case U_WB_HEBREW_LETTER:
            return kHebrewLetter;
        case U_WB_NUMERIC:
            return kNumeric;
        case U_WB_MIDLETTER:
            return kMidLetter;
        case U_WB_MIDNUM:
            return kMidNum;
        case U_WB_MIDNUMLET:
            return kMidNumLet;
        case U_WB_SINGLE_QUOTE:
            return kSingleQuote;
        case U_WB_DOUBLE_QUOTE:
            return kDoubleQuote;
        case U_WB_EXTENDNUMLET:
            return kExtendNumLet;
        case U_WB_WSEGSPACE:
            return kSpace;
        case U_WB_EXTEND:
        case U_WB_FORMAT:
            return kExtend;
        case U_WB_NEWLINE:
            return kNewline;
        case U_WB_CR:
            return kCarriageReturn;
        case U_WB_LF:
            return kLineFeed;
        default:
            return kIcu;  // Katakana, regional indicators, the emoji classes of older versions
    }
}

bool IsLetterClass(uint8_t c) { return c == kALetter || c == kHebrewLetter; }

// The classes of the basic plane in pages of 256, each made on first use (looking every code
// point up in ICU costs milliseconds, and most texts touch a few pages), shared by every thread.
class ClassTable {
  public:
    using Page = std::array<uint8_t, 256>;

    ClassTable() {
        for (unsigned c = 0; c < 0x80; ++c) ascii_[c] = ClassFromIcu(static_cast<UChar32>(c));
    }

    uint8_t operator()(char16_t c) const {
        if (c < 0x80) return ascii_[c];
        const Page* page = pages_[c >> 8].load(std::memory_order_acquire);
        if (page == nullptr) page = MakePage(c >> 8);
        return (*page)[c & 0xFFu];
    }

    // ICU's own rules where they differ from the characters' properties, as seen in how ICU
    // segments probe texts (version 72 takes "@" for a letter; the colons are no MidLetter).
    void Override(char16_t c, Wb wb) {
        if (c < 0x80) ascii_[c] = wb;
        const Page* page = pages_[c >> 8].load(std::memory_order_acquire);
        if (page == nullptr) page = MakePage(c >> 8);
        (*const_cast<Page*>(page))[c & 0xFFu] = wb;
    }

  private:
    const Page* MakePage(unsigned index) const {
        auto* page = new Page;
        for (unsigned i = 0; i < 256; ++i)
            (*page)[i] = ClassFromIcu(static_cast<UChar32>((index << 8) | i));
        const Page* expected = nullptr;
        // Pages live as long as the process; a thread that lost the race drops its own.
        if (!pages_[index].compare_exchange_strong(expected, page, std::memory_order_acq_rel)) {
            delete page;
            return expected;
        }
        return page;
    }

    std::array<uint8_t, 0x80> ascii_{};  // the most frequent page's first half, without the load
    mutable std::array<std::atomic<const Page*>, 256> pages_{};
};

ClassTable& Classes() {
    static ClassTable* const table = new ClassTable;  // never destroyed: other threads may read
    return *table;
}

// The segments of text[from, to) by the table, which must hold no character left to ICU;
// emit(end, word) for each. from is the start of a segment (of the text, or a hard boundary).
// Each character's class is looked up once: at is the position looked at, c its class (kOther
// past the end, which joins nothing).
template <class Emit>
void SegmentByTable(const ClassTable& classes, const char16_t* text, size_t from, size_t to,
                    Emit&& emit) {
    size_t at = from;
    uint8_t c = at < to ? classes(text[at]) : static_cast<uint8_t>(kOther);
    const auto advance = [&] {
        ++at;
        return at < to ? classes(text[at]) : static_cast<uint8_t>(kOther);
    };
    const auto next = [&] { c = advance(); };
    const auto skipMarks = [&] {
        while (c == kExtend) c = advance();
    };
    while (at < to) {
        const uint8_t first = c;
        bool word = false;
        next();
        switch (first) {
            case kExtend:  // marks at the start of a segment stay together
                skipMarks();
                break;
            case kCarriageReturn:
                if (c == kLineFeed) next();
                break;
            case kLineFeed:
            case kNewline:
                break;
            case kSpace:
                while (c == kSpace) c = advance();
                skipMarks();
                break;
            case kALetter:
            case kHebrewLetter:
            case kNumeric:
            case kExtendNumLet: {
                uint8_t x = first;    // the last base character taken
                size_t baseEnd = at;  // just after it
                word = first != kExtendNumLet;
                skipMarks();
                while (at < to) {
                    const uint8_t y = c;
                    if ((IsLetterClass(x) && (IsLetterClass(y) || y == kNumeric)) ||
                        (x == kNumeric && (y == kNumeric || IsLetterClass(y))) ||
                        y == kExtendNumLet ||
                        (x == kExtendNumLet && (IsLetterClass(y) || y == kNumeric))) {
                        x = y;
                        word = true;
                        next();
                        baseEnd = at;
                        skipMarks();
                        continue;
                    }
                    // A middle character between two letters (6, 7), a double quote between two
                    // Hebrew letters (7b, 7c), a middle character between two digits (11, 12):
                    // what follows the middle character decides, so the scan may step back.
                    if (y < kMidLetter || y > kDoubleQuote) break;
                    const size_t middle = at;
                    next();
                    skipMarks();
                    const uint8_t z = c;
                    if ((IsLetterClass(x) && IsLetterClass(z) &&
                         (y == kMidLetter || y == kMidNumLet || y == kSingleQuote)) ||
                        (x == kHebrewLetter && y == kDoubleQuote && z == kHebrewLetter) ||
                        (x == kNumeric && z == kNumeric &&
                         (y == kMidNum || y == kMidNumLet || y == kSingleQuote))) {
                        x = z;
                        word = true;
                        next();
                        baseEnd = at;
                        skipMarks();
                        continue;
                    }
                    if (x == kHebrewLetter && y == kSingleQuote) {
                        // A Hebrew letter keeps a single quote after it (7a), which ends the
                        // word with the marks after it.
                        x = y;
                        word = true;
                        baseEnd = middle + 1;
                    } else {
                        at = middle;
                        c = y;
                    }
                    break;
                }
                // The rules that end in a connector or in 7a's quote take no marks after it:
                // those come by the rule of any character, whose status is none.
                if ((x == kExtendNumLet || x == kSingleQuote) && at > baseEnd) word = false;
                break;
            }
            default:  // anything else, with the marks after it
                skipMarks();
                break;
        }
        emit(at, word);
    }
}

bool IsWordStatus(int32_t status) { return status >= UBRK_WORD_NONE_LIMIT; }

}  // namespace

struct WordBoundaries::Impl {
    std::unique_ptr<icu::BreakIterator> words;

    Impl() {
        UErrorCode status = U_ZERO_ERROR;
        words.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) words.reset();
    }

    // ICU's segments of text[from, to) as a text of their own.
    template <class Emit>
    void SegmentByIcu(const char16_t* text, size_t from, size_t to, Emit&& emit) {
        if (!words || from >= to) return;
        const icu::UnicodeString alias(false, text + from, static_cast<int32_t>(to - from));
        words->setText(alias);
        words->first();
        for (int32_t end = words->next(); end != icu::BreakIterator::DONE; end = words->next()) {
            emit(from + static_cast<size_t>(end), IsWordStatus(words->getRuleStatus()));
        }
    }

    // The segments of text, by the table where it can and ICU around each character it cannot.
    template <class Emit>
    void Segment(std::u16string_view text, Emit&& emit) {
        const ClassTable& classes = Classes();
        const char16_t* units = text.data();
        const size_t n = text.size();
        if (!words) return;
        if (!FastPathInUse()) {
            SegmentByIcu(units, 0, n, emit);
            return;
        }
        const auto isHard = [&](size_t q) {
            if (q == 0 || q >= n) return true;
            const uint8_t c = classes(units[q]);
            return classes(units[q - 1]) == kSpace && c != kSpace && c != kExtend &&
                   c != kIcuJoiner;
        };
        // Text before done is segmented. Each character for ICU takes the stretch from the hard
        // boundary before it to the one after it to ICU; stretches that meet go as one.
        size_t done = 0;
        size_t icuStart = 0;
        size_t icuEnd = 0;  // a stretch not yet given to ICU, when icuEnd > icuStart
        for (size_t i = 0; i < n;) {
            if (classes(units[i]) < kIcu) {
                ++i;
                continue;
            }
            size_t start = i;
            while (start > done && !isHard(start)) --start;
            size_t end = i + 1;
            while (!isHard(end)) ++end;
            if (icuEnd > icuStart && start > icuEnd) {
                SegmentByIcu(units, icuStart, icuEnd, emit);
                icuStart = icuEnd;
            }
            if (icuEnd == icuStart) {
                SegmentByTable(classes, units, done, start, emit);
                icuStart = start;
            }
            icuEnd = end;
            done = end;
            i = end;
        }
        SegmentByIcu(units, icuStart, icuEnd, emit);
        SegmentByTable(classes, units, done, n, emit);
    }
};

namespace {

// Probe texts: each printable ASCII character in the places the rules distinguish, and the
// classes beyond ASCII whose rules the table has. The table is used only where ICU segments all
// of them as it does.
std::vector<std::u16string> ProbeTexts() {
    std::vector<std::u16string> probes;
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        const std::u16string one(1, c);
        for (const char16_t* pattern :
             {u"a?b", u"1?2", u"??", u"a?", u"?a", u"1?", u"?1", u"?", u"a??b", u"1??2", u"_?_",
              u"a ? b", u"\u05D0?\u05D1", u"\u05D0?"}) {
            std::u16string text(pattern);
            for (char16_t& unit : text) {
                if (unit == u'?') unit = c;
            }
            probes.push_back(text);
        }
    }
    for (const char16_t* text : {u"a\u00ADb",
                                 u"a\u0301b",
                                 u"\u0301a",
                                 u" \u0301a",
                                 u"\u0301\u0301 a",
                                 u"a\u0301 \u0301",
                                 u"\u05D0'\u05D1",
                                 u"\u05D0\"\u05D1",
                                 u"\u05D0'",
                                 u"a\u00B7b",
                                 u"ab\u2019s",
                                 u"a\u2018b",
                                 u"3\u066B14",
                                 u"\u0661\u0662",
                                 u"a\u0387b",
                                 u"\u0430\u0431\u0432 \u0433",
                                 u"\u0531\u0532.\u0533",
                                 u"\u10D0\u10D1",
                                 u"a\u202Fb",
                                 u"a\u2060b",
                                 u"\u00AA\u00BA",
                                 u"a\u200Bb",
                                 u"a\u2028b",
                                 u"a\u0085b",
                                 u"a\u000Bb",
                                 u"a\r\nb",
                                 u"a\u3000b",
                                 u"a\u2002\u2003b",
                                 u"1\u2044 2",
                                 u"a.b.c",
                                 u"1.2.3",
                                 u"a.1",
                                 u"1.a",
                                 u"x\uFE52y",
                                 u"x\uFF0Ey",
                                 u"x\uFE13y",
                                 u"x\u2024y"}) {
        probes.emplace_back(text);
    }
    return probes;
}

std::atomic<int> fastPathState{0};  // 0 not decided, 1 in use, 2 not in use
std::mutex fastPathMutex;

}  // namespace

bool WordBoundaries::FastPathInUse() { return fastPathState.load(std::memory_order_acquire) == 1; }

WordBoundaries::WordBoundaries() : impl_(std::make_unique<Impl>()) {
    if (!impl_->words || fastPathState.load(std::memory_order_acquire) != 0) return;
    std::lock_guard<std::mutex> lock(fastPathMutex);
    if (fastPathState.load(std::memory_order_relaxed) != 0) return;
    ClassTable& classes = Classes();
    std::vector<Segment> byIcu;
    // ICU's own rules where they part from the properties.
    const auto one = [&](std::u16string_view text) {
        FindSegmentsWithIcu(text, byIcu);
        return byIcu.size() == 1;
    };
    const auto isWord = [&](std::u16string_view text) {
        FindSegmentsWithIcu(text, byIcu);
        return byIcu.size() == 1 && byIcu[0].word;
    };
    if (isWord(u"@") && one(u"a@b")) classes.Override(u'@', kALetter);
    for (char16_t colon : {u':', u'\uFE55', u'\uFF1A'}) {
        if (classes(colon) == kMidLetter && !one(std::u16string{u'a', colon, u'b'})) {
            classes.Override(colon, kOther);
        }
    }
    bool agrees = true;
    std::vector<Segment> byTable;
    for (const std::u16string& probe : ProbeTexts()) {
        FindSegmentsWithIcu(probe, byIcu);
        byTable.clear();
        SegmentByTable(classes, probe.data(), 0, probe.size(), [&](size_t end, bool word) {
            byTable.push_back({end, word});
        });
        if (byTable != byIcu) {
            agrees = false;
            break;
        }
    }
    fastPathState.store(agrees ? 1 : 2, std::memory_order_release);
}

WordBoundaries::~WordBoundaries() = default;

bool WordBoundaries::HasIcu() const { return impl_->words != nullptr; }

void WordBoundaries::FindWordRuns(std::u16string_view text, std::vector<WordRun>& runs) {
    runs.clear();
    size_t start = 0;
    impl_->Segment(text, [&](size_t end, bool word) {
        if (word) runs.push_back({start, end});
        start = end;
    });
}

void WordBoundaries::FindWordRunsWithIcu(std::u16string_view text, std::vector<WordRun>& runs) {
    runs.clear();
    size_t start = 0;
    impl_->SegmentByIcu(text.data(), 0, text.size(), [&](size_t end, bool word) {
        if (word) runs.push_back({start, end});
        start = end;
    });
}

void WordBoundaries::FindSegments(std::u16string_view text, std::vector<Segment>& segments) {
    segments.clear();
    impl_->Segment(text, [&](size_t end, bool word) { segments.push_back({end, word}); });
}

void WordBoundaries::FindSegmentsWithIcu(std::u16string_view text, std::vector<Segment>& segments) {
    segments.clear();
    impl_->SegmentByIcu(text.data(), 0, text.size(), [&](size_t end, bool word) {
        segments.push_back({end, word});
    });
}

}  // namespace zqf
