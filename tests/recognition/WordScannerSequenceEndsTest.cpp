// The tokenizer's sequence ends: what it tells the word path between the words it hands on, in
// both word modes, for the count of word sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "support/ScannerHarness.h"

namespace zqf {
namespace {

// The words and the sequence ends, the ends as "|".
class EndsRecorder : public WordSink {
  public:
    // Both word paths record into the one list, so the text compared later does not depend on
    // which of them the scanner uses.
    void GetWords2(std::u16string_view word) override { Add(word); }
    void AddWordToList(std::u16string_view word) override { Add(word); }
    // The end goes into the same list as the words, because its place between two words is what
    // the tests compare.
    void EndSequence() override { Add(u"|"); }
    // Ends in a row are one, and ends before the first word and after the last say nothing.
    std::string Text() const {
        std::u16string text;
        bool end = false;
        for (const std::u16string& token : tokens) {
            if (token == u"|") {
                // An end only sets a flag, and the bar is written when the next word arrives. The
                // tokens "the", "|", "|", "lord" give "the | lord", and an end after the last word
                // stays unwritten.
                end = !text.empty();
                continue;
            }
            if (!text.empty()) text += end ? u" | " : u" ";
            text += token;
            end = false;
        }
        return Utf16ToUtf8(text);
    }
    std::vector<std::u16string> tokens;

  private:
    void Add(std::u16string_view token) { tokens.emplace_back(token); }
};

struct EndsCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::string expected;
    // The last two fields have defaults, so a row of plain text gives only its name, lines and
    // expected words. The extension comes before the options here.
    std::u16string extension = u"txt";
    RecognitionOptions options = {};
};

std::string Scan(const EndsCase& c, bool unicodeWords) {
    EndsRecorder sink;
    RunControl run;
    WordScanner scanner(sink, run);
    // The case is const and is scanned twice, so the two switches are set on a copy. Words without
    // a vowel are dropped in all rows, which the row with "brrr" needs.
    RecognitionOptions options = c.options;
    options.chkUnicodeWords = unicodeWords;
    options.chkIgnoreNoVowel = true;
    test::PrepareScanner(scanner, options, c.extension);
    scanner.blnSequenceEnds = true;
    // One scanner takes all lines of a case in order, so a script opened on the first line is
    // still open on the second.
    for (const std::u16string& line : c.lines)
        scanner.ScanLine(test::AsReadersGiveIt(scanner, line));
    return sink.Text();
}

TEST(WordScannerSequenceEndsTest, WhatStandsBetweenWordsEndsASequenceOrNot) {
    // A word that is dropped breaks the sequence as a full stop does: in "the lord of hosts" the
    // two-letter "of" goes, and "lord" and "hosts" are no longer neighbours. A plain line end does
    // not break it, but an empty or blank line does.
    const EndsCase cases[] = {
        {"words side by side", {u"the lord said unto moses"}, "the lord said unto moses"},
        {"across a line end", {u"the lord", u"said unto"}, "the lord said unto"},
        {"sentence ends",
         {u"the lord. said! unto? moses; and: god"},
         "the lord | said | unto | moses | and | god"},
        {"at the end of a line", {u"the lord.", u"said unto"}, "the lord | said unto"},
        {"the ellipsis", {u"the lord\u2026 said"}, "the lord | said"},
        {"commas, dashes and quotes do not",
         {u"the lord, said \u201cunto\u201d moses - and (god)"},
         "the lord said unto moses and god"},
        {"a word of fewer than three letters", {u"the lord of hosts"}, "the lord | hosts"},
        {"a Roman numeral", {u"psalm xiv praise"}, "psalm | praise"},
        {"a word without a vowel", {u"the brrr cold"}, "the | cold"},
        {"a number", {u"chapter 12 verse"}, "chapter | verse"},
        {"a fragment after an apostrophe", {u"the lord's house"}, "the lord | house"},
        {"an empty line", {u"the lord", u"", u"said unto"}, "the lord | said unto"},
        {"a line of blanks", {u"the lord", u"  \t ", u"said unto"}, "the lord | said unto"},
        {"a comment of program text", {u"the lord /* note */ said"}, "the lord | said", u"c"},
        {"tags of running text",
         {u"the <b>lord</b> <span class=\"x\">said</span> <a href=\"x.htm\">unto</a>"},
         "the lord said unto",
         u"htm"},
        {"block tags", {u"<p>the lord</p><p>said unto</p>"}, "the lord | said unto", u"htm"},
        {"a line break tag", {u"the lord<br>said unto"}, "the lord | said unto", u"htm"},
        {"a comment of markup", {u"the lord <!-- x --> said"}, "the lord | said", u"htm"},
        {"a script across lines",
         {u"the lord <script>var x = 1;", u"</script> said unto"},
         "the lord | said unto",
         u"htm"},
        {"an entity", {u"the lord &amp; moses"}, "the lord moses", u"htm"},
    };
    for (const EndsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Scan(c, false), c.expected);
        // Both word modes must give the same text, so the message tells which of the two runs
        // failed.
        EXPECT_EQ(Scan(c, true), c.expected) << "words in every script";
    }
}

// The full stop, the short "of", the block tag and the empty line would each end a sequence if
// blnSequenceEnds were set.
TEST(WordScannerSequenceEndsTest, WithoutTheCountOfSequencesNoEndIsTold) {
    EndsRecorder sink;
    RunControl run;
    WordScanner scanner(sink, run);
    test::PrepareScanner(scanner, {}, u"htm");
    for (std::u16string_view line : {u"the lord. of <p>hosts", u""}) scanner.ScanLine(line);
    // The raw tokens are compared, since Text() would hide an end after "hosts".
    EXPECT_EQ(sink.tokens, (std::vector<std::u16string>{u"the", u"lord", u"hosts"}));
}

}  // namespace
}  // namespace zqf
