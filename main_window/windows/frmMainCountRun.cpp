// The count run of the main window:
//   cmdListWords_Click  the count button: starts a run, or asks to stop the one in progress
//   DoIt                the run driver: the count session's run of the chosen source, with the
//                       end of the run
//   RunSettings, PrepareWordLists, BeginRun, CheckOutputFile, StartElapsedTime,
//   OutputFileNamed, ShowRefusal, BeginReading, EndReading, ListAfterReading, BeginOrdering,
//   ListCountedWords, ShowLettersNotCounted
//                       the window's answers to the session around every source: the record of
//                       both windows, the words to ignore checked, the output file's check, the
//                       refusals as the window shows them, the decision after a stop, the
//                       ordering's button and the statistics and listing, the letters the
//                       default rules did not count (shown by DoIt when the run has ended)
//   ListAfterStop       an interrupted count: what was found, and whether to list it
//   CheckOutputFileOpens, ReportRunError
//                       the output file's check before the count, and DoIt's error report
//   Timer2_Timer        the elapsed time and the number of words found so far
//   ReportError         the one error report of the run, the scans and the listing
//   ConcealNumWords, SetTotalNumOccurrencesForFileProgressBar, UpdateProgressBar,
//   ResetProgressLabel  the statistics labels and the text progress bar
#include <exception>

#include "listing/ChartData.h"
#include "listing/windows/frmChart.h"
#include "listing/windows/frmWordList.h"
#include "main_window/run/CountRun.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileReplacement.h"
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
    return blnReadingConcordance || cmdListWords.Caption() == GetProgramText(kTextStopCaption);
}

void frmMain::cmdListWords_Click() {
    if (RunInProgress()) {
        // The running loop sees the request at its next check; the click does not wait for it.
        const MessageBoxRequest confirm{GetProgramText(kTextStopQuestion),
                                        GetProgramText(kTextStopCaption), MsgIcon::None,
                                        MsgButtons::YesNo, MsgDefault::Second};
        if (messages_.ShowMessage(confirm) == MsgAnswer::Yes) Run().RequestStop();
        return;
    }
    DoIt();
    Timer2.SetEnabled(false);
    blnElapsedTimeRunning = false;
    if (lngSecondsElapsed < kShortestTimeShown) lblTimeElapsed.SetCaption(u"");
}

void frmMain::DoIt() {
    blnOutputFolderTakesNoNewFile = false;
    // The statistics panel shows this run's figures only once the run has shown them.
    blnStatisticsOfThisRun = false;
    CountRunResult result;
    try {
        result = optInFile.Value() ? DoItFromFile() : DoItFromClipboard();
    } catch (const std::exception& exception) {
        result = {true, ErrorOfException(exception)};
    }
    // Quit ended the program during the run: nothing more is reported or shown.
    if (blnEnding) return;
    if (result.error) ReportRunError(result.error);
    // A run that ends without a list shows no figures of an earlier one.
    if (!blnStatisticsOfThisRun) ConcealNumWords(false);
    // A run that ended early has left the window as it stands.
    if (!result.finished) return;
    EnableControls(true);
    cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
    lblTwirler.SetCaption(u" ");
    // Once, after the list, with the window ready for the settings window the notice names.
    if (lngLettersNotCounted > 0) {
        messages_.ShowMessage(LettersNotCountedNotice(lngLettersNotCounted));
        lngLettersNotCounted = 0;
    }
    SetTheFocus();
}

// The words typed into the settings window's boxes and not yet taken are taken first (a common
// words file typed there is read now), so that the record is the boxes as they stand.
SavedSettings frmMain::RunSettings(const CountInput& input) {
    Params().TakeTypedBoxes();
    SavedSettings settings = CurrentSettings();
    // Kept for a concordance of this input.
    runInput_ = CountedInput{
        input.source, input.file != nullptr ? input.file->path : std::string(), settings, {}};
    return settings;
}

// The word lists are the settings window's, loaded as they were chosen; the words to ignore must
// keep to the characters the options allow in words.
bool frmMain::PrepareWordLists(const CountInput& /*input*/) {
    frmParams& params = Params();
    if (params.CheckAllowedExtraChars()) return true;
    params.Show(false);
    return false;
}

void frmMain::BeginRun() {
    blnListingAfterStop = false;
    lngLettersNotCounted = 0;
    // An error report of this run speaks of this run's list only.
    Listing().blnOutputFileWritten = false;
}

OutputFileCheck frmMain::CheckOutputFile() {
    if (chkDisableOutputToFile.Value() == 1 || txbFile(1).Text().empty()) return {};
    const SystemError error = CheckOutputFileOpens();
    return {!error, error};
}

void frmMain::StartElapsedTime() {
    lblTimeElapsed.SetVisible(true);
    lblTimeElapsed.SetCaption(std::u16string(kTimeElapsed) + u"0s");
    blnElapsedTimeRunning = true;
    lngSecondsElapsed = 0;
    Timer2.SetEnabled(true);
}

std::string frmMain::OutputFileNamed() const { return Utf16ToUtf8(txbFile(1).Text()); }

// The notice, and the window as the refusal leaves it: the output box emptied after a refused
// file, a document that could not be prepared dropped from the input box, the file source back
// after a refused clipboard.
void frmMain::ShowRefusal(const CountRefusal& refusal) {
    if (!refusal.notice.text.empty()) messages_.ShowMessage(refusal.notice);
    switch (refusal.reason) {
        case CountRefusalReason::InputNotNamed:
        case CountRefusalReason::OutputIsInput:
        case CountRefusalReason::InputFile:
        case CountRefusalReason::NotText:
        case CountRefusalReason::EncodingCancelled:
        case CountRefusalReason::OutputIsDocx:
            EmptyOutputBox();
            break;
        case CountRefusalReason::NoTempFolder:
        case CountRefusalReason::Document:
            lblXMLsize.SetCaption(u"");
            lblFilesize.SetCaption(u"");
            Timer2.SetEnabled(false);
            blnElapsedTimeRunning = false;
            txbFile(0).SetText(u"");
            EmptyOutputBox();
            break;
        case CountRefusalReason::Clipboard:
            optInFile.SetValue(true);
            break;
        default:
            // The settings, the large-input question's Cancel, the clipboard's control
            // characters: nothing else changes.
            break;
    }
}

void frmMain::BeginReading(const ReadingStart& start) {
    // The reading remakes the table the word list shows.
    if (wordList_) wordList_->ClearList();
    if (start.source == CountSource::Clipboard) {
        BeginClipboardReading();
    } else {
        BeginFileReading(start);
    }
}

void frmMain::EndReading(const ReadingEnd& end) {
    if (end.source == CountSource::Clipboard) {
        EndClipboardReading(end);
    } else {
        EndFileReading(end);
    }
}

bool frmMain::ListAfterReading(bool stopped) {
    if (blnEnding) return false;
    return !stopped || ListAfterStop();
}

void frmMain::BeginOrdering() {
    blnWordsGot = !blnListingAfterStop;
    // No stop during the ordering: only its last step serves events.
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    cmdListWords.Refresh();
    cmdListWords.SetEnabled(false);
}

void frmMain::ListCountedWords() {
    listedInput_ = runInput_;
    ShowStatistics();
    // The caption stays the stop caption: a click during the listing stops it.
    blnListShown = true;
    cmdListWords.SetEnabled(true);
    ListWords();
    // An open chart shows the new count.
    if (chart_ && chart_->Visible()) chart_->SetChartData(CollectChartData(session_.ListingView()));
}

void frmMain::ShowLettersNotCounted(const std::vector<LettersNotCounted>& letters) {
    for (const LettersNotCounted& source : letters) lngLettersNotCounted += source.letters;
}

bool frmMain::ListAfterStop() {
    Run().ClearStop();
    if (!txbOutput.Text().empty()) txbOutput.AppendText(u"\r\n\r\n");
    txbOutput.AppendText(StoppedWithText(Table().lngNumWords));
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

// Looked at without making, changing or removing anything at the output file's path: an
// existing file keeps its contents, a run that ends early leaves no file behind, and the listing
// does not ask whether to replace a file the check made. A file whose folder takes no new file
// is refused here, before the count: it is only ever replaced by a complete new file.
SystemError frmMain::CheckOutputFileOpens() {
    const ReplacementProblem problem = CheckFileReplacement(Utf16ToUtf8(txbFile(1).Text()));
    blnOutputFolderTakesNoNewFile = problem.folderTakesNoNewFile;
    SystemError error = problem.error;
    // The report names the file that cannot be written (the folder's refusal names it already).
    if (error && !problem.folderTakesNoNewFile) error.description += u": " + txbFile(1).Text();
    return error;
}

void frmMain::ReportRunError(const SystemError& error) {
    ReportError(error.number, error.description, u"DoIt");
    // An output file another program holds, or one this user may not write (not a folder that
    // takes no new file, which the description says).
    if (error.number == kErrPermissionDenied && !blnOutputFolderTakesNoNewFile) {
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
                                FormatGroupedInteger(Table().lngNumWords));
}

void frmMain::ReportError(int32_t number, std::u16string_view description,
                          std::u16string_view procedureName) {
    Timer2.SetEnabled(false);
    blnElapsedTimeRunning = false;
    const ErrorReportContext context{!txbFile(1).Text().empty(),
                                     chkDisableOutputToFile.Value() == 1,
                                     Listing().blnOutputFileWritten};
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
