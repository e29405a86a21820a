// The stage of the word path that groups the forms of a word into one entry: the words that
// reach it are counted as forms in a table of its own, and at the end of the count each family
// of forms with one stem (WordStemmer) goes on to the word table as one entry, under the
// family's most frequent form (of equally frequent ones the alphabetically first) with the
// family's total. The forms of each family stay to be listed beside it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "recognition/WordSink.h"
#include "recognition/WordStemmer.h"
#include "services/RunControl.h"
#include "word_table/WordTable.h"

namespace zqf {

// One form of a family as the listing reads it: a view of the stage's own text, valid while the
// stage lives and until its next count.
struct WordFamilyMember {
    std::u16string_view form;
    int64_t count = 0;
};

class WordFamilies final : public WordSink {
  public:
    // The families of languageIndex's stemmer (0 English … 5 French) go to table, which must be
    // empty when they are handed on and outlive the stage. The forms are counted in a table with
    // table's limits and word forms.
    WordFamilies(int languageIndex, WordTable& table);
    WordFamilies(const WordFamilies&) = delete;
    WordFamilies& operator=(const WordFamilies&) = delete;

    // A word that passed the filters, counted as a form.
    void AddWordToList(std::u16string_view word) override { forms_.AddWordToList(word); }
    void GetWords2(std::u16string_view word) override { AddWordToList(word); }
    // The forms a part of the text counted into a table of its own (a split scan's part, a
    // corpus's files), added in the order of the text.
    void AddWordsOf(WordTable&& part) { forms_.AddWordsOf(std::move(part)); }
    // The table the forms are counted in: the settings of a part's table, and the table in
    // which the display of words as found sees which forms are new.
    WordTable& Forms() { return forms_; }
    const WordTable& Forms() const { return forms_; }

    // The forms as a table counted them (the word path's own table during the reading), in
    // place of the stage's.
    void TakeForms(WordTable&& forms) { forms_ = std::move(forms); }
    // A new count: no forms and no families.
    void Reset();
    // The end of the count: every family goes on to the table as one word with its total, in
    // the order in which the families' first forms were found; yields to run once per form.
    // May throw std::bad_alloc, as the table's adding does.
    void HandOnFamilies(RunControl* run = nullptr);

    // The forms of the family at a place of the table's order of discovery (1 for the first
    // family found), most frequent first, equally frequent ones alphabetically; none out of
    // range or before the families were handed on.
    std::vector<WordFamilyMember> MembersAt(int64_t place) const;
    int LanguageIndex() const { return stemmer_.LanguageIndex(); }

  private:
    // True when form a is listed before form b: the more frequent, then the alphabetically
    // first (by the table's sort keys), then the first in binary order.
    bool ListedBefore(const WordFamilyMember& a, const WordFamilyMember& b);

    WordStemmer stemmer_;
    WordTable& table_;
    WordTable forms_;
    // The forms' table indices, family after family, each family's in listed order; a family's
    // run starts at familyStart_[place - 1].
    std::vector<uint32_t> members_;
    std::vector<uint32_t> familyStart_;
    std::u16string keyA_, keyB_;
};

}  // namespace zqf
