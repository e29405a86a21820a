// The one place where the word table makes a word's sort key: the key the final listing is
// ordered by. Every key the table sorts by or shows comes from here, so a different kind of key
// (another collation) is a change of this class alone.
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
    // True when the key of word is word itself, so that a sort can use the word's own text
    // (lower-case words of plain letters, most words of most texts).
    bool KeyIsWord(std::u16string_view word) const;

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
