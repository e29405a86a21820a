// Plural to singular. Every rule compares endings without regard to case; the case setting
// only decides whether exception words are compared lower-cased and whether a replacement
// follows the case of the ending it replaces.
#include "recognition/PluralToSingular.h"

#include <algorithm>

#include "recognition/TextOperations.h"
#include "services/CaseMapping.h"

namespace zqf {
namespace {

bool EqualsIgnoringCase(std::u16string_view word, std::u16string_view lowerText) {
    if (word.size() != lowerText.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (LowerFast(word[i]) != lowerText[i]) return false;
    }
    return true;
}

bool EndsExactly(std::u16string_view word, std::u16string_view ending) {
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

PluralEdit Replace(std::u16string_view word, size_t removed, std::u16string_view replacement) {
    return {true, word.size() - removed, replacement};
}

}  // namespace

bool EndsWithText(std::u16string_view word, std::u16string_view ending, bool caseSignificant) {
    if (word.size() < ending.size()) return false;
    std::u16string_view tail = word.substr(word.size() - ending.size());
    if (caseSignificant) return tail == ending;
    for (size_t i = 0; i < tail.size(); ++i) {
        if (LowerFast(tail[i]) != LowerFast(ending[i])) return false;
    }
    return true;
}

std::u16string ReplaceEnding(std::u16string_view word, std::u16string_view ending,
                             std::u16string_view replacement, bool caseSignificant) {
    if (!EndsWithText(word, ending, caseSignificant)) return std::u16string(word);
    std::u16string out(word.substr(0, word.size() - ending.size()));
    out.append(replacement);
    return out;
}

PluralEdit FindPluralEdit(std::u16string_view word, bool caseSignificant) {
    if (word.size() <= 2) return {};
    // Every rule but the first needs a final s, and the first needs a final e.
    const char16_t last = LowerFast(word.back());
    if (last != u's' && last != u'e') return {};
    if (EqualsIgnoringCase(word, u"rights") || EqualsIgnoringCase(word, u"species")) return {};

    // With case not significant the word arrives lower-cased, and exception words are
    // compared as they stand.
    auto isWord = [&](std::u16string_view lowerText) {
        return caseSignificant ? EqualsIgnoringCase(word, lowerText) : word == lowerText;
    };
    auto pick = [&](std::u16string_view upperEnding, std::u16string_view upper,
                    std::u16string_view lower) {
        return caseSignificant && EndsExactly(word, upperEnding) ? upper : lower;
    };

    if (isWord(u"lice") || isWord(u"mice")) {
        return {true, 1, pick(u"ICE", u"OUSE", u"ouse")};
    }
    if (last != u's') return {};

    // The endings below are compared without regard to case: the last four characters,
    // lower-cased once, right-aligned (a shorter word leaves zeros in front).
    char16_t tailBuffer[4] = {};
    const size_t tailLength = std::min<size_t>(4, word.size());
    for (size_t i = 0; i < tailLength; ++i) {
        tailBuffer[4 - tailLength + i] = LowerFast(word[word.size() - tailLength + i]);
    }
    const std::u16string_view tail(tailBuffer, 4);
    auto ends = [&](std::u16string_view ending) { return tail.ends_with(ending); };

    if (word.size() >= 5 && ends(u"ies") && !ends(u"aies") && !ends(u"eies")) {
        return Replace(word, 3, pick(u"IES", u"Y", u"y"));
    }
    if (ends(u"shes") || ends(u"sses") || ends(u"zzes")) return Replace(word, 2, u"");
    if (ends(u"oes") && !isWord(u"floes") && !isWord(u"shoes")) {
        return Replace(word, 3, pick(u"OES", u"O", u"o"));
    }
    if (ends(u"es") && !ends(u"ees") && !ends(u"aes") && !ends(u"oes")) {
        return Replace(word, 2, pick(u"ES", u"E", u"e"));
    }
    if (!ends(u"ss") && !ends(u"us") && !ends(u"is") && !ends(u"ics")) {
        return Replace(word, 1, u"");
    }
    return {};
}

std::u16string PluralToSingular(std::u16string_view word, bool caseSignificant) {
    word = TrimSpaces(word);
    PluralEdit edit = FindPluralEdit(word, caseSignificant);
    if (!edit.changed) return std::u16string(word);
    std::u16string out(word.substr(0, edit.keep));
    out.append(edit.replacement);
    return out;
}

}  // namespace zqf
