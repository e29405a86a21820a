// The sort keys of the word table, from a table of MakeSortKey's answers for every character.
#include "word_table/SortKey.h"

#include <cstdint>

#include "recognition/CharacterClasses.h"

namespace zqf {

const SortKeyMaker& SortKeyMaker::Standard() {
    // Initialisation of a local static is thread-safe, so sorting threads may make the first call
    // together; later calls only read the tables.
    static const SortKeyMaker maker;
    return maker;
}

SortKeyMaker::SortKeyMaker() : first_(new char16_t[0x10000]), second_(new char16_t[0x10000]) {
    for (uint32_t c = 0; c < 0x10000; ++c) {
        const auto character = static_cast<char16_t>(c);
        const std::u16string key = MakeSortKey(std::u16string_view(&character, 1));
        first_[c] = key.empty() ? 0 : key[0];
        second_[c] = key.size() > 1 ? key[1] : 0;
        // One such character sends every word to MakeSortKey: two slots cannot hold three units,
        // and an empty key would come out as a zero unit.
        if (key.size() > 2 || key.empty()) exact_ = false;
    }
}

void SortKeyMaker::MakeKey(std::u16string_view word, std::u16string& key) const {
    if (!exact_) {
        key = MakeSortKey(word);
        return;
    }
    key.clear();
    // Five characters, two of them expanding, give seven units and just fit; more expansions only
    // make the string grow.
    key.reserve(word.size() + 2);
    for (char16_t c : word) {
        key.push_back(first_[c]);
        if (second_[c] != 0) key.push_back(second_[c]);
    }
}

}  // namespace zqf
