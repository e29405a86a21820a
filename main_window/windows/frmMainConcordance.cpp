// The concordance of a listed word, for the word list and concordance windows:
//   ConcordanceAvailable  the last listed count's input can be read again
//   ShowConcordance       the concordance window with a word's lines
//   ReadConcordance       the session's concordance of that input, answered as its count was
//   StopConcordance       the stop of that reading
//   SpreadsheetGuard      the list's guard of CSV fields, for the concordance's CSV export
// The reading is the count session's own run of the input's steps: the answers below give it
// what the count was given (its settings with the encoding answered, its clipboard text), go on
// where a count would ask, and say why an input can no longer be read.
#include "forms/Platform.h"
#include "input/InputFacts.h"
#include "listing/windows/frmConcordance.h"
#include "main_window/run/CountSettings.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"

namespace zqf {

namespace {

constexpr std::u16string_view kConcordanceTitle = u"Concordance";

// What a concordance's reading asks of the window: the answers of the count it reads again.
class ConcordanceAnswers : public CountFrontEnd {
  public:
    ConcordanceAnswers(const SavedSettings& settings, std::u16string clipboard,
                       MessageBoxService& messages)
        : settings_(settings), clipboard_(std::move(clipboard)), messages_(messages) {}

    SavedSettings RunSettings(const CountInput& /*input*/) override { return settings_; }
    // The word lists are not needed: the tokenizer's words are the places.
    bool PrepareWordLists(const CountInput& /*input*/) override { return true; }
    OutputFileCheck CheckOutputFile() override { return {}; }
    std::string OutputFileNamed() const override { return {}; }
    void ShowRefusal(const CountRefusal& refusal) override {
        if (!refusal.notice.text.empty()) {
            MessageBoxRequest notice = refusal.notice;
            notice.title = std::u16string(kConcordanceTitle);
            messages_.ShowMessage(notice);
        }
    }
    bool CheckFileSource(const InputFacts& input) override {
        std::u16string why = WhyNotARegularFile(input, u"Input file");
        if (why.empty() && input.size == 0) why = u"Input file is empty.";
        if (why.empty()) return true;
        messages_.Show(why + u"\r\n" + Utf8ToUtf16(input.path), MsgIcon::Exclamation,
                       MsgButtons::OK, std::u16string(kConcordanceTitle));
        return false;
    }
    // The count asked already; the reading goes on without an output file.
    MsgAnswer AskLargeInput() override { return MsgAnswer::No; }
    std::u16string* ClipboardText() override { return &clipboard_; }
    void EndReading(const ReadingEnd& end) override {
        if (!end.error) return;
        messages_.Show(u"The input could not be read to its end: " + ReasonText(end.error) +
                           u".\r\nThe lines found before are shown.",
                       MsgIcon::Exclamation, MsgButtons::OK, std::u16string(kConcordanceTitle));
    }
    void ListCountedWords() override {}

  private:
    SavedSettings settings_;
    std::u16string clipboard_;
    MessageBoxService& messages_;
};

}  // namespace

frmConcordance& frmMain::ConcordanceWindow() {
    if (!concordance_) {
        ConcordanceOwner& reader = *this;
        concordance_ = std::make_unique<frmConcordance>(GetPlatform(), *this, reader);
    }
    return *concordance_;
}

bool frmMain::ConcordanceAvailable() const {
    return listedInput_.has_value() && ChartAvailable() && !RunInProgress();
}

void frmMain::ShowConcordance(std::u16string_view word) {
    if (!ConcordanceAvailable()) return;
    // The letter case and the order of words of the count that listed them.
    ConcordanceWindow().ShowConcordanceOf(word, Scanner().options);
}

bool frmMain::ReadConcordance(std::u16string_view word, Concordance& concordance) {
    if (!ConcordanceAvailable()) return false;
    const CountedInput input = *listedInput_;
    ConcordanceAnswers answers(input.settings, input.clipboard, messages_);
    const ConcordanceRequest request{std::u16string(word), &concordance,
                                     input.settings.chkUTF8 == 1};
    // Nothing that would count, list or read words starts while it reads.
    blnReadingConcordance = true;
    EnableControls(false);
    cmdListWords.SetEnabled(false);
    CountRunResult result;
    try {
        result = input.source == CountSource::Clipboard
                     ? session_.ConcordanceOfClipboard("", request, answers)
                     : session_.ConcordanceOfFile(input.path, false, request, answers);
    } catch (const std::exception& exception) {
        const SystemError error = ErrorOfException(exception);
        messages_.Show(ReasonText(error), MsgIcon::Exclamation, MsgButtons::OK,
                       std::u16string(kConcordanceTitle));
    }
    Run().ClearStop();
    blnReadingConcordance = false;
    cmdListWords.SetEnabled(true);
    EnableControls(true);
    TidyAfterCommand();
    return result.finished;
}

void frmMain::StopConcordance() {
    if (blnReadingConcordance) Run().RequestStop();
}

// Taken as the list's writer takes it, when the file is written.
bool frmMain::SpreadsheetGuard() { return ListingOptionsOf(CurrentSettings()).chkSpreadsheetGuard; }

}  // namespace zqf
