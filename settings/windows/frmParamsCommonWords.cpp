// The settings window's word lists:
//   chkIgnoreCommonWords_Click       the filter switched on (the file read when it is not yet)
//   cmdSelectCommonWordsFile_Click, SelectCommonWordsLanguage, SelectOtherCommonWordsFile,
//   LoadChosenCommonWordsFile        a language's file through the chooser, or any file
//   cmdClearCommonWordsFile_Click    forgetting the file
//   txbCommonWordsFile_LostFocus, txbCommonWordsFile_KeyDown
//                                    a file name typed into the box (Enter leaves it)
//   TakeTypedBoxes                   what was typed into either box and not yet taken, before
//                                    a count
//   txbWordsToIgnore_LostFocus, ApplyWordsToIgnore, cmdClearWordsToIgnore_Click
//                                    the words to ignore, tidied and given to the count
//   CheckAllowedExtraChars           their characters against the options
//   UnicodeOption_Click              the word mode's boxes, which fold both lists anew
#include "forms/FileDialog.h"
#include "forms/Platform.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "services/PathNames.h"
#include "services/TextFunctions.h"
#include "settings/CommonWordsLanguage.h"
#include "settings/WordsToIgnore.h"
#include "settings/windows/frmLanguageSelection.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

const char16_t* const kCommonWordsLoadedTitle = u"Common words loaded";
constexpr std::u16string_view kOtherFileDialogTitle = u"Specify file of common words to ignore";
// A lone description: every file is offered.
constexpr std::u16string_view kOtherFileDialogFilter = u"Any file containing only text (*.*)";

}  // namespace

void frmParams::chkIgnoreCommonWords_Click() {
    if (!main_.StartUpCompleted() || main_.ReadingWords() || blnRevertingOption) return;
    if (chkIgnoreCommonWords.Value() == 1) {
        if (!main_.CommonWordsFile().empty()) {
            if (main_.CommonWordsLoaded()) {
                GetPlatform().Messages().Show(
                    u"This file has already been loaded.  Click on 'Clear' "
                    u"and re-select the file if it has been changed on disk.",
                    MsgIcon::Information, MsgButtons::OK, kCommonWordsLoadedTitle);
            } else {
                main_.AttemptToReadCommonWords();
                main_.ConcealNumWords(true);
            }
        } else {
            GetPlatform().Messages().Show(u"Please specify the file containing common words.",
                                          MsgIcon::Exclamation, MsgButtons::OK,
                                          chkIgnoreCommonWords.Caption());
            blnRevertingOption = true;
            chkIgnoreCommonWords.SetValue(0);
            blnRevertingOption = false;
        }
    }
    // Unchecking only stops the filter: the loaded words stay.
    if (Visible()) cmdClose.SetFocus();
}

void frmParams::cmdSelectCommonWordsFile_Click(int index) {
    if (index == 1) {
        SelectCommonWordsLanguage();
    } else {
        SelectOtherCommonWordsFile();
    }
    Show();
}

void frmParams::SelectCommonWordsLanguage() {
    frmLanguageSelection& chooser = LanguageSelection();
    chooser.Show(true);
    // Cancel (-1) also ends plural conversion, which follows the English choice only.
    main_.SetLanguageSelected(chooser.intLanguageSelected);
    if (chooser.intLanguageSelected < 0) return;
    LoadChosenCommonWordsFile(Utf8ToUtf16(CommonWordsFilePath(chooser.intLanguageSelected)));
}

void frmParams::SelectOtherCommonWordsFile() {
    CommonDialog1.DialogTitle = kOtherFileDialogTitle;
    CommonDialog1.Filter = kOtherFileDialogFilter;
    CommonDialog1.FileName.clear();
    CommonDialog1.InitDir = main_.CurrentFolder();
    CommonDialog1.Flags = kFileMustExist | kPathMustExist | kHideReadOnly;
    if (CommonDialog1.ShowOpen()) LoadChosenCommonWordsFile(NormalizePath(CommonDialog1.FileName));
    cmdClose.SetFocus();
}

void frmParams::LoadChosenCommonWordsFile(std::u16string path) {
    main_.CommonWordsFile() = std::move(path);
    txbCommonWordsFile.SetText(main_.CommonWordsFile());
    main_.AttemptToReadCommonWords();
    main_.ConcealNumWords(true);
    if (main_.CommonWordsLoaded()) {
        blnRevertingOption = true;
        chkIgnoreCommonWords.SetValue(1);
        blnRevertingOption = false;
    }
}

void frmParams::cmdClearCommonWordsFile_Click() {
    txbCommonWordsFile.SetText(u"");
    main_.CommonWordsFile().clear();
    chkIgnoreCommonWords.SetValue(0);
    main_.SetCommonWordsLoaded(false);
}

void frmParams::txbCommonWordsFile_LostFocus() {
    if (chkIgnoreCommonWords.Value() != 1) return;
    const std::u16string path = NormalizePath(txbCommonWordsFile.Text());
    txbCommonWordsFile.SetText(path);
    if (path == main_.CommonWordsFile()) return;
    main_.CommonWordsFile() = path;
    // The box is checked already, so setting it runs no handler; the handler is called instead.
    chkIgnoreCommonWords.SetValue(1);
    main_.SetCommonWordsLoaded(false);
    main_.SetWordsGot(false);
    chkIgnoreCommonWords_Click();
}

void frmParams::TakeTypedBoxes() {
    if (ActiveControl() == &txbWordsToIgnore) {
        txbWordsToIgnore_LostFocus();
    } else if (ActiveControl() == &txbCommonWordsFile) {
        txbCommonWordsFile_LostFocus();
    }
    // The filter ticked while the words of the file it names were never read (a restored state
    // names the file only): they are read now, so that the count leaves out what the box says.
    if (chkIgnoreCommonWords.Value() != 1 || main_.CommonWordsLoaded() || main_.ReadingWords()) {
        return;
    }
    if (NormalizePath(txbCommonWordsFile.Text()) != main_.CommonWordsFile()) {
        txbCommonWordsFile_LostFocus();
    } else if (!main_.CommonWordsFile().empty()) {
        main_.AttemptToReadCommonWords();
    }
}

void frmParams::txbCommonWordsFile_KeyDown(int keyCode) {
    if (keyCode == kKeyReturn) txbCommonWordsFile_LostFocus();
}

void frmParams::txbWordsToIgnore_LostFocus() {
    if (TrimSpaces(txbWordsToIgnore.Text()).empty()) {
        main_.SetWordsToIgnore(u"");
        return;
    }
    txbWordsToIgnore.SetText(NormalizeWordsToIgnore(txbWordsToIgnore.Text()).boxText);
    ApplyWordsToIgnore();
    CheckAllowedExtraChars();
}

void frmParams::ApplyWordsToIgnore() {
    const std::u16string& text = txbWordsToIgnore.Text();
    // The box shows the words lower-cased in either mode; the Unicode mode's filter holds them
    // folded, as that mode folds the words it counts.
    main_.SetWordsToIgnore(
        chkUnicodeWords.Value() == 1
            ? NormalizeWordsToIgnoreForUnicodeWords(text, chkTurkicCaseFolding.Value() == 1)
                  .strWordsToIgnore
            : NormalizeWordsToIgnore(text).strWordsToIgnore);
}

// The box is emptied and so are the count's words to ignore: the focus is not in the box
// afterwards, so no leaving of it would clear them.
void frmParams::cmdClearWordsToIgnore_Click() {
    txbWordsToIgnore.SetText(u"");
    txbWordsToIgnore_LostFocus();
    cmdClose.SetFocus();
}

bool frmParams::CheckAllowedExtraChars() {
    if (!main_.StartUpCompleted() || blnRevertingOption || blnClearingOptions) return true;
    const std::u16string& text = txbWordsToIgnore.Text();
    if (text.empty()) return true;
    // The characters the options allow now. The scanner's own set is made from the options when
    // the next count starts, so that a change during a count does not reach it.
    RecognitionOptions options;
    options.chkAllowWordsWithHyphens = chkAllowWordsWithHyphens.Value() == 1;
    options.chkAllowWordsWithApostrophes = chkAllowWordsWithApostrophes.Value() == 1;
    options.chkAllowWordsWithNumerals = chkAllowWordsWithNumerals.Value() == 1;
    return zqf::CheckAllowedExtraChars(text, ExtraWordCharsOf(options), GetPlatform().Messages(),
                                       chkUnicodeWords.Value() == 1);
}

void frmParams::UnicodeOption_Click(CheckBox& box) {
    if (!RecognitionOption_Click(box, /*checksExtraChars=*/&box == &chkUnicodeWords)) return;
    // The Turkish folding changes nothing outside the Unicode mode.
    if (&box == &chkTurkicCaseFolding && chkUnicodeWords.Value() != 1) return;
    ApplyWordsToIgnore();
    if (main_.CommonWordsLoaded() && !main_.CommonWordsFile().empty()) {
        if (settingDefaults_) {
            // A reset: the words held were folded for the other mode, and the file they came
            // from is about to be forgotten; whatever file is named next is read in this mode.
            main_.SetCommonWordsLoaded(false);
            return;
        }
        // Read again as the new mode reads them; the filter stays as the user left it.
        const int filter = chkIgnoreCommonWords.Value();
        main_.AttemptToReadCommonWords();
        main_.ConcealNumWords(true);
        if (filter == 0 && main_.CommonWordsLoaded()) {
            blnRevertingOption = true;
            chkIgnoreCommonWords.SetValue(0);
            blnRevertingOption = false;
        }
    }
}

}  // namespace zqf
