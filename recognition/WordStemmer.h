// The stems of words in the six languages of the common words, by the Snowball stemmers of
// libstemmer: the forms of a word that share its stem (walk, walks, walked, walking) make one word
// family. The stemmer decides which forms meet; it is not a dictionary, so irregular forms keep
// stems of their own (German ging and gegangen are two families, not one with gehen).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zqf {

class WordStemmer {
  public:
    // The stemmer of a language by its index among the common words' languages (0 English,
    // 1 German, 2 Spanish, 3 Portuguese, 4 Italian, 5 French); another index gives English's.
    explicit WordStemmer(int languageIndex);
    ~WordStemmer();
    WordStemmer(const WordStemmer&) = delete;
    WordStemmer& operator=(const WordStemmer&) = delete;

    // stem = the stem of the word's lower-case form (LowerCaseWithAccents), which is what the
    // stemmers take. A word the stemmer cannot take (no memory) is its own stem.
    void Stem(std::u16string_view word, std::u16string& stem);

    int LanguageIndex() const { return languageIndex_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int languageIndex_;
};

}  // namespace zqf
