// Line clean-up, set searches and the word tests of the tokenizer.
#include "recognition/TextOperations.h"

#include <algorithm>
#include <array>

#include "recognition/CharacterClasses.h"
#include "services/CaseMapping.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kFormFeed = 12;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kNoBreakSpace = 0xA0;

// Characters are compared exactly, so a set must hold both cases of a letter to match both. An
// empty set matches nothing.
bool InSet(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

// The 0-based index of a 1-based start, with starts below 1 taken as 1.
size_t StartIndex(int64_t start) { return start < 1 ? 0 : static_cast<size_t>(start - 1); }

}  // namespace

// Works in three passes whose order matters. Backspaces go first, so that a CR and LF with only a
// backspace between them still meet and count as one line end. The second pass keeps the CR of
// such a pair and skips its LF, and the third turns that CR into the single space.
std::u16string CleanLine(std::u16string_view text, bool keepTabs) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c != kBackspace) out.push_back(c);
    }
    std::u16string joined;
    joined.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        joined.push_back(out[i]);
        if (out[i] == kCarriageReturn && i + 1 < out.size() && out[i + 1] == kLineFeed) ++i;
    }
    for (char16_t& c : joined) {
        if (c == kLineFeed || c == kFormFeed || c == kCarriageReturn || c == kNoBreakSpace)
            c = u' ';
        if (c == kTab && !keepTabs) c = u' ';
    }
    return joined;
}

std::u16string ReplaceDoubleHyphens(std::u16string_view text) {
    std::u16string out(text);
    size_t p = out.find(u"--");
    while (p != std::u16string::npos) {
        // The p >= 2 test must come first, because p - 2 would wrap around for a pair at index 0
        // or 1. The tests look at out, where earlier pairs are already blanked. "x -- y" has its
        // pair at index 2 and becomes x, four spaces, y.
        if (p >= 2 && out.compare(p - 2, 4, u"<!--") != 0 && out.compare(p, 3, u"-->") != 0) {
            out[p] = u' ';
            out[p + 1] = u' ';
        }
        // Going on two characters further, whether the pair was blanked or kept, keeps pairs from
        // overlapping: in "ab---c" the pair at index 2 is blanked and the third hyphen stays.
        p = out.find(u"--", p + 2);
    }
    return out;
}

// The clean-up writes at or behind the read position, so it can work in place. The double-hyphen
// test of a pair needs the character after it, so each pair is judged one character late, once
// that character has been cleaned too; pairs are taken left to right without overlapping.
void CleanLineInPlace(std::u16string& text, bool keepTabs, bool blankDoubleHyphens) {
    char16_t* out = text.data();
    const size_t n = text.size();
    // Most lines hold nothing to clean: a branch-free look over them first (which the compiler
    // turns into vector code) leaves them as they are.
    const char16_t hyphen = blankDoubleHyphens ? u'-' : u'\0';
    unsigned candidates = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = out[i];
        // A false hit, such as a single hyphen or a tab that is kept, only costs the full pass
        // below. Without blankDoubleHyphens the character compared is U+0000, which c < 14 already
        // catches, so hyphens then start no pass.
        candidates |= static_cast<unsigned>(c < 14) | static_cast<unsigned>(c == kNoBreakSpace) |
                      static_cast<unsigned>(c == hyphen);
    }
    if (candidates == 0) return;
    // w is the write position and never passes the read position r, so no character is overwritten
    // before it has been read.
    size_t w = 0;
    size_t nextPair = 0;  // first index where a "--" may start
    bool afterCarriageReturn = false;
    auto judgePair = [&](size_t s, bool closedByGreaterThan) {
        // Moves on even when the pair is kept, as the p + 2 step of ReplaceDoubleHyphens does. For
        // "a---b" the pair at index 1 is kept and nextPair becomes 3, so the hyphens at 2 and 3
        // are not taken for a second pair.
        nextPair = s + 2;
        if (s < 2) return;
        if (out[s - 2] == u'<' && out[s - 1] == u'!') return;
        if (closedByGreaterThan) return;
        out[s] = u' ';
        out[s + 1] = u' ';
    };
    for (size_t r = 0; r < n; ++r) {
        char16_t c = out[r];
        if (c < 14) {
            // Leaves afterCarriageReturn as it is, so that CR, backspace, LF still gives one
            // space, as in CleanLine.
            if (c == kBackspace) continue;
            if (c == kLineFeed && afterCarriageReturn) {
                // Cleared because only one LF belongs to a CR: CR LF LF gives two spaces.
                afterCarriageReturn = false;
                continue;
            }
            afterCarriageReturn = c == kCarriageReturn;
            if (c == kLineFeed || c == kFormFeed || c == kCarriageReturn ||
                (c == kTab && !keepTabs)) {
                c = u' ';
            }
        } else if (c == kNoBreakSpace) {
            afterCarriageReturn = false;
            c = u' ';
        } else {
            afterCarriageReturn = false;
        }
        out[w] = c;
        // out[w] already holds the cleaned character after the pair, and the pair itself lies at w
        // - 2 and w - 1. Blanking it changes only places behind w, which are not read from the
        // source again.
        if (blankDoubleHyphens && w >= 2 && out[w - 1] == u'-' && out[w - 2] == u'-' &&
            w - 2 >= nextPair) {
            judgePair(w - 2, c == u'>');
        }
        ++w;
    }
    // A pair that ends the text has no character after it to set off its test in the loop, so it
    // is judged here, with no ">" to close it.
    if (blankDoubleHyphens && w >= 2 && out[w - 1] == u'-' && out[w - 2] == u'-' &&
        w - 2 >= nextPair) {
        judgePair(w - 2, false);
    }
    text.resize(w);
}

std::u16string RemoveChars(std::u16string_view text, std::u16string_view set) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (!InSet(set, c)) out.push_back(c);
    }
    return out;
}

std::u16string ReplaceCharsWith(std::u16string_view text, std::u16string_view set,
                                std::u16string_view replacement) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (InSet(set, c)) {
            out.append(replacement);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Returns the first character of text that is in set, not the first member of set that occurs:
// "a;b,c" searched from 1 for ",;" gives position 2 and member 2. A start beyond the end finds
// nothing, and both fields stay 0.
FoundChar FindFirstOf(std::u16string_view text, int64_t start, std::u16string_view set) {
    for (size_t i = StartIndex(start); i < text.size(); ++i) {
        size_t member = set.find(text[i]);
        if (member != std::u16string_view::npos) {
            return {static_cast<int64_t>(i) + 1, static_cast<int64_t>(member) + 1};
        }
    }
    return {};
}

int64_t FindFirstNotOf(std::u16string_view text, int64_t start, std::u16string_view set) {
    if (text.empty()) return 0;
    // This answer does not depend on start, and it comes after the test for an empty text, which
    // wins when both are empty.
    if (set.empty()) return 1;
    size_t i = StartIndex(start);
    // A set of one character needs no search for each position; the result is the same as that of
    // the general loop.
    if (set.size() == 1) {
        const char16_t only = set[0];
        while (i < text.size() && text[i] == only) ++i;
    } else {
        while (i < text.size() && InSet(set, text[i])) ++i;
    }
    return i < text.size() ? static_cast<int64_t>(i) + 1 : 0;
}

std::u16string SafeLeft(std::u16string_view text, int64_t n) {
    // Tested before the cast, which would make a negative n a huge count. An n beyond the end
    // gives the whole text, since substr stops there.
    if (n <= 0) return {};
    return std::u16string(text.substr(0, static_cast<size_t>(n)));
}

// A character has an ANSI code of 32 or less exactly when it is U+0000 to U+0020: every other
// character maps to a code above 127 or to "?".
namespace {

bool IsControlOrSpace(char16_t c) { return c <= u' '; }

}  // namespace

std::u16string TrimControlChars(std::u16string_view text) {
    return std::u16string(TrimIf(text, IsControlOrSpace));
}

void TrimControlCharsInPlace(std::u16string& text) {
    const std::u16string_view kept = TrimIf(std::u16string_view(text), IsControlOrSpace);
    // The offset is only meaningful because kept is a view into text's own buffer, so it has to be
    // taken before text changes.
    const auto first = static_cast<size_t>(kept.data() - text.data());
    // The tail is cut before the front is erased, so that the erase moves only the characters that
    // stay.
    text.resize(first + kept.size());
    text.erase(0, first);
}

namespace {

bool IsWordChar(char16_t c, std::u16string_view allowedChars) {
    // Above U+00FF allowedChars is not consulted: the character is a word character only if
    // IsAnsiLetterAboveLatin1 says so.
    if (c > 0xFFu) return IsAnsiLetterAboveLatin1(c);
    const unsigned b = c;
    // The gaps at 215 and 247 leave out × and ÷. These, like digits and punctuation, count only
    // when allowedChars holds the character that AnsiChr gives for the code.
    const bool letter = (b >= 65 && b <= 90) || (b >= 97 && b <= 122) || (b >= 192 && b <= 214) ||
                        (b >= 216 && b <= 246) || b >= 248;
    return letter || InSet(allowedChars, AnsiChr(b));
}

}  // namespace

bool IsWordCharacter(std::u16string_view c, std::u16string_view allowedChars) {
    return !c.empty() && IsWordChar(c[0], allowedChars);
}

int64_t GetWordLength(std::u16string_view text, int64_t start, std::u16string_view allowedChars) {
    size_t i = StartIndex(start);
    int64_t n = 0;
    // A longer run is reported as kMaxWordRun characters. With no allowedChars, "it's" from 1
    // gives 2, as the apostrophe stops the run; a start beyond the end gives 0.
    while (n < kMaxWordRun && i < text.size() && IsWordChar(text[i], allowedChars)) {
        ++n;
        ++i;
    }
    return n;
}

std::u16string TrimTrailingChars(std::u16string_view word, std::u16string_view set) {
    // A word made up wholly of characters of set comes back empty.
    size_t n = word.size();
    while (n > 0 && InSet(set, word[n - 1])) --n;
    return std::u16string(word.substr(0, n));
}

bool IsNegatedAuxiliaryStem(std::u16string_view word) {
    // "isn" is the shortest and "shouldn" the longest; all end in n.
    if (word.size() < 3 || word.size() > 7 || LowerFast(word.back()) != u'n') return false;
    static constexpr std::array<std::u16string_view, 11> kStems = {
        u"aren", u"couldn",  u"didn", u"doesn", u"hadn",  u"hasn",
        u"isn",  u"shouldn", u"wasn", u"weren", u"wouldn"};
    // The length test above keeps the copy within these seven places. The view made from it has
    // the word's own length, so the unused zeros do not take part in the comparison.
    std::array<char16_t, 7> lower{};
    for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerFast(word[i]);
    const std::u16string_view lowered(lower.data(), word.size());
    return std::find(kStems.begin(), kStems.end(), lowered) != kStems.end();
}

// A single character counts as a repetition and an empty word does not. The comparison is exact,
// so "aaa" is one and "Aaa" is not.
bool IsRepetitionOfOneChar(std::u16string_view word) {
    word = TrimSpaces(word);
    if (word.empty()) return false;
    const char16_t first = word[0];
    for (char16_t c : word) {
        if (c != first) return false;
    }
    return true;
}

bool IsRomanNumeralLetter(char16_t c) {
    switch (UpperFast(c)) {
        case u'I':
        case u'V':
        case u'X':
        case u'L':
        case u'C':
        case u'D':
        case u'M':
            return true;
        default:
            return false;
    }
}

// Only the letters are tested, not their order or value, so "IIII" counts as well as "IV".
bool IsRomanNumeral(std::u16string_view word) {
    word = TrimSpaces(word);
    if (word.empty()) return false;
    // Most words fail on their first letters, so the letter test comes before the word list.
    for (char16_t c : word) {
        if (!IsRomanNumeralLetter(c)) return false;
    }
    static constexpr std::array<std::u16string_view, 9> kEnglishWords = {
        u"DIM", u"MID", u"VIM", u"CID", u"LID", u"LIVID", u"VIVID", u"CIVIL", u"DILL"};
    for (std::u16string_view english : kEnglishWords) {
        // Equal sizes are needed before the loop, which uses one index for both words. The list is
        // in capitals, hence UpperFast on the word's side only.
        if (english.size() != word.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i) same = UpperFast(word[i]) == english[i];
        if (same) return false;
    }
    return true;
}

}  // namespace zqf
