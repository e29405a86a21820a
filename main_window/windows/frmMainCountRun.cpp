// The count run of the main window:
//   cmdListWords_Click  the count button: starts a run, or asks to stop the one in progress
//   DoIt                the run driver: the checks, the source, the ordering, the statistics
//                       and the listing, with the end of the run
//   ListAfterStop       an interrupted count: what was found, and whether to list it
//   CheckOutputFileOpens, ReportRunError
//                       the output file's check before the count, and DoIt's error report
//   Timer2_Timer        the elapsed time and the number of words found so far
//   ReportError         the one error report of the run, the scans and the listing
//   ConcealNumWords, SetTotalNumOccurrencesForFileProgressBar, UpdateProgressBar,
//   ResetProgressLabel  the statistics labels and the text progress bar
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "input/DocxReader.h"
#include "listing/windows/frmChart.h"
#include "main_window/CountOrdering.h"
#include "main_window/CountRun.h"
#include "main_window/CountSettings.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileHandle.h"
#include "services/Formatters.h"
#include "services/NumberFormat.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "services/TextFunctions.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

constexpr std::u16string_view kTimeElapsed = u"Time elapsed: ";
// A run shorter than this leaves no time on display.
constexpr int64_t kShortestTimeShown = 4;

}  // namespace

bool frmMain::RunInProgress() const {
    return cmdListWords.Caption() == GetProgramText(kTextStopCaption);
}

void frmMain::cmdListWords_Click() {
    if (RunInProgress()) {
        // The running loop sees the request at its next check; the click does not wait for it.
        const MessageBoxRequest confirm{GetProgramText(kTextStopQuestion),
                                        GetProgramText(kTextStopCaption), MsgIcon::None,
                                        MsgButtons::YesNo, MsgDefault::Second};
        if (messages_.ShowMessage(confirm) == MsgAnswer::Yes) run_.RequestStop();
        return;
    }
    const SavedSettings settings = CurrentSettings();
    if (auto refusal = IncompatibleSettings(chkUTF8.Value() == 1, settings.chkOnly7bitASCII == 1,
                                            IsDocxFile(Utf16ToUtf8(txbFile(0).Text())))) {
        messages_.ShowMessage(*refusal);
        return;
    }
    intThresholdFrequency = ThresholdFrequencyOf(settings);
    DoIt();
    Timer2.SetEnabled(false);
    blnElapsedTimeRunning = false;
    if (lngSecondsElapsed < kShortestTimeShown) lblTimeElapsed.SetCaption(u"");
}

void frmMain::DoIt() {
    frmParams& params = Params();
    params.TakeTypedBoxes();
    if (!params.CheckAllowedExtraChars()) {
        params.Show(false);
        return;
    }
    // The options of this run, with the characters they allow inside words; the run state
    // every count starts from.
    ConfigureScan(CurrentSettings(), scanner_, filters_, table_, &wordsAsFound_);
    StartCountRun(scanner_, &wordsAsFound_);
    blnListingAfterStop = false;
    // An error report of this run speaks of this run's list only.
    blnOutputFileWritten = false;

    SystemError error;
    bool endOfRun = true;
    try {
        endOfRun = CountAndList(error);
    } catch (const std::exception& exception) {
        error = ErrorOfException(exception);
    }
    // Quit ended the program during the run: nothing more is reported or shown.
    if (blnEnding) return;
    if (error) {
        ReportRunError(error);
        endOfRun = true;
    }
    if (!endOfRun) return;
    EnableControls(true);
    cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
    lblTwirler.SetCaption(u" ");
    SetTheFocus();
}

bool frmMain::CountAndList(SystemError& error) {
    if (chkDisableOutputToFile.Value() != 1 && !txbFile(1).Text().empty()) {
        error = CheckOutputFileOpens();
        if (error) return true;
    }
    lngTotalNumOccurrences = 0;
    lblTimeElapsed.SetVisible(true);
    lblTimeElapsed.SetCaption(std::u16string(kTimeElapsed) + u"0s");
    blnElapsedTimeRunning = true;
    lngSecondsElapsed = 0;
    Timer2.SetEnabled(true);

    if (optInFile.Value()) {
        txbFile(0).SetText(std::u16string(TrimSpaces(txbFile(0).Text())));
        if (txbFile(0).Text().empty()) {
            messages_.Show(u"Input file not specified.", MsgIcon::Exclamation, MsgButtons::OK,
                           GetProgramText(kTextErrorTitle));
            EmptyOutputBox();
            return false;
        }
        if (!DoItFromFile()) return false;
    } else {
        if (!CheckClipboardText(/*paste=*/false)) {
            optInFile.SetValue(true);
            return false;
        }
        if (!DoItFromClipboard()) return false;
    }

    if (blnEnding) return false;
    if (run_.StopRequested() && !ListAfterStop()) return false;
    blnWordsGot = !blnListingAfterStop;
    // No stop during the ordering: only its last step serves events.
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    cmdListWords.Refresh();
    cmdListWords.SetEnabled(false);
    // The sort by sort key and the three steps after it, each shown before it runs.
    error = OrderWordTable(table_, run_, &display_);
    if (error) return true;
    ShowStatistics();
    // The caption stays the stop caption: a click during the listing stops it.
    blnListShown = true;
    cmdListWords.SetEnabled(true);
    ListWords();
    // An open chart shows the new count.
    if (chart_ && chart_->Visible()) chart_->SetChartData(CollectChartData(listingData_));
    return true;
}

bool frmMain::ListAfterStop() {
    run_.ClearStop();
    if (!txbOutput.Text().empty()) txbOutput.AppendText(u"\r\n\r\n");
    txbOutput.AppendText(StoppedWithText(lngNumWords));
    ConcealNumWords(false);
    txbOutput.SetSelStart(static_cast<int>(txbOutput.Text().size()));
    if (messages_.ShowMessage(CountingInterruptedQuestion()) == MsgAnswer::No) {
        EnableControls(true);
        cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
        return false;
    }
    blnListingAfterStop = true;
    return true;
}

// Opened for appending and closed again: an existing file keeps its contents. A file the check
// made is removed again, so that a run that ends early leaves none behind and the listing does
// not ask whether to replace it.
SystemError frmMain::CheckOutputFileOpens() {
    const std::string path = Utf16ToUtf8(txbFile(1).Text());
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    FileHandle file(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (!file.IsOpen()) return SystemErrorFromErrno(file.OpenErrno(), path);
    file.Reset();
    if (!existed) ::unlink(path.c_str());
    return {};
}

void frmMain::ReportRunError(const SystemError& error) {
    ReportError(error.number, error.description, u"DoIt");
    // An output file another program holds, or one this user may not write.
    if (error.number == kErrPermissionDenied) {
        txbOutput.SetText(u"Error: " + error.description +
                          u"\r\n\r\nIf the output file is open in Excel then it must first be "
                          u"closed\r\nor a different file should be specified as the output "
                          u"file.");
    }
}

void frmMain::Timer2_Timer() {
    if (!blnElapsedTimeRunning) return;
    ++lngSecondsElapsed;
    if (!optOnClipboard.Value()) {
        lblTimeElapsed.SetCaption(std::u16string(kTimeElapsed) +
                                  FormatElapsedSeconds(lngSecondsElapsed));
    }
    lblNumberOfWords.SetCaption(u"Number of different words found so far: " +
                                FormatGroupedInteger(lngNumWords));
}

void frmMain::ReportError(int32_t number, std::u16string_view description,
                          std::u16string_view procedureName) {
    Timer2.SetEnabled(false);
    blnElapsedTimeRunning = false;
    const ErrorReportContext context{!txbFile(1).Text().empty(),
                                     chkDisableOutputToFile.Value() == 1, blnOutputFileWritten};
    messages_.ShowMessage(ErrorReport(number, description, procedureName, context));
}

void frmMain::ConcealNumWords(bool timeToo) {
    for (Label* label :
         {&lblNumberOfWords, &lblNumWordsExcluded, &lblNumOccurrences, &lblTotalNumOccurrences}) {
        label->SetVisible(false);
    }
    if (timeToo) lblTimeElapsed.SetCaption(u"");
}

void frmMain::SetTotalNumOccurrencesForFileProgressBar() {
    lblTotalNumOccurrences.SetAlignment(Alignment::Left);
    lblTotalNumOccurrences.SetFont({"Courier New", 10, true});
    lblTotalNumOccurrences.SetVisible(true);
    lblTotalNumOccurrences.SetCaption(u"[" + std::u16string(intProgressBarWidth, u' ') + u"]");
    lblTotalNumOccurrences.Refresh();
}

void frmMain::UpdateProgressBar(int64_t current, int64_t total, int64_t minimumTotal) {
    if (total < minimumTotal || total <= 0) return;
    display_.DrawProgress(ProgressPosition(current, total));
}

void frmMain::ResetProgressLabel() {
    lblTotalNumOccurrences.SetAlignment(Alignment::Right);
    lblTotalNumOccurrences.SetFont({"Arial", 10, false});
    lblTotalNumOccurrences.SetVisible(true);
    lblTotalNumOccurrences.SetCaption(u"");
    lblTotalNumOccurrences.Refresh();
}

}  // namespace zqf
