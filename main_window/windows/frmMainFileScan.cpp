// The file source of a count run, the window's answers to the count session's steps:
//   DoItFromFile        the file count: the trimmed input box's file counted by the session
//   BeginFileSource, CheckFileSource, InputAccepted, AskLargeInput
//                       before the reading: "Now processing input file ...", the input box's
//                       check, the encoding answer in its boxes, the large-input question
//   BeginFileReading, EndFileReading
//                       the reading, with the progress bar, the words as found and the error of
//                       a reading that ended early
//   EmptyOutputBox
#include "input/InputFacts.h"
#include "input/TextFileClassification.h"
#include "main_window/run/FileCount.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ProgramText.h"
#include "services/TextFunctions.h"
#include "settings/windows/frmParams.h"

namespace zqf {

void frmMain::EmptyOutputBox() {
    txbOutput.SetText(u"");
    txbOutput.Refresh();
}

CountRunResult frmMain::DoItFromFile() {
    txbFile(0).SetText(std::u16string(TrimSpaces(txbFile(0).Text())));
    return session_.CountFile(Utf16ToUtf8(txbFile(0).Text()), /*fromStandardInput=*/false, *this);
}

void frmMain::BeginFileSource() {
    txbOutput.SetText(std::u16string(kNowProcessingInputFile));
    txbOutput.Refresh();
}

bool frmMain::CheckFileSource(const InputFacts& /*input*/) {
    lblXMLsize.SetCaption(u"");
    if (!CheckInputFile(txbFile(0).Text())) return false;
    // The text-file check starts with an empty output box.
    txbOutput.SetText(u"");
    return true;
}

void frmMain::InputAccepted(const InputFacts& input, const SavedSettings& settings) {
    // A concordance reads it again as it is read now.
    if (runInput_) runInput_->settings = settings;
    if (!input.IsDocument()) {
        // The answer to the encoding question, in the boxes it stands for.
        chkUTF8.SetValue(settings.chkUTF8);
        if (settings.chkOnly7bitASCII == 0) Params().chkOnly7bitASCII.SetValue(0);
    }
    EmptyOutputBox();
}

// The user's thinking time is not part of the count's. Yes names the output file in its dialog
// (a cancelled dialog leaves none, and the count goes on without one).
MsgAnswer frmMain::AskLargeInput() {
    blnElapsedTimeRunning = false;
    lblTimeElapsed.SetVisible(false);
    const MsgAnswer answer = messages_.ShowMessage(LargeInputQuestion());
    if (answer == MsgAnswer::Cancel) return answer;
    if (answer == MsgAnswer::Yes) cmdFile_Click(1);
    blnElapsedTimeRunning = true;
    lblTimeElapsed.SetVisible(true);
    return answer;
}

void frmMain::BeginFileReading(const ReadingStart& start) {
    txbOutput.SetText(std::u16string(kNowProcessingInputFile));
    txbOutput.Refresh();
    lblSizeOfClipboardContents.SetCaption(u"");
    ConcealNumWords(true);
    Refresh();
    strClipboardText.clear();
    if (start.file != nullptr && start.file->IsDocument()) {
        // The table is emptied for this count: the last count's list goes with it.
        blnWordsGot = false;
    } else {
        cmdClearOutput_Click();
    }
    // The table may tick the box when the output box fills; the user's choice comes back after.
    intSavedSuppressWords = chkSuppressWords.Value();
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    EnableControls(false);
    if (start.showsProgress) SetTotalNumOccurrencesForFileProgressBar();
}

void frmMain::EndFileReading(const ReadingEnd& end) {
    if (!end.gathered) {
        // A document whose reading was stopped or failed: nothing is listed.
        EmptyOutputBox();
        EnableControls(true);
        cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
        ResetProgressLabel();
        return;
    }
    // The words counted up to the error are listed. A compressed file's own notice names it
    // and says what its library said.
    if (end.decompression && end.file != nullptr) {
        messages_.ShowMessage(DecompressionEndedNotice(end.file->path, end.decompression));
    } else if (end.error) {
        ReportError(end.error.number, end.error.description, end.procedure);
    }
    ResetProgressLabel();
    chkSuppressWords.SetValue(intSavedSuppressWords);
    lblTwirler.SetCaption(u" ");
}

}  // namespace zqf
