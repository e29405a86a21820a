// The word table's sort keys: MakeSortKey's for every character, and the test that lets a sort
// use a word as its own key.
#include <gtest/gtest.h>

#include "recognition/CharacterClasses.h"
#include "word_table/SortKey.h"

namespace zqf {
namespace {

TEST(SortKeyMaker, KeysAreMakeSortKeyAndAWordIsItsKeyOnlyWhenThatHolds) {
    const SortKeyMaker& keys = SortKeyMaker::Standard();
    std::u16string key;
    for (uint32_t c = 0; c < 0x10000; ++c) {
        const std::u16string word = {u'x', static_cast<char16_t>(c), u'y'};
        keys.MakeKey(word, key);
        const std::u16string expected = MakeSortKey(word);
        ASSERT_EQ(key, expected) << c;
        ASSERT_EQ(keys.KeyIsWord(word), expected == word) << c;
    }
    for (std::u16string_view word : {u"", u"cafe", u"the"}) EXPECT_TRUE(keys.KeyIsWord(word));
    for (std::u16string_view word : {u"café", u"The", u"straße", u"Ærø"}) {
        EXPECT_FALSE(keys.KeyIsWord(word));
    }
}

}  // namespace
}  // namespace zqf
