// The settings window's commands for settings files: "Save settings to file" writes the settings
// of both windows to a file the user names, "Load settings from file" restores them from one,
// both through the main window's state routines. The status label and the box beneath it say
// which file was saved or loaded last, and whether that failed.
#include "forms/Platform.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

constexpr std::u16string_view kSettingsFilter = u"Settings files (*.zqf) | *.zqf";

}  // namespace

void frmParams::cmdSaveLoadState_Click(int index) {
    CommonDialog1.Filter = kSettingsFilter;
    CommonDialog1.FileName.clear();
    // Where the other file dialogs open: the folder of the input file checked last.
    CommonDialog1.InitDir = main_.CurrentFolder();
    bool chosen = false;
    if (index == 0) {
        CommonDialog1.DialogTitle = u"Specify file to save settings to";
        CommonDialog1.Flags = kOverwritePrompt | kHideReadOnly | kPathMustExist | kNoReadOnlyReturn;
        // A name typed without an extension gets ".zqf", so that the load dialog, which shows
        // settings files, offers the file saved.
        CommonDialog1.DefaultExt = u"zqf";
        chosen = CommonDialog1.ShowSave();
    } else {
        CommonDialog1.DialogTitle = u"Specify file to load settings from.";
        CommonDialog1.Flags = kFileMustExist | kPathMustExist | kHideReadOnly;
        CommonDialog1.DefaultExt.clear();
        chosen = CommonDialog1.ShowOpen();
    }
    if (!chosen || CommonDialog1.FileName.empty()) return;
    const std::u16string path = CommonDialog1.FileName;
    lblParameters.SetCaption(u"");
    txbParametersFile.SetText(path);
    txbParametersFile.SetVisible(true);
    std::u16string message;
    if (index == 0) {
        main_.SaveState(path, message);
        if (message.empty()) {
            lblParameters.SetCaption(u"Settings saved to");
        } else {
            GetPlatform().Messages().Show(message, MsgIcon::Exclamation, MsgButtons::OK,
                                          u"Save settings");
            lblParameters.SetCaption(u"Error saving to");
        }
        return;
    }
    // No option change asks a question or loads a file while the values are given.
    blnRevertingOption = true;
    main_.RestoreSavedState(path, message);
    blnRevertingOption = false;
    if (message.empty()) {
        lblParameters.SetCaption(u"Settings loaded from");
    } else {
        GetPlatform().Messages().Show(message, MsgIcon::Exclamation, MsgButtons::OK,
                                      u"Load settings");
        lblParameters.SetCaption(u"Error loading from");
        main_.InitializeVariables();
    }
}

}  // namespace zqf
