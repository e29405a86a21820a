// The settings of both windows in the state file and in settings files:
//   SaveState, RestoreSavedState, StateFilePath, RestoreStateAtStartUp
//                            writing the one settings record, and restoring it line by line into
//                            the controls, each control's change handling running as it is given
//                            its value
//   ApplySettingsLine, ApplyNewerOptions
//                            the control of each line, and of the options stored after line 39
//   cmdSaveState_Click, SaveStateBeforeQuit
//                            "Save settings", and the same on quitting when the settings ask
#include <algorithm>
#include <exception>

#include "listing/OutputFileKind.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"
#include "services/windows/frmPopUp.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

// Where and for how long the notice of a saved state is shown, in twips and ms.
constexpr int kSavedNoticeWidth = 2400;
constexpr int kSavedNoticeHeight = 300;
constexpr int kSavedNoticeDuration = 2000;
constexpr int kSavedNoticeTop = 6500;
constexpr int kSavedNoticeLeft = 5200;

int CsvDelimiterPosition(char16_t delimiter) {
    auto found = std::find(kCsvDelimiterItems.begin(), kCsvDelimiterItems.end(), delimiter);
    return found == kCsvDelimiterItems.end() ? 0
                                             : static_cast<int>(found - kCsvDelimiterItems.begin());
}

}  // namespace

std::string frmMain::StateFilePath() const {
    return AppDataFilePath(std::string(kStateFileName),
                           Utf16ToUtf8(GetProgramText(kTextDataFolder)));
}

void frmMain::SaveState(const std::u16string& path, std::u16string& message) {
    const std::string target = path.empty() ? strStateFilePath : Utf16ToUtf8(path);
    // Written whole to a temporary file beside the target, then renamed over it: a crash or a
    // full disk leaves the file saved before.
    message = WriteSettingsFile(target, CurrentSettings());
}

void frmMain::RestoreSavedState(const std::u16string& path, std::u16string& message) {
    const std::string source = path.empty() ? strStateFilePath : Utf16ToUtf8(path);
    const SettingsFileReadResult read = ReadSettingsFile(source, CurrentSettings());
    blnStateFileRefused = read.fileRefused;
    for (int line = 1; line <= kSettingsFileLines; ++line) {
        if (!read.LineRead(line)) break;
        ApplySettingsLine(line, read.values);
    }
    // Read to its end: every line, and the options after them, with at most a list left without
    // a selection. A failed read stops where it failed; the options after line 39 then keep
    // their values, and so do the output-file controls.
    const bool readToEnd = read.linesRead == kSettingsFileLines &&
                           (read.message.empty() || read.errorLine <= kSettingsFileLines);
    if (readToEnd) {
        ApplyNewerOptions(read.values);
        SetOutputFileControls();
    }
    message = read.message;
}

bool frmMain::RestoreStateAtStartUp(std::u16string& problem) {
    problem.clear();
    std::u16string message;
    try {
        RestoreSavedState(u"", message);
        if (message.empty()) return true;
        const bool refused = blnStateFileRefused;
        InitializeVariables();
        if (!refused) return false;
    } catch (const std::exception& exception) {
        message = u"Error when attempting to restore settings: " +
                  ErrorOfException(exception).description;
        InitializeVariables();
    }
    problem = u"The saved settings could not be restored from\r\n" + Utf8ToUtf16(strStateFilePath) +
              u"\r\n" + message + u"\r\n\r\nThe program starts with its default settings.";
    return false;
}

void frmMain::ApplySettingsLine(int line, const SavedSettings& values) {
    frmParams& params = Params();
    switch (line) {
        case 1:
            txbFile(0).SetText(values.txbInputFile);
            break;
        case 2:
            txbFile(1).SetText(values.txbOutputFile);
            break;
        case 3:
            params.txbWordsToIgnore.SetText(values.txbWordsToIgnore);
            params.txbWordsToIgnore_LostFocus();
            break;
        case 4:
            params.txbStartComment(0).SetText(values.txbStartComment0);
            break;
        case 5:
            params.txbEndComment(0).SetText(values.txbEndComment0);
            break;
        case 6:
            params.txbStartComment(1).SetText(values.txbStartComment1);
            break;
        case 7:
            params.txbEndComment(1).SetText(values.txbEndComment1);
            break;
        case 10:
            params.cboThresholdFrequency.SetListIndex(values.intThresholdIndex);
            break;
        case 12:
            params.chkIgnoreInfrequentWords.SetValue(values.chkIgnoreInfrequentWords);
            break;
        case 13:
            params.chkIgnoreCommonWords.SetValue(values.chkIgnoreCommonWords);
            break;
        case 17:
            params.chkCaseSignificant.SetValue(values.chkCaseSignificant);
            break;
        case 18:
            params.chkDropFinalS.SetValue(values.chkDropFinalS);
            break;
        case 19:
            params.chkAllowWordsWithHyphens.SetValue(values.chkAllowWordsWithHyphens);
            break;
        case 20:
            params.chkAllowWordsWithApostrophes.SetValue(values.chkAllowWordsWithApostrophes);
            break;
        case 27:
            params.chkAllowWordsWithNumerals.SetValue(values.chkAllowWordsWithNumerals);
            break;
        case 28:
            params.chkOutputWithCommas.SetValue(values.chkOutputWithCommas);
            break;
        case 30:
            // Read and passed over: the box is always switched on again.
            params.chkAllowCommentMarkers.SetValue(1);
            break;
        case 31:
            params.chkWarnOnOverwrite.SetValue(values.chkWarnOnOverwrite);
            break;
        case 32:
            params.chkSaveStateOnQuit.SetValue(values.chkSaveStateOnQuit);
            break;
        case 33:
            chkSuppressWords.SetValue(values.chkSuppressWords);
            break;
        case 34:
            chkDisableOutputToFile.SetValue(values.chkDisableOutputToFile);
            break;
        case 35:
            // After a count, a new order lists the same words again.
            cboWordOrder.SetListIndex(values.intWordOrder);
            break;
        case 36:
            cboDisplayFormat.SetListIndex(values.intDisplayFormat);
            break;
        case 37:
            // The box only: the common words in use stay until they are chosen again.
            params.txbCommonWordsFile.SetText(values.strCommonWordsFile);
            break;
        case 38:
            params.chkOnly7bitASCII.SetValue(values.chkOnly7bitASCII);
            break;
        case 39:
            params.chkIgnoreNoVowel.SetValue(values.chkIgnoreNoVowel);
            break;
        default:
            // The lines that hold 0.
            break;
    }
}

void frmMain::ApplyNewerOptions(const SavedSettings& values) {
    frmParams& params = Params();
    params.cboOutputFileFormat.SetListIndex(values.intOutputFileFormat);
    params.cboCsvDelimiter.SetListIndex(CsvDelimiterPosition(values.csvDelimiter));
    params.chkRelativeColumns.SetValue(values.chkRelativeColumns);
    params.chkSpreadsheetGuard.SetValue(values.chkSpreadsheetGuard);
    params.chkUnicodeWords.SetValue(values.chkUnicodeWords);
    params.chkTurkicCaseFolding.SetValue(values.chkTurkicCaseFolding);
    params.ShowWordSequences(values.intWordSequenceLength);
    params.chkWordFamilies.SetValue(values.chkWordFamilies);
    params.ShowWordFamilyLanguage(values.intWordFamilyLanguage);
    params.chkFamilyMembers.SetValue(values.chkFamilyMembers);
    params.chkDecompress.SetValue(values.chkDecompress);
}

void frmMain::cmdSaveState_Click() {
    std::u16string message;
    SaveState(u"", message);
    if (!message.empty()) {
        messages_.Show(message, MsgIcon::Exclamation, MsgButtons::OK,
                       GetProgramText(kTextErrorTitle));
    } else {
        PopUpWindow().PopUp(GetProgramText(kTextSettingsSaved), kSavedNoticeWidth,
                            kSavedNoticeHeight, kSavedNoticeDuration, kSavedNoticeTop,
                            kSavedNoticeLeft);
    }
    TidyAfterCommand();
}

void frmMain::SaveStateBeforeQuit() { cmdSaveState_Click(); }

}  // namespace zqf
