// The concordance through the count session: the input read again by the count's own steps, the
// words going to the concordance and the table left as the count left it. Places in a text file
// with its line numbers, in a web page (not in a tag, a comment, a script or the head), in a
// docx document, in the clipboard's lines, with plurals folded and in the Unicode word mode; a
// file large enough to be read on every core gives the lines a serial reading gives; the files
// of a corpus; the word the rules make of what was asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/Concordance.h"
#include "main_window/run/CountSession.h"
#include "services/CodePage.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"

namespace zqf {

void PrintTo(const ConcordanceLine& line, std::ostream* out) {
    *out << Utf16ToUtf8(ConcordanceTextLine(line));
}

namespace {

// Answers as a user who wants the reading to go on; a concordance is never ordered or listed.
class ConcordanceFrontEnd : public CountFrontEnd {
  public:
    SavedSettings RunSettings(const CountInput& /*input*/) override { return settings; }
    bool PrepareWordLists(const CountInput& /*input*/) override { return true; }
    OutputFileCheck CheckOutputFile() override { return {}; }
    std::string OutputFileNamed() const override { return {}; }
    void ShowRefusal(const CountRefusal& refusal) override {
        refusals.push_back(static_cast<int>(refusal.reason));
    }
    bool CheckFileSource(const InputFacts& input) override { return input.IsRegularFile(); }
    std::u16string* ClipboardText() override { return &clipboard; }
    void ListCountedWords() override { ++listings; }

    SavedSettings settings;
    std::u16string clipboard;
    std::vector<int> refusals;
    int listings = 0;
};

class DefaultAnswers : public CorpusCountHooks {
  public:
    MsgAnswer Answer(const MessageBoxRequest& request) const override {
        return DefaultAnswer(request.buttons, request.defaultButton);
    }
};

class CountSessionConcordanceTest : public ::testing::Test {
  protected:
    // The lines of word in the file, with three words each side.
    std::vector<ConcordanceLine> LinesOf(const std::string& path, std::u16string word,
                                         std::optional<bool> utf8 = std::nullopt) {
        concordance = Concordance();
        const CountRunResult result =
            session.ConcordanceOfFile(path, false, {std::move(word), &concordance, utf8}, frontEnd);
        EXPECT_TRUE(result.finished);
        return Kept();
    }
    std::vector<ConcordanceLine> Kept() const {
        std::vector<ConcordanceLine> lines;
        for (size_t k = 0; k < concordance.Kept(); ++k) {
            ConcordanceLine line = concordance.LineAt(k, {ContextUnit::Words, 3});
            line.file = line.file.substr(line.file.rfind(u'/') + 1);
            lines.push_back(std::move(line));
        }
        return lines;
    }

    TempFolder folder;
    ScriptedMessageBoxService boxes;
    CountSession session{boxes};
    ConcordanceFrontEnd frontEnd;
    Concordance concordance;
};

using Lines = std::vector<ConcordanceLine>;

TEST_F(CountSessionConcordanceTest, ATextFileIsReadAgainAndTheCountStaysAsItWas) {
    const std::string path =
        folder.Write("genesis.txt",
                     "In the beginning God created the heaven and the earth.\r\n\r\n"
                     "And God said, Let there be light: /* god */ and there was light.\r\n"
                     "   And God saw the light, that it was good. // and God\r\n");
    ASSERT_TRUE(session.CountFile(path, false, frontEnd).finished);
    const std::vector<WordEntry> counted = session.Table().Entries();
    EXPECT_EQ(LinesOf(path, u"god"),
              (Lines{{u"genesis.txt", 1, u"in the beginning", u"god", u"created the heaven"},
                     {u"genesis.txt", 3, u"and", u"god", u"said, let there"},
                     {u"genesis.txt", 4, u"and", u"god", u"saw the light,"}}));
    EXPECT_EQ(concordance.Found(), 3);
    EXPECT_EQ(session.Table().Entries(), counted);
    EXPECT_EQ(frontEnd.listings, 1);  // the count's: a concordance is not listed
    EXPECT_TRUE(frontEnd.refusals.empty());

    // Case significant: the words as they stand.
    frontEnd.settings.chkCaseSignificant = 1;
    EXPECT_EQ(LinesOf(path, u"God").size(), 3u);
    EXPECT_EQ(LinesOf(path, u"god").size(), 0u);
}

TEST_F(CountSessionConcordanceTest, AWordInATagACommentOrTheHeadOfAWebPageIsNoPlace) {
    const std::string path =
        folder.Write("harbour.htm",
                     "<!DOCTYPE html>\n<html><head><title>The harbour</title>\n"
                     "<meta name=\"description\" content=\"harbour\"></head>\n"
                     "<body><p class=\"harbour\">The harbour &amp; the light.</p>\n"
                     "<!-- the harbour keeper -->\n"
                     "<script>var harbour = 1;</script><p>Old harbour.</p></body></html>\n");
    EXPECT_EQ(LinesOf(path, u"harbour"),
              (Lines{{u"harbour.htm", 4, u"the", u"harbour", u"& the light."},
                     {u"harbour.htm", 6, u"old", u"harbour", u"."}}));
}

TEST_F(CountSessionConcordanceTest, ADocumentsTextIsReadAgain) {
    const std::string path = std::string(ZQF_TEST_DATA_DIR) + "/docx/sample.docx";
    const Lines lines = LinesOf(path, u"paragraph");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].left, u"first");
    EXPECT_EQ(lines[0].right, u"with café, naïve");
    // A table's cells and the sentence after it make one line of the document's text.
    EXPECT_EQ(lines[2].left, u"ann oslo last");
    EXPECT_LT(lines[0].line, lines[1].line);
}

TEST_F(CountSessionConcordanceTest, TheClipboardsLinesAreNumbered) {
    frontEnd.clipboard = u"The sea.\r\nA calm sea\rand the SEA\nsea";
    const CountRunResult result =
        session.ConcordanceOfClipboard("", {u"sea", &concordance, std::nullopt}, frontEnd);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(Kept(), (Lines{{u"clipboard", 1, u"the", u"sea", u"."},
                             {u"clipboard", 2, u"a calm", u"sea", u""},
                             {u"clipboard", 3, u"and the", u"sea", u""},
                             {u"clipboard", 4, u"", u"sea", u""}}));
}

TEST_F(CountSessionConcordanceTest, PluralsAreFoldedAndWordsOfEveryScriptFound) {
    const std::string houses = folder.Write("houses.txt", "Two houses.\r\nOne house.\r\n");
    frontEnd.settings.chkDropFinalS = 1;
    const std::u16string word = CountSession::ConcordanceWord(u"Houses", frontEnd.settings);
    EXPECT_EQ(word, u"house");
    EXPECT_EQ(LinesOf(houses, word), (Lines{{u"houses.txt", 1, u"two", u"houses", u"."},
                                            {u"houses.txt", 2, u"one", u"house", u"."}}));

    frontEnd.settings = {};
    frontEnd.settings.chkUnicodeWords = 1;
    const std::string street =
        folder.Write("strasse.txt",
                     "Die Stra\xC3\x9F"
                     "e, die STRASSE.\r\n\xD0\x94\xD0\xBE\xD0\xBC \xD0\xB4\xD0\xBE\xD0\xBC\r\n");
    EXPECT_EQ(CountSession::ConcordanceWord(u"Stra\u00DFe", frontEnd.settings), u"strasse");
    const Lines streets = LinesOf(street, u"strasse", /*utf8=*/true);
    ASSERT_EQ(streets.size(), 2u);
    EXPECT_EQ(streets[0].keyword, u"Stra\u00DFe");
    EXPECT_EQ(streets[1].keyword, u"STRASSE");
    EXPECT_EQ(LinesOf(street, u"\u0434\u043e\u043c", true).size(), 2u);
}

TEST_F(CountSessionConcordanceTest, AFileReadOnEveryCoreGivesTheLinesOfASerialReading) {
    // 90,000 lines of about 60 bytes: over the size that is split across cores.
    std::string text;
    for (int i = 1; i <= 90000; ++i) {
        text += "line " + std::to_string(i) + (i % 7 == 0 ? " the sea" : " the land") +
                " and some more words to make it long\r\n";
    }
    const std::string path = folder.Write("big.txt", text);
    ASSERT_GT(text.size(), size_t{4} << 20);
    const Lines lines = LinesOf(path, u"sea");
    ASSERT_EQ(lines.size(), 90000u / 7);
    for (size_t k = 0; k < lines.size(); ++k) {
        ASSERT_EQ(lines[k].line, static_cast<int64_t>(7 * (k + 1))) << k;
        ASSERT_EQ(lines[k].left, u"line " + Utf8ToUtf16(std::to_string(7 * (k + 1))) + u" the");
    }
}

TEST_F(CountSessionConcordanceTest, TheFilesOfACorpusAreNamed) {
    const std::string a = folder.Write("a.txt", "The sea and the sea.\r\n");
    const std::string b = folder.Write("b.bin", std::string("\x01\x02\x03\x04\x05\x00\x00sea", 10));
    const std::string c = folder.Write("c.txt", "No water.\r\nOnly sea.\r\n");
    CorpusRequest corpus;
    corpus.inputs = {{a, u"a.txt"}, {b, u"b.bin"}, {c, u"c.txt"}};
    CorpusCountResult counted;
    DefaultAnswers hooks;
    const CountRunResult result = session.ConcordanceOfCorpus(
        corpus, {u"sea", &concordance, std::nullopt}, frontEnd, hooks, counted);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(counted.filesCounted, 2);
    EXPECT_EQ(Kept(), (Lines{{u"a.txt", 1, u"the", u"sea", u"and the sea."},
                             {u"a.txt", 1, u"sea and the", u"sea", u"."},
                             {u"c.txt", 2, u"only", u"sea", u"."}}));
}

}  // namespace
}  // namespace zqf
