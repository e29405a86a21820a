// The concordance core: contexts in words and characters; the places the tokenizer produced
// the word (not in a comment or a tag, the plural folded, words of every script), with their
// lines blanked as the tokenizer skipped them; the order by neighbours; parts added in order
// with their lines moved on; the limit on the places kept; the lines as text and as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/Concordance.h"
#include "listing/ConcordanceSink.h"
#include "recognition/CharacterClasses.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "services/RunControl.h"

namespace zqf {
namespace {

using Lines = std::vector<ConcordanceLine>;

}  // namespace

// GoogleTest finds this function through the namespace of its argument, which is why the unnamed
// namespace is closed before it and opened again after it. A failed comparison then shows a line
// such as "b:1: [sea]" instead of raw bytes.
void PrintTo(const ConcordanceLine& line, std::ostream* out) {
    *out << Utf16ToUtf8(ConcordanceTextLine(line));
}

namespace {

struct ContextCase {
    const char* name;
    std::u16string_view keyword;  // its first place in the line
    ContextWidth width;
    std::u16string left;
    std::u16string right;
};

// With a width in words, punctuation is not counted but comes along when it touches the keyword or
// lies between the words taken. That is why a width of 0 still gives "(" on the left of the
// bracketed word. A run of blanks becomes one, as between "beginning" and "god".
TEST(Concordance, ContextsInWordsAndCharacters) {
    const std::u16string line = u"in the beginning  god created (the) heaven, and the earth.";
    // A width in characters may cut a word. The 12 characters before "god" are "he beginning":
    // blanks are folded first, and the blank next to the keyword is not counted.
    const ContextCase cases[] = {
        {"two words each side", u"the", {ContextUnit::Words, 2}, u"in", u"beginning god"},
        {"punctuation comes along",
         u"the)",
         {ContextUnit::Words, 2},
         u"god created (",
         u"heaven, and"},
        {"line end", u"earth", {ContextUnit::Words, 3}, u"heaven, and the", u"."},
        {"no words", u"the)", {ContextUnit::Words, 0}, u"(", u""},
        {"characters, spaces as one",
         u"god",
         {ContextUnit::Characters, 12},
         u"he beginning",
         u"created (the"},
        {"characters at the edges", u"in", {ContextUnit::Characters, 5}, u"", u"the b"},
    };
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Finds the first occurrence only, so a case reaches the bracketed "the" by including the
        // ")" in its keyword.
        const size_t start = line.find(c.keyword);
        const size_t end = start + c.keyword.size();
        const ConcordanceLine context = ContextOf(line, start, end, c.width);
        EXPECT_EQ(context.keyword, c.keyword);
        EXPECT_EQ(context.left, c.left);
        EXPECT_EQ(context.right, c.right);
    }
    // Here the end is bracketed + 3, which leaves the ")" out of the keyword. Neighbours are bare
    // words counted outwards from the keyword: on the left created, god, beginning are 0, 1, 2,
    // and the "(" is dropped.
    const size_t bracketed = line.find(u"the)");
    const Neighbours neighbours = NeighboursOf(line, bracketed, bracketed + 3);
    EXPECT_EQ(neighbours.left[0], u"created");
    EXPECT_EQ(neighbours.left[2], u"beginning");
    EXPECT_EQ(neighbours.right[0], u"heaven");
    EXPECT_EQ(neighbours.right[2], u"the");
}

// The tokenizer over lines as a reading loop hands them over (lower-cased unless case is
// significant), numbered, into a concordance of word.
class ConcordanceReading {
  public:
    ConcordanceReading(std::u16string word, RecognitionOptions options,
                       std::u16string_view extension, Concordance& concordance)
        : sink(std::move(word), concordance), scanner(sink, run) {
        scanner.Prepare(options, ScanSource::File, extension);
        if (extension != u"htm" && extension != u"xml" && extension != u"php") {
            // Entities stay possible for the three web extensions only. The web page test depends
            // on this: its &amp; reaches the contexts as "&".
            scanner.blnCharacterEntitiesPossible = false;
        }
        // The scanner needs the sink when it is constructed, so the sink can be given its scanner
        // only afterwards, and before the first line is read.
        sink.ReadBy(scanner);
    }
    void Read(const std::vector<std::u16string>& lines, int64_t firstLine = 1) {
        int64_t number = firstLine;
        for (const std::u16string& line : lines) {
            // The number is set from outside before each scan, because the places found in the
            // line are recorded under it.
            scanner.lngLineNumber = number++;
            // This decides the case of the contexts as well: ordinary reading gives "god said" for
            // "God said", while reading with Unicode words keeps "Die Straße" as written.
            scanner.ScanLine(scanner.options.chkCaseSignificant || scanner.options.chkUnicodeWords
                                 ? line
                                 : LowerCaseWithAccents(line));
        }
    }

    // Members are constructed in the order declared here, and the scanner takes both the run
    // control and the sink, so it has to come last.
    RunControl run;
    ConcordanceSink sink;
    WordScanner scanner;
};

// Contexts are cut when a line is asked for, not when the place is found, so one concordance can
// be read at different widths. The lines come in the current sort order.
Lines LinesOf(const Concordance& concordance, ContextWidth width = {ContextUnit::Words, 3}) {
    Lines lines;
    for (size_t k = 0; k < concordance.Kept(); ++k) lines.push_back(concordance.LineAt(k, width));
    return lines;
}

TEST(Concordance, APlaceIsWhereTheTokenizerProducedTheWord) {
    Concordance concordance;
    // Without names the file of each line is empty, as in the tests that follow.
    concordance.SetFileNames({u"genesis.txt"});
    ConcordanceReading reading(u"lord", {}, u"txt", concordance);
    reading.Read({u"And the LORD God said, /* the lord */ Behold", u"lord-", u"// the lord",
                  u"the lordship of the Lord."});
    EXPECT_EQ(concordance.Found(), 3);
    EXPECT_EQ(LinesOf(concordance),
              (Lines{{u"genesis.txt", 1, u"and the", u"lord", u"god said, behold"},
                     {u"genesis.txt", 2, u"", u"lord", u"-"},
                     {u"genesis.txt", 4, u"lordship of the", u"lord", u"."}}));
}

TEST(Concordance, AWordInATagOrACommentOfAWebPageIsNoPlace) {
    Concordance concordance;
    ConcordanceReading reading(u"sea", {}, u"htm", concordance);
    reading.Read(
        {u"<p title=\"sea\">The <b>sea</b>, the sea&amp;sky <!-- sea", u"sea --> calm sea.</p>"});
    EXPECT_EQ(LinesOf(concordance), (Lines{{u"", 1, u"the", u"sea", u", the sea&sky"},
                                           // the tags it stood between are blanked
                                           {u"", 1, u"the sea , the", u"sea", u"&sky"},
                                           {u"", 2, u"calm", u"sea", u"."}}));
}

TEST(Concordance, PluralsFoldedAndWordsOfEveryScript) {
    RecognitionOptions plurals;
    plurals.chkDropFinalS = true;
    Concordance houses;
    ConcordanceReading reading(u"house", plurals, u"txt", houses);
    // The search is for the folded form "house", but the keyword shown is the text of the line,
    // "houses".
    reading.Read({u"Two houses, one house."});
    EXPECT_EQ(LinesOf(houses, {ContextUnit::Words, 1}),
              (Lines{{u"", 1, u"two", u"houses", u", one"}, {u"", 1, u"one", u"house", u"."}}));

    RecognitionOptions unicode;
    unicode.chkUnicodeWords = true;
    Concordance streets;
    ConcordanceReading words(u"strasse", unicode, u"txt", streets);
    // The three spellings are found by their folded form and shown as written. The Cyrillic word
    // counts as a neighbour like any other.
    words.Read({u"Die Straße und die STRASSE, \u0434\u043e\u043c strasse"});
    EXPECT_EQ(LinesOf(streets, {ContextUnit::Words, 1}),
              (Lines{{u"", 1, u"Die", u"Straße", u"und"},
                     {u"", 1, u"die", u"STRASSE", u", \u0434\u043e\u043c"},
                     {u"", 1, u"\u0434\u043e\u043c", u"strasse", u""}}));
}

TEST(Concordance, SortedByTheWordsBeforeOrAfterTheKeyword) {
    Concordance concordance;
    ConcordanceReading reading(u"lord", {}, u"txt", concordance);
    reading.Read(
        {u"the lord said", u"a lord is", u"the lord is good", u"my lord", u"the lord is at"});
    const RecognitionOptions key;
    // Refers to the concordance itself, so each call shows the order left by the latest sort.
    const auto keywordsAround = [&] {
        std::vector<std::pair<int64_t, std::u16string>> order;
        for (size_t k = 0; k < concordance.Kept(); ++k) {
            const ConcordanceLine line = concordance.LineAt(k, {ContextUnit::Words, 1});
            order.emplace_back(line.line, line.right);
        }
        return order;
    };
    concordance.SortBy(ConcordanceOrder::Right1, key);
    // No word after it first, then is (then by the second word: at, good, none), said.
    EXPECT_EQ(keywordsAround(), (std::vector<std::pair<int64_t, std::u16string>>{
                                    {4, u""}, {2, u"is"}, {5, u"is"}, {3, u"is"}, {1, u"said"}}));
    concordance.SortBy(ConcordanceOrder::Right2, key);
    EXPECT_EQ(concordance.LineAt(0, {}).line, 1);  // none after "said", in the order found
    EXPECT_EQ(concordance.LineAt(3, {}).line, 5);  // at
    EXPECT_EQ(concordance.LineAt(4, {}).line, 3);  // good
    concordance.SortBy(ConcordanceOrder::Left1, key);
    EXPECT_EQ(concordance.LineAt(0, {}).line, 2);  // a
    EXPECT_EQ(concordance.LineAt(1, {}).line, 4);  // my
    // The order found is not lost by sorting and can be brought back.
    concordance.SortBy(ConcordanceOrder::Found, key);
    EXPECT_EQ(concordance.LineAt(0, {}).line, 1);
}

TEST(Concordance, PartsAddUpInOrderAndOnlyTheFirstPlacesAreKept) {
    const std::vector<std::u16string> text = {u"sea and sea", u"no", u"the sea", u"sea sea sea"};
    Concordance whole(4);
    ConcordanceReading serial(u"sea", {}, u"txt", whole);
    serial.Read(text);
    EXPECT_EQ(whole.Found(), 6);
    EXPECT_EQ(whole.Kept(), 4u);

    // The same places in two parts, each read with lines numbered from its own start, into a
    // concordance that keeps them and into one that writes them as they are found.
    Concordance joined(4);
    ConcordanceSink top(u"sea", joined);
    Concordance written;
    ConcordanceSink writing(u"sea", written);
    std::string streamed;
    written.WriteAsFound({true, OutputFileKind::Tsv, u',', true, {ContextUnit::Words, 1}},
                         [&](std::string_view bytes) { streamed += bytes; });
    for (size_t from : {size_t{0}, size_t{2}}) {
        for (ConcordanceSink* sink : {&top, &writing}) {
            std::unique_ptr<SplitWordSink> part = sink->NewPart();
            RunControl run;
            WordScanner scanner(*part, run);
            scanner.Prepare(ScanSource::File, u"txt");
            part->ReadBy(scanner);
            for (size_t k = from; k < from + 2; ++k) {
                // Each part starts again at 1, as a reader that does not know its position in the
                // whole would number it.
                scanner.lngLineNumber = static_cast<int64_t>(k - from + 1);
                scanner.ScanLine(text[k]);
            }
            // Moves the part's lines on by the lines before it: in the second part 1 + 2 = 3 and 2
            // + 2 = 4. Parts have to be added in the order of the text, since the limit keeps the
            // first places and the written output follows the same order.
            sink->AddPart(*part, static_cast<int64_t>(from));
        }
    }
    EXPECT_EQ(joined.Found(), 6);
    EXPECT_EQ(LinesOf(joined), LinesOf(whole));
    EXPECT_EQ(written.Found(), 6);
    // Places written as they are found are counted but not stored.
    EXPECT_EQ(written.Kept(), 0u);
    EXPECT_EQ(streamed, "");  // in chunks: nothing yet
    written.Flush();
    EXPECT_EQ(streamed,
              ":1: [sea] and\n:1: and [sea]\n:3: the [sea]\n:4: [sea] sea\n:4: sea [sea] sea\n"
              ":4: sea [sea]\n");
}

TEST(Concordance, LinesAsTextAndAsTables) {
    const ConcordanceLine line{u"a.txt", 12, u"=1 in the", u"sea", u"and\ta \"boat\""};
    EXPECT_EQ(ConcordanceTextLine(line), u"a.txt:12: =1 in the [sea] and\ta \"boat\"");
    // An empty side leaves no blank next to the bracket.
    EXPECT_EQ(ConcordanceTextLine({u"b", 1, u"", u"sea", u""}), u"b:1: [sea]");
    // Collects the bytes of one small table. The callback's true tells the writer that the chunk
    // was taken. Finish comes before the bytes are returned, because only then is it known that no
    // line follows and the table can be closed, as with the "]" of JSON.
    const auto written = [&](OutputFileKind kind, char16_t delimiter, bool guard = true) {
        std::string bytes;
        ConcordanceFileWriter writer(kind, delimiter, guard, [&](std::string_view chunk) {
            bytes += chunk;
            return true;
        });
        writer.Begin();
        writer.Line(line);
        writer.Line({u"b", 2, u"", u"s\u00E9a", u""});
        EXPECT_TRUE(writer.Finish());
        return bytes;
    };
    // The guard is on, yet a TSV field keeps its leading "=". Tabs separate the fields, so the one
    // inside the context becomes a blank.
    EXPECT_EQ(written(OutputFileKind::Tsv, u','),
              "File\tLine\tLeft\tWord\tRight\n"
              "a.txt\t12\t=1 in the\tsea\tand a \"boat\"\n"
              "b\t2\t\ts\xC3\xA9"
              "a\t\n");
    // CSV keeps that tab, because quoting protects it. An empty left side stays an empty field
    // without quotes.
    EXPECT_EQ(written(OutputFileKind::CsvWithBom, u';'),
              "\xEF\xBB\xBF"
              "File;Line;Left;Word;Right\r\n"
              "a.txt;12;\"=\"\"=1 in the\"\"\";sea;\"and\ta \"\"boat\"\"\"\r\n"
              "b;2;;s\xC3\xA9"
              "a;\r\n");
    // With the guard off a field is written as it is, quoted only where CSV needs it.
    EXPECT_EQ(written(OutputFileKind::Csv, u',', false),
              "File,Line,Left,Word,Right\r\n"
              "a.txt,12,=1 in the,sea,\"and\ta \"\"boat\"\"\"\r\n"
              "b,2,,s\xC3\xA9"
              "a,\r\n");
    EXPECT_EQ(written(OutputFileKind::Json, u','),
              "[\n{\"file\": \"a.txt\", \"line\": 12, \"left\": \"=1 in the\", \"word\": \"sea\", "
              "\"right\": \"and\\ta \\\"boat\\\"\"},\n"
              "{\"file\": \"b\", \"line\": 2, \"left\": \"\", \"word\": \"s\xC3\xA9"
              "a\", "
              "\"right\": \"\"}\n]\n");
    // This kind writes the text lines instead of a table, ending in CR LF, with é as the single
    // Windows-1252 byte E9 where the UTF-8 kinds have two bytes.
    EXPECT_EQ(written(OutputFileKind::Ansi, u','),
              "a.txt:12: =1 in the [sea] and\ta \"boat\"\r\nb:2: [s\xE9"
              "a]\r\n");
}

}  // namespace
}  // namespace zqf
