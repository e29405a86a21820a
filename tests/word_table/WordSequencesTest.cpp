// The word sequences stage: the sequences of each length, their ends, and a text counted in
// parts whose sequences across the parts' seams are added in order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "services/CodePage.h"
#include "word_table/WordSequences.h"
#include "word_table/WordTable.h"

namespace zqf {
namespace {

class Recorder : public WordSink {
  public:
    void GetWords2(std::u16string_view word) override { words.emplace_back(word); }
    void AddWordToList(std::u16string_view word) override { words.emplace_back(word); }
    std::vector<std::u16string> words;
};

// "a b | c": the words, "|" a sequence end.
void Feed(WordSequences& stage, std::u16string_view events) {
    size_t at = 0;
    while (at < events.size()) {
        size_t end = events.find(u' ', at);
        if (end == std::u16string_view::npos) end = events.size();
        const std::u16string_view token = events.substr(at, end - at);
        if (token == u"|") {
            stage.BreakSequence();
        } else if (!token.empty()) {
            stage.AddWordToList(token);
        }
        at = end + 1;
    }
}

struct SequenceCase {
    const char* name;
    int length;
    std::u16string events;
    std::vector<std::u16string> sequences;
};

TEST(WordSequencesTest, EachWordEndsOneSequenceOfTheWordsSinceTheLastEnd) {
    const SequenceCase cases[] = {
        {"pairs", 2, u"in the beginning god", {u"in the", u"the beginning", u"beginning god"}},
        {"an end parts the pairs", 2, u"the lord | god said", {u"the lord", u"god said"}},
        {"an end before the first word", 2, u"| the lord", {u"the lord"}},
        {"ends in a row", 2, u"the | | lord | | god", {}},
        {"one word", 2, u"lord", {}},
        {"triples",
         3,
         u"and god said let there",
         {u"and god said", u"god said let", u"said let there"}},
        {"a triple needs three words since the end",
         3,
         u"and god | said let there | be",
         {u"said let there"}},
        {"four", 4, u"w1 w2 w3 w4 w5", {u"w1 w2 w3 w4", u"w2 w3 w4 w5"}},
        {"five", 5, u"w1 w2 w3 w4 w5 w6 | w7 w8 w9 w10", {u"w1 w2 w3 w4 w5", u"w2 w3 w4 w5 w6"}},
        {"a repeated word", 2, u"holy holy holy", {u"holy holy", u"holy holy"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder next;
        WordSequences stage(c.length, next);
        Feed(stage, c.events);
        EXPECT_EQ(next.words, c.sequences);
    }
}

TEST(WordSequencesTest, ALengthOutsideTwoToFiveIsTakenAsTheNearestOne) {
    Recorder next;
    EXPECT_EQ(WordSequences(1, next).Length(), 2);
    EXPECT_EQ(WordSequences(9, next).Length(), 5);
    EXPECT_EQ(LongestSequenceEntry(5, 80), 404);
    EXPECT_EQ(LongestSequenceEntry(2, 80), 161);
}

// The words and ends of a text, cut into parts at every place: the parts counted by stages of
// their own into tables of their own, the sequences across each seam and then the part's table
// added in order, give the table of the whole text, entries, counts and order of discovery.
TEST(WordSequencesTest, PartsAddedWithTheSequencesAcrossTheirSeamsCountAsTheWholeText) {
    std::mt19937 random(28);
    for (int round = 0; round < 200; ++round) {
        const int length = kShortestWordSequence + round % 4;
        std::vector<std::u16string> events;
        const int eventCount = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < eventCount; ++i) {
            const unsigned pick = random() % 8;
            std::u16string event(u"|");
            if (pick != 0) event.assign(u"w").push_back(static_cast<char16_t>(u'0' + pick % 4));
            events.push_back(event);
        }
        std::u16string text;
        for (const std::u16string& event : events) text += event + u" ";

        WordTable whole;
        whole.intMaxPermittedWordLength = 404;
        WordSequences wholeStage(length, whole);
        Feed(wholeStage, text);

        // Cut points: every event boundary is a seam with some chance, several parts in a row
        // may hold fewer words than a sequence.
        WordTable joined;
        joined.intMaxPermittedWordLength = 404;
        WordSequences joinedStage(length, joined);
        size_t at = 0;
        while (at < events.size()) {
            const size_t end = std::min(events.size(), at + 1 + random() % 4);
            std::u16string partText;
            for (size_t i = at; i < end; ++i) partText += events[i] + u" ";
            WordTable partTable = joined.EmptyCopy();
            WordSequences partStage(joinedStage, partTable);
            Feed(partStage, partText);
            joinedStage.AddSequencesAcross(partStage);
            joined.AddWordsOf(partTable);
            at = end;
        }
        SCOPED_TRACE(Utf16ToUtf8(text));
        ASSERT_EQ(joined.lngNumWords, whole.lngNumWords);
        EXPECT_EQ(joined.WordsInDiscoveryOrder(), whole.WordsInDiscoveryOrder());
        for (int64_t i = 1; i <= whole.lngNumWords; ++i) {
            EXPECT_EQ(joined[i], whole[i]);
        }
        // What comes after the last part continues the whole text's last words.
        joinedStage.AddWordToList(u"after");
        wholeStage.AddWordToList(u"after");
        EXPECT_EQ(joined.WordsInDiscoveryOrder(), whole.WordsInDiscoveryOrder());
    }
}

}  // namespace
}  // namespace zqf
