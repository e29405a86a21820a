// The main window: the source and file choice, the count and listing commands, the output box
// and the statistics. It owns the core objects of the count run (the run control, the word
// table, the tokenizer, the document reader and the listing run), and its public fields are the
// run state the count run's steps name, each either the window's own or a reference to its one
// home in those objects. The settings, help and notice windows are created on first use and live
// as long as it does.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
#include "input/DocxReader.h"
#include "listing/ListWordsRun.h"
#include "listing/ListingData.h"
#include "recognition/WordScanner.h"
#include "services/RunControl.h"
#include "settings/SettingsFile.h"
#include "settings/windows/SettingsWindowOwner.h"
#include "word_table/WordTable.h"

namespace zqf {

class frmParams;
class frmHelp;
class frmPopUp;

class frmMain : public Form, public SettingsWindowOwner {
    // The message boxes of the platform the window is on, whichever service it has installed.
    class PlatformMessages : public MessageBoxService {
      public:
        explicit PlatformMessages(Platform& platform) : platform_(platform) {}
        MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
        std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

      private:
        Platform& platform_;
    };

    // The core objects of the count run come first: fields below refer into them.
    PlatformMessages messages_;
    RunControl run_;
    WordTable table_;
    WordScanner scanner_{table_, run_};
    DocxReader reader_{messages_, run_};
    ListingData listingData_;
    ListWordsRun listing_{listingData_, ListingOptions{}};

  public:
    explicit frmMain(Platform& platform);
    ~frmMain() override;

    // The count run's objects. The run control serves the platform's events; the word table is
    // the one every count fills and every listing reads.
    RunControl& Run() { return run_; }
    WordTable& Table() { return table_; }
    WordScanner& Scanner() { return scanner_; }
    DocxReader& Docx() { return reader_; }
    // The listing run; its data view is refreshed from the table before each listing.
    ListWordsRun& Listing() { return listing_; }
    MessageBoxService& Messages() { return messages_; }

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
    // The settings record of both windows' controls as they stand; the options that have no
    // control keep the values last given to them.
    SavedSettings CurrentSettings();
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

    // Shared run state: the window's own.
    bool blnMainFormActivated = false;
    bool blnCommonWordsLoaded = false;
    bool blnWordsGot = false;
    bool blnElapsedTimeRunning = false;
    bool blnListShown = false;
    int64_t lngSecondsElapsed = 0;
    std::u16string strCommonWordsFile;
    std::string strProgramTextFile;
    int64_t lngMaxClipboardChars = 100000;  // a fixed limit, set at start-up
    // And in its one home: the run control (start-up, the stop request), the tokenizer (word
    // lists, the longest word, the line, the occurrences) and the word table (its size). The
    // other totals and limits are the table's, the listing run's and the file count's.
    bool& blnStartUpCompleted = run_.blnStartUpCompleted;
    std::atomic<bool>& blnStop = run_.blnStop;
    bool& blnReadingWords = scanner_.blnReadingWords;
    int& intMaxPermittedWordLength = scanner_.intMaxPermittedWordLength;
    std::u16string& strLine = scanner_.strLine;
    int64_t& lngTotalNumOccurrences = scanner_.lngTotalNumOccurrences;
    int64_t& lngNumWords = table_.lngNumWords;
    static constexpr std::u16string_view strAllPossibleExtraChars = zqf::strAllPossibleExtraChars;
    static constexpr std::u16string_view strProhibitedInitialOrFinalChars =
        zqf::strProhibitedInitialOrFinalChars;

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

    SavedSettings settings_;
    std::unique_ptr<frmParams> params_;
    std::unique_ptr<frmHelp> help_;
    std::unique_ptr<frmPopUp> popUp_;
};

}  // namespace zqf
