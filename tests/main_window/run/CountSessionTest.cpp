// The count session's one order of steps, as a front end sees it: the decisions it is asked for,
// in order, for a file counted to its listing, for each refusal that ends a run before the
// reading, for a large input whose output file is named, for the clipboard, for a corpus and for
// partial tables; the ends of a run (a failed output file, a stop whose words are not listed);
// and the words kept as counted for a partial table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/PartialTableWriter.h"
#include "main_window/run/CountSession.h"
#include "services/CodePage.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Six distinct words.
const std::string kSea = "The sea, the sea and the harbour.\r\nThe ship sails.\r\n";

// Records every decision asked for, and answers as its fields say.
class RecordingFrontEnd : public CountFrontEnd {
  public:
    explicit RecordingFrontEnd(CountSession& session) : session_(session) {}

    SavedSettings RunSettings(const CountInput& /*input*/) override {
        steps.push_back("RunSettings");
        return settings;
    }
    bool PrepareWordLists(const CountInput& input) override {
        steps.push_back(input.source == CountSource::Corpus && input.files != nullptr
                            ? "PrepareWordLists(" + std::to_string(input.files->size()) + " files)"
                            : "PrepareWordLists");
        return wordListsReady;
    }
    void BeginRun() override { steps.push_back("BeginRun"); }
    OutputFileCheck CheckOutputFile() override {
        steps.push_back("CheckOutputFile");
        return outputCheck;
    }
    void StartElapsedTime() override { steps.push_back("StartElapsedTime"); }
    std::string OutputFileNamed() const override { return output; }
    void ShowRefusal(const CountRefusal& refusal) override {
        steps.push_back("ShowRefusal(" + std::to_string(static_cast<int>(refusal.reason)) + ")");
        notices.push_back(refusal.notice.text);
    }
    void BeginFileSource() override { steps.push_back("BeginFileSource"); }
    bool CheckFileSource(const InputFacts& /*input*/) override {
        steps.push_back("CheckFileSource");
        return inputAccepted;
    }
    void InputAccepted(const InputFacts& /*input*/, const SavedSettings& /*settings*/) override {
        steps.push_back("InputAccepted");
    }
    MsgAnswer AskLargeInput() override {
        steps.push_back("AskLargeInput");
        if (largeInputAnswer == MsgAnswer::Yes) output = outputNamedByQuestion;
        return largeInputAnswer;
    }
    std::u16string* ClipboardText() override {
        steps.push_back("ClipboardText");
        return clipboard.empty() ? nullptr : &clipboard;
    }
    void BeginReading(const ReadingStart& /*start*/) override { steps.push_back("BeginReading"); }
    void EndReading(const ReadingEnd& end) override {
        steps.push_back(end.gathered ? "EndReading" : "EndReading(nothing gathered)");
    }
    bool ListAfterReading(bool stopped) override {
        steps.push_back(stopped ? "ListAfterReading(stopped)" : "ListAfterReading");
        return !stopped;
    }
    void BeginOrdering() override { steps.push_back("BeginOrdering"); }
    void ListCountedWords() override {
        steps.push_back("ListCountedWords(" + std::to_string(session_.Table().lngNumWords) +
                        " words)");
    }
    bool KeepsCountedWords() const override { return keep; }
    void KeepCountedWords() override {
        steps.push_back("KeepCountedWords(" + std::to_string(session_.Table().lngNumWords) +
                        " words)");
    }
    void ShowLettersNotCounted(const std::vector<LettersNotCounted>& letters) override {
        std::string step = "ShowLettersNotCounted(";
        for (const LettersNotCounted& file : letters) {
            if (step.back() != '(') step += ", ";
            const size_t slash = file.path.rfind('/');
            step += (slash == std::string::npos ? file.path : file.path.substr(slash + 1)) + " " +
                    std::to_string(file.letters);
        }
        steps.push_back(step + ")");
    }

    SavedSettings settings;
    bool wordListsReady = true;
    OutputFileCheck outputCheck;
    std::string output;
    bool inputAccepted = true;
    MsgAnswer largeInputAnswer = MsgAnswer::No;
    std::string outputNamedByQuestion;
    std::u16string clipboard;
    bool keep = false;  // the words go to a partial table
    std::vector<std::string> steps;
    std::vector<std::u16string> notices;

  private:
    CountSession& session_;
};

const std::vector<std::string> kBegin = {"RunSettings", "PrepareWordLists", "BeginRun",
                                         "CheckOutputFile", "StartElapsedTime"};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::string Refused(CountRefusalReason reason) {
    return "ShowRefusal(" + std::to_string(static_cast<int>(reason)) + ")";
}

class CountSessionTest : public ::testing::Test {
  protected:
    TempFolder folder;
    ScriptedMessageBoxService boxes;
    CountSession session{boxes};
    RecordingFrontEnd frontEnd{session};
};

TEST_F(CountSessionTest, AFileIsCountedThroughEveryStepInOrder) {
    const std::string input = folder.Write("sea.txt", kSea);
    const CountRunResult result = session.CountFile(input, false, frontEnd);
    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(frontEnd.steps, Joined(kBegin, {"BeginFileSource", "CheckFileSource", "InputAccepted",
                                              "BeginReading", "EndReading", "ListAfterReading",
                                              "BeginOrdering", "ListCountedWords(6 words)"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// Each refusal ends the run where it comes, the front end showing it; nothing is read.
TEST_F(CountSessionTest, EachRefusalEndsTheRunAtItsPlace) {
    const std::string input = folder.Write("sea.txt", kSea);
    const std::string binary = folder.Write("table.txt", std::string("\x01\x02\x03\x04\x05", 5));
    struct Case {
        const char* name;
        std::string path;
        void (*arrange)(RecordingFrontEnd&, const std::string& input);
        std::vector<std::string> steps;
        std::u16string notice;
    };
    const Case cases[] = {
        {"UTF-8 with 7-bit ASCII only",
         input,
         [](RecordingFrontEnd& f, const std::string&) {
             f.settings.chkUTF8 = 1;
             f.settings.chkOnly7bitASCII = 1;
         },
         {"RunSettings", Refused(CountRefusalReason::IncompatibleSettings)},
         u"Scanning as UTF-8 is not compatible with\r\nallowing only 7-bit ASCII characters."},
        {"word lists not ready",
         input,
         [](RecordingFrontEnd& f, const std::string&) { f.wordListsReady = false; },
         {"RunSettings", "PrepareWordLists"},
         u""},
        {"no input named", "", [](RecordingFrontEnd&, const std::string&) {},
         Joined(kBegin, {Refused(CountRefusalReason::InputNotNamed)}),
         u"Input file not specified."},
        {"output file is the input", input,
         [](RecordingFrontEnd& f, const std::string& in) { f.output = in; },
         Joined(kBegin, {"BeginFileSource", Refused(CountRefusalReason::OutputIsInput)}),
         u"Output file cannot be the same as the input file."},
        {"the front end's check", input,
         [](RecordingFrontEnd& f, const std::string&) { f.inputAccepted = false; },
         Joined(kBegin,
                {"BeginFileSource", "CheckFileSource", Refused(CountRefusalReason::InputFile)}),
         u""},
        {"not a text file", binary, [](RecordingFrontEnd&, const std::string&) {},
         Joined(kBegin,
                {"BeginFileSource", "CheckFileSource", Refused(CountRefusalReason::NotText)}),
         u""},
        {"output file is a document", input,
         [](RecordingFrontEnd& f, const std::string& in) { f.output = in + ".docx"; },
         Joined(kBegin, {"BeginFileSource", "CheckFileSource", "InputAccepted",
                         Refused(CountRefusalReason::OutputIsDocx)}),
         u"Output file cannot be a 'docx' file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFrontEnd recorder(session);
        c.arrange(recorder, input);
        const CountRunResult result = session.CountFile(c.path, false, recorder);
        EXPECT_FALSE(result.finished);
        EXPECT_EQ(recorder.steps, c.steps);
        EXPECT_EQ(recorder.notices.empty() ? u"" : recorder.notices.back(), c.notice);
    }
}

// A large input without an output file asks; the output file named then may not be the input.
TEST_F(CountSessionTest, TheLargeInputQuestionComesBeforeTheOutputFilesLastCheck) {
    std::string text;
    while (text.size() <= static_cast<size_t>(kLargeInputBytes)) text += kSea;
    const std::string input = folder.Write("large.txt", text);
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        RecordingFrontEnd recorder(session);
        recorder.largeInputAnswer = answer;
        recorder.outputNamedByQuestion = input;
        EXPECT_FALSE(session.CountFile(input, false, recorder).finished);
        EXPECT_EQ(
            recorder.steps,
            Joined(kBegin,
                   {"BeginFileSource", "CheckFileSource", "InputAccepted", "AskLargeInput",
                    Refused(answer == MsgAnswer::Yes ? CountRefusalReason::OutputIsInput
                                                     : CountRefusalReason::LargeInputCancelled)}));
    }
}

// An output file that cannot be written ends the run as failed when the front end gives the
// error, early when it has said why itself; a stop during the reading is the front end's to
// decide.
TEST_F(CountSessionTest, AFailedOutputFileOrAStopEndsTheRun) {
    const std::string input = folder.Write("sea.txt", kSea);
    frontEnd.outputCheck = {false, MakeSystemError(kErrPathFileAccess)};
    CountRunResult result = session.CountFile(input, false, frontEnd);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.error.number, kErrPathFileAccess);
    EXPECT_EQ(frontEnd.steps.back(), "CheckOutputFile");

    RecordingFrontEnd silent(session);
    silent.outputCheck = {false, {}};
    EXPECT_FALSE(session.CountFile(input, false, silent).finished);

    // A stop that the reading left for the run to handle: the front end decides (here: not to
    // list), and nothing is ordered.
    class StopOnRead : public RecordingFrontEnd {
      public:
        using RecordingFrontEnd::RecordingFrontEnd;
        RunControl* run = nullptr;
        void EndReading(const ReadingEnd& end) override {
            RecordingFrontEnd::EndReading(end);
            run->RequestStop();
        }
    } stopped(session);
    stopped.run = &session.Run();
    stopped.clipboard = u"the sea";
    EXPECT_FALSE(session.CountClipboard("", stopped).finished);
    EXPECT_EQ(stopped.steps, Joined(kBegin, {"ClipboardText", "BeginReading", "EndReading",
                                             "ListAfterReading(stopped)"}));
}

// A table that could not grow kept the words before, but the total of all occurrences counted
// the word that did not fit as well (and, in a split scan, the parts that could not be added):
// the totals described more words than the list. After such a reading the total is the table's.
TEST_F(CountSessionTest, AfterATableThatCouldNotGrowTheTotalIsTheTables) {
    const std::string input =
        folder.Write("many.txt", "sea ship harbour sea tide wind storm sea ship\r\n");
    session.Table().SetCapacityLimit(3);
    const CountRunResult result = session.CountFile(input, false, frontEnd);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(session.Table().lngNumWords, 3);
    EXPECT_EQ(session.Scanner().lngTotalNumOccurrences, session.Table().TotalFrequency());
    EXPECT_EQ(session.Scanner().lngTotalNumOccurrences, 4) << "sea, ship, harbour, sea";
}

TEST_F(CountSessionTest, TheClipboardAndACorpusTakeTheSameWay) {
    frontEnd.clipboard = u"The sea, the sea and the harbour.";
    EXPECT_TRUE(session.CountClipboard("", frontEnd).finished);
    EXPECT_EQ(frontEnd.steps,
              Joined(kBegin, {"ClipboardText", "BeginReading", "EndReading", "ListAfterReading",
                              "BeginOrdering", "ListCountedWords(4 words)"}));

    RecordingFrontEnd refused(session);
    refused.clipboard = u"a\x01b";
    EXPECT_FALSE(session.CountClipboard("", refused).finished);
    EXPECT_EQ(refused.steps,
              Joined(kBegin, {"ClipboardText", Refused(CountRefusalReason::NotWords)}));

    folder.Write("a.txt", "The sea and the harbour.\r\n");
    folder.Write("b.txt", "Ships at sea.\r\n");
    RecordingFrontEnd corpus(session);
    CorpusRequest request;
    request.inputs.push_back({folder.Path(), {}, false});
    request.options.threads = 2;
    struct NoHooks : CorpusCountHooks {
        MsgAnswer Answer(const MessageBoxRequest& request) const override {
            return DefaultAnswer(request.buttons, request.defaultButton);
        }
    } hooks;
    CorpusCountResult counted;
    EXPECT_TRUE(session.CountCorpus(request, corpus, hooks, counted).finished);
    EXPECT_EQ(counted.filesCounted, 2);
    EXPECT_EQ(corpus.steps, (std::vector<std::string>{
                                "RunSettings", "PrepareWordLists(2 files)", "BeginRun",
                                "CheckOutputFile", "StartElapsedTime", "BeginReading", "EndReading",
                                "ListAfterReading", "BeginOrdering", "ListCountedWords(5 words)"}));
}

// A front end that keeps the words as counted takes them after the reading instead of the
// ordering, also when no file of a corpus could be counted.
TEST_F(CountSessionTest, WordsKeptForAPartialTableAreNotOrdered) {
    folder.Write("a.txt", "The sea and the harbour.\r\n");
    folder.Write("b.txt", "Ships at sea.\r\n");
    struct NoHooks : CorpusCountHooks {
        MsgAnswer Answer(const MessageBoxRequest& request) const override {
            return DefaultAnswer(request.buttons, request.defaultButton);
        }
    } hooks;
    CorpusRequest request;
    request.inputs.push_back({folder.Path(), {}, false});
    request.shard = CorpusShardChoice{2, 2};
    frontEnd.keep = true;
    CorpusCountResult counted;
    EXPECT_TRUE(session.CountCorpus(request, frontEnd, hooks, counted).finished);
    EXPECT_EQ(counted.filesCounted, 1);  // b.txt, the second shard
    EXPECT_EQ(frontEnd.steps, Joined({"RunSettings", "PrepareWordLists(1 files)", "BeginRun",
                                      "CheckOutputFile", "StartElapsedTime"},
                                     {"BeginReading", "EndReading", "ListAfterReading",
                                      "KeepCountedWords(2 words)"}));

    TempFolder empty;
    for (bool keep : {true, false}) {
        RecordingFrontEnd recorder(session);
        recorder.keep = keep;
        CorpusRequest none;
        none.inputs.push_back({empty.Path(), {}, false});
        EXPECT_EQ(session.CountCorpus(none, recorder, hooks, counted).finished, keep);
        EXPECT_EQ(recorder.steps.back(),
                  keep ? "KeepCountedWords(0 words)" : Refused(CountRefusalReason::NoFileCounted));
    }
}

// Partial tables are read where a source is read, their word rules the run's; a table that cannot
// be added up, or an output file that is one of them, is refused.
TEST_F(CountSessionTest, PartialTablesTakeTheSameWay) {
    const auto write = [&](const std::string& name, const std::vector<std::u16string>& words,
                           const std::u16string& ignore) {
        WordTable table;
        for (const std::u16string& word : words) table.AddWordToList(word);
        PartialTableFacts facts;
        facts.rules = {{u"case", u"no"}, {u"ignore", ignore}};
        facts.filesCounted = 1;
        facts.totalOccurrences = static_cast<int64_t>(words.size()) + 2;
        const std::string path = folder.File(name);
        EXPECT_FALSE(WritePartialTable(path, table, nullptr, facts));
        return path;
    };
    const std::string a = write("a.part", {u"sea", u"harbour", u"sea"}, u" the ");
    const std::string b = write("b.part", {u"ships", u"sea"}, u" the ");
    const std::string other = write("other.part", {u"ships"}, u"");
    PartialTablesRequest request;
    request.tables = {{a, Utf8ToUtf16(a)}, {b, Utf8ToUtf16(b)}};
    PartialTablesResult merged;
    EXPECT_TRUE(session.CountPartialTables(request, frontEnd, merged).finished);
    EXPECT_EQ(frontEnd.steps, Joined(kBegin, {"BeginReading", "EndReading", "ListAfterReading",
                                              "BeginOrdering", "ListCountedWords(3 words)"}));
    EXPECT_EQ(merged.facts.filesCounted, 2);
    EXPECT_TRUE(merged.facts.corpus);
    EXPECT_EQ(session.Scanner().lngTotalNumOccurrences, 9);
    EXPECT_EQ(session.Filters().strWordsToIgnore, u" the ");

    RecordingFrontEnd refused(session);
    request.tables = {{a, Utf8ToUtf16(a)}, {other, Utf8ToUtf16(other)}};
    EXPECT_FALSE(session.CountPartialTables(request, refused, merged).finished);
    EXPECT_EQ(refused.steps, Joined(kBegin, {"BeginReading", "EndReading",
                                             Refused(CountRefusalReason::PartialTable)}));
    EXPECT_EQ(refused.notices.back(),
              Utf8ToUtf16(other) + u": counted with other word rules than " + Utf8ToUtf16(a) +
                  u" (ignore:  against  the ); only tables counted by "
                  u"the same rules add up.");

    RecordingFrontEnd overwriting(session);
    overwriting.output = b;
    request.tables = {{a, Utf8ToUtf16(a)}, {b, Utf8ToUtf16(b)}};
    EXPECT_FALSE(session.CountPartialTables(request, overwriting, merged).finished);
    EXPECT_EQ(overwriting.steps, Joined(kBegin, {Refused(CountRefusalReason::OutputIsInput)}));
}

// After the listing, once, the letters each source held that the default rules cannot hold: a
// file's, the clipboard's, each file of a corpus that held some, in the order of the list.
TEST_F(CountSessionTest, TheLettersNotCountedAreShownOnceAfterTheListing) {
    const std::string czech = folder.Write("czech.txt", "Dvo\xC5\x99\xC3\xA1k a Martin\xC5\xAF\n");
    EXPECT_TRUE(session.CountFile(czech, false, frontEnd).finished);
    EXPECT_EQ(frontEnd.steps.back(), "ShowLettersNotCounted(czech.txt 2)");
    EXPECT_EQ(frontEnd.steps[frontEnd.steps.size() - 2], "ListCountedWords(2 words)");

    RecordingFrontEnd clipboard(session);
    clipboard.clipboard = u"Dvo\u0159\u00E1k";
    EXPECT_TRUE(session.CountClipboard("", clipboard).finished);
    EXPECT_EQ(clipboard.steps.back(), "ShowLettersNotCounted( 1)");

    RecordingFrontEnd unicode(session);
    unicode.settings.chkUnicodeWords = 1;
    EXPECT_TRUE(session.CountFile(czech, false, unicode).finished);
    EXPECT_EQ(unicode.steps.back(), "ListCountedWords(2 words)") << "every letter is held";

    TempFolder corpusFolder;
    corpusFolder.Write("a.txt", "Dvo\xC5\x99\xC3\xA1k\n");
    corpusFolder.Write("b.txt", "The sea.\n");
    corpusFolder.Write("c.txt",
                       "\xC5\x81\xC3\xB3"
                       "d\xC5\xBA\n");
    RecordingFrontEnd corpus(session);
    CorpusRequest request;
    request.inputs.push_back({corpusFolder.Path(), {}, false});
    request.options.threads = 2;
    request.options.filesPerRun = 1;
    struct NoHooks : CorpusCountHooks {
        MsgAnswer Answer(const MessageBoxRequest& request) const override {
            return DefaultAnswer(request.buttons, request.defaultButton);
        }
    } hooks;
    CorpusCountResult counted;
    EXPECT_TRUE(session.CountCorpus(request, corpus, hooks, counted).finished);
    EXPECT_EQ(corpus.steps.back(), "ShowLettersNotCounted(a.txt 1, c.txt 2)");
}

}  // namespace
}  // namespace zqf
