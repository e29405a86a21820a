// What ends a sequence of words between two words: sentence ends, digits, block markup against
// tags of running text, empty lines of a text taken whole.
#include <gtest/gtest.h>

#include <string>

#include "recognition/SequenceEnds.h"
#include "services/CodePage.h"

namespace zqf {
namespace {

TEST(SequenceEndsTest, SentenceEndsAndDigitsEndASequenceOtherPunctuationDoesNot) {
    // The loop goes by UTF-16 units, which is right only while each character listed fits in one;
    // a character outside the basic plane would be tested as two halves.
    for (char16_t c : std::u16string(u".!?;:0189…。？！；：．؟।\u2029")) {
        // Printed as a number, since many of these characters look alike or are invisible.
        EXPECT_TRUE(EndsSequence(c)) << static_cast<int>(c);
    }
    for (char16_t c : std::u16string(u" ,-'\"()[]/&*_«»—–“”‘’¡¿\t")) {
        EXPECT_FALSE(EndsSequence(c)) << static_cast<int>(c);
    }
}

TEST(SequenceEndsTest, TagsOfRunningTextAgainstBlockBoundaries) {
    struct TagCase {
        std::u16string tag;
        bool runningText;
    };
    // The name is compared whole and without regard to case: <B> is running text, <bold> and <a.b>
    // are not. A prefix such as "xhtml:" is passed over, and the tag need not be closed, as
    // "<strong" shows.
    const TagCase cases[] = {
        {u"<b>", true},          {u"</b>", true},
        {u"<B>", true},          {u"<span class=\"x\">", true},
        {u"<a href='x'>", true}, {u"<em/>", true},
        {u"<xhtml:i>", true},    {u"<strong", true},
        {u"<br>", false},        {u"<br/>", false},
        {u"<p>", false},         {u"</p>", false},
        {u"<div id=x>", false},  {u"<li>", false},
        {u"<td>", false},        {u"<h1>", false},
        {u"<!-- x -->", false},  {u"<?xml", false},
        {u"<script>", false},    {u"<bold>", false},
        {u"<a.b>", false},       {u"<", false},
        {u"<>", false},          {u"&amp;", false},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(IsRunningTextTag(c.tag), c.runningText) << Utf16ToUtf8(c.tag);
    }
}

TEST(SequenceEndsTest, TheLineEndOfEachEmptyLineIsMarked) {
    struct LinesCase {
        std::u16string text;
        std::u16string marked;
    };
    // A string and not a character, so that "+" joins it to the literals; adding a character to a
    // literal would move a pointer.
    const std::u16string m(1, kSequenceEndMark);
    // The mark replaces the first character of an empty line's end and so keeps the length: in
    // "one\r\n\r\ntwo" the second CR becomes the mark and its LF stays. Spaces and tabs alone
    // still make an empty line.
    const LinesCase cases[] = {
        {u"one\r\ntwo", u"one\r\ntwo"},
        {u"one\r\n\r\ntwo", u"one\r\n" + m + u"\ntwo"},
        {u"one\n\ntwo", u"one\n" + m + u"two"},
        {u"one\r\rtwo", u"one\r" + m + u"two"},
        {u"one\n \t \ntwo", u"one\n \t " + m + u"two"},
        {u"one\n x \ntwo", u"one\n x \ntwo"},
        {u"one\r\n\r\n\r\ntwo", u"one\r\n" + m + u"\n" + m + u"\ntwo"},
        {u"", u""},
    };
    for (const LinesCase& c : cases) {
        // Marked in a copy, as the row is constant and its text is needed for the message.
        std::u16string text = c.text;
        MarkEmptyLines(text);
        EXPECT_EQ(text, c.marked) << Utf16ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace zqf
