// The standard sort keys of the word table (MakeSortKey's), made fast from a table of its
// answers for every character. The table makes every key it sorts by or shows in one place,
// WordTable::MakeSortKey, from this maker or from the word forms of the Unicode word mode.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zqf {

class SortKeyMaker {
  public:
    // The maker for MakeSortKey's keys, built once.
    static const SortKeyMaker& Standard();

    // key = the sort key of word (MakeSortKey(word)); reuses key's storage.
    void MakeKey(std::u16string_view word, std::u16string& key) const;

  private:
    SortKeyMaker();

    // MakeSortKey maps one character at a time (expansion, accent stripping, lower-casing), so
    // the key of a word is the keys of its characters in a row: first_[c] and, for an
    // expanded ligature, second_[c].
    std::unique_ptr<char16_t[]> first_;
    std::unique_ptr<char16_t[]> second_;
    // False if a character ever folded to nothing or to more than two; keys then come from
    // MakeSortKey itself.
    bool exact_ = true;
};

}  // namespace zqf
