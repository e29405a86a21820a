// The listing passes and the statistics of the main window:
//   ListWords, TakeListingAnswers
//                         the output file and the output box from the last count, and the
//                         output-file controls as the overwrite question left them
//   ShowStatistics        the statistics panel after the ordering
//   cboWordOrder_Click, cboDisplayFormat_Click, ListAgain
//                         the same count listed again in the order or format now chosen
//   cmdChart_Click, ChartAvailable
//                         the chart of the last count
#include <exception>

#include "listing/OutputFile.h"
#include "listing/windows/frmChart.h"
#include "main_window/CountSettings.h"
#include "main_window/CountStatistics.h"
#include "main_window/windows/frmMain.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {

void frmMain::ListWords() {
    // A stop that ended an earlier listing does not end this one.
    run_.ClearStop();
    const SavedSettings settings = CurrentSettings();
    listingData_ = ListingData::Of(table_);
    listing_.options = ListingOptionsOf(settings);
    listing_.txbOutputFile = txbFile(1).Text();
    listing_.chkDisableOutputToFile = chkDisableOutputToFile.Value() == 1;
    listing_.chkWarnOnOverwrite = settings.chkWarnOnOverwrite == 1;
    listing_.chkIgnoreInfrequentWords = settings.chkIgnoreInfrequentWords == 1;
    listing_.intThresholdIndex = settings.intThresholdIndex;
    listing_.lngTextBoxLimit = lngTextBoxLimit;
    listing_.run = &run_;
    try {
        zqf::ListWords(listing_, display_, messages_);
    } catch (const std::exception& exception) {
        listing_.blnWritingToFile = false;
        TakeListingAnswers();
        const SystemError error = ErrorOfException(exception);
        ReportError(error.number, error.description, u"ListWords");
    }
    TakeListingAnswers();
    if (listing_.lngUnrepresentableWords > 0) {
        messages_.Show(UnrepresentableWordsNotice(listing_.lngUnrepresentableWords) +
                           u" Choose a UTF-8 kind under Settings, Output file format.",
                       MsgIcon::Information, MsgButtons::OK, u"Output file");
    }
}

void frmMain::TakeListingAnswers() {
    if (txbFile(1).Text() != listing_.txbOutputFile) txbFile(1).SetText(listing_.txbOutputFile);
    if (listing_.chkDisableOutputToFile) chkDisableOutputToFile.SetValue(1);
}

void frmMain::ShowStatistics() {
    const StatisticsTexts texts =
        CountStatistics(table_, filters_, lngTotalNumOccurrences, blnListingAfterStop);
    lblNumberOfWords.SetCaption(texts.lblNumberOfWords);
    lblNumberOfWords.SetVisible(true);
    lblNumWordsExcluded.SetCaption(texts.lblNumWordsExcluded);
    lblNumWordsExcluded.SetVisible(true);
    // The last label was the progress bar during the scan.
    lblTotalNumOccurrences.SetAlignment(Alignment::Right);
    lblNumOccurrences.SetCaption(texts.lblNumOccurrences);
    lblTotalNumOccurrences.SetCaption(texts.lblTotalNumOccurrences);
    lblNumOccurrences.SetVisible(true);
    lblTotalNumOccurrences.SetVisible(true);
    // The time shown stays the time of the count.
    blnElapsedTimeRunning = false;
    Timer2.SetEnabled(false);
    Frame4.Refresh();
}

void frmMain::cboWordOrder_Click() { ListAgain(); }

void frmMain::cboDisplayFormat_Click() { ListAgain(); }

// While the list is made again the count button is its stop command, so that no count starts
// over the table being listed, and the controls are off as during a count.
void frmMain::ListAgain() {
    if (!blnWordsGot || RunInProgress()) return;
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    EnableControls(false);
    ListWords();
    EnableControls(true);
    cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
    SetTheFocus();
}

bool frmMain::ChartAvailable() const {
    return (blnWordsGot || blnListingAfterStop) && table_.lngNumWordsIncluded > 0;
}

void frmMain::cmdChart_Click() {
    if (ChartAvailable()) Chart().ShowChart(ListingData::Of(table_));
}

}  // namespace zqf
