// The input and output files of the main window:
//   cmdFile_Click, ChooseFile, NameInputFile, Form_FilesDropped
//                            the file dialogs, and what naming a file in them does (the file
//                            given on the command line and a file dropped on the window are
//                            named the same way)
//   txbFile_LostFocus        a path typed into a file box
//   cmdClearFile_Click       emptying a file box
//   CheckInputFile           the input file's existence and size
//   CheckOutputFileExtension the notice about the output file's extension
//   SetOutputFileControls, SetFileToolTip
#include "input/DocumentKind.h"
#include "input/InputFacts.h"
#include "input/TextFileClassification.h"
#include "listing/OutputFileExtension.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/Formatters.h"
#include "services/ProgramText.h"
#include "services/TextFunctions.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

constexpr std::u16string_view kInputDialogTitle = u"Specify input file";
constexpr std::u16string_view kOutputDialogTitle = u"Specify output file";
// Every file first (a text file may have any name), then the documents alone, then the
// compressed texts by their names.
std::u16string InputDialogFilter() {
    const std::u16string documents(kDocumentPatterns);
    const std::u16string compressed(kCompressedFilePatterns);
    return u"A text file, a document or a compressed text (*.*)|*.*|Documents (" + documents +
           u")|" + documents + u"|Compressed texts (" + compressed + u")|" + compressed;
}
// A path longer than this is the file button's tooltip.
constexpr size_t kToolTipPathLength = 75;

}  // namespace

void frmMain::cmdFile_Click(int index) {
    CommonDialog1.FileName.clear();
    CommonDialog1.InitDir = strCurrentFolder;
    if (index == 0) {
        CommonDialog1.DialogTitle = kInputDialogTitle;
        CommonDialog1.Filter = InputDialogFilter();
        CommonDialog1.Flags = kFileMustExist | kPathMustExist;
    } else {
        // A file to be written is named in a save dialog (its button says so, and a name that
        // does not exist may be typed); an existing file is not asked about here: the listing
        // asks before replacing it, when the settings say so.
        CommonDialog1.DialogTitle = kOutputDialogTitle;
        CommonDialog1.Filter.clear();
        CommonDialog1.Flags = kHideReadOnly;
    }
    std::optional<std::u16string> chosen;
    if (index == 0 ? CommonDialog1.ShowOpen() : CommonDialog1.ShowSave()) {
        chosen = CommonDialog1.FileName;
    }
    ChooseFile(index, chosen);
}

void frmMain::ShowNotADocument(const std::u16string& path) {
    messages_.Show(DocumentNameMismatch(Utf16ToUtf8(path)), MsgIcon::Exclamation, MsgButtons::OK,
                   GetProgramText(kTextErrorTitle));
}

void frmMain::NameInputFile(const std::u16string& path) { ChooseFile(0, path); }

// Only when the input-file dialog could be opened (not during a run), and only a file, as the
// dialog gives; of several files the first is taken.
void frmMain::Form_FilesDropped(const std::vector<std::u16string>& paths) {
    if (paths.empty() || !cmdFile(0).Enabled() || !cmdFile(0).Visible()) return;
    const std::u16string& path = paths.front();
    const std::string file = Utf16ToUtf8(path);
    if (!FileExists(file)) {
        messages_.Show(
            FolderExists(file)
                ? u"The folder " + path +
                      u" is not a file.  Drop a text file, a document or a compressed text."
                : u"The file " + path + u" does not exist.",
            MsgIcon::Exclamation, MsgButtons::OK, std::u16string(kInputDialogTitle));
        return;
    }
    ChooseFile(0, path);
}

void frmMain::ChooseFile(int index, const std::optional<std::u16string>& path) {
    if (index == 0) blnWordsGot = false;
    lblXMLsize.SetCaption(u"");
    if (path && !NameFile(index, *path)) return;
    strFileTextChecked[static_cast<size_t>(index)] = txbFile(index).Text();
    if (index == 0) {
        optInFile.SetValue(true);
    } else {
        SetOutputFileControls();
    }
    SetTheFocus();
}

bool frmMain::NameFile(int index, const std::u16string& path) {
    txbFile(index).SetText(path);
    if (index == 0) {
        EmptyOutputBox();
        if (CheckInputFile(path)) {
            cmdClearOutput_Click();
            const std::string file = Utf16ToUtf8(path);
            if (IsDocumentExtension(LowerCaseExtensionOf(file))) {
                if (!IsDocumentFile(file)) {
                    ShowNotADocument(path);
                    txbFile(0).SetText(u"");
                    return false;
                }
            } else {
                txbOutput.SetText(u"Now checking file ...");
                chkUTF8.SetValue(0);
                bool looksUtf8 = false;
                int lineEndingKind = 0;
                const bool countable = CheckTextFile(
                    file, /*noLineEndNotices=*/false, looksUtf8, lineEndingKind, messages_,
                    [this] { txbOutput.SetText(u""); },
                    /*decompress=*/Params().chkDecompress.Value() == 1);
                Refresh();
                if (looksUtf8) chkUTF8.SetValue(1);
                // A file the count would refuse gets no common words offered for it.
                if (countable) ChooseCommonWordsForInput();
            }
        }
    } else {
        CheckOutputFileExtension();
    }
    SetFileToolTip(index);
    return true;
}

// Nothing is checked while a count runs (the boxes are disabled then) or while the window is
// not shown, nor when the box holds what was checked last: visiting a box without editing it
// changes nothing (the list, the statistics and the focus stay). A changed path is checked as
// the file dialog checks a chosen one, and the focus stays where the user moved it.
void frmMain::txbFile_LostFocus(int index) {
    if (!Visible() || RunInProgress()) return;
    std::u16string& checked = strFileTextChecked[static_cast<size_t>(index)];
    if (txbFile(index).Text() == checked) return;
    const bool documentInput = IsDocumentFile(Utf16ToUtf8(txbFile(0).Text()));
    if (index == 1 && documentInput) return;
    txbFile(index).SetText(std::u16string(TrimSpaces(txbFile(index).Text())));
    checked = txbFile(index).Text();
    if (index == 0) {
        const std::u16string& path = txbFile(0).Text();
        lblXMLsize.SetCaption(u"");
        if (!path.empty() && CheckInputFile(path)) {
            const std::string file = Utf16ToUtf8(path);
            if (documentInput) {
                // A document's text is checked when it is read; its name only here.
            } else if (IsDocumentExtension(LowerCaseExtensionOf(file))) {
                ShowNotADocument(path);
            } else {
                bool looksUtf8 = false;
                int lineEndingKind = 0;
                const bool countable = CheckTextFile(
                    file, /*noLineEndNotices=*/false, looksUtf8, lineEndingKind, messages_,
                    [this] { txbOutput.SetText(u""); },
                    /*decompress=*/Params().chkDecompress.Value() == 1);
                if (looksUtf8) chkUTF8.SetValue(1);
                if (countable) ChooseCommonWordsForInput();
            }
        }
        blnWordsGot = false;
    } else if (!txbFile(1).Text().empty()) {
        CheckOutputFileExtension();
    }
    SetFileToolTip(index);
    SetOutputFileControls();
    TidyAfterCommand();
}

void frmMain::cmdClearFile_Click(int index) {
    txbFile(index).SetText(u"");
    strFileTextChecked[static_cast<size_t>(index)].clear();
    if (cmdFile(index).Enabled()) cmdFile(index).SetFocus();
    cmdClearFile(index).SetEnabled(false);
    if (index == 0) {
        lblFilesize.SetCaption(u"");
        lblXMLsize.SetCaption(u"");
        chkUTF8.SetValue(0);
    } else {
        chkDisableOutputToFile.SetValue(0);
        chkDisableOutputToFile.SetEnabled(false);
    }
}

bool frmMain::CheckInputFile(const std::u16string& path) {
    if (path.empty()) return false;
    const std::string file = Utf16ToUtf8(path);
    const std::string folder = FolderOf(file, false);
    const InputFacts facts = ExamineInput(file);
    if (facts.kind != InputKind::Regular) {
        if (!Run().blnStartUpCompleted) {
            if (FolderExists(folder)) strCurrentFolder = Utf8ToUtf16(folder);
        } else {
            chkUTF8.SetValue(0);
            // What the path names instead of a file, as the command line says it: a folder, a
            // device …; a path that names nothing "does not exist".
            messages_.Show(WhyNotARegularFile(facts, u"Input file"), MsgIcon::Exclamation,
                           MsgButtons::OK, u"File not found");
        }
        lblFilesize.SetCaption(u"");
        return false;
    }
    const int64_t size = facts.size;
    if (size == 0) {
        messages_.Show(u"Input file is zero-length.", MsgIcon::Exclamation, MsgButtons::OK,
                       u"Empty file");
    }
    lblFilesize.SetCaption(u"Filesize: " + FormatFileSize(size, 2));
    // The next file dialog opens where this file is.
    if (FolderExists(folder)) strCurrentFolder = Utf8ToUtf16(folder);
    return size > 0;
}

void frmMain::CheckOutputFileExtension() {
    const SavedSettings settings = CurrentSettings();
    const std::u16string notice = OutputFileExtensionNotice(
        LowerCaseExtensionOf(Utf16ToUtf8(txbFile(1).Text())), settings.chkOutputWithCommas == 1,
        OutputFileKindAt(settings.intOutputFileFormat).value_or(kInitialOutputFileKind));
    if (!notice.empty()) {
        messages_.Show(notice, MsgIcon::Information, MsgButtons::OK, u"Output file extension");
    }
}

void frmMain::SetOutputFileControls() {
    if (txbFile(1).Text().empty()) {
        chkDisableOutputToFile.SetValue(0);
        chkDisableOutputToFile.SetEnabled(false);
    } else {
        chkDisableOutputToFile.SetEnabled(true);
    }
}

void frmMain::SetFileToolTip(int index) {
    const std::u16string& path = txbFile(index).Text();
    if (path.size() > kToolTipPathLength) {
        cmdFile(index).SetToolTipText(path);
    } else {
        txbFile(index).SetToolTipText(u"");
    }
}

}  // namespace zqf
