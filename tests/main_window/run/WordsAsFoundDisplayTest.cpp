// The display of words as found between the filters and the table: the first word replaces the
// output box's text, new words are appended up to the box's limit and then a notice once, the
// label counts every tenth new word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/run/WordsAsFoundDisplay.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

// Keeps the output box's text and counts what the display asked for.
class RecordingDisplayHooks : public WordDisplayHooks {
  public:
    std::u16string text;
    std::vector<std::u16string> captions;  // one per label update; empty = caption kept
    int setCalls = 0;
    int suppressChecks = 0;

    void SetOutputText(std::u16string_view t) override {
        text = t;
        ++setCalls;
    }
    void AppendOutputText(std::u16string_view t) override { text += t; }
    size_t OutputTextLength() const override { return text.size(); }
    void ShowNumberOfWordsLabel(std::u16string_view caption) override {
        captions.emplace_back(caption);
    }
    void CheckSuppressWords() override { ++suppressChecks; }
};

class Display : public ::testing::Test {
  protected:
    void SetUp() override { hooks.text = u"Now checking file ..."; }
    RecordingDisplayHooks hooks;
    WordTable table;
    WordsAsFoundDisplay display{table, hooks};
};

TEST_F(Display, FirstWordReplacesTextLaterNewWordsAreAppended) {
    display.AddWordToList(u"gamma");
    EXPECT_EQ(hooks.text, u"gamma ");
    display.AddWordToList(u"alpha");
    display.AddWordToList(u"gamma");
    display.AddWordToList(u"beta");
    EXPECT_EQ(hooks.text, u"gamma alpha beta ");
    EXPECT_EQ(hooks.setCalls, 1);
    EXPECT_EQ(table.WordsInDiscoveryOrder(),
              (std::vector<std::u16string>{u"gamma", u"alpha", u"beta"}));
}

TEST_F(Display, NothingShownWhenSuppressed) {
    display.chkSuppressWords = true;
    display.AddWordToList(u"gamma");
    display.AddWordToList(u"alpha");
    EXPECT_EQ(hooks.text, u"Now checking file ...");
}

struct LimitCase {
    const char* name;
    size_t length;  // of the box's text before the new word
    bool appended;
};

void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class DisplayLimit : public Display, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DisplayLimit, AppendsUpToTheLimitThenNoticeOnce) {
    display.AddWordToList(u"first");
    hooks.text.assign(GetParam().length, u'x');
    const std::u16string before = hooks.text;
    display.AddWordToList(u"second");
    if (GetParam().appended) {
        EXPECT_EQ(hooks.text, before + u"second ");
        EXPECT_FALSE(display.chkSuppressWords);
        EXPECT_FALSE(display.blnDisplaySuppressed);
        EXPECT_EQ(hooks.suppressChecks, 0);
        return;
    }
    EXPECT_EQ(hooks.text,
              before + u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]");
    EXPECT_TRUE(display.chkSuppressWords);
    EXPECT_TRUE(display.blnDisplaySuppressed);
    EXPECT_EQ(hooks.suppressChecks, 1);
    const std::u16string full = hooks.text;
    display.AddWordToList(u"third");
    display.AddWordToList(u"second");
    EXPECT_EQ(hooks.text, full);
    EXPECT_EQ(table.lngNumWords, 3);
}

INSTANTIATE_TEST_SUITE_P(WordsAsFoundDisplay, DisplayLimit,
                         ::testing::Values(LimitCase{"WellBelow", 100, true},
                                           LimitCase{"AtTheLimit", 64900, true},
                                           LimitCase{"OnePast", 64901, false},
                                           LimitCase{"FarPast", 70000, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Display, NoSecondNoticeInTheSameRun) {
    display.blnDisplaySuppressed = true;  // shown earlier in the run; the user unticked the box
    display.AddWordToList(u"first");
    hooks.text.assign(65000, u'x');
    display.AddWordToList(u"second");
    EXPECT_EQ(hooks.text, std::u16string(65000, u'x'));
    EXPECT_TRUE(display.chkSuppressWords);
    EXPECT_EQ(hooks.suppressChecks, 1);
}

TEST_F(Display, LabelCountsCommonWordsAtEveryTenth) {
    display.blnReadingWords = true;
    for (int i = 0; i < 25; ++i) {
        std::u16string word = u"w";
        word.push_back(static_cast<char16_t>(u'a' + i));
        display.AddWordToList(word);
        display.AddWordToList(word);
    }
    EXPECT_EQ(hooks.captions,
              (std::vector<std::u16string>{u"Number of common words read so far: 10",
                                           u"Number of common words read so far: 20"}));
}

TEST_F(Display, LabelKeepsItsCaptionWhenCounting) {
    for (int i = 0; i < 20; ++i) {
        display.AddWordToList(u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    }
    EXPECT_EQ(hooks.captions, (std::vector<std::u16string>{u"", u""}));
}

// A new scan of the table shows its first word in place of what the box held.
TEST_F(Display, FirstWordAfterAResetReplacesTheText) {
    display.AddWordToList(u"one");
    display.AddWordToList(u"two");
    table.Reset();
    display.AddWordToList(u"two");
    EXPECT_EQ(hooks.text, u"two ");
}

// The words of a table added through the display come one by one, so that each is shown.
TEST_F(Display, AddedTablesShowEachNewWord) {
    WordTable few;
    few.AddWordToList(u"one");
    few.AddWordToList(u"two");
    few.AddWordToList(u"one");
    display.AddWordsOf(few);
    EXPECT_EQ(hooks.text, u"one two ");
    EXPECT_EQ(table[1].lngFrequency, 2);
}

}  // namespace
}  // namespace zqf
