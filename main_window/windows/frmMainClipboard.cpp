// The clipboard source of a count run:
//   ShowClipboardSize   the size of the clipboard's text in lblSizeOfClipboardContents
//   CheckClipboardText  whether the clipboard holds text that may be counted, kept in
//                       strClipboardText (with paste, the text goes into the output box too)
//   DoItFromClipboard, ClipboardText, BeginClipboardReading, EndClipboardReading
//                       the count of that text by the session (refused with control characters,
//                       otherwise handed to the tokenizer whole), with the window's answers
//   txbIntro_Click      pastes the clipboard's text into the output box
#include <exception>

#include "forms/Platform.h"
#include "main_window/run/ClipboardCount.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {

void frmMain::ShowClipboardSize() {
    try {
        const auto length = static_cast<int64_t>(GetPlatform().ClipboardText().size());
        lblSizeOfClipboardContents.SetCaption(ClipboardSizeText(length));
    } catch (const std::exception&) {
        lblSizeOfClipboardContents.SetCaption(u"");
    }
}

bool frmMain::CheckClipboardText(bool paste) {
    txbOutput.SetText(u"");
    int64_t length = 0;
    bool accepted = false;
    try {
        std::u16string text = GetPlatform().ClipboardText();
        // A refused text changes nothing more: the statistics and the run state stay.
        if (text.empty()) {
            lblSizeOfClipboardContents.SetCaption(u"");
            messages_.ShowMessage(ClipboardEmptyNotice());
            return false;
        }
        length = static_cast<int64_t>(text.size());
        ShowClipboardSize();
        if (length > lngMaxClipboardChars) {
            messages_.ShowMessage(ClipboardTooLargeNotice(length, lngMaxClipboardChars));
            return false;
        }
        strClipboardText = std::move(text);
        if (paste) txbOutput.SetText(strClipboardText);
        accepted = true;
    } catch (const std::exception& exception) {
        messages_.ShowMessage(
            ClipboardErrorNotice(ErrorOfException(exception), length, lngMaxClipboardChars));
    }
    ConcealNumWords(true);
    blnWordsGot = false;
    blnListShown = false;
    TidyAfterCommand();
    return accepted;
}

// The refusal of incompatible settings is worded by the file the input box names, as for the
// file source.
CountRunResult frmMain::DoItFromClipboard() {
    return session_.CountClipboard(Utf16ToUtf8(txbFile(0).Text()), *this);
}

std::u16string* frmMain::ClipboardText() {
    if (!CheckClipboardText(/*paste=*/false)) return nullptr;
    // A concordance reads the text again as it was counted.
    if (runInput_) runInput_->clipboard = strClipboardText;
    return &strClipboardText;
}

void frmMain::BeginClipboardReading() {
    intSavedSuppressWords = chkSuppressWords.Value();
    cmdClearOutput_Click();
    cmdListWords.SetCaption(GetProgramText(kTextStopCaption));
    EnableControls(false);
    // Now that a run is in progress, the clear empties the box only.
    cmdClearOutput_Click();
}

void frmMain::EndClipboardReading(const ReadingEnd& end) {
    if (end.error) {
        // The words counted up to the error are listed.
        lblTwirler.SetCaption(u" ");
        ReportError(end.error.number, end.error.description, end.procedure);
    }
    chkSuppressWords.SetValue(intSavedSuppressWords);
    SetTheFocus();
}

void frmMain::txbIntro_Click() {
    // The output box belongs to the count while one runs (the words as found, the listing), and
    // the list stays unless the clipboard is the source: a click there may be only to scroll.
    if (RunInProgress() || !optOnClipboard.Value()) return;
    blnWordsGot = false;
    CheckClipboardText(/*paste=*/true);
}

}  // namespace zqf
