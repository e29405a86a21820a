// The main window's display of the count run's work.
//   words as found:  SetOutputText, AppendOutputText, OutputTextLength, RefreshOutput,
//                    ShowNumberOfWordsLabel, CheckSuppressWords
//   file scan:       DrawProgress, ShowsWordsAsFound, WordsAdded, BeginDocumentReading,
//                    EndDocumentReading, DocumentTextWritten, CompressedTextRead,
//                    SecondsElapsed, ResumeElapsedTimer, ClearOutput, AppendOutputLine
//   ordering:        ShowPhase (the progress marks: AppendOutputText, RefreshOutput)
//   listing:         Text, TextLength, SetText, AppendText, SetCaret, Repaint, ShowTwirler,
//                    ReportError
//   common words:    BeginReading, EndReading, MissingFileAtStartUp
#include "main_window/windows/MainWindowDisplay.h"

#include "main_window/windows/frmMain.h"
#include "services/Formatters.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "settings/windows/frmParams.h"

namespace zqf {

void MainWindowDisplay::SetOutputText(std::u16string_view text) {
    main_.txbOutput.SetText(std::u16string(text));
    main_.txbOutput.SetSelStart(static_cast<int>(text.size()));
}

void MainWindowDisplay::AppendOutputText(std::u16string_view text) {
    main_.txbOutput.AppendTextCaretAtEnd(text);
}

size_t MainWindowDisplay::OutputTextLength() const { return main_.txbOutput.Text().size(); }

void MainWindowDisplay::RefreshOutput() { main_.txbOutput.Refresh(); }

// Every tenth new word. The label reaches the screen when the scan next serves events (every
// ~20 ms), not by a repaint of its own, which would cost more than the words on a large text.
void MainWindowDisplay::ShowNumberOfWordsLabel(std::u16string_view caption) {
    if (!caption.empty()) main_.lblNumberOfWords.SetCaption(std::u16string(caption));
    main_.lblNumberOfWords.SetVisible(true);
}

void MainWindowDisplay::CheckSuppressWords() { main_.chkSuppressWords.SetValue(1); }

bool MainWindowDisplay::ShowsWordsAsFound() const {
    return main_.session_.WordsAsFound()->ShowsEachWord();
}

void MainWindowDisplay::WordsAdded() { main_.session_.WordsAsFound()->ShowNumberOfWords(); }

void MainWindowDisplay::DrawProgress(int64_t position) {
    main_.intProgressPosition = static_cast<int>(position);
    main_.lblTotalNumOccurrences.SetCaption(ProgressBarCaption(position));
    main_.lblTotalNumOccurrences.Refresh();
}

void MainWindowDisplay::BeginDocumentReading() {
    main_.txbOutput.SetText(std::u16string(kProcessingInputFile) + u"\r\n\r\n");
    main_.txbOutput.Refresh();
    main_.SetTotalNumOccurrencesForFileProgressBar();
    main_.chkSuppressWords.SetVisible(false);
}

void MainWindowDisplay::EndDocumentReading() { main_.chkSuppressWords.SetVisible(true); }

void MainWindowDisplay::DocumentTextWritten(int64_t bytes) {
    main_.txbOutput.SetText(u"");
    main_.txbOutput.Refresh();
    main_.lblXMLsize.SetCaption(u"Text: " + FormatFileSize(bytes, 2));
}

// Beside the file's size, the size of the text it decompressed to.
void MainWindowDisplay::CompressedTextRead(int64_t bytes) {
    main_.lblXMLsize.SetCaption(u"Text: " + FormatFileSize(bytes, 2));
}

int64_t MainWindowDisplay::SecondsElapsed() { return main_.lngSecondsElapsed; }

void MainWindowDisplay::ResumeElapsedTimer() { main_.Timer2.SetEnabled(true); }

void MainWindowDisplay::ClearOutput() { main_.txbOutput.SetText(u""); }

void MainWindowDisplay::AppendOutputLine(std::u16string_view text) {
    std::u16string line(text);
    line += u"\r\n";
    main_.txbOutput.AppendText(line);
    main_.txbOutput.SetFocus();
}

void MainWindowDisplay::ShowPhase(std::u16string_view text) {
    main_.txbOutput.SetText(std::u16string(text));
    main_.txbOutput.Refresh();
}

std::u16string MainWindowDisplay::Text() const { return main_.txbOutput.Text(); }

size_t MainWindowDisplay::TextLength() const { return main_.txbOutput.Text().size(); }

void MainWindowDisplay::SetText(std::u16string_view text) {
    main_.txbOutput.SetText(std::u16string(text));
}

void MainWindowDisplay::AppendText(std::u16string_view text) { main_.txbOutput.AppendText(text); }

void MainWindowDisplay::SetCaret(size_t position) {
    main_.txbOutput.SetSelStart(static_cast<int>(position));
}

void MainWindowDisplay::Repaint() { main_.txbOutput.Refresh(); }

// Each listed line moves the sign on; it reaches the screen whenever the listing serves events.
void MainWindowDisplay::ShowTwirler(int position) {
    // A space between runs; otherwise the position's arrow (of the label's "Symbol" font).
    main_.lblTwirler.SetCaption(
        position < 0 ? std::u16string(u" ")
                     : std::u16string(1, main_.TwirlerChars[static_cast<size_t>(position % 4)]));
}

void MainWindowDisplay::ReportError(int32_t number, std::u16string_view description,
                                    std::u16string_view procedureName) {
    // The report speaks of the output file as the overwrite question may have left it.
    main_.TakeListingAnswers();
    main_.ReportError(number, description, procedureName);
}

// The count button is the reading's Stop command; the words read are not shown (ticking the box
// tells the display so), and the label counts them.
void MainWindowDisplay::BeginReading() {
    main_.intSavedSuppressWords = main_.chkSuppressWords.Value();
    main_.chkSuppressWords.SetValue(1);
    main_.session_.WordsAsFound()->blnReadingWords = true;
    main_.ConcealNumWords(true);
    main_.Show();
    main_.txbOutput.SetText(std::u16string(CommonWordsReader::kReadingNotice));
    main_.cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    main_.Refresh();
}

void MainWindowDisplay::EndReading() {
    main_.session_.WordsAsFound()->blnReadingWords = false;
    main_.chkSuppressWords.SetValue(main_.intSavedSuppressWords);
    main_.cmdListWords.SetCaption(GetProgramText(kTextCountCaption));
    main_.txbOutput.SetText(u"");
}

void MainWindowDisplay::MissingFileAtStartUp() {
    main_.SetDefaultCommonWordsFile();
    main_.Params().chkIgnoreCommonWords.SetValue(0);
}

}  // namespace zqf
