// The main window: the source and file choice, the count and listing commands, the output box
// and the statistics, and the program's shared run state in its public fields. The settings,
// help and notice windows are created on first use and live as long as it does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "settings/windows/SettingsWindowOwner.h"

namespace zqf {

class frmParams;
class frmHelp;
class frmPopUp;

class frmMain : public Form, public SettingsWindowOwner {
  public:
    explicit frmMain(Platform& platform);
    ~frmMain() override;

    // The other windows, created (and loaded) on first use.
    frmParams& Params();
    frmHelp& Help();
    frmPopUp& PopUpWindow();
    bool ParamsExists() const { return params_ != nullptr; }

    // Public operations other windows and modules call.
    void InitializeVariables();
    // Fills the word-order, display-format and threshold lists and selects their first choices.
    void FillOrderAndFormatLists();
    void Initialize() override;
    void SetTheFocus() override;
    void EnableControls(bool enabled);
    void ConcealNumWords(bool timeToo);
    void cmdQuit_Click() override;

    // What the settings and help windows ask of the main window.
    const Form& OwnerForm() const override { return *this; }
    std::u16string SetParametersCaption() const override { return cmdSetParameters.Caption(); }
    bool StartUpCompleted() const override { return blnStartUpCompleted; }
    bool WordsGot() const override { return blnWordsGot; }
    void SetWordsGot(bool got) override { blnWordsGot = got; }
    void SelectFirstOrderAndFormat() override;

    // Controls, in tab order.
    Frame Frame1{*this, "Frame1"};
    Label Label5{*this, "Label5"};
    OptionButton optInFile{*this, "optInFile"};
    OptionButton optOnClipboard{*this, "optOnClipboard"};
    Label lblSizeOfClipboardContents{*this, "lblSizeOfClipboardContents"};
    Label lblFilesize{*this, "lblFilesize"};
    Label lblXMLsize{*this, "lblXMLsize"};
    ControlArray<CommandButton> cmdFile{*this, "cmdFile", {0, 1}};
    ControlArray<TextBox> txbFile{*this, "txbFile", {0, 1}};
    ControlArray<CommandButton> cmdClearFile{*this, "cmdClearFile", {0, 1}};
    CheckBox chkUTF8{*this, "chkUTF8"};
    CheckBox chkDisableOutputToFile{*this, "chkDisableOutputToFile"};
    Frame Frame2{*this, "Frame2"};
    CommandButton cmdListWords{*this, "cmdListWords"};
    CheckBox chkSuppressWords{*this, "chkSuppressWords"};
    Label lblWordOrder{*this, "lblWordOrder"};
    ComboBox cboWordOrder{*this, "cboWordOrder"};
    Label lblDisplayFormat{*this, "lblDisplayFormat"};
    ComboBox cboDisplayFormat{*this, "cboDisplayFormat"};
    CommandButton cmdSetParameters{*this, "cmdSetParameters"};
    TextBox txbOutput{*this, "txbOutput"};
    Frame Frame4{*this, "Frame4"};
    Label lblTimeElapsed{*this, "lblTimeElapsed"};
    Label lblTwirler{*this, "lblTwirler"};
    Label lblNumberOfWords{*this, "lblNumberOfWords"};
    Label lblNumWordsExcluded{*this, "lblNumWordsExcluded"};
    Label lblNumOccurrences{*this, "lblNumOccurrences"};
    Label lblTotalNumOccurrences{*this, "lblTotalNumOccurrences"};
    TextBox txbIntro{*this, "txbIntro"};
    Label lblOnlineDocumentation{*this, "lblOnlineDocumentation"};
    Label lblKestrinSystems{*this, "lblKestrinSystems"};
    Label lblKS_URL{*this, "lblKS_URL"};
    CommandButton cmdClearOutput{*this, "cmdClearOutput"};
    CommandButton cmdCopyToClipboard{*this, "cmdCopyToClipboard"};
    CommandButton cmdSaveState{*this, "cmdSaveState"};
    CommandButton cmdHelp{*this, "cmdHelp"};
    CommandButton cmdQuit{*this, "cmdQuit"};
    Timer Timer1{*this, "Timer1", 1000};
    Timer Timer2{*this, "Timer2", 1000};
    CommonDialog CommonDialog1;

    // Shared run state.
    bool blnMainFormActivated = false;
    bool blnCommonWordsLoaded = false;
    bool blnWordsGot = false;
    bool blnStartUpCompleted = false;
    bool blnCharacterEntitiesPossible = false;
    bool blnReadingWords = false;
    bool blnCommentsPossible = false;
    bool blnStop = false;
    bool blnElapsedTimeRunning = false;
    int intWithinComment = -1;
    int intNumCommentMarkers = 0;
    int intMaxWordLengthFound = 0;
    int intRankWidth = 0;
    int intFreqWidth = 0;
    int intMinWidth = 6;
    int intThresholdFrequency = 2;
    int intMaxPermittedWordLength = 80;
    int intLineEndingKind = 0;
    int64_t lngLP = 0;
    int64_t lngNumWords = 0;
    int64_t lngNumWordsIncluded = 0;
    int64_t lngNumWordsExcluded = 0;
    int64_t lngMaxFrequency = 0;
    int64_t lngFirstFreq = 0;
    int64_t lngNumOccurrences = 0;
    int64_t lngTotalNumOccurrences = 0;
    int64_t lngSecondsElapsed = 0;
    std::u16string strWordsToIgnore;
    std::u16string strCommonWordsFile;
    std::string strProgramTextFile;
    std::u16string strLine;
    std::u16string strAllPossibleExtraChars;
    std::u16string strProhibitedInitialOrFinalChars;

    // Fixed limits, set at start-up.
    int64_t lngMaxClipboardChars = 100000;
    int64_t lngTextBoxLimit = 65000;
    int intProgressBarWidth = 37;
    bool blnListShown = false;

  private:
    void Form_Load();
    void Form_Resize();
    void LayOut();
    void SetDesignProperties();
    void WireHandlers();
    void cmdListWords_Click();
    void cmdFile_Click(int index);
    void cmdClearFile_Click(int index);
    void txbFile_LostFocus(int index);
    void cmdClearOutput_Click();
    void chkSuppressWords_Click();
    void optInFile_Click();
    void optOnClipboard_Click();
    void cmdSetParameters_Click();
    void CopyOutputToClipboard();
    void cmdHelp_Click();
    void cmdSaveState_Click();
    void lblOnlineDocumentation_Click();
    void lblKestrinSystems_Click();
    // F1 released on the help button, a file button or the count button.
    void HelpKey_KeyUp(int keyCode);
    void Timer1_Timer();
    void Timer2_Timer();
    void txbIntro_Click();
    void cboWordOrder_Click();
    void cboDisplayFormat_Click();
    // Writes the state file before the program ends, when the settings ask for it.
    void SaveStateBeforeQuit();

    std::unique_ptr<frmParams> params_;
    std::unique_ptr<frmHelp> help_;
    std::unique_ptr<frmPopUp> popUp_;
};

}  // namespace zqf
