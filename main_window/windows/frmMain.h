// The main window: the source and file choice, the count and listing commands, the output box
// and the statistics. It owns the count session (the core objects of the count run: the run
// control, the word table, the tokenizer, the document reader and the listing run, and the order
// of the run's steps), answers the session's decisions (CountFrontEnd), and owns the display that
// shows the steps' work. Its public fields are the window's own run state; the run state of the
// core lives in the session's objects, under the names the steps give it. The settings, help,
// notice, chart, word list and concordance windows are created on first use and live as long as
// it does.
//
// Its handlers are split by what they serve, one source file for each group:
//   frmMain.cpp           design, layout, start-up, the refresh timer, the output box, help,
//                         links and quitting
//   frmMainState.cpp      the state file and the settings files: saving, restoring, "Save
//                         settings" and the saving on quitting
//   frmMainCountRun.cpp   the count button, the run driver and the window's answers to the
//                         count session around every source (settings, word lists, output
//                         file, refusals, the decision after a stop, ordering, listing),
//                         stopping, the elapsed time, the progress bar and the error report
//   frmMainFileScan.cpp   the file source of a count: the window's answers to its checks,
//                         questions and reading
//   frmMainClipboard.cpp  the clipboard source and the window's answers to its count
//   frmMainFileChoice.cpp the input and output file boxes, their buttons and checks
//   frmMainListing.cpp    the listing passes, the statistics, the order and format lists, the
//                         chart and the word list
//   frmMainConcordance.cpp the concordance of a listed word: the last run's input read again
//   frmMainCommonWords.cpp the common words: the default file, reading them, the choice for a
//                         new input file and for the input file remembered at start-up
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
#include "listing/windows/ConcordanceOwner.h"
#include "listing/windows/WordListOwner.h"
#include "main_window/run/ClipboardCount.h"
#include "main_window/run/CountFrontEnd.h"
#include "main_window/run/CountSession.h"
#include "main_window/windows/MainWindowDisplay.h"
#include "recognition/WordScanner.h"
#include "services/RunControl.h"
#include "services/SystemError.h"
#include "settings/SettingsFile.h"
#include "settings/windows/SettingsWindowOwner.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

class frmChart;
class frmWordList;
class frmConcordance;
struct WordListSource;
class frmParams;
class frmHelp;
class frmPopUp;
class frmManual;

class frmMain : public Form,
                public SettingsWindowOwner,
                private CountFrontEnd,
                private WordListOwner,
                private ConcordanceOwner {
    // The message boxes of the platform the window is on, whichever service it has installed.
    class PlatformMessages : public MessageBoxService {
      public:
        explicit PlatformMessages(Platform& platform) : platform_(platform) {}
        MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
        std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

      private:
        Platform& platform_;
    };

    PlatformMessages messages_;
    // The controls as the core's hooks and the listing's output box see them (the session's
    // display of words as found shows through them, so they come first).
    MainWindowDisplay display_{*this};
    friend class MainWindowDisplay;
    // The count session: the core objects of the count run and the order of its steps. Its run
    // control serves the platform's events.
    CountSession session_;

  public:
    explicit frmMain(Platform& platform);
    ~frmMain() override;

    // The count run's objects, the count session's. The run control serves the platform's
    // events; the word table is the one every count fills and every listing reads.
    RunControl& Run() { return session_.Run(); }
    WordTable& Table() { return session_.Table(); }
    // The word filters in front of it, with the words to ignore and the common words.
    WordFilters& Filters() { return session_.Filters(); }
    WordScanner& Scanner() { return session_.Scanner(); }
    DocumentReaders& Documents() { return session_.Readers(); }
    DocxReader& Docx() { return session_.Readers().docx; }
    // The listing run; its data view is refreshed from the table before each listing.
    ListWordsRun& Listing() { return session_.Listing(); }
    MessageBoxService& Messages() { return messages_; }

    // The other windows, created (and loaded) on first use.
    frmParams& Params();
    frmHelp& Help();
    frmPopUp& PopUpWindow();
    frmChart& Chart();
    frmWordList& WordList();
    frmConcordance& ConcordanceWindow();
    // The manual's own window, for when no other program shows it.
    frmManual& Manual();
    bool ParamsExists() const { return params_ != nullptr; }

    // Public operations other windows and modules call.
    void InitializeVariables() override;
    // Fills the word-order, display-format and threshold lists and selects their first choices.
    void FillOrderAndFormatLists();
    void Initialize() override;
    // The settings record of both windows' controls as they stand; the options that have no
    // control keep the values last given to them.
    SavedSettings CurrentSettings();
    // The focus to the input-file button (or the count button) and SetTheFocus's tidying: after
    // a file is chosen in a dialog and when a run ends.
    void SetTheFocus();
    // SetTheFocus without moving the focus, after the other commands: the activity sign is
    // cleared and each clear button follows its file box. A change made with the keyboard (an
    // arrow key in a list, Space on a check box) leaves the focus where it is.
    void TidyAfterCommand();
    // A secondary window was closed; the desktop gives the focus back where it was.
    void WindowClosed() override { TidyAfterCommand(); }
    void EnableControls(bool enabled);
    void ConcealNumWords(bool timeToo) override;
    void cmdQuit_Click() override;
    // The settings of both windows to the settings file at path, or from it, line by line (each
    // control's own change handling runs as its value is given). An empty path names the state
    // file. message is empty on success and the error otherwise; a failed restore leaves the
    // lines read before the failure applied.
    void SaveState(const std::u16string& path, std::u16string& message) override;
    void RestoreSavedState(const std::u16string& path, std::u16string& message) override;
    // What the start-up could not restore (the state file), shown in a box once the window is
    // up unless blnQuietStartUp is set first (a start-up check, which nobody answers).
    const std::u16string& StartUpProblem() const { return strStartUpProblem; }
    bool blnQuietStartUp = false;
    // Names path as the input file, as choosing it in the input-file dialog does (its checks
    // and notices included): the file given on the command line.
    void NameInputFile(const std::u16string& path);
    // The input file exists and is not empty; shows its size or says why not.
    bool CheckInputFile(const std::u16string& path);
    // A count run is in progress (the count button is its stop command), or a concordance reads
    // the last count's input again.
    bool RunInProgress() const;

    // The progress bar in the statistics panel (lblTotalNumOccurrences): its empty form, and
    // the bar for current out of total (nothing when total is below minimumTotal).
    void SetTotalNumOccurrencesForFileProgressBar();
    void UpdateProgressBar(int64_t current, int64_t total, int64_t minimumTotal);
    // The count run's error report: the list that did not fit (kListDoesNotFitError) or the
    // error that ended a step, named after it. Stops the elapsed time.
    void ReportError(int32_t number, std::u16string_view description,
                     std::u16string_view procedureName);

    // What the settings and help windows ask of the main window.
    const Form& OwnerForm() const override { return *this; }
    std::u16string SetParametersCaption() const override { return cmdSetParameters.Caption(); }
    bool StartUpCompleted() const override { return session_.Run().blnStartUpCompleted; }
    bool WordsGot() const override { return blnWordsGot; }
    void SetWordsGot(bool got) override { blnWordsGot = got; }
    void SelectFirstOrderAndFormat() override;
    std::u16string& CommonWordsFile() override { return strCommonWordsFile; }
    bool CommonWordsLoaded() const override { return blnCommonWordsLoaded; }
    void SetCommonWordsLoaded(bool loaded) override { blnCommonWordsLoaded = loaded; }
    bool ReadingWords() const override { return session_.Scanner().blnReadingWords; }
    void SetWordsToIgnore(std::u16string strWordsToIgnore) override;
    void SetLanguageSelected(int intLanguageSelected) override;
    void SetCommentMarkers(std::u16string_view mode) override;
    const std::u16string& CurrentFolder() const override { return strCurrentFolder; }

    // The common words. The default file is cwds_en.txt in the program folder (nothing is
    // read). AttemptToReadCommonWords reads strCommonWordsFile, with the controls disabled and
    // the count button as its Stop command, and reports what it loaded; it refuses while a count
    // runs, whose table the reading would reset.
    void SetDefaultCommonWordsFile();
    void AttemptToReadCommonWords() override;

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
    CommandButton cmdChart{*this, "cmdChart"};
    CommandButton cmdWordList{*this, "cmdWordList"};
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
    // The clipboard text kept between its check and its count (lower-cased by the count unless
    // case is significant); the file scan empties it.
    std::u16string strClipboardText;
    // The folder the file dialogs open in: that of the input file checked last. The process's
    // working folder never moves.
    std::u16string strCurrentFolder;
    // Each file box's text as it was last checked (or chosen, or cleared): leaving a box that
    // still holds it checks nothing again.
    std::array<std::u16string, 2> strFileTextChecked;
    std::string strProgramTextFile;
    int64_t lngMaxClipboardChars = kMaxClipboardChars;  // a fixed limit, set at start-up
    // The character codes of the activity sign's four positions (arrows in the Symbol font).
    std::array<char16_t, 4> TwirlerChars{172, 173, 174, 175};
    static constexpr std::u16string_view strAllPossibleExtraChars = zqf::strAllPossibleExtraChars;
    static constexpr std::u16string_view strProhibitedInitialOrFinalChars =
        zqf::strProhibitedInitialOrFinalChars;

  private:
    // The state file zqf.usr in the data folder.
    std::string strStateFilePath;
    // Set by Quit: a run still in progress ends without listing or asking anything.
    bool blnEnding = false;

    // Run state of the count run.
    bool blnListingAfterStop = false;     // the user stopped the count and chose to list
    bool blnStatisticsOfThisRun = false;  // the statistics panel shows this run's figures
    int intProgressPosition = 0;          // last position UpdateProgressBar drew
    int intSavedSuppressWords = 0;        // chkSuppressWords when the reading began
    // The letters of the run's text that the default rules could not count as letters.
    int64_t lngLettersNotCounted = 0;

    void Form_Load();
    void InitializeAtStartUp();
    // The state file restored at start-up: true when it was. A missing one (the first start) or
    // one with a bad value leaves the defaults and nothing is said. One refused as a file, or
    // anything thrown while it is read, leaves the defaults too, and problem gets the notice that
    // says why (shown once the window is up).
    bool RestoreStateAtStartUp(std::u16string& problem);
    // The last restore refused its file as a file (not a regular file, or far too large).
    bool blnStateFileRefused = false;
    // What the start-up could not restore, shown once the window is up; empty when nothing.
    std::u16string strStartUpProblem;
    // Gives the value of one line of a settings file (1 to 39) to its control.
    void ApplySettingsLine(int line, const SavedSettings& values);
    // Gives the options stored after line 39 to their controls.
    void ApplyNewerOptions(const SavedSettings& values);
    std::string StateFilePath() const;
    void Form_Resize();
    void LayOut();
    void SetDesignProperties();
    void WireHandlers();
    void cmdListWords_Click();
    // The run driver: the session's count of the chosen source, then the end of the run.
    void DoIt();
    // The interrupted count: the "Stopped with" line and the question; false when the run ends.
    bool ListAfterStop();
    void ResetProgressLabel();
    // The trapped error of DoIt's own steps, with the hint for an output file that is held.
    void ReportRunError(const SystemError& error);
    // Whether the output file can be written, before anything is counted (nothing is made,
    // changed or removed at its path; a file whose folder takes no new file is refused).
    SystemError CheckOutputFileOpens();
    // The output file's check refused a file whose folder takes no new file.
    bool blnOutputFolderTakesNoNewFile = false;

    // The file source: the input file box's path (trimmed) counted by the session.
    CountRunResult DoItFromFile();
    void EmptyOutputBox();

    void ShowClipboardSize();
    bool CheckClipboardText(bool paste);
    // The clipboard source: its text counted by the session.
    CountRunResult DoItFromClipboard();

    // The window's answers to the count session (frmMainCountRun.cpp, frmMainFileScan.cpp and
    // frmMainClipboard.cpp).
    SavedSettings RunSettings(const CountInput& input) override;
    bool PrepareWordLists(const CountInput& input) override;
    void BeginRun() override;
    OutputFileCheck CheckOutputFile() override;
    void StartElapsedTime() override;
    std::string OutputFileNamed() const override;
    void ShowRefusal(const CountRefusal& refusal) override;
    void BeginFileSource() override;
    bool CheckFileSource(const InputFacts& input) override;
    void InputAccepted(const InputFacts& input, const SavedSettings& settings) override;
    MsgAnswer AskLargeInput() override;
    std::u16string* ClipboardText() override;
    void BeginReading(const ReadingStart& start) override;
    void EndReading(const ReadingEnd& end) override;
    FileCountHooks* ReadingDisplay() override { return &display_; }
    bool ListAfterReading(bool stopped) override;
    void BeginOrdering() override;
    OrderingHooks* OrderingDisplay() override { return &display_; }
    void ListCountedWords() override;
    // Kept for the notice DoIt shows when the run has ended.
    void ShowLettersNotCounted(const std::vector<LettersNotCounted>& letters) override;
    // The reading of each source, begun and ended.
    void BeginFileReading(const ReadingStart& start);
    void EndFileReading(const ReadingEnd& end);
    void BeginClipboardReading();
    void EndClipboardReading(const ReadingEnd& end);

    void cmdFile_Click(int index);
    // What the file button does after its dialog (index 0 input, 1 output): path is the file
    // chosen, none after Cancel.
    void ChooseFile(int index, const std::optional<std::u16string>& path);
    // The chosen file in its box, with its checks; false when a document turned out not to be
    // one (the box is emptied and nothing more happens).
    bool NameFile(int index, const std::u16string& path);
    // The notice about a file named like a document that is not one.
    void ShowNotADocument(const std::u16string& path);
    void cmdClearFile_Click(int index);
    void txbFile_LostFocus(int index);
    void CheckOutputFileExtension();
    void SetOutputFileControls();
    void SetFileToolTip(int index);
    // The common words for a newly named input file that is not a document: those of the
    // language it appears to be written in, read at once when the filter is on, else after a
    // question.
    void ChooseCommonWordsForInput();
    // Start-up: the input file remembered in its box, checked again, and its common words.
    void CheckRememberedInputFile();
    // The question whether the common words of strCommonWordsFile are to be left out.
    bool AskToIgnoreCommonWords();

    void ListWords();
    // The output-file box and its Disable box as the listing's overwrite question left them.
    void TakeListingAnswers();
    // A listing of the last count again, in the order and format now chosen.
    void ListAgain();
    void ShowStatistics();
    void cmdChart_Click();
    // The last run listed words that the chart and the word list can show.
    bool ChartAvailable() const;
    void cmdWordList_Click();
    // The list of the last run as the word list window takes it.
    WordListSource WordListOfLastRun();
    // What the word list and concordance windows ask (frmMainConcordance.cpp).
    bool ConcordanceAvailable() const override;
    void ShowConcordance(std::u16string_view word) override;
    bool ReadConcordance(std::u16string_view word, Concordance& concordance) override;
    void StopConcordance() override;
    bool SpreadsheetGuard() override;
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
    // Opens the address of that program text in the browser; a failed launch is reported, and
    // the manual that no other program opens is shown in the manual's window.
    void OpenProgramAddress(int textNumber);
    // Hands the address to the desktop's opener; a failure is reported with the address, or
    // with inViewerOnFailure (a local page) the page is shown in the manual's window instead.
    void OpenAddress(const std::u16string& address, bool inViewerOnFailure);
    // Files dropped on the window: the first names the input file, as the input-file dialog does.
    void Form_FilesDropped(const std::vector<std::u16string>& paths);
    // What a shortcut key does: the command's click, when the command can be used now.
    void ClickIfReachable(Control& control);
    void Timer1_Timer();
    void Timer2_Timer();
    void txbIntro_Click();
    void cboWordOrder_Click();
    void cboDisplayFormat_Click();
    // Writes the state file before the program ends, when the settings ask for it.
    void SaveStateBeforeQuit();

    SavedSettings settings_;
    std::unique_ptr<frmParams> params_;
    std::unique_ptr<frmChart> chart_;
    std::unique_ptr<frmWordList> wordList_;
    std::unique_ptr<frmConcordance> concordance_;
    // The input of the count in progress, and of the last count that listed its words, as a
    // concordance reads it again: its source, its file, its settings as the run settled them
    // (the encoding answered), the clipboard's text as it was counted.
    struct CountedInput {
        CountSource source = CountSource::File;
        std::string path;
        SavedSettings settings;
        std::u16string clipboard;
    };
    std::optional<CountedInput> runInput_;
    std::optional<CountedInput> listedInput_;
    // A concordance is being read: no count or listing starts meanwhile.
    bool blnReadingConcordance = false;
    std::unique_ptr<frmHelp> help_;
    std::unique_ptr<frmPopUp> popUp_;
    std::unique_ptr<frmManual> manual_;
    // Expires with the window, for callbacks that may come later.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace zqf
