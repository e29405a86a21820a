// The word filters of GetWords2.
#include "word_table/WordFilters.h"

#include <algorithm>
#include <cstring>

#include "recognition/CharacterClasses.h"
#include "word_table/WordTable.h"

namespace zqf {

WordFilters::WordFilters(WordSink& next) : next_(&next) {}

// The sorted ignore list is not copied; these filters build their own at the first lookup, so no
// two filters share that state.
WordFilters::WordFilters(const WordFilters& settings, WordSink& next)
    : options(settings.options),
      strWordsToIgnore(settings.strWordsToIgnore),
      CommonWords(settings.CommonWords),
      lngNumCommonWords(settings.lngNumCommonWords),
      wordForms(settings.wordForms),
      next_(&next) {}

// next_ stays as it is. The sorted ignore list needs no reset here, since IsWordToIgnore compares
// its source text at each lookup.
void WordFilters::TakeSettingsOf(const WordFilters& settings) {
    options = settings.options;
    strWordsToIgnore = settings.strWordsToIgnore;
    CommonWords = settings.CommonWords;
    lngNumCommonWords = settings.lngNumCommonWords;
    wordForms = settings.wordForms;
}

void WordFilters::Filter(std::u16string_view word) {
    if (!Passes(word)) {
        // The words on either side of a dropped word were not neighbours in the text, so the
        // sequence is ended instead of letting them join.
        next_->EndSequence();
        return;
    }
    next_->AddWordToList(word);
}

bool WordFilters::Passes(std::u16string_view word) {
    // The cheapest test comes first and reads the word as it came, before any lower-casing or
    // folding is paid for.
    if (options.chkOnly7bitASCII && !IsSevenBitAscii(word)) return false;
    // Without words to ignore or common words to look up, the lower-cased form is not needed.
    const bool searchCommonWords = options.chkIgnoreCommonWords && lngNumCommonWords > 0;
    if (!strWordsToIgnore.empty() || searchCommonWords) {
        if (wordForms != nullptr) {
            wordForms->MakeFilterForm(word, lowerWord_);
        } else {
            lowerWord_.assign(word);
            LowerCaseWithAccentsInPlace(lowerWord_);
        }
        if (IsWordToIgnore(lowerWord_)) return false;
        int64_t pos = 0;
        if (searchCommonWords && BinarySearch(lowerWord_, CommonWords, lngNumCommonWords, pos, 1)) {
            return false;
        }
    }
    return !word.empty();
}

// True when " " + lowerWord + " " occurs in strWordsToIgnore. For a word without spaces that is
// the same as being one of the pieces between two consecutive spaces, which a sorted list
// answers without scanning the whole text for every word.
bool WordFilters::IsWordToIgnore(std::u16string_view lowerWord) {
    const std::u16string& source = strWordsToIgnore;
    if (source.empty()) return false;
    // No piece between two spaces can contain a space, so such a word is searched for in the text
    // itself: "front of" is found in " in front of ", though the sorted list holds only the single
    // words.
    if (lowerWord.find(u' ') != std::u16string_view::npos) {
        std::u16string probe;
        probe.reserve(lowerWord.size() + 2);
        probe.append(u" ").append(lowerWord).append(u" ");
        return source.find(probe) != std::u16string::npos;
    }
    // strWordsToIgnore is a public field that can change without notice, so its content is
    // compared with the copy the list was built from. Sizes are compared first, which keeps memcmp
    // within both buffers.
    if (!ignoreWordsBuilt_ || ignoreSource_.size() != source.size() ||
        std::memcmp(ignoreSource_.data(), source.data(), source.size() * sizeof(char16_t)) != 0) {
        ignoreSource_ = source;
        ignoreWords_.clear();
        size_t space = source.find(u' ');
        // In " the of " the spaces at 0, 4 and 7 give "the" and "of". Each closing space also
        // opens the next piece, and text before the first or after the last space is left out, as
        // it lacks a space on one side.
        while (space != std::u16string::npos) {
            const size_t next = source.find(u' ', space + 1);
            if (next == std::u16string::npos) break;
            ignoreWords_.push_back(source.substr(space + 1, next - space - 1));
            space = next;
        }
        // The order serves both steps that follow: unique removes only adjacent duplicates, and
        // lower_bound needs an ascending list.
        std::sort(ignoreWords_.begin(), ignoreWords_.end());
        ignoreWords_.erase(std::unique(ignoreWords_.begin(), ignoreWords_.end()),
                           ignoreWords_.end());
        ignoreWordsBuilt_ = true;
    }
    auto found = std::lower_bound(
        ignoreWords_.begin(), ignoreWords_.end(), lowerWord,
        [](const std::u16string& a, std::u16string_view b) { return std::u16string_view(a) < b; });
    // lower_bound gives the first entry not less than the word, which may be a later word or the
    // end, so equality still has to be checked.
    return found != ignoreWords_.end() && std::u16string_view(*found) == lowerWord;
}

}  // namespace zqf
