// The listing step: no words, the output file and its overwrite question, stops, failures.
#include <gtest/gtest.h>

#include <vector>

#include "listing/ListWordsRun.h"
#include "listing/OutputFile.h"
#include "listing/support/ThreeWords.h"
#include "services/ProgramText.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Runs the listing step over three words and checks what ends up in the text box, in the output
// file and in the fields of the run itself. A test sets up the fixture's data, options, scripted
// answers and temporary folder, obtains a run and passes it to ListWords. The file comes first and
// the box second, and the outcome of the first decides about the second: a cancelled question
// still fills the box, while a bad folder, a failed write or a stop keeps the list out of it.
class ListWordsStep : public ::testing::Test {
  protected:
    ListWordsStep() {
        options.intDisplayFormat = kFormatWord;
        // Text 34 is the title expected on the folder message further down. The store is a single
        // instance for the whole process, so the fixture sets the text itself.
        ProgramTextStore::Instance().Set(34, u"Error ");
    }

    ListWordsRun Run() {
        ListWordsRun run(data, options);
        // The run holds a pointer to the fixture's flag, so a test can still raise the stop after
        // it has obtained its run.
        run.run = &stop;
        return run;
    }

    // Has to be declared before the two references below, which are bound to its members.
    ThreeWords words;
    std::vector<WordEntry>& entries = words.entries;
    ListingData& data = words.data;
    ListingOptions options;
    RunControl stop;
    StringOutputBox box;
    ScriptedMessageBoxService messages;
    TempFolder folder;
    const std::u16string boxList = u"Word (longest has 5 characters)\r\nalpha\r\nbeta\r\ngamma\r\n";
};

TEST_F(ListWordsStep, NoWordsListedGivesTheMessage) {
    data.lngNumWordsIncluded = 0;
    ListWordsRun run = Run();
    run.chkIgnoreInfrequentWords = true;
    run.intThresholdIndex = 3;
    // Old text shows that the message replaces the contents of the box and is not added to them.
    box.text = u"old";
    ListWords(run, box, messages);
    EXPECT_EQ(box.text, u"No words with more than 2 letters occur at least 5 times.");
}

TEST_F(ListWordsStep, WithoutAnOutputFileOnlyTheBoxIsFilled) {
    ListWordsRun run = Run();
    ListWords(run, box, messages);
    EXPECT_EQ(box.text, boxList);
    EXPECT_FALSE(run.blnOutputFileWritten);
}

TEST_F(ListWordsStep, TheFileIsWrittenFirstThenTheBox) {
    std::string path = folder.File("out.txt");
    ListWordsRun run = Run();
    run.txbOutputFile = U(path);
    ListWords(run, box, messages);
    EXPECT_TRUE(run.blnOutputFileWritten);
    EXPECT_FALSE(run.blnWritingToFile);
    EXPECT_EQ(ReadWholeFile(path), OutputFileBytes(data, options));
    EXPECT_EQ(box.text, boxList);
    EXPECT_TRUE(messages.inputBoxesShown.empty());

    run.chkDisableOutputToFile = true;
    // Other contents are put in the file so that a second write would be noticed.
    folder.Write("out.txt", "kept");
    ListWords(run, box, messages);
    EXPECT_EQ(ReadWholeFile(path), "kept");
}

TEST_F(ListWordsStep, TheFileOfAnotherKindAndTheWordsWindows1252CannotHold) {
    std::string path = folder.File("out.csv");
    // Takes the place of beta without a new sort, so the word keeps that entry's position, rank 3
    // and count 1.
    entries[2].strWord = U("żółć");
    options.outputFileKind = OutputFileKind::Csv;
    ListWordsRun run = Run();
    run.txbOutputFile = U(path);
    ListWords(run, box, messages);
    EXPECT_TRUE(run.blnOutputFileWritten);
    EXPECT_EQ(ReadWholeFile(path),
              "Rank,Frequency,Word\r\n2,3,alpha\r\n3,1,żółć\r\n1,12,gamma\r\n");
    EXPECT_EQ(run.lngUnrepresentableWords, 0);
    EXPECT_EQ(box.text, U("Word (longest has 5 characters)\r\nalpha\r\nżółć\r\ngamma\r\n"));

    run.options.outputFileKind = OutputFileKind::Ansi;
    ListWords(run, box, messages);
    EXPECT_EQ(run.lngUnrepresentableWords, 1);
    // The count from the run before was 1; it has to be set back even when no file is written.
    run.chkDisableOutputToFile = true;
    ListWords(run, box, messages);
    EXPECT_EQ(run.lngUnrepresentableWords, 0);  // no file, nothing lost
}

TEST_F(ListWordsStep, OverwriteQuestionCancelledDisablesTheFile) {
    std::string path = folder.Write("out.txt", "kept");
    ListWordsRun run = Run();
    run.txbOutputFile = U(path);
    run.chkWarnOnOverwrite = true;
    // No value stands for a cancelled question. It turns the file off for this run, and the list
    // still goes to the box.
    messages.QueueInput(std::nullopt);
    ListWords(run, box, messages);
    ASSERT_EQ(messages.inputBoxesShown.size(), 1u);
    EXPECT_EQ(messages.inputBoxesShown[0], OverwriteQuestion(U(path)));
    EXPECT_TRUE(run.chkDisableOutputToFile);
    EXPECT_EQ(ReadWholeFile(path), "kept");
    EXPECT_EQ(box.text, boxList);
}

TEST_F(ListWordsStep, OverwriteQuestionAnsweredWithAnotherFile) {
    std::string path = folder.Write("out.txt", "kept");
    std::string other = folder.File("Other.txt");
    ListWordsRun run = Run();
    run.txbOutputFile = U(path);
    run.chkWarnOnOverwrite = true;
    // The blanks around the answer are trimmed before it replaces the path, and the file first
    // named stays untouched.
    messages.QueueInput(u"  " + U(other) + u" ");
    ListWords(run, box, messages);
    EXPECT_EQ(run.txbOutputFile, U(other));
    EXPECT_EQ(ReadWholeFile(other), OutputFileBytes(data, options));
    EXPECT_EQ(ReadWholeFile(path), "kept");
}

// A bare file name has no folder; nor has an answer of spaces alone, which is not the empty
// answer that disables the file.
TEST_F(ListWordsStep, AnAnswerWithoutAFolderListsNothing) {
    for (const char16_t* answer : {u"bare.txt", u"   "}) {
        SCOPED_TRACE(Utf16ToUtf8(answer));
        // Both rounds share the fixture's message service, so the first round's message has to go
        // before the count is checked again.
        messages.shown.clear();
        ListWordsRun run = Run();
        const std::u16string path = U(folder.Write("out.txt", "kept"));
        run.txbOutputFile = path;
        run.chkWarnOnOverwrite = true;
        messages.QueueInput(std::u16string(answer));
        box.text = u"old";
        ListWords(run, box, messages);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], (MessageBoxRequest{u"Folder does not exist.", u"Error ",
                                                        MsgIcon::Exclamation, MsgButtons::OK}));
        // The box is cleared although nothing is listed, and the rejected answer does not replace
        // the path in the run.
        EXPECT_EQ(box.text, u"");
        EXPECT_FALSE(run.blnOutputFileWritten);
        EXPECT_FALSE(run.chkDisableOutputToFile);
        EXPECT_EQ(run.txbOutputFile, path);
        EXPECT_EQ(ReadWholeFile(folder.File("out.txt")), "kept");
    }
}

TEST_F(ListWordsStep, AFileThatCannotBeWrittenIsReportedAndNothingListed) {
    ListWordsRun run = Run();
    // The folder "missing" is never created, so the file cannot be opened. The error is reported
    // to the box, whose text stays at the progress message.
    run.txbOutputFile = U(folder.File("missing/out.txt"));
    ListWords(run, box, messages);
    EXPECT_EQ(box.errorNumber, 76);
    EXPECT_EQ(box.errorDescription, u"Path not found; the output file is left as it was");
    EXPECT_EQ(box.errorProcedure, u"ListWords");
    EXPECT_EQ(box.text, u"Now processing and writing to output file ...");
    EXPECT_FALSE(run.blnOutputFileWritten);
}

TEST_F(ListWordsStep, AStopDuringTheFilePassShowsTheTerminationNotice) {
    ListWordsRun run = Run();
    run.txbOutputFile = U(folder.File("out.txt"));
    // Raised before the step begins. The file still counts as written, and the box gets the notice
    // in place of the list.
    stop.blnStop = true;
    ListWords(run, box, messages);
    EXPECT_TRUE(run.blnOutputFileWritten);
    EXPECT_EQ(box.text, u"\r\nOutput to file was terminated.");
}

TEST_F(ListWordsStep, TheOneLineFormatEndsWithALineEnd) {
    options.intDisplayFormat = kFormatWordCommas;
    options.intWordOrder = kOrderByFrequency;
    ListWordsRun run = Run();
    ListWords(run, box, messages);
    // By frequency the counts 12, 3, 1 give gamma, alpha, beta.
    EXPECT_EQ(box.text, u"gamma, alpha, beta\r\n");
}

TEST_F(ListWordsStep, AListTooLongForTheBoxIsReported) {
    ListWordsRun run = Run();
    // The heading takes 33 characters with its line end and the words 7 + 6 + 7 = 20, so the full
    // list needs 53. Only the heading is left in the box when the error is reported.
    run.lngTextBoxLimit = 40;
    ListWords(run, box, messages);
    EXPECT_EQ(box.errorNumber, -6);
    EXPECT_EQ(box.errorProcedure, u"ListWordsAlphabetically B");
    EXPECT_EQ(box.text, u"Word (longest has 5 characters)\r\n");
}

}  // namespace
}  // namespace zqf
