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
#include "services/ErrorReport.h"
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

bool Stopped(const ListWordsRun& run) { return run.run != nullptr && run.run->StopRequested(); }

// The overwrite question; false when the listing ends here (a folder that does not exist).
bool AskBeforeOverwriting(ListWordsRun& run, OutputBox& box, MessageBoxService& messages) {
    box.SetText(u"");
    std::optional<std::u16string> answer =
        messages.ShowInputBox(OverwriteQuestion(run.txbOutputFile));
    // Only Cancel or an emptied box disables the file; spaces alone name no folder.
    if (!answer || answer->empty()) {
        run.chkDisableOutputToFile = true;
        run.blnWritingToFile = false;
        return true;
    }
    std::u16string trimmed(TrimSpaces(*answer));
    if (!OutputFolderExists(trimmed)) {
        messages.Show(std::u16string(kFolderDoesNotExist), MsgIcon::Exclamation, MsgButtons::OK,
                      GetProgramText(kTextErrorTitle));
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
    if (run.blnWritingToFile && run.chkWarnOnOverwrite &&
        IsRegularFile(Utf16ToUtf8(run.txbOutputFile)) &&
        !AskBeforeOverwriting(run, box, messages)) {
        run.blnWritingToFile = false;
        return;
    }
    if (run.blnWritingToFile) {
        box.SetText(kWritingToOutputFile);
        box.Repaint();
        OutputFileResult written =
            WriteOutputFile(Utf16ToUtf8(run.txbOutputFile), run.data, run.options, run.run);
        if (written.error) {
            run.blnWritingToFile = false;
            // The report says what became of the file: replaced whole or not at all, unless it
            // is a device or a pipe, which is written directly (a folder that takes no new file
            // says so itself).
            std::u16string description = written.error.description;
            if (written.writtenDirectly) {
                description += u"; part of the list may have reached the output file";
            } else if (!written.folderTakesNoNewFile) {
                description += u"; the output file is left as it was";
            }
            box.ReportError(written.error.number, description, u"ListWords");
            return;
        }
        run.blnOutputFileWritten = true;
        run.lngUnrepresentableWords = written.lngUnrepresentableWords;
    }

    run.blnWritingToFile = false;
    box.SetText(u"");
    box.Repaint();
    if (Stopped(run)) {
        ShowOutputToFileTerminated(box);
        return;
    }

    bool oneLine = run.options.intDisplayFormat == kFormatWordCommas;
    OutputBoxListing sink(box, run.lngTextBoxLimit, oneLine);
    WordLister lister(run.data, run.options, sink);
    lister.run = run.run;
    try {
        lister.ListInChosenOrder();
    } catch (const std::exception& error) {
        bool alphabetical = run.options.intWordOrder == kOrderAlphabetical;
        const SystemError reported = ErrorOfException(error);
        box.ReportError(reported.number, reported.description,
                        alphabetical ? u"ListWordsAlphabetically C" : u"ListWordsByFrequency C");
        box.SetCaret(0);
        box.Repaint();
        return;
    }
    if (Stopped(run)) {
        ShowListingStopped(box);
        return;
    }
    if (oneLine) FinishOneLineFormat(box);
}

}  // namespace zqf
