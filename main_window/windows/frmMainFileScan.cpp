// The file source of a count run, the window's side of the file count's steps:
//   DoItFromFile             the file count: the checks and questions, then the reading
//   CheckFileSource          before the reading: the document's preparation, the output and
//                            input checks, the encoding and large-input questions
//   ReadFileSource           the reading, with the progress bar, the words as found and the
//                            error of a reading that ended early
//   RefuseOutputSameAsInput, EmptyOutputBox
#include <exception>

#include "input/DocxReader.h"
#include "main_window/FileCount.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"
#include "settings/windows/frmParams.h"

namespace zqf {

void frmMain::EmptyOutputBox() {
    txbOutput.SetText(u"");
    txbOutput.Refresh();
}

// Another name of the same file is refused as well: the list would replace the input.
bool frmMain::RefuseOutputSameAsInput(const InputFacts& input) {
    const std::u16string& output = txbFile(1).Text();
    if (output.empty() || !OutputIsInput(Utf16ToUtf8(output), input, /*anotherName=*/true)) {
        return false;
    }
    messages_.Show(std::u16string(kOutputSameAsInput), MsgIcon::Exclamation, MsgButtons::OK,
                   GetProgramText(kTextErrorTitle));
    EmptyOutputBox();
    return true;
}

bool frmMain::DoItFromFile() {
    blnDocxInput = false;
    txbOutput.SetText(std::u16string(kNowProcessingInputFile));
    txbOutput.Refresh();
    // A document's extraction goes with the count, on every way out.
    FileCount count(scanner_, filters_, table_, reader_, messages_, &display_);
    count.Examine(Utf16ToUtf8(txbFile(0).Text()));
    SavedSettings settings = CurrentSettings();
    if (!CheckFileSource(count, settings)) return false;
    return ReadFileSource(count);
}

bool frmMain::CheckFileSource(FileCount& count, SavedSettings& settings) {
    const InputFacts& input = count.Facts();
    int64_t totalBytes = 0;
    if (input.blnDocxInput) {
        const int64_t size = count.PrepareDocument();
        if (size == kDocxNoTempFolder) {
            messages_.Show(std::u16string(kUnableToCreateTempFolder), MsgIcon::Exclamation,
                           MsgButtons::OK, GetProgramText(kTextErrorTitle));
        }
        if (size < 0) {
            lblXMLsize.SetCaption(u"");
            lblFilesize.SetCaption(u"");
            Timer2.SetEnabled(false);
            blnElapsedTimeRunning = false;
            txbFile(0).SetText(u"");
            EmptyOutputBox();
            return false;
        }
        totalBytes = size;
    } else {
        lblXMLsize.SetCaption(u"");
        if (RefuseOutputSameAsInput(input)) return false;
        if (!CheckInputFile(txbFile(0).Text())) {
            EmptyOutputBox();
            return false;
        }
        // The text-file check starts with an empty output box.
        txbOutput.SetText(u"");
        if (!count.CheckTextFile() || !count.DecideEncoding(settings)) {
            EmptyOutputBox();
            return false;
        }
        // The answer to the encoding question, in the boxes it stands for.
        chkUTF8.SetValue(settings.chkUTF8);
        if (settings.chkOnly7bitASCII == 0) Params().chkOnly7bitASCII.SetValue(0);
        totalBytes = input.size;
    }
    EmptyOutputBox();

    if (totalBytes > kLargeInputBytes && txbFile(1).Text().empty()) {
        // The user's thinking time is not part of the count's.
        blnElapsedTimeRunning = false;
        lblTimeElapsed.SetVisible(false);
        switch (messages_.ShowMessage(LargeInputQuestion())) {
            case MsgAnswer::Cancel:
                return false;
            case MsgAnswer::Yes:
                cmdFile_Click(1);
                if (RefuseOutputSameAsInput(input)) return false;
                break;
            default:
                break;
        }
    }
    blnElapsedTimeRunning = true;
    lblTimeElapsed.SetVisible(true);

    if (OutputIsDocx(Utf16ToUtf8(txbFile(1).Text()))) {
        messages_.Show(std::u16string(kOutputCannotBeDocx), MsgIcon::Exclamation, MsgButtons::OK,
                       GetProgramText(kTextErrorTitle));
        EmptyOutputBox();
        return false;
    }
    return true;
}

bool frmMain::ReadFileSource(FileCount& count) {
    txbOutput.SetText(std::u16string(kNowProcessingInputFile));
    txbOutput.Refresh();
    lblSizeOfClipboardContents.SetCaption(u"");
    ConcealNumWords(true);
    Refresh();
    strClipboardText.clear();
    if (blnDocxInput) {
        // The table is emptied for this count: the last count's list goes with it.
        blnWordsGot = false;
    } else {
        cmdClearOutput_Click();
    }
    // The table may tick the box when the output box fills; the user's choice comes back after.
    intSavedSuppressWords = chkSuppressWords.Value();
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    EnableControls(false);
    if (count.ShowsProgress()) SetTotalNumOccurrencesForFileProgressBar();

    FileCountResult result;
    try {
        result = count.Scan();
    } catch (const std::exception& exception) {
        // The words counted up to the error are listed.
        const SystemError error = ErrorOfException(exception);
        ReportError(error.number, error.description, kFileScanProcedure);
        result.gathered = true;
    }
    if (!result.gathered) {
        // A document whose reading was stopped or failed: nothing is listed.
        EmptyOutputBox();
        EnableControls(true);
        cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
        ResetProgressLabel();
        return false;
    }
    const SystemError& error = result.tableError ? result.tableError : result.scan.error;
    if (error) ReportError(error.number, error.description, kFileScanProcedure);
    ResetProgressLabel();
    chkSuppressWords.SetValue(intSavedSuppressWords);
    lblTwirler.SetCaption(u" ");
    return true;
}

}  // namespace zqf
