// Plural to singular. Every rule compares endings without regard to case; the case setting
// only decides whether exception words are compared lower-cased and whether a replacement
// follows the case of the ending it replaces.
#include "recognition/PluralToSingular.h"

#include "recognition/TextOperations.h"
#include "services/CaseMapping.h"

namespace zqf {
namespace {

bool EqualsIgnoringCase(std::u16string_view word, std::u16string_view lowerText) {
    if (word.size() != lowerText.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (SimpleLower(word[i]) != lowerText[i]) return false;
    }
    return true;
}

bool EndsIgnoringCase(std::u16string_view word, std::u16string_view ending) {
    return EndsWithText(word, ending, false);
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
        if (SimpleLower(tail[i]) != SimpleLower(ending[i])) return false;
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
    const char16_t last = SimpleLower(word.back());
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
    if (word.size() >= 5 && EndsIgnoringCase(word, u"ies") && !EndsIgnoringCase(word, u"aies") &&
        !EndsIgnoringCase(word, u"eies")) {
        return Replace(word, 3, pick(u"IES", u"Y", u"y"));
    }
    if (EndsIgnoringCase(word, u"shes") || EndsIgnoringCase(word, u"sses") ||
        EndsIgnoringCase(word, u"zzes")) {
        return Replace(word, 2, u"");
    }
    if (EndsIgnoringCase(word, u"oes") && !isWord(u"floes") && !isWord(u"shoes")) {
        return Replace(word, 3, pick(u"OES", u"O", u"o"));
    }
    if (EndsIgnoringCase(word, u"es") && !EndsIgnoringCase(word, u"ees") &&
        !EndsIgnoringCase(word, u"aes") && !EndsIgnoringCase(word, u"oes")) {
        return Replace(word, 2, pick(u"ES", u"E", u"e"));
    }
    if (EndsIgnoringCase(word, u"s") && !EndsIgnoringCase(word, u"ss") &&
        !EndsIgnoringCase(word, u"us") && !EndsIgnoringCase(word, u"is") &&
        !EndsIgnoringCase(word, u"ics")) {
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
