// The help window: placed over the main window when loaded, its text box and Close button
// following the window's size.
#include "services/windows/frmHelp.h"

#include "forms/ControlTexts.h"
#include "services/ProgramText.h"

namespace zqf {

namespace {

// Margins of the layout: the text box starts here and keeps 350 by 1280 twips of the window
// for itself and the button row.
constexpr int kTextLeft = 120;
constexpr int kTextTop = 120;

}  // namespace

// The positions given here are only a start: Form_Resize later changes the text box's width and
// height and the button's left and top. The text box's corner (120, 120) and the button's size
// (1200 by 375) stay as set here, and Form_Resize relies on both.
frmHelp::frmHelp(Platform& platform, OwnerWindow& main) : Form(platform, "frmHelp"), main_(main) {
    txbHelpScreen.SetMultiLine(true);
    txbHelpScreen.SetVerticalScrollBar(true);
    txbHelpScreen.SetLocked(true);
    txbHelpScreen.SetFont({"Arial", 10, false});
    txbHelpScreen.Move(kTextLeft, kTextTop, 6000, 4000);
    cmdClose.SetFont({"Arial", 9, false});
    cmdClose.Move(2400, 4400, 1200, 375);
    // Below 350 by 1280 twips plus room for the text and the button the layout would turn
    // negative; the window does not get that small.
    SetMinimumSize(4000, 3000);
    SetParentForm(&main_.OwnerForm());
    // The close box, Escape and the button all end in cmdClose_Click, so no way of closing skips
    // the notice to the owner.
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

// With an empty manualAddress the parentheses are left out too, so the first sentence still reads
// as a whole.
std::u16string frmHelp::HelpText(const std::u16string& manualAddress) {
    const std::u16string paragraphs[] = {
        u"An illustrated version of this documentation is the user manual" +
            (manualAddress.empty() ? std::u16string() : u" (" + manualAddress + u")") +
            u", which the link 'Online user manual' of the main window opens.  This window may be "
            u"resized for easier reading.",
        u"This program counts the occurrences of the different words in a Word docx file, a "
        u"text file or text on the clipboard, in most European languages, and lists them "
        u"alphabetically or by frequency.",
        u"An input file may have any extension, but it must be a docx file or text encoded as "
        u"ANSI or UTF-8.  It must not contain bytes with codes below 32 other than tabs, line "
        u"feeds, form feeds and carriage returns.",
        u"Text in binary files, such as pdf files, must first be exported to a text file, or "
        u"copied to the clipboard and counted with the clipboard as the source.",
        u"Text within HTML, XML and PHP tags is ignored for files with the extensions htm, "
        u"html, shtml, xml and php.",
        u"Input text files have no size limit, but the text box holds only a limited listing "
        u"(roughly 1000 to 2000 words for a large file).  Docx files with over 1 MB of text can "
        u"be handled.",
        u"The output can be written to a file for use in a spreadsheet; this is advisable for "
        u"large files.",
        u"Text that is not in a file, such as text typed elsewhere, must be copied to the "
        u"clipboard before it can be counted (with the clipboard as the source); the output box "
        u"shows the program's list and cannot be typed into, but it can be selected and copied.",
        u"The settings window customises which words are counted.  Its values are saved by "
        u"'Save settings', and on quitting when 'Save settings on quit' is checked, and are "
        u"restored at the next start.",
        u"Common words in English, German, French, Italian, Spanish and Portuguese can be "
        u"ignored.  The six files of common words may be edited; their words may be in any "
        u"order and layout.",
    };
    std::u16string text;
    for (const std::u16string& paragraph : paragraphs) text += paragraph + u"\r\n\r\n";
    return text;
}

// The owner's place is read at loading, so it must have its position by then. An owner at (1000,
// 1000) of 8000 by 6000 gives (1200, 1480) and 7600 by 5320: 200 twips in from the left, right and
// bottom, and 480 from the top.
void frmHelp::Form_Load() {
    const Form& owner = main_.OwnerForm();
    Move(owner.Left() + 200, owner.Top() + 480, owner.Width() - 400, owner.Height() - 680);
    SetCaption(u"ZQF Help");
    SetControlTexts({
        {txbHelpScreen, {}, 0, u"Help text"},
        {cmdClose, u"Close", u'c'},
    });
    txbHelpScreen.SetText(HelpText(ResolveProgramAddress(GetProgramText(kTextManual))));
}

// A minimized window has no useful size to lay out, so the controls keep their last places. At the
// minimum of 4000 by 3000 the text box becomes 3650 by 1720 and ends at 1840; the button stands at
// 2000, centred at left 1400. The constants 1280 and 1000 belong together: with the top margin of
// 120 they keep 160 twips between text and button at any height.
void frmHelp::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    txbHelpScreen.SetWidth(Width() - 350);
    txbHelpScreen.SetHeight(Height() - 1280);
    cmdClose.SetTop(Height() - 1000);
    cmdClose.SetLeft((Width() - cmdClose.Width()) / 2);
}

// The window is hidden before the owner is told, so that the owner tidies its controls with this
// window already out of the way.
void frmHelp::cmdClose_Click() {
    Hide();
    main_.WindowClosed();
}

}  // namespace zqf
