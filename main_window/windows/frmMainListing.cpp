// The listing passes and the statistics of the main window:
//   ListWords, TakeListingAnswers
//                         the output file and the output box from the last count, and the
//                         output-file controls as the overwrite question left them
//   ShowStatistics        the statistics panel after the ordering
//   cboWordOrder_Click, cboDisplayFormat_Click, ListAgain
//                         the same count listed again in the order or format now chosen
//   cmdChart_Click, ChartAvailable
//                         the chart of the last count
//   cmdWordList_Click, WordListOfLastRun
//                         the word list of the last count
#include <exception>

#include "listing/OutputFile.h"
#include "listing/windows/frmChart.h"
#include "listing/windows/frmWordList.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/CountStatistics.h"
#include "main_window/windows/frmMain.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {

void frmMain::ListWords() {
    // A stop that ended an earlier listing does not end this one.
    Run().ClearStop();
    const SavedSettings settings = CurrentSettings();
    ListWordsRun& listing = Listing();
    session_.ListingView() = session_.ListingOfTable();
    listing.options = ListingOptionsOf(settings);
    listing.txbOutputFile = txbFile(1).Text();
    listing.chkDisableOutputToFile = chkDisableOutputToFile.Value() == 1;
    listing.chkWarnOnOverwrite = settings.chkWarnOnOverwrite == 1;
    listing.chkIgnoreInfrequentWords = settings.chkIgnoreInfrequentWords == 1;
    listing.intThresholdIndex = settings.intThresholdIndex;
    listing.lngTextBoxLimit = session_.WordsAsFound()->lngTextBoxLimit;
    listing.run = &Run();
    try {
        zqf::ListWords(listing, display_, messages_);
    } catch (const std::exception& exception) {
        listing.blnWritingToFile = false;
        TakeListingAnswers();
        const SystemError error = ErrorOfException(exception);
        ReportError(error.number, error.description, u"ListWords");
    }
    TakeListingAnswers();
    // An open word list shows the list as now listed, in its order.
    if (wordList_ && wordList_->Visible() && ChartAvailable())
        wordList_->SetList(WordListOfLastRun());
    if (listing.lngUnrepresentableWords > 0) {
        messages_.Show(UnrepresentableWordsNotice(listing.lngUnrepresentableWords) +
                           u" Choose a UTF-8 kind under Settings, Output file format.",
                       MsgIcon::Information, MsgButtons::OK, u"Output file");
    }
}

void frmMain::TakeListingAnswers() {
    const ListWordsRun& listing = Listing();
    if (txbFile(1).Text() != listing.txbOutputFile) txbFile(1).SetText(listing.txbOutputFile);
    if (listing.chkDisableOutputToFile) chkDisableOutputToFile.SetValue(1);
}

void frmMain::ShowStatistics() {
    const StatisticsTexts texts =
        CountStatistics(Table(), Filters(), Scanner().lngTotalNumOccurrences, blnListingAfterStop);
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
    blnStatisticsOfThisRun = true;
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
    TidyAfterCommand();
}

bool frmMain::ChartAvailable() const {
    return (blnWordsGot || blnListingAfterStop) && session_.Table().lngNumWordsIncluded > 0;
}

void frmMain::cmdChart_Click() {
    if (ChartAvailable()) Chart().ShowChart(ListingData::Of(Table()));
}

WordListSource frmMain::WordListOfLastRun() {
    WordListSource source;
    source.data = ListingData::Of(Table());
    source.byFrequency = Listing().options.intWordOrder != kOrderAlphabetical;
    // The options the last run read its words with, whatever the settings window says now.
    source.recognition = Scanner().options;
    source.listing = Listing().options;
    return source;
}

void frmMain::cmdWordList_Click() {
    if (ChartAvailable()) WordList().ShowList(WordListOfLastRun());
}

}  // namespace zqf
