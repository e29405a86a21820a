// The word families stage.
#include "word_table/WordFamilies.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "word_table/SortKey.h"

namespace zqf {

WordFamilies::WordFamilies(int languageIndex, WordTable& table)
    : stemmer_(languageIndex), table_(table), forms_(table.EmptyCopy()) {}

void WordFamilies::Reset() {
    forms_ = table_.EmptyCopy();
    members_.clear();
    familyStart_.clear();
}

// Comparing the forms themselves last means two different forms never tie, so the unstable
// std::sort in HandOnFamilies has one possible result. The keys go into the shared buffers keyA_
// and keyB_ to save allocations, so two calls on one stage must not overlap.
bool WordFamilies::ListedBefore(const WordFamilyMember& a, const WordFamilyMember& b) {
    if (a.count != b.count) return a.count > b.count;
    if (table_.wordForms != nullptr) {
        table_.wordForms->MakeSortKey(a.form, keyA_);
        table_.wordForms->MakeSortKey(b.form, keyB_);
    } else {
        SortKeyMaker::Standard().MakeKey(a.form, keyA_);
        SortKeyMaker::Standard().MakeKey(b.form, keyB_);
    }
    if (keyA_ != keyB_) return keyA_ < keyB_;
    return a.form < b.form;
}

void WordFamilies::HandOnFamilies(RunControl* run) {
    members_.clear();
    familyStart_.clear();
    const auto count = static_cast<size_t>(forms_.lngNumWords);
    // The forms in the order they were found, so that the families are too.
    std::vector<uint32_t> found(count);
    // Table indices and discovery places both count from 1, while found counts from 0: the form
    // discovered third has its index in found[2].
    for (size_t i = 1; i <= count; ++i) {
        found[static_cast<size_t>(forms_.DiscoveryPlace(static_cast<int64_t>(i)) - 1)] =
            static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> familyOf(count);
    std::vector<uint32_t> familySize;
    {
        std::unordered_map<std::u16string, uint32_t> familyOfStem;
        std::u16string stem;
        for (size_t k = 0; k < count; ++k) {
            if (run != nullptr) run->YieldIfStarted();
            stemmer_.Stem(forms_.Entry(found[k]).strWord, stem);
            // The number offered is the count of families so far, and it is kept only if the stem
            // is new. Families are therefore numbered by their first found form, without gaps.
            const auto [at, added] =
                familyOfStem.try_emplace(stem, static_cast<uint32_t>(familySize.size()));
            if (added) familySize.push_back(0);
            familyOf[k] = at->second;
            ++familySize[at->second];
        }
    }
    // Running sums turn sizes into starts: sizes 2, 1, 3 give 0, 2, 3, 6. The extra last element
    // is the end of the last family, so family f always spans familyStart_[f] to familyStart_[f +
    // 1].
    familyStart_.resize(familySize.size() + 1);
    for (size_t f = 0; f < familySize.size(); ++f) {
        familyStart_[f + 1] = familyStart_[f] + familySize[f];
    }
    members_.resize(count);
    {
        // Each family has its own write position, moved on as a form is placed, so one pass over
        // found groups all the forms.
        std::vector<uint32_t> next(familyStart_.begin(), familyStart_.end() - 1);
        for (size_t k = 0; k < count; ++k) members_[next[familyOf[k]]++] = found[k];
    }
    const auto member = [this](uint32_t index) {
        const WordEntryView entry = forms_.Entry(index);
        return WordFamilyMember{entry.strWord, entry.lngFrequency};
    };
    for (size_t f = 0; f + 1 < familyStart_.size(); ++f) {
        if (run != nullptr) run->YieldIfStarted();
        const auto first = members_.begin() + familyStart_[f];
        const auto last = members_.begin() + familyStart_[f + 1];
        std::sort(first, last,
                  [&](uint32_t a, uint32_t b) { return ListedBefore(member(a), member(b)); });
        int64_t total = 0;
        for (auto i = first; i != last; ++i) total += member(*i).count;
        // After the sort the first member is the family's listed form. Adding the families in
        // number order to an empty table is what lets MembersAt treat a place of discovery as
        // family number plus 1.
        table_.AddWordWithCount(member(*first).form, total);
    }
}

std::vector<WordFamilyMember> WordFamilies::MembersAt(int64_t place) const {
    std::vector<WordFamilyMember> members;
    // With three families familyStart_ holds four elements, so places 1 to 3 pass. When it is
    // empty, after Reset or before the first hand-on, every place is refused.
    if (place < 1 || static_cast<size_t>(place) >= familyStart_.size()) return members;
    const auto f = static_cast<size_t>(place - 1);
    for (uint32_t k = familyStart_[f]; k < familyStart_[f + 1]; ++k) {
        const WordEntryView entry = forms_.Entry(members_[k]);
        members.push_back({entry.strWord, entry.lngFrequency});
    }
    return members;
}

}  // namespace zqf
