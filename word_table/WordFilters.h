// The word filters of the counting path (GetWords2): a word the tokenizer hands on is dropped
// when only 7-bit ASCII words are allowed and it is not one, when it is one of the words to
// ignore, or when it is a common word and those are left out; every other word goes on to the
// next sink of the word path (the table, or in the window the display of words as found; while
// sequences of words are counted, their stage). A word dropped ends a sequence of words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/WordSink.h"
#include "word_table/WordForms.h"

namespace zqf {

// The options the filters read; the windows fill them from their controls.
struct WordFilterOptions {
    bool chkOnly7bitASCII = false;
    bool chkIgnoreCommonWords = false;
};

class WordFilters final : public WordSink {
  public:
    // The words that pass go to next, which must outlive the filters.
    explicit WordFilters(WordSink& next);
    // The options, word lists and forms of settings in front of another sink: the filters of a
    // split scan's part or of a corpus's worker.
    WordFilters(const WordFilters& settings, WordSink& next);
    WordFilters(const WordFilters&) = delete;
    WordFilters& operator=(const WordFilters&) = delete;
    // The options, word lists and forms of settings, for filters made before those were ready.
    void TakeSettingsOf(const WordFilters& settings);

    // The three filters, which compare the word's lower-case form (so a word to ignore or a
    // common word is dropped in any letter case); a word that passes goes on unchanged, to
    // next's AddWordToList. With no filter on, the word goes straight on: that path is the one
    // most words take, and stays free of the filters' own work.
    void GetWords2(std::u16string_view word) override {
        if (options.chkOnly7bitASCII || options.chkIgnoreCommonWords || !strWordsToIgnore.empty()) {
            Filter(word);
        } else if (!word.empty()) {
            next_->AddWordToList(word);
        }
    }
    // A word of a word list passes straight on.
    void AddWordToList(std::u16string_view word) override { next_->AddWordToList(word); }
    // A sequence end passes on, as does a word the filters drop (Filter).
    void EndSequence() override { next_->EndSequence(); }

    // The stage the words that pass go to from now on (the count of word sequences puts its
    // stage there for the reading); it must outlive the filters or the next change.
    void SetNext(WordSink& next) { next_ = &next; }

    WordFilterOptions options;
    std::u16string strWordsToIgnore;          // " word word " in lower case, or empty
    std::vector<std::u16string> CommonWords;  // 1-based: element 0 unused, ascending binary order
    int64_t lngNumCommonWords = 0;
    // The form the word lists are matched in; null: LowerCaseWithAccents. Not owned.
    const WordForms* wordForms = nullptr;

  private:
    [[gnu::noinline]] void Filter(std::u16string_view word);
    bool Passes(std::u16string_view word);
    bool IsWordToIgnore(std::u16string_view lowerWord);

    WordSink* next_;            // never null
    std::u16string lowerWord_;  // reused, so that a word costs no allocation
    // The words to ignore as a sorted list, rebuilt whenever strWordsToIgnore changes.
    std::u16string ignoreSource_;
    std::vector<std::u16string> ignoreWords_;
    bool ignoreWordsBuilt_ = false;
};

}  // namespace zqf
