// The listing step: file pass first, then the output box.
#include "listing/ListWordsRun.h"

#include <sys/stat.h>

#include <exception>
#include <new>
#include <optional>

#include "listing/NoWordsMessage.h"
#include "listing/OutputFile.h"
#include "listing/WordLister.h"
#include "recognition/TextOperations.h"
#include "services/CodePage.h"
#include "services/ProgramText.h"

namespace zqf {

namespace {

// Takes one listing through its stages in a fixed order: the empty result, then the output file,
// then the output box. A stage can end the run early, and what happened is left in the run's
// fields and in the box instead of being returned. The overwrite question may change the path or
// switch the file off, so the writing flag is tested again after it. The stop flag is looked at
// after each of the two passes, with a different notice for each.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Stopped(const ListWordsRun& run) { return run.blnStop != nullptr && *run.blnStop; }

// The overwrite question; false when the listing ends here (a folder that does not exist).
bool AskBeforeOverwriting(ListWordsRun& run, OutputBox& box, MessageBoxService& messages) {
    box.SetText(u"");
    std::optional<std::u16string> answer =
        messages.ShowInputBox(OverwriteQuestion(run.txbOutputFile));
    // A cancelled box counts as an empty answer, so Cancel, an empty text and a text of nothing
    // but spaces all switch the file off.
    std::u16string trimmed(answer ? TrimSpaces(*answer) : std::u16string_view());
    if (trimmed.empty()) {
        run.chkDisableOutputToFile = true;
        run.blnWritingToFile = false;
        // True means that the listing goes on, not that a file is written: the flag cleared above
        // makes the caller skip the file pass.
        return true;
    }
    if (!OutputFolderExists(trimmed)) {
        messages.Show(std::u16string(kFolderDoesNotExist), MsgIcon::Exclamation, MsgButtons::OK,
                      GetProgramText(34));
        return false;
    }
    run.txbOutputFile = trimmed;
    return true;
}

}  // namespace

void ListWords(ListWordsRun& run, OutputBox& box, MessageBoxService& messages) {
    run.blnOutputFileWritten = false;
    run.lngUnrepresentableWords = 0;
    if (run.data.lngNumWordsIncluded == 0) {
        box.SetText(NoWordsMessage(run.data.lngNumWords, run.chkIgnoreInfrequentWords,
                                   run.intThresholdIndex));
        return;
    }

    run.blnWritingToFile = !run.txbOutputFile.empty() && !run.chkDisableOutputToFile;
    // The question comes last in the chain, so it is asked only for an existing regular file and
    // with the warning switched on.
    if (run.blnWritingToFile && run.chkWarnOnOverwrite &&
        IsRegularFile(Utf16ToUtf8(run.txbOutputFile)) &&
        !AskBeforeOverwriting(run, box, messages)) {
        run.blnWritingToFile = false;
        return;
    }
    if (run.blnWritingToFile) {
        box.SetText(kWritingToOutputFile);
        box.Repaint();
        OutputFileResult written = WriteOutputFile(Utf16ToUtf8(run.txbOutputFile), run.data,
                                                   run.options, run.blnStop, run.yield);
        if (written.error) {
            run.blnWritingToFile = false;
            box.ReportError(written.error.number, written.error.description, u"ListWords");
            return;
        }
        run.blnOutputFileWritten = true;
        run.lngUnrepresentableWords = written.lngUnrepresentableWords;
    }

    run.blnWritingToFile = false;
    box.SetText(u"");
    box.Repaint();
    // A stop during the file pass also cancels the box pass. blnOutputFileWritten stays true,
    // since the shortened file was still put in place.
    if (Stopped(run)) {
        ShowOutputToFileTerminated(box);
        return;
    }

    bool oneLine = run.options.intDisplayFormat == kFormatWordCommas;
    OutputBoxListing sink(box, run.lngTextBoxLimit, oneLine);
    WordLister lister(run.data, run.options, sink);
    lister.blnStop = run.blnStop;
    lister.yield = run.yield;
    try {
        lister.ListInChosenOrder();
    } catch (const std::exception& error) {
        bool alphabetical = run.options.intWordOrder == kOrderAlphabetical;
        // Running out of memory is reported as error 7, other standard exceptions as 5.
        bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
        box.ReportError(outOfMemory ? 7 : 5,
                        outOfMemory ? u"Out of memory" : u"Invalid procedure call or argument",
                        alphabetical ? u"ListWordsAlphabetically C" : u"ListWordsByFrequency C");
        box.SetCaret(0);
        box.Repaint();
        return;
    }
    if (Stopped(run)) {
        ShowListingStopped(box);
        return;
    }
    // A stopped listing has returned above and keeps its last ", " in front of the notice.
    if (oneLine) FinishOneLineFormat(box);
}

}  // namespace zqf
