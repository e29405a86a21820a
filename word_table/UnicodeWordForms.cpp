// Collation keys and filter forms of the Unicode word mode.
#include "word_table/UnicodeWordForms.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <climits>
#include <memory>
#include <vector>

#include "recognition/UnicodeFolding.h"

namespace zqf {
namespace {

// One collator per thread: the tables of a split scan make keys on several threads at once.
// Null when ICU's collation data cannot be loaded.
const icu::Collator* RootCollator() {
    thread_local const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return collator.get();
}

}  // namespace

void MakeCollationSortKey(std::u16string_view word, std::u16string& key) {
    const icu::Collator* collator = RootCollator();
    if (collator == nullptr || word.size() > INT32_MAX / 8) {
        key.assign(word);
        return;
    }
    const auto length = static_cast<int32_t>(word.size());
    thread_local std::vector<uint8_t> bytes(256);
    int32_t needed =
        collator->getSortKey(word.data(), length, bytes.data(), static_cast<int32_t>(bytes.size()));
    if (needed > static_cast<int32_t>(bytes.size())) {
        bytes.resize(static_cast<size_t>(needed));
        needed = collator->getSortKey(word.data(), length, bytes.data(), needed);
    }
    // The key ends with its only zero byte, so no key is a proper prefix of another and the
    // zero that pads an odd length never decides a comparison.
    key.clear();
    key.reserve(static_cast<size_t>(needed + 1) / 2);
    for (int32_t i = 0; i < needed; i += 2) {
        const auto high = static_cast<char16_t>(bytes[static_cast<size_t>(i)] << 8);
        const char16_t low = i + 1 < needed ? bytes[static_cast<size_t>(i) + 1] : 0;
        key.push_back(static_cast<char16_t>(high | low));
    }
}

const UnicodeWordForms& UnicodeWordForms::For(bool turkic) {
    static const UnicodeWordForms defaultFolding(false);
    static const UnicodeWordForms turkicFolding(true);
    return turkic ? turkicFolding : defaultFolding;
}

void UnicodeWordForms::MakeSortKey(std::u16string_view word, std::u16string& key) const {
    MakeCollationSortKey(word, key);
}

void UnicodeWordForms::MakeFilterForm(std::u16string_view word, std::u16string& form) const {
    FoldWord(word, turkic_, form);
}

}  // namespace zqf
