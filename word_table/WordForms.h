// The forms the word table derives from a counted word: the sort key of the final sort and the
// form the words to ignore and the common words are looked up by. Without one, the table uses
// MakeSortKey and LowerCaseWithAccents; the Unicode word mode gives its own.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

class WordForms {
  public:
    virtual ~WordForms() = default;
    // Replaces key with the word's sort key: keys compared by code unit order the listing.
    // Called from the threads of a split scan at the same time.
    virtual void MakeSortKey(std::u16string_view word, std::u16string& key) const = 0;
    // Replaces form with what the word filters compare.
    virtual void MakeFilterForm(std::u16string_view word, std::u16string& form) const = 0;
};

}  // namespace zqf
