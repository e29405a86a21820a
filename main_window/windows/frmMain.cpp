// The main window outside the count run:
//   frmMain, Params, Help, PopUpWindow, Chart, WordList, Manual
//                        construction and the other windows, made on first use
//   SetDesignProperties, WireHandlers, Form_Resize, LayOut
//                        design and layout
//   Form_Load, InitializeAtStartUp, FillOrderAndFormatLists, InitializeVariables, Initialize,
//   CurrentSettings, SelectFirstOrderAndFormat
//                        start-up, resets and the settings record
//   SetTheFocus, TidyAfterCommand, EnableControls, Timer1_Timer
//                        the focus, the controls around a run, the periodic refresh
//   cmdClearOutput_Click, chkSuppressWords_Click, optInFile_Click, optOnClipboard_Click,
//   cmdSetParameters_Click, CopyOutputToClipboard, cmdHelp_Click, ClickIfReachable,
//   lblOnlineDocumentation_Click, lblKestrinSystems_Click, OpenProgramAddress, OpenAddress,
//   cmdQuit_Click
//                        the output box, the options of the window, help, links and quitting
#include "main_window/windows/frmMain.h"

#include <algorithm>
#include <exception>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"
#include "input/TextFileClassification.h"
#include "listing/ListingOptions.h"
#include "listing/windows/frmChart.h"
#include "listing/windows/frmConcordance.h"
#include "listing/windows/frmWordList.h"
#include "services/ErrorReport.h"
#include "services/FileReplacement.h"
#include "services/NumberFormat.h"
#include "services/OpenWebAddress.h"
#include "services/ProgramText.h"
#include "services/TemporaryPaths.h"
#include "services/windows/frmHelp.h"
#include "services/windows/frmManual.h"
#include "services/windows/frmPopUp.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

// Client area the layout is drawn for, and the least it works with, in pixels. The least fits a
// 1024 by 600 screen with a title bar and a desktop panel or two.
constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;
constexpr int kMinimumWidth = 900;
constexpr int kMinimumHeight = 480;
// Width of the statistics column: the text progress bar (39 characters of bold Courier New at
// 10 points) must fit in it.
constexpr int kPanelWidth = 340;

}  // namespace

// The platform's message service is asked for at each call rather than kept, so whatever
// Messages() returns at that moment shows the box.
MsgAnswer frmMain::PlatformMessages::ShowMessage(const MessageBoxRequest& request) {
    return platform_.Messages().ShowMessage(request);
}

std::optional<std::u16string> frmMain::PlatformMessages::ShowInputBox(
    const InputBoxRequest& request) {
    return platform_.Messages().ShowInputBox(request);
}

frmMain::frmMain(Platform& platform)
    : Form(platform, "frmMain"),
      messages_(platform),
      session_(messages_, platform.Throttle(), &display_),
      CommonDialog1(platform) {
    // The run control serves the platform's events through the platform's own throttle, which
    // the tests can make serve at every yield.
    Run().blnStartUpCompleted = false;
    Documents().SetHooks(&display_);
    SetDesignProperties();
    WireHandlers();
    LayOut();
}

// Defined here, where the headers of the other windows are included, because unique_ptr needs the
// complete type to destroy what it holds.
frmMain::~frmMain() = default;

frmParams& frmMain::Params() {
    if (!params_) {
        // The pointer is stored before Load runs, so a call to Params() from within loading
        // returns this window instead of making a second one. Help() and PopUpWindow() keep the
        // same order.
        params_ = std::make_unique<frmParams>(GetPlatform(), *this);
        params_->Load();
    }
    return *params_;
}

frmHelp& frmMain::Help() {
    if (!help_) {
        help_ = std::make_unique<frmHelp>(GetPlatform(), *this);
        help_->Load();
    }
    return *help_;
}

frmPopUp& frmMain::PopUpWindow() {
    if (!popUp_) {
        popUp_ = std::make_unique<frmPopUp>(GetPlatform());
        popUp_->Load();
    }
    return *popUp_;
}

frmManual& frmMain::Manual() {
    if (!manual_) {
        manual_ = std::make_unique<frmManual>(
            GetPlatform(), *this,
            [this](const std::u16string& address) { OpenAddress(address, false); });
    }
    return *manual_;
}

// Unlike the other windows made on first use, the chart is not loaded here; the caller gets it as
// constructed.
frmChart& frmMain::Chart() {
    if (!chart_) chart_ = std::make_unique<frmChart>(GetPlatform(), *this);
    return *chart_;
}

frmWordList& frmMain::WordList() {
    if (!wordList_) {
        WordListOwner& concordances = *this;
        wordList_ = std::make_unique<frmWordList>(GetPlatform(), *this, concordances);
    }
    return *wordList_;
}

void frmMain::SetDesignProperties() {
    SetCaption(u"ZQF word frequency counter");
    Move(0, 0, Px(kDesignWidth) + kFrameWidth, Px(kDesignHeight) + kFrameHeight);
    SetMinimumSize(Px(kMinimumWidth) + kFrameWidth, Px(kMinimumHeight) + kFrameHeight);
    optInFile.SetContainer(&Frame1);
    optOnClipboard.SetContainer(&Frame1);
    for (int index : {0, 1}) txbFile(index).SetFont({"Courier New", 9, false});
    cmdListWords.SetFontBold(true);
    cmdChart.SetToolTipText(
        u"The most frequent words of the list, and their ranks and frequencies");
    cmdWordList.SetToolTipText(
        u"Every word of the list in a table to sort and search, and each word in its contexts");
    txbOutput.SetMultiLine(true);
    txbOutput.SetVerticalScrollBar(true);
    txbOutput.SetFont({"Courier New", 10, false});
    // The program writes the output box; the user reads, selects and copies it.
    txbOutput.SetLocked(true);
    txbIntro.SetMultiLine(true);
    txbIntro.SetVerticalScrollBar(true);
    txbIntro.SetLocked(true);
    txbIntro.SetFont({"Arial", 9, false});
    lblTwirler.SetFontSize(12);
    lblTwirler.SetAlignment(Alignment::Center);
    for (Label* label :
         {&lblNumberOfWords, &lblNumWordsExcluded, &lblNumOccurrences, &lblTotalNumOccurrences}) {
        label->SetAlignment(Alignment::Right);
    }
    lblTotalNumOccurrences.SetFontSize(10);
    lblOnlineDocumentation.SetLink(true);
    lblKestrinSystems.SetLink(true);
    cmdCopyToClipboard.SetFontBold(false);

    // The captions, the access keys (Alt and the letter; none twice in the window) and what a
    // screen reader announces where a control has no caption of its own, or a label shows
    // nothing yet. The count button's and the copy button's captions are program texts.
    SetControlTexts({
        {Frame1, u"Source and files"},
        {Label5, u"Source: "},
        {optInFile, u"file", u'f'},
        {optOnClipboard, u"clipboard", u'b'},
        {cmdFile(0), u"Input file", u'i'},
        {txbFile(0), {}, 0, u"Input file"},
        {cmdClearFile(0), u"Clear", u'l'},
        {chkUTF8, u"UTF-8", u'u'},
        {cmdFile(1), u"Output file", u'o'},
        {txbFile(1), {}, 0, u"Output file"},
        {cmdClearFile(1), u"Clear", u'e'},
        {chkDisableOutputToFile, u"Disable", u'd'},
        {lblFilesize, u"Filesize: ", 0, u"Size of the input file"},
        {lblXMLsize, u"Text: ", 0, u"Size of the document's text"},
        {lblSizeOfClipboardContents, {}, 0, u"Size of the clipboard text"},
        {Frame2, u"Count and listing"},
        {cmdListWords, u"Count words", u'c'},
        {chkSuppressWords, u"Don't display words as found", u'n'},
        {lblWordOrder, u"Word order:", u'w', {}, &cboWordOrder},
        {cboWordOrder, {}, 0, u"Word order"},
        {lblDisplayFormat, u"Format:", u'r', {}, &cboDisplayFormat},
        {cboDisplayFormat, {}, 0, u"Format"},
        {cmdChart, u"Chart", u'a'},
        {cmdWordList, u"Word list", u't'},
        {cmdSetParameters, u"Settings", u's'},
        {txbOutput, {}, 0, u"Words and their frequencies"},
        {txbIntro, {}, 0, u"Introduction"},
        {Frame4, u"Statistics"},
        {lblTimeElapsed, u"Time elapsed: ", 0, u"Time elapsed"},
        {lblTwirler, u" ", 0, u"Activity"},
        {lblNumberOfWords, {}, 0, u"Number of words in this list"},
        {lblNumWordsExcluded, {}, 0, u"Number of words ignored"},
        {lblNumOccurrences, {}, 0, u"Number of instances of words in this list"},
        {lblTotalNumOccurrences, {}, 0, u"Total number of instances of words"},
        {lblOnlineDocumentation, u"Online user manual", u'm'},
        {lblKestrinSystems, u"ZQF project", u'z'},
        {lblKS_URL, {}, 0, u"Web address"},
        {cmdClearOutput, u"Clear textbox", u'x'},
        {cmdCopyToClipboard, {}, u'y'},
        {cmdSaveState, u"Save settings", u'v'},
        {cmdHelp, u"Help", u'h'},
        {cmdQuit, u"Quit", u'q'},
    });
    // Keys that work from any control of the window.
    AddShortcut('O', kCtrlMask, [this] { ClickIfReachable(cmdFile(0)); });
    AddShortcut(kKeyReturn, kCtrlMask, [this] { ClickIfReachable(cmdListWords); });
    AddShortcut('Q', kCtrlMask, [this] { cmdQuit_Click(); });
    AddShortcut(kKeyF1, 0, [this] { cmdHelp_Click(); });

    SetTabOrder({&optInFile,
                 &optOnClipboard,
                 &cmdFile(0),
                 &txbFile(0),
                 &cmdClearFile(0),
                 &chkUTF8,
                 &cmdFile(1),
                 &txbFile(1),
                 &cmdClearFile(1),
                 &chkDisableOutputToFile,
                 &cmdListWords,
                 &chkSuppressWords,
                 &cboWordOrder,
                 &cboDisplayFormat,
                 &cmdChart,
                 &cmdWordList,
                 &txbOutput,
                 &txbIntro,
                 &lblOnlineDocumentation,
                 &lblKestrinSystems,
                 &cmdClearOutput,
                 &cmdCopyToClipboard,
                 &cmdSetParameters,
                 &cmdSaveState,
                 &cmdHelp,
                 &cmdQuit});
}

void frmMain::WireHandlers() {
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdQuit_Click(); };
    onFilesDropped = [this](const std::vector<std::u16string>& paths) { Form_FilesDropped(paths); };
    optInFile.onClick = [this] { optInFile_Click(); };
    optOnClipboard.onClick = [this] { optOnClipboard_Click(); };
    cmdFile.OnClick([this](int index) { cmdFile_Click(index); });
    cmdClearFile.OnClick([this](int index) { cmdClearFile_Click(index); });
    txbFile.OnLostFocus([this](int index) { txbFile_LostFocus(index); });
    cmdListWords.onClick = [this] { cmdListWords_Click(); };
    chkSuppressWords.onClick = [this] { chkSuppressWords_Click(); };
    cboWordOrder.onClick = [this] { cboWordOrder_Click(); };
    cboDisplayFormat.onClick = [this] { cboDisplayFormat_Click(); };
    cmdChart.onClick = [this] { cmdChart_Click(); };
    cmdWordList.onClick = [this] { cmdWordList_Click(); };
    cmdSetParameters.onClick = [this] { cmdSetParameters_Click(); };
    txbIntro.onClick = [this] { txbIntro_Click(); };
    lblOnlineDocumentation.onClick = [this] { lblOnlineDocumentation_Click(); };
    lblKestrinSystems.onClick = [this] { lblKestrinSystems_Click(); };
    cmdClearOutput.onClick = [this] { cmdClearOutput_Click(); };
    cmdCopyToClipboard.onClick = [this] { CopyOutputToClipboard(); };
    cmdSaveState.onClick = [this] { cmdSaveState_Click(); };
    cmdHelp.onClick = [this] { cmdHelp_Click(); };
    cmdQuit.onClick = [this] { cmdQuit_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
}

void frmMain::Form_Resize() {
    // A minimized window keeps its last layout. Its reported size says nothing useful, and LayOut
    // would otherwise rearrange everything for the minimum area.
    if (State() == WindowState::Minimized) return;
    LayOut();
}

// Source and files on top, the count and listing commands below them, then the output box
// (which takes what is left) beside the statistics column, and the commands at the bottom (the
// settings commands among them).
void frmMain::LayOut() {
    const int w = std::max(ScaleWidth(), Px(kMinimumWidth)) / kTwipsPerPixel;
    const int h = std::max(ScaleHeight(), Px(kMinimumHeight)) / kTwipsPerPixel;
    const int m = 8;
    auto place = [](Control& control, int x, int y, int width, int height) {
        control.Move(Px(x), Px(y), Px(std::max(width, 0)), Px(std::max(height, 0)));
    };

    place(Frame1, m, 4, w - 2 * m, 116);
    place(Label5, m + 12, 26, 52, 20);
    place(optInFile, m + 64, 24, 56, 22);
    place(optOnClipboard, m + 124, 24, 90, 22);
    place(lblSizeOfClipboardContents, m + 220, 26, 240, 20);
    place(lblXMLsize, w - m - 12 - 150, 26, 150, 20);
    place(lblFilesize, w - m - 12 - 150 - 8 - 170, 26, 170, 20);
    const int checkWidth = 76, clearWidth = 60, buttonWidth = 100;
    const int boxLeft = m + 12 + buttonWidth + 8;
    const int boxWidth = w - m - 12 - checkWidth - 8 - clearWidth - 8 - boxLeft;
    for (int index : {0, 1}) {
        int y = index == 0 ? 52 : 84;
        place(cmdFile(index), m + 12, y - 2, buttonWidth, 28);
        place(txbFile(index), boxLeft, y, boxWidth, 24);
        place(cmdClearFile(index), boxLeft + boxWidth + 8, y - 2, clearWidth, 28);
    }
    place(chkUTF8, w - m - 12 - checkWidth, 53, checkWidth, 22);
    place(chkDisableOutputToFile, w - m - 12 - checkWidth, 85, checkWidth, 22);

    place(Frame2, m, 126, w - 2 * m, 62);
    place(cmdListWords, m + 12, 146, 124, 32);
    place(chkSuppressWords, m + 146, 151, 190, 22);
    place(lblWordOrder, m + 342, 154, 72, 20);
    place(cboWordOrder, m + 414, 150, 112, 26);
    place(lblDisplayFormat, m + 534, 154, 50, 20);
    place(cboDisplayFormat, m + 584, 150, 140, 26);
    place(cmdChart, m + 732, 148, 62, 28);
    place(cmdWordList, m + 800, 148, 74, 28);

    const int top = 198;
    const int bottomBar = h - 38;
    const int panelLeft = w - m - kPanelWidth;
    place(txbOutput, m, top, panelLeft - 8 - m, bottomBar - 8 - top);
    place(Frame4, panelLeft, top - 6, kPanelWidth, 142);
    place(lblTimeElapsed, panelLeft + 10, top + 14, kPanelWidth - 50, 20);
    place(lblTwirler, panelLeft + kPanelWidth - 34, top + 12, 22, 22);
    int y = top + 36;
    for (Label* label : {&lblNumberOfWords, &lblNumWordsExcluded, &lblNumOccurrences}) {
        place(*label, panelLeft + 8, y, kPanelWidth - 16, 20);
        y += 22;
    }
    place(lblTotalNumOccurrences, panelLeft + 8, y, kPanelWidth - 16, 22);
    const int introTop = top + 144;
    const int linksTop = bottomBar - 8 - 40;
    place(txbIntro, panelLeft, introTop, kPanelWidth, linksTop - 6 - introTop);
    place(lblOnlineDocumentation, panelLeft + 2, linksTop, 150, 18);
    place(lblKestrinSystems, panelLeft + 2, linksTop + 20, 100, 18);
    place(lblKS_URL, panelLeft + 104, linksTop + 20, kPanelWidth - 106, 18);

    place(cmdClearOutput, m, bottomBar, 110, 30);
    place(cmdCopyToClipboard, m + 116, bottomBar, 150, 30);
    place(cmdQuit, w - m - 80, bottomBar, 80, 30);
    place(cmdHelp, w - m - 80 - 6 - 80, bottomBar, 80, 30);
    place(cmdSaveState, w - m - 80 - 6 - 80 - 6 - 120, bottomBar, 120, 30);
    place(cmdSetParameters, w - m - 80 - 6 - 80 - 6 - 120 - 6 - 90, bottomBar, 90, 30);
}

void frmMain::Form_Load() {
    Run().blnStartUpCompleted = false;
    strProgramTextFile = "zqf.dat";
    int32_t status = LoadProgramText(strProgramTextFile);
    if (status <= 0) {
        ReportProgramTextFailure(GetPlatform().Messages(), status,
                                 ProgramTextPath(strProgramTextFile));
        GetPlatform().End();
        return;
    }
    // The data folder that holds the state file is made when it is first named.
    InitializeAtStartUp();
    // What runs that could not clean up (ended by SIGKILL, a crash, a power cut) left behind.
    SweepLeftoverTemporaryFolders();
    SweepLeftoverReplacements(strStateFilePath);

    ConcealNumWords(true);
    SetFormFont(*this, "Arial", /*textBoxesToo=*/false, /*commandButtonsToo=*/true);
    lblTwirler.SetFontName("Symbol");
    // Centred on the screen, and no larger than the screen's room for windows allows.
    const int screenWidth = GetPlatform().ScreenWidth(),
              screenHeight = GetPlatform().ScreenHeight();
    const int width = std::max(MinWidth(), std::min(Width(), screenWidth));
    const int height = std::max(MinHeight(), std::min(Height(), screenHeight));
    Move(std::max(0, (screenWidth - width) / 2), std::max(0, (screenHeight - height) / 2), width,
         height);
    Show();

    // The state once more, now that the windows are up.
    SetDefaultCommonWordsFile();
    FillOrderAndFormatLists();
    std::u16string problem;
    if (!RestoreStateAtStartUp(problem)) {
        FillOrderAndFormatLists();
        SetFileToolTip(0);
        SetFileToolTip(1);
    }
    // Said once (the first restore, before the window was up, met the same file).
    if (!problem.empty()) strStartUpProblem = problem;
    if (!strStartUpProblem.empty() && !blnQuietStartUp) {
        messages_.Show(strStartUpProblem, MsgIcon::Exclamation, MsgButtons::OK,
                       GetProgramText(kTextErrorTitle));
    }
    chkUTF8.SetValue(0);
    try {
        CheckRememberedInputFile();
    } catch (const std::exception& exception) {
        // The remembered input (a file far too large to guess its language, say) is dropped
        // rather than ending the start-up.
        txbFile(0).SetText(u"");
        messages_.Show(u"The remembered input file cannot be checked: " +
                           ErrorOfException(exception).description,
                       MsgIcon::Exclamation, MsgButtons::OK, GetProgramText(kTextErrorTitle));
    }
    // What the boxes hold now has been checked: visiting them checks nothing again.
    for (int index : {0, 1}) {
        strFileTextChecked[static_cast<size_t>(index)] = txbFile(index).Text();
    }
    ConcealNumWords(true);
    Timer1.SetEnabled(true);
    SetTheFocus();
    Run().blnStartUpCompleted = true;
}

void frmMain::InitializeAtStartUp() {
    // Replaced by the limit of a count once the variables are set.
    Scanner().intMaxPermittedWordLength = 30;
    optInFile.SetValue(true);
    lngMaxClipboardChars = kMaxClipboardChars;
    std::u16string intro;
    for (int number : kTextIntroduction) {
        if (!intro.empty()) intro += u"\r\n\r\n";
        intro += GetProgramText(number);
    }
    txbIntro.SetText(intro);
    cmdCopyToClipboard.SetCaption(GetProgramText(kTextCopyToClipboard));
    lblKS_URL.SetCaption(GetProgramText(kTextHomePage));
    SetDefaultCommonWordsFile();
    FillOrderAndFormatLists();
    InitializeVariables();
    // A state file that cannot be restored (none on the first start) leaves the defaults; what
    // is said about it is said once the window is up.
    std::u16string problem;
    RestoreStateAtStartUp(problem);
    cmdFile(1).SetEnabled(false);
    txbFile(1).SetEnabled(false);
    cmdClearFile(1).SetEnabled(false);
    cmdChart.SetEnabled(false);
    cmdWordList.SetEnabled(false);
    // The file dialogs open where the last input file was; the process's working folder stays.
}

// Each list is cleared before it is filled, so a second call does not double the entries. The
// selection follows the filling because the index refers to an entry that must exist.
void frmMain::FillOrderAndFormatLists() {
    ComboBox& threshold = Params().cboThresholdFrequency;
    threshold.Clear();
    for (std::u16string_view item : kThresholdFrequencyItems)
        threshold.AddItem(std::u16string(item));
    threshold.SetListIndex(kInitialThresholdIndex);
    cboWordOrder.Clear();
    for (std::u16string_view item : kWordOrderItems) cboWordOrder.AddItem(std::u16string(item));
    cboWordOrder.SetListIndex(kInitialWordOrder);
    cboDisplayFormat.Clear();
    for (std::u16string_view item : kDisplayFormatItems) {
        cboDisplayFormat.AddItem(std::u16string(item));
    }
    cboDisplayFormat.SetListIndex(kInitialDisplayFormat);
}

void frmMain::InitializeVariables() {
    blnMacNoticeShown = false;
    blnWordsGot = false;
    optInFile.SetValue(true);
    Scanner().intMaxPermittedWordLength = 80;
    lblSizeOfClipboardContents.SetCaption(u"");
    lblFilesize.SetCaption(u"");
    lblXMLsize.SetCaption(u"");
    strStateFilePath = StateFilePath();
    Scanner().intWithinComment = -1;
    TwirlerChars = {172, 173, 174, 175};
    lblTwirler.SetCaption(u" ");
    lngMaxClipboardChars = kMaxClipboardChars;
    Initialize();
    // The progress bar's width is the fixed intProgressBarWidth of the count run.
}

void frmMain::Initialize() {
    const SavedSettings defaults;
    txbFile(0).SetText(defaults.txbInputFile);
    txbFile(1).SetText(defaults.txbOutputFile);
    chkUTF8.SetValue(defaults.chkUTF8);
    frmParams& params = Params();
    params.txbWordsToIgnore.SetText(defaults.txbWordsToIgnore);
    params.SetDefaultValues();
    chkSuppressWords.SetValue(defaults.chkSuppressWords);
    params.txbCommonWordsFile.SetText(defaults.strCommonWordsFile);
    strCommonWordsFile = defaults.strCommonWordsFile;
    params.txbParametersFile.SetText(u"");
    Scanner().SetCommentMarkers(u"C");
    params.txbWordsToIgnore_LostFocus();
    SetOutputFileControls();
}

// Gathers the record from both windows. The settings window writes first, so this window's values
// win for a field both would set; a field neither writes keeps its earlier value in settings_. The
// caller gets the record from the controls as they stand now.
SavedSettings frmMain::CurrentSettings() {
    Params().ReadSettings(settings_);
    settings_.txbInputFile = txbFile(0).Text();
    settings_.txbOutputFile = txbFile(1).Text();
    settings_.chkSuppressWords = chkSuppressWords.Value();
    settings_.chkDisableOutputToFile = chkDisableOutputToFile.Value();
    settings_.intWordOrder = cboWordOrder.ListIndex();
    settings_.intDisplayFormat = cboDisplayFormat.ListIndex();
    settings_.strCommonWordsFile = strCommonWordsFile;
    settings_.chkUTF8 = chkUTF8.Value();
    return settings_;
}

// Selects entry 0 in both lists, whatever kInitialWordOrder and kInitialDisplayFormat say. The
// lists must already be filled.
void frmMain::SelectFirstOrderAndFormat() {
    cboWordOrder.SetListIndex(0);
    cboDisplayFormat.SetListIndex(0);
}

void frmMain::SetTheFocus() {
    if (!Visible()) return;
    if (cmdFile(0).Visible() && cmdFile(0).Enabled()) {
        cmdFile(0).SetFocus();
    } else if (cmdListWords.Visible() && cmdListWords.Enabled()) {
        cmdListWords.SetFocus();
    }
    TidyAfterCommand();
}

void frmMain::TidyAfterCommand() {
    if (!Visible()) return;
    lblTwirler.SetCaption(u" ");
    for (int index : {0, 1}) cmdClearFile(index).SetEnabled(!txbFile(index).Text().empty());
}

void frmMain::EnableControls(bool enabled) {
    for (Control* control : std::initializer_list<Control*>{
             &cmdFile(0), &txbFile(0), &cmdClearFile(0), &cmdClearFile(1), &cmdFile(1), &txbFile(1),
             &chkDisableOutputToFile, &chkUTF8, &cmdHelp, &cmdSaveState, &cmdSetParameters,
             &cmdClearOutput, &cboWordOrder, &cboDisplayFormat, &optOnClipboard, &optInFile}) {
        control->SetEnabled(enabled);
    }
    cmdCopyToClipboard.SetEnabled(true);
    // The chart of the last count, and the settings window's commands that would change the
    // word table or the options under a count, follow the run as well.
    cmdChart.SetEnabled(enabled && ChartAvailable());
    cmdWordList.SetEnabled(enabled && ChartAvailable());
    if (params_) params_->EnableRunCommands(enabled);
    Refresh();
}

void frmMain::Timer1_Timer() {
    frmParams& params = Params();
    const bool running = RunInProgress();
    txbOutput.SetToolTipText(
        !running && txbOutput.Text().empty() ? GetProgramText(kTextOutputToolTip) : u"");
    const std::u16string& commonWordsFile = params.txbCommonWordsFile.Text();
    params.txbCommonWordsFile.SetToolTipText(commonWordsFile.size() >= 58 ? commonWordsFile : u"");
    cmdFile(0).SetToolTipText(txbFile(0).Text().empty()
                                  ? u"Select an ANSI text file or a document (docx, odt, epub, pdf)"
                                  : u"");
    cmdFile(1).SetToolTipText(
        !txbFile(0).Text().empty() && txbFile(1).Text().empty()
            ? u"Specify a file to which to write the word counts; recommended for large files."
            : u"");
    chkUTF8.SetToolTipText(!txbFile(0).Text().empty() && chkUTF8.Value() != 1
                               ? u"Check this if the file is known to be UTF-8 encoded; this is "
                                 u"normally done automatically when the file is processed."
                               : u"");
    bool outputUsable = !running && !txbOutput.Text().empty();
    cmdCopyToClipboard.SetVisible(true);
    cmdCopyToClipboard.SetEnabled(outputUsable);
    cmdClearOutput.SetEnabled(outputUsable);
    for (int index : {0, 1}) {
        const std::u16string& path = txbFile(index).Text();
        txbFile(index).SetToolTipText(path.size() > 70 ? path : u"");
    }
    // During a run the word lists stay as the count took them.
    params.cmdClearCommonWordsFile.SetEnabled(!running &&
                                              !params.txbCommonWordsFile.Text().empty());
    params.cmdClearWordsToIgnore.SetEnabled(!running && !params.txbWordsToIgnore.Text().empty());
    cmdChart.SetEnabled(!running && ChartAvailable());
    cmdWordList.SetEnabled(!running && ChartAvailable());
}

void frmMain::cmdClearOutput_Click() {
    txbOutput.SetText(u"");
    if (!RunInProgress()) {
        ConcealNumWords(true);
        blnWordsGot = false;
        if (Run().blnStartUpCompleted) TidyAfterCommand();
    }
}

void frmMain::chkSuppressWords_Click() {
    // The box stays usable during a count: the words found from now on follow it.
    session_.WordsAsFound()->chkSuppressWords = chkSuppressWords.Value() == 1;
    if (chkSuppressWords.Value() == 0) {
        chkSuppressWords.SetToolTipText(
            u"The program will run faster if this checkbox is checked.");
        // The defaults put back during start-up (after a state file that failed part way) say
        // nothing.
        if (Run().blnStartUpCompleted)
            GetPlatform().Messages().Show(
                u"The program will run faster if words are not displayed as found.",
                MsgIcon::Information, MsgButtons::OK, u"Display words");
    } else {
        chkSuppressWords.SetToolTipText(u"");
    }
    TidyAfterCommand();
}

void frmMain::optInFile_Click() {
    blnWordsGot = false;
    if (blnListShown) txbOutput.SetText(u"");
    lblSizeOfClipboardContents.SetCaption(u"");
    TidyAfterCommand();
}

void frmMain::optOnClipboard_Click() {
    blnWordsGot = false;
    if (blnListShown) txbOutput.SetText(u"");
    ShowClipboardSize();
    TidyAfterCommand();
}

void frmMain::cmdSetParameters_Click() { Params().Show(false); }

void frmMain::CopyOutputToClipboard() {
    // A selection takes precedence; without one the whole text is copied.
    GetPlatform().SetClipboardText(txbOutput.SelLength() > 0 ? txbOutput.SelText()
                                                             : txbOutput.Text());
    // Dropping the selection makes the next click copy everything: after 12 selected characters
    // were copied, a second click takes the full text.
    txbOutput.SetSelLength(0);
}

void frmMain::cmdHelp_Click() {
    frmHelp& help = Help();
    // A minimized help window is restored through its window state; in any other state, including
    // not yet shown, Show is used.
    if (help.State() == WindowState::Minimized) {
        help.SetWindowState(WindowState::Normal);
    } else {
        help.Show(false);
    }
}

void frmMain::ClickIfReachable(Control& control) {
    if (control.Visible() && control.Enabled()) control.RunClick();
}

void frmMain::lblOnlineDocumentation_Click() { OpenProgramAddress(kTextManual); }

void frmMain::lblKestrinSystems_Click() { OpenProgramAddress(kTextHomePage); }

void frmMain::OpenProgramAddress(int textNumber) {
    const std::u16string address = ResolveProgramAddress(GetProgramText(textNumber));
    // The manual ships with the program: when no other program shows it, the program does.
    OpenAddress(address,
                /*inViewerOnFailure=*/textNumber == kTextManual && address.starts_with(u"file://"));
}

// The opener's outcome may arrive after the window is gone (at the end of the program): then
// nobody is told.
void frmMain::OpenAddress(const std::u16string& address, bool inViewerOnFailure) {
    std::weak_ptr<const bool> alive = alive_;
    GetPlatform().OpenWebAddress(address, [this, alive, address, inViewerOnFailure](int status) {
        if (alive.expired()) return;
        if (status != 0 && inViewerOnFailure) {
            Manual().ShowPage(address);
            return;
        }
        ReportWebAddressLaunch(LaunchCodeOfXdgOpenStatus(status), address, messages_);
    });
}

void frmMain::cmdQuit_Click() {
    if (params_ && params_->chkSaveStateOnQuit.Value() == 1) SaveStateBeforeQuit();
    // Quitting abandons any run: its loops stop at their next check and it ends without a
    // listing or a question. A document's temporary folder, and the temporary file of an output
    // file being written (which leaves the file named as it was), go with it.
    blnEnding = true;
    Run().RequestStop();
    RemoveTemporaryPaths();
    GetPlatform().End();
}

}  // namespace zqf
