// The PDF reader's text handling: words into lines, and hyphenated line ends joined only where a
// word was broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/PdfTextLines.h"

namespace zqf {
namespace {

// Feeds page texts, or words with their positions, to the PDF text code and compares the lines
// that come out. The first two tests go through this helper: it collects the lines handed to the
// callback, adds the pages in order and calls Finish before it asks for totals. On each call it
// also checks that Bytes() is the sum of the line lengths plus two per line, so "a", "b", "c" must
// give 9. The last test calls PdfWordsToLines directly, without pages.
std::vector<std::string> Lines(const std::vector<std::string>& pages, bool* hasText = nullptr) {
    std::vector<std::string> lines;
    PdfTextLines text([&](std::string_view line) { lines.emplace_back(line); });
    for (const std::string& page : pages) text.AddPage(page);
    text.Finish();
    if (hasText != nullptr) *hasText = text.HasText();
    int64_t bytes = 0;
    for (const std::string& line : lines) bytes += static_cast<int64_t>(line.size()) + 2;
    EXPECT_EQ(text.Bytes(), bytes);
    return lines;
}

TEST(PdfTextLinesTest, HyphenatedLineEndsJoinBeforeALowerCaseLetter) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::string> pages;
        V lines;
    };
    // A join needs a letter right before the hyphen and a lower-case letter next, so "10-", " -"
    // and "Anglo-" before "Saxon" keep their line ends. An empty line also stops it, but a page
    // end does not.
    const Case cases[] = {
        {"a broken word", {"keeps infor-\nmation about\n"}, {"keeps information about"}},
        {"trailing and leading spaces", {"infor-  \n   mation\n"}, {"information"}},
        {"a chain of breaks", {"extra-\nordi-\nnary words\n"}, {"extraordinary words"}},
        {"across pages", {"the infor-\n\f", "mation goes on\n\f"}, {"the information goes on"}},
        {"a capital after the hyphen", {"Anglo-\nSaxon\n"}, {"Anglo-", "Saxon"}},
        {"a dash after a space", {"the end -\nstays\n"}, {"the end -", "stays"}},
        {"a digit before the hyphen", {"pages 10-\nand more\n"}, {"pages 10-", "and more"}},
        {"an empty line between", {"infor-\n\nmation\n"}, {"infor-", "", "mation"}},
        {"a soft hyphen and U+2010",
         {"co\xC2\xAD\nop and pre\xE2\x80\x90\nview\n"},
         {"coop and preview"}},
        {"accented letters",
         {"\xC3\xA9l\xC3\xA9\n- x\nna\xC3\xAF-\n\xC3\xA9vement\n"},
         {"\xC3\xA9l\xC3\xA9", "- x", "na\xC3\xAF\xC3\xA9vement"}},
        {"CR LF and CR line ends", {"a\r\nb\rc"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.pages), c.lines);
    }
}

TEST(PdfTextLinesTest, PagesWithoutTextHoldNone) {
    // Starts as true, so the false expected below can only come from the call.
    bool hasText = true;
    // Form feeds give no line of their own, while lines of blanks are passed on and still do not
    // count as text.
    EXPECT_EQ(Lines({"\f", " \n\t\n\f", "\f"}, &hasText), (std::vector<std::string>{" ", "\t"}));
    EXPECT_FALSE(hasText);
    Lines({"\f", "x\f"}, &hasText);
    EXPECT_TRUE(hasText);
}

TEST(PdfTextLinesTest, WordsBecomeLinesByWhereTheyStand) {
    // By default a word is 20 wide: "The" spans 50 to 70 and "infor" starts at 75.
    const auto word = [](std::string text, double x, double y, bool space, double width = 20,
                         int rotation = 0) {
        return PdfWord{std::move(text), x, y, width, 10, space, rotation};
    };
    // A line, a word in two fonts, a superscript, a table's cells with a wide gap and no space
    // after, then the next line back at the margin.
    const std::vector<PdfWord> words = {
        word("The", 50, 100, true),  word("infor", 75, 100, false), word("mation", 95, 100, false),
        word("2", 115, 97, true, 5), word("Name", 50, 120, false),  word("Town", 250, 120, false),
        word("next", 50, 140, true), word("line", 75, 140, false),
    };
    // "infor" ends at 95, where "mation" starts, so they join. "Town" starts 180 past the end of
    // "Name" and gets a space although none was flagged.
    EXPECT_EQ(PdfWordsToLines(words), "The information2\nName Town\nnext line\n");
    // Text turned a quarter: the lines run down the page.
    EXPECT_EQ(PdfWordsToLines({{"up", 100, 50, 10, 20, true, 1},
                               {"word", 100, 75, 10, 20, false, 1},
                               {"more", 120, 50, 10, 20, false, 1}}),
              "up word\nmore\n");
    EXPECT_EQ(PdfWordsToLines({}), "");
}

}  // namespace
}  // namespace zqf
