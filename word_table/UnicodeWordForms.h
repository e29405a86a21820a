// The word forms of the Unicode word mode: ICU's root collation for the alphabetical order (the
// same order whatever the user's locale) and the case folding of the mode for the word filters.
#pragma once

#include <string>
#include <string_view>

#include "word_table/WordForms.h"

namespace zqf {

// The root collation sort key of word, its bytes two to a code unit (high byte first), so that
// comparing keys by code unit compares the bytes as ICU means them to be compared. Falls back
// to the word itself if no collator can be made.
void MakeCollationSortKey(std::u16string_view word, std::u16string& key);

class UnicodeWordForms final : public WordForms {
  public:
    // The forms with the default or the Turkish and Azerbaijani folding of I; they live as long
    // as the program, so a table may keep a pointer to one.
    static const UnicodeWordForms& For(bool turkic);

    void MakeSortKey(std::u16string_view word, std::u16string& key) const override;
    void MakeFilterForm(std::u16string_view word, std::u16string& form) const override;

  private:
    explicit UnicodeWordForms(bool turkic) : turkic_(turkic) {}
    bool turkic_;
};

}  // namespace zqf
