// The language chooser: nothing chosen on each showing, the accept command named after the
// choice.
#include "settings/windows/frmLanguageSelection.h"

#include "forms/ControlTexts.h"
#include "settings/windows/frmParams.h"

namespace zqf {

namespace {

// The list position of "All six languages", which Form_Load adds after the six names at positions
// 0 to 5. It has to grow with kLanguageNames if a name is added.
constexpr int kAllSixLanguages = 6;
// The order gives intLanguageSelected its meaning: choosing Portuguese stores 3. Moving a name
// would change which language the answer stands for.
const char16_t* const kLanguageNames[] = {u"English",    u"German",  u"Spanish",
                                          u"Portuguese", u"Italian", u"French"};

}  // namespace

frmLanguageSelection::frmLanguageSelection(Platform& platform)
    : Form(platform, "frmLanguageSelection") {
    SetBorderStyle(BorderStyle::FixedDialog);
    // Over the settings window that asks (its owner), wherever that is now.
    SetStartUpPosition(StartUpPosition::CenterOwner);
    Move(0, 0, 5520, 2580);
    SetControlTexts({
        {lblQuestion, u"Ignore common words in which language?", u'w', {}, &cboCommonWordsFiles},
        {cboCommonWordsFiles, {}, 0, u"Language of the common words"},
        {cmdAccept, u"Load common words file for this language", u'l'},
        {cmdCancel, u"Cancel", u'c'},
    });
    lblQuestion.Move(240, 180, 4920, 300);
    cboCommonWordsFiles.Move(240, 540, 4920, 360);
    cmdAccept.Move(240, 1200, 3600, 420);
    cmdCancel.Move(3960, 1200, 1200, 420);
    SetTabOrder({&cboCommonWordsFiles, &cmdAccept, &cmdCancel});
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onClose = [this] { cmdCancel_Click(); };
    onEscape = [this] { cmdCancel_Click(); };
    cboCommonWordsFiles.onClick = [this] { cboCommonWordsFiles_Click(); };
    cmdAccept.onClick = [this] { cmdAccept_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void frmLanguageSelection::Form_Load() {
    SetFormFont(*this, "Arial", /*textBoxesToo=*/false, /*commandButtonsToo=*/true);
    for (const char16_t* name : kLanguageNames) cboCommonWordsFiles.AddItem(name);
    cboCommonWordsFiles.AddItem(u"All six languages");
}

void frmLanguageSelection::Form_Activate() {
    // The chooser is kept and shown again, so an earlier answer is wiped here. The accept command
    // stays disabled until a language is chosen, which is why the focus goes to Cancel.
    intLanguageSelected = -1;
    cboCommonWordsFiles.SetListIndex(-1);
    cmdAccept.SetEnabled(false);
    cmdCancel.SetFocus();
}

void frmLanguageSelection::cboCommonWordsFiles_Click() {
    int index = cboCommonWordsFiles.ListIndex();
    // With no item selected there is nothing to accept, so the command keeps its disabled state
    // from Form_Activate.
    if (index < 0) return;
    cmdAccept.SetEnabled(true);
    cmdAccept.SetCaption(index == kAllSixLanguages ? u"Load common words file for these languages"
                                                   : u"Load common words file for this language");
    // SetFocus reports whether the focus was taken; Cancel is the fallback, so that the keyboard
    // still has a target.
    if (!cmdAccept.SetFocus()) cmdCancel.SetFocus();
}

void frmLanguageSelection::cmdAccept_Click() {
    // The answer is stored before the window hides, so that it is in place when the settings
    // window goes on. Cancel leaves -1 the same way.
    intLanguageSelected = cboCommonWordsFiles.ListIndex();
    Hide();
}

void frmLanguageSelection::cmdCancel_Click() {
    intLanguageSelected = -1;
    Hide();
}

}  // namespace zqf
