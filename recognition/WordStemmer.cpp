// The Snowball stemmers, through libstemmer's C interface in UTF-8.
#include "recognition/WordStemmer.h"

#include <libstemmer.h>

#include <array>

#include "recognition/CharacterClasses.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

// libstemmer's names of the algorithms, by language index.
constexpr std::array<const char*, 6> kAlgorithms = {"english",    "german",  "spanish",
                                                    "portuguese", "italian", "french"};

}  // namespace

// The lower-case buffer keeps its capacity from word to word. Stem writes to it and to the
// stemmer's own state, so one WordStemmer must not serve two threads at once.
struct WordStemmer::Impl {
    sb_stemmer* stemmer = nullptr;
    std::u16string lower;
    ~Impl() { sb_stemmer_delete(stemmer); }
};

WordStemmer::WordStemmer(int languageIndex)
    : impl_(std::make_unique<Impl>()),
      languageIndex_(languageIndex >= 0 && languageIndex < static_cast<int>(kAlgorithms.size())
                         ? languageIndex
                         : 0) {
    // With no encoding named, libstemmer works in UTF-8. A null result is kept as it is, and Stem
    // then gives back the lower-case word.
    impl_->stemmer = sb_stemmer_new(kAlgorithms[static_cast<size_t>(languageIndex_)], nullptr);
}

// Defined here because the unique_ptr can delete Impl only where that type is complete.
WordStemmer::~WordStemmer() = default;

void WordStemmer::Stem(std::u16string_view word, std::u16string& stem) {
    impl_->lower.assign(word);
    LowerCaseWithAccentsInPlace(impl_->lower);
    const std::string utf8 = Utf16ToUtf8(impl_->lower);
    const sb_symbol* stemmed =
        impl_->stemmer == nullptr
            ? nullptr
            : sb_stemmer_stem(impl_->stemmer, reinterpret_cast<const sb_symbol*>(utf8.data()),
                              static_cast<int>(utf8.size()));
    if (stemmed == nullptr) {
        stem = impl_->lower;
        return;
    }
    // The stemmed bytes lie in the stemmer's own buffer, which its next call overwrites, so they
    // are converted into stem at once.
    const auto length = static_cast<size_t>(sb_stemmer_length(impl_->stemmer));
    stem = Utf8ToUtf16({reinterpret_cast<const char*>(stemmed), length});
}

}  // namespace zqf
