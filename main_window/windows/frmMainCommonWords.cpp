// The common words of the main window:
//   SetDefaultCommonWordsFile  cwds_en.txt in the program folder, named and not read
//   AttemptToReadCommonWords   reading strCommonWordsFile and reporting it
//   ChooseCommonWordsForInput, AskToIgnoreCommonWords
//                              the common words for a new input file, by its language
//   CheckRememberedInputFile   start-up: the input file remembered in its box, and its common
//                              words
//   SetWordsToIgnore, SetLanguageSelected, SetCommentMarkers
//                              what the settings window hands to the count
#include "input/DocumentKind.h"
#include "input/TextFileClassification.h"
#include "listing/windows/frmWordList.h"
#include "main_window/run/CountSettings.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/PathNames.h"
#include "services/ProgramText.h"
#include "services/TextFunctions.h"
#include "settings/CommonWordsLanguage.h"
#include "settings/CommonWordsReader.h"
#include "settings/NumberInWords.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

// The question whether the common words of a file are to be left out, and its title.
constexpr int kTextIgnoreCommonWordsQuestion = 40;
constexpr int kTextIgnoreCommonWordsTitle = 42;
constexpr std::u16string_view kAllLanguagesFileName = u"cwds_en_de_es_pt_it_fr.txt";

}  // namespace

void frmMain::SetDefaultCommonWordsFile() {
    strCommonWordsFile = Utf8ToUtf16(CommonWordsFilePath(0));
    Params().txbCommonWordsFile.SetText(strCommonWordsFile);
}

void frmMain::AttemptToReadCommonWords() {
    frmParams& params = Params();
    if (RunInProgress()) {
        // Reading would reset the word table under the count (or under the reading) in progress.
        messages_.Show(u"Common words cannot be read while words are being counted.",
                       MsgIcon::Exclamation, MsgButtons::OK, u"Common words");
        return;
    }
    EnableControls(false);
    // The reading remakes the table the word list shows.
    if (wordList_) wordList_->ClearList();
    // The words are read in the word mode the settings give now, as the next count reads its
    // text, so that both fold and compare alike.
    ConfigureScan(CurrentSettings(), Scanner(), Filters(), Table(), session_.WordsAsFound());
    CommonWordsReader reader(Scanner(), Filters(), Table(), messages_, &display_);
    const bool ok = reader.ReadCommonWords(strCommonWordsFile);
    // Still set while the box is set below, so that its handler stands aside.
    Scanner().blnReadingWords = true;
    blnCommonWordsLoaded = ok;
    EnableControls(true);
    if (ok) {
        lblNumberOfWords.SetCaption(u"");
        messages_.Show(CommonWordsLoadedMessage(Filters().lngNumCommonWords, strCommonWordsFile),
                       MsgIcon::Information, MsgButtons::OK, u"Common words loaded");
        params.txbCommonWordsFile.SetText(strCommonWordsFile);
        params.chkIgnoreCommonWords.SetValue(1);
    } else {
        params.chkIgnoreCommonWords.SetValue(0);
    }
    Scanner().blnReadingWords = false;
    // The word table now holds the common words, not a count.
    blnWordsGot = false;
    blnListingAfterStop = false;
}

bool frmMain::AskToIgnoreCommonWords() {
    return messages_.Show(
               GetProgramText(kTextIgnoreCommonWordsQuestion) + u"\r\n" + strCommonWordsFile,
               MsgIcon::Question, MsgButtons::YesNo,
               GetProgramText(kTextIgnoreCommonWordsTitle)) == MsgAnswer::Yes;
}

void frmMain::ChooseCommonWordsForInput() {
    frmParams& params = Params();
    // Trimmed, never lower-cased: file names are case-sensitive here.
    strCommonWordsFile = NormalizePath(strCommonWordsFile);
    txbFile(0).SetText(std::u16string(TrimSpaces(txbFile(0).Text())));
    const std::u16string& input = txbFile(0).Text();
    if (!input.empty()) {
        // Empty when the input's language is none of the six: the file stays as it was.
        const std::string file = CommonWordsFileForInput(Utf16ToUtf8(input), chkUTF8.Value() == 1);
        if (!file.empty()) strCommonWordsFile = Utf8ToUtf16(file);
    }
    if (FileExists(Utf16ToUtf8(strCommonWordsFile))) {
        const std::u16string& shown = params.txbCommonWordsFile.Text();
        if (blnCommonWordsLoaded &&
            (FileNameOf(shown) == kAllLanguagesFileName || shown == strCommonWordsFile)) {
            // The all-six words stay in use, and so does their file's name.
            strCommonWordsFile = shown;
            return;
        }
        if (params.chkIgnoreCommonWords.Value() == 1 || AskToIgnoreCommonWords()) {
            AttemptToReadCommonWords();
        }
    } else {
        strCommonWordsFile.clear();
        params.txbCommonWordsFile.SetText(u"");
        params.chkIgnoreCommonWords.SetValue(0);
    }
}

void frmMain::CheckRememberedInputFile() {
    const std::u16string path = txbFile(0).Text();
    if (path.empty()) return;
    // A file that has gone is dropped without a word; an empty one with the notice.
    if (!CheckInputFile(path)) {
        txbFile(0).SetText(u"");
        return;
    }
    const std::string file = Utf16ToUtf8(path);
    if (IsDocumentFile(file)) {
        // A document's language is not guessed: the common words named are read, at once when
        // the filter is on.
        if (!strCommonWordsFile.empty() &&
            (Params().chkIgnoreCommonWords.Value() == 1 || AskToIgnoreCommonWords())) {
            AttemptToReadCommonWords();
        }
        chkUTF8.SetValue(1);
        return;
    }
    bool looksUtf8 = false;
    int lineEndingKind = 0;
    const bool countable = CheckTextFile(
        file, /*noLineEndNotices=*/false, looksUtf8, lineEndingKind, messages_,
        [this] { txbOutput.SetText(u""); },
        /*decompress=*/Params().chkDecompress.Value() == 1);
    if (looksUtf8) chkUTF8.SetValue(1);
    // A file the count would refuse gets no common words offered for it.
    if (countable) ChooseCommonWordsForInput();
}

void frmMain::SetWordsToIgnore(std::u16string strWordsToIgnore) {
    Filters().strWordsToIgnore = std::move(strWordsToIgnore);
}

void frmMain::SetLanguageSelected(int intLanguageSelected) {
    Scanner().intLanguageSelected = intLanguageSelected;
}

void frmMain::SetCommentMarkers(std::u16string_view mode) { Scanner().SetCommentMarkers(mode); }

}  // namespace zqf
