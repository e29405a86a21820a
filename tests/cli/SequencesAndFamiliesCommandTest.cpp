// zqf-count counting sequences of words and word families end to end: the sequences across the
// rules that end them (sentence ends, empty lines, markup, words dropped by the rules or the
// lists, file ends), of two to five words, in both word modes and of a corpus; the families in
// each of the six languages, with the plural rule and with common words.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// The rows of a TSV list as "word=count" (or "word=count forms" with the forms' column), in the
// listed order; the status and the notices when the count fails.
std::vector<std::string> Count(std::vector<std::string> args, const std::string& input) {
    TempFolder folder;
    const std::string list = folder.File("list.tsv");
    args.insert(args.end(), {"--output-format", "tsv", "-o", list});
    if (!input.empty()) args.push_back(input);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCountCommand(args, in, out, err);
    if (status != 0) return {"status " + std::to_string(status) + ": " + err.str()};
    std::istringstream rows(ReadWholeFile(list));
    std::vector<std::string> entries;
    std::string row;
    std::getline(rows, row);  // the titles
    while (std::getline(rows, row)) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        std::string entry = fields.at(2) + "=" + fields.at(1);
        if (fields.size() > 3) entry += " " + fields[3];
        entries.push_back(entry);
    }
    return entries;
}

struct SequenceCase {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    std::vector<std::string> expected;  // alphabetically
    const char* file = "text.txt";
};

TEST(SequencesCommandTest, EverySequenceIsOfWordsThatStoodNextToEachOther) {
    const SequenceCase cases[] = {
        {"pairs",
         "The Lord said unto Moses\r\n",
         {"--ngrams", "2"},
         {"lord said=1", "said unto=1", "the lord=1", "unto moses=1"}},
        {"across line ends",
         "and the\r\nlord said\r\n",
         {"--ngrams", "3"},
         {"and the lord=1", "the lord said=1"}},
        {"sentence ends",
         "The lord said. And god saw! The lord said? Yes; the lord said: so\r\n",
         {"--ngrams", "2"},
         {"and god=1", "god saw=1", "lord said=3", "the lord=3"}},
        {"an empty line",
         "the lord\r\n\r\nsaid unto\r\n",
         {"--ngrams", "2"},
         {"said unto=1", "the lord=1"}},
        {"words the rules drop",
         "the lord of hosts is 12 times xiv holy brrr good\r\n",
         {"--ngrams", "2"},
         {"the lord=1"}},
        {"words to ignore",
         "the lord said unto moses\r\n",
         {"--ngrams", "2", "--ignore", "said"},
         {"the lord=1", "unto moses=1"}},
        {"common words",
         "the holy mountain of the lord god\r\n",
         {"--ngrams", "2", "--common-words", "en"},
         {"holy mountain=1", "lord god=1"}},
        {"markup",
         "<p>the lord <b>said</b> unto</p><p>moses spake</p><br>again here\r\n",
         {"--ngrams", "2"},
         {"again here=1", "lord said=1", "moses spake=1", "said unto=1", "the lord=1"},
         "page.html"},
        {"five",
         "alpha beta gamma delta epsilon zeta. alpha beta gamma delta epsilon\r\n",
         {"--ngrams", "5"},
         {"alpha beta gamma delta epsilon=2", "beta gamma delta epsilon zeta=1"}},
        {"repeated", "holy holy holy\r\n", {"--ngrams", "2"}, {"holy holy=2"}},
        {"too few words", "the lord\r\n", {"--ngrams", "3"}, {}},
    };
    for (const SequenceCase& c : cases) {
        for (bool unicode : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unicode ? " (every script)" : ""));
            TempFolder folder;
            std::vector<std::string> options = c.options;
            options.insert(options.end(), {"--order", "alpha"});
            if (unicode) options.push_back("--unicode");
            EXPECT_EQ(Count(options, folder.Write(c.file, c.text)), c.expected);
        }
    }
}

// An entry of four words of up to 80 letters each is longer than any word may be.
TEST(SequencesCommandTest, FourWordsInAnEntryLongerThanAWord) {
    TempFolder folder;
    std::string w;
    for (int i = 0; i < 8; ++i) w += "abcdefghij";
    const std::string text = "one two three four five\r\n" + w + " bee " + w + " sea\r\n";
    EXPECT_EQ(
        Count({"--ngrams", "4", "--order", "alpha"}, folder.Write("t.txt", text)),
        (std::vector<std::string>{w + " bee " + w + " sea=1", "five " + w + " bee " + w + "=1",
                                  "four five " + w + " bee=1", "one two three four=1",
                                  "three four five " + w + "=1", "two three four five=1"}));
}

// The files of a corpus are texts of their own: no sequence spans two of them.
TEST(SequencesCommandTest, ASequenceNeverSpansTwoFilesOfACorpus) {
    TempFolder folder;
    const std::string first = folder.Write("a.txt", "the lord said\r\n");
    const std::string second = folder.Write("b.txt", "unto moses\r\n");
    EXPECT_EQ(Count({"--ngrams", "2", "--order", "alpha", first, second}, ""),
              (std::vector<std::string>{"lord said=1", "the lord=1", "unto moses=1"}));
}

struct FamilyCase {
    const char* language;
    std::string text;
    std::vector<std::string> expected;  // by frequency, with the forms
    std::vector<std::string> options = {};
};

// The stemmer decides which forms meet (irregular forms keep stems of their own); the family is
// listed under its most frequent form, of equally frequent ones the first in the listing's
// alphabetical order.
TEST(FamiliesCommandTest, TheFormsWithOneStemAreOneEntryUnderTheMostFrequentForm) {
    const FamilyCase cases[] = {
        {"en",
         "walk walks walked walking walked walks walker\r\n",
         {"walked=6 walked:2 walks:2 walk:1 walking:1", "walker=1 walker:1"}},
        {"de",
         "Haus Häuser Hauses Kind Kinder Kinder spielen spielte spielten ging\r\n",
         {"häuser=3 häuser:1 haus:1 hauses:1", "kinder=3 kinder:2 kind:1",
          "spielte=2 spielte:1 spielten:1", "ging=1 ging:1", "spielen=1 spielen:1"}},
        {"es",
         "hablar hablo hablamos habló hablaba casa casas casas\r\n",
         {"hablaba=5 hablaba:1 hablamos:1 hablar:1 hablo:1 habló:1", "casas=3 casas:2 casa:1"}},
        {"pt",
         "falar falamos falou falava falou casa casas\r\n",
         {"falou=5 falou:2 falamos:1 falar:1 falava:1", "casa=2 casa:1 casas:1"}},
        {"it",
         "parlare parlo parliamo parlava casa case\r\n",
         {"parlare=4 parlare:1 parlava:1 parliamo:1 parlo:1", "casa=2 casa:1 case:1"}},
        {"fr",
         "parler parle parle parlait parlera parlons maison maisons\r\n",
         {"parle=5 parle:2 parlait:1 parler:1 parlera:1", "maison=2 maison:1 maisons:1",
          "parlons=1 parlons:1"}},
        // The plurals first: walks is counted as walk, then grouped.
        {"en",
         "walk walks walks walked the walkers\r\n",
         {"walk=4 walk:3 walked:1", "the=1 the:1", "walker=1 walker:1"},
         {"--plurals"}},
        // Common words are left out before the forms are grouped.
        {"en", "the walk and the walks\r\n", {"walk=2 walk:1 walks:1"}, {"--common-words", "en"}},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        TempFolder folder;
        std::vector<std::string> options = {"--language", c.language, "--family-members", "--order",
                                            "freq"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Count(options, folder.Write("text.txt", c.text)), c.expected);
    }
}

// Without --language the families take the language of the common words in use, else the
// guess of the input's language.
TEST(FamiliesCommandTest, TheLanguageIsTheCommonWordsOrTheGuessedOne) {
    TempFolder folder;
    // German by its letters: Kind and Kinder meet; by the English stemmer they do not.
    const std::string german = folder.Write(
        "de.txt", "Die Kinder spielen mit dem Kind über die Brücke, schön und groß\r\n");
    const std::vector<std::string> kind = {"kind=2 kind:1 kinder:1"};
    EXPECT_EQ(
        Count({"--family-members", "--ignore", "die", "--order", "freq", "--top", "1"}, german),
        kind);
    EXPECT_EQ(Count({"--family-members", "--common-words", "de", "--order", "freq", "--top", "1"},
                    german),
              kind);
    EXPECT_EQ(Count({"--family-members", "--common-words", "en", "--ignore", "die", "--order",
                     "freq", "--top", "1"},
                    german),
              std::vector<std::string>{"brücke=1 brücke:1"});
    EXPECT_EQ(Count({"--family-members", "--language", "en", "--ignore", "die", "--order", "freq",
                     "--top", "1"},
                    german),
              std::vector<std::string>{"brücke=1 brücke:1"});
}

// A concordance finds a word's places: a settings file that counts sequences or word families
// leaves its words as they are, for a file and for the files of a corpus alike.
TEST(SequencesCommandTest, AConcordanceOfARunOfSequencesOrFamiliesFindsTheWord) {
    TempFolder folder;
    const std::string first = folder.Write("a.txt", "the lord said\r\n\r\nunto the lords\r\n");
    const std::string second = folder.Write("b.txt", "lord moses\r\n");
    SavedSettings sequences;
    sequences.intWordSequenceLength = 2;
    ASSERT_EQ(WriteSettingsFile(folder.File("sequences.zqf"), sequences), u"");
    SavedSettings families;
    families.chkWordFamilies = 1;
    ASSERT_EQ(WriteSettingsFile(folder.File("families.zqf"), families), u"");
    for (const char* settings : {"sequences.zqf", "families.zqf"}) {
        SCOPED_TRACE(settings);
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCountCommand({"--settings", folder.File(settings), "--concordance", "lord",
                                   "--context", "1", first, second},
                                  in, out, err),
                  0)
            << err.str();
        EXPECT_EQ(out.str(), first + ":1: the [lord] said\n" + second + ":1: [lord] moses\n");
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace zqf
