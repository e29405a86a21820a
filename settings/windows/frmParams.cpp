// The settings window: design, defaults, and the handlers of its options and commands.
#include "settings/windows/frmParams.h"

#include <algorithm>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"
#include "listing/OutputFileKind.h"
#include "services/TextFunctions.h"
#include "settings/CommonWordsLanguage.h"
#include "settings/windows/frmLanguageSelection.h"
#include "word_table/WordSequences.h"

namespace zqf {

namespace {

// The first item of the families' language list.
constexpr std::u16string_view kFamilyLanguageOfCommonWords = u"Language of the common words";

}  // namespace

// Goes through the form's controls and sets the font by kind. Text boxes and command buttons
// follow the two flags; timers, charts, HTML views and tables are left as they are. The settings
// window and the language chooser both pass false for textBoxesToo, so boxes with a font of their
// own keep it.
void SetFormFont(Form& form, const std::string& fontName, bool textBoxesToo,
                 bool commandButtonsToo) {
    for (Control* control : form.Controls()) {
        switch (control->Kind()) {
            case ControlKind::Label:
            case ControlKind::Frame:
            case ControlKind::CheckBox:
            case ControlKind::OptionButton:
            case ControlKind::ComboBox:
                control->SetFontName(fontName);
                break;
            case ControlKind::TextBox:
                if (textBoxesToo) control->SetFontName(fontName);
                break;
            case ControlKind::CommandButton:
                if (commandButtonsToo) control->SetFontName(fontName);
                break;
            case ControlKind::Timer:
            case ControlKind::Chart:
            case ControlKind::HtmlView:
            case ControlKind::Table:
                break;
        }
    }
}

// The handlers are connected last on purpose. SetDesignProperties fills lists and sets texts and a
// check box, and at that point none of this window's handlers can run and call back into the main
// window.
frmParams::frmParams(Platform& platform, SettingsWindowOwner& main)
    : Form(platform, "frmParams"), CommonDialog1(platform), main_(main) {
    SetDesignProperties();
    LayOut();
    WireHandlers();
}

// Defined here because languageSelection_ owns its window through a smart pointer, and deleting
// that window needs the full type, which this file includes.
frmParams::~frmParams() = default;

// Builds the chooser on the first request and returns the same window afterwards, so Load runs
// once and the language list is filled once. The parent is set before loading because the chooser
// centres itself over its owner. Its caption is copied from the command that opens it at that
// moment; a later change of that caption would not reach it.
frmLanguageSelection& frmParams::LanguageSelection() {
    if (!languageSelection_) {
        languageSelection_ = std::make_unique<frmLanguageSelection>(GetPlatform());
        languageSelection_->SetParentForm(this);
        languageSelection_->SetCaption(cmdSelectCommonWordsFile(1).Caption());
        languageSelection_->Load();
    }
    return *languageSelection_;
}

void frmParams::SetDesignProperties() {
    SetBorderStyle(BorderStyle::FixedDialog);
    SetParentForm(&main_.OwnerForm());
    // The captions, the access keys (no letter twice; the letters run out before the box of
    // compressed files, which Tab reaches after the threshold, and the clear buttons beside the
    // two word-list boxes, which Tab reaches next) and what a screen reader announces for the
    // boxes and lists without a caption of their own.
    SetControlTexts({
        {fraWords, u"Words"},
        {lblAllowWordsWith, u"Allow 'words' with:"},
        {chkAllowWordsWithHyphens, u"hyphens -", u'y'},
        {chkAllowWordsWithApostrophes, u"apostrophes '", u'a'},
        {chkAllowWordsWithNumerals, u"numerals", u'n'},
        {lblFurthermore, u"Furthermore:"},
        {chkCaseSignificant, u"Upper/lower case significant", u'u'},
        {chkDropFinalS, u"Convert plural words in English to singular form", u'p'},
        {chkOnly7bitASCII, u"Allow only 7-bit ASCII characters", u'7'},
        {chkIgnoreNoVowel, u"Ignore words with no vowel or 'y'", u'v'},
        {chkUnicodeWords, u"Words in every script (Unicode)", u'd'},
        {chkTurkicCaseFolding, u"Turkish/Azerbaijani dotted and dotless i", u'j'},
        {chkIgnoreInfrequentWords, u"Ignore words with fewer than", u'w'},
        {chkDecompress, u"Read gzip, xz, bzip2 and zstd files as their text"},
        {cboThresholdFrequency, {}, 0, u"Fewest occurrences of a listed word"},
        {lblOccurrences, u"occurrences"},
        {fraOutput, u"Output file"},
        {chkOutputWithCommas, u"Include commas in output file", u'm'},
        {chkWarnOnOverwrite, u"Warn before overwriting output file", u'b'},
        {chkSaveStateOnQuit, u"Save settings on quit", u'g'},
        {lblOutputFileFormat, u"Format:", u'f', {}, &cboOutputFileFormat},
        {cboOutputFileFormat, {}, 0, u"Output file format"},
        {lblCsvDelimiter, u"CSV separator:", u'c', {}, &cboCsvDelimiter},
        {cboCsvDelimiter, {}, 0, u"CSV separator"},
        {chkRelativeColumns, u"Relative columns", u'r'},
        {chkSpreadsheetGuard, u"Keep 007 as text", u'0'},
        {fraCommentMarkers, u"Comments"},
        {chkAllowCommentMarkers, u"Allow start- and end-comment markers", u'k'},
        {lblFirstPair, u"1st pair:", u'1', {}, &txbStartComment(0)},
        {lblSecondPair, u"2nd pair:", u'2', {}, &txbStartComment(1)},
        {txbStartComment(0), {}, 0, u"1st pair: start-comment marker"},
        {txbEndComment(0), {}, 0, u"1st pair: end-comment marker"},
        {txbStartComment(1), {}, 0, u"2nd pair: start-comment marker"},
        {txbEndComment(1), {}, 0, u"2nd pair: end-comment marker"},
        {cmdSetOrClearCheckboxes(0), u"Clear checkboxes", u'x'},
        {cmdQuit, u"Quit", u'q'},
        {cmdClose, u"Hide settings", u'h'},
        {fraCommonWords, u"Words to ignore"},
        {chkIgnoreCommonWords, u"Ignore common words in file:", u'i'},
        {txbCommonWordsFile, {}, 0, u"Common words file"},
        {cmdSelectCommonWordsFile(1), u"Select common words in some language", u'o'},
        {cmdSelectCommonWordsFile(0), u"Select some other common words file", u'e'},
        {cmdClearCommonWordsFile, u"Clear"},
        {lblIgnoreTheseWords, u"Ignore these words:", u's', {}, &txbWordsToIgnore},
        {txbWordsToIgnore, {}, 0, u"Ignore these words"},
        {cmdClearWordsToIgnore, u"Clear"},
        {fraSettingsFile, u"Settings files"},
        {cmdSaveLoadState(0), u"Save settings to file", u't'},
        {cmdSaveLoadState(1), u"Load settings from file", u'l'},
        {cmdInitialize, u"Reinitialize", u'z'},
        {lblParameters, {}, 0, u"Settings file"},
        {txbParametersFile, {}, 0, u"Settings file"},
        {fraBeyondWords, u"Sequences and word families"},
        {chkWordSequences, u"Count sequences of"},
        {cboWordSequenceLength, {}, 0, u"Words in a sequence"},
        {lblSequenceWords, u"words"},
        {chkWordFamilies, u"Group word forms"},
        {cboWordFamilyLanguage, {}, 0, u"Language of the word forms"},
        {chkFamilyMembers, u"List the forms (CSV, TSV, JSON)"},
    });
    // A length is shown as one digit character, so this works up to 9. The list position is the
    // length less kShortestWordSequence: with sequences of 2 to 5 words, "2" is at position 0 and
    // "5" at position 3. ShowWordSequences and ReadSettings both count on this.
    for (int length = kShortestWordSequence; length <= kLongestWordSequence; ++length)
        cboWordSequenceLength.AddItem(std::u16string(1, static_cast<char16_t>(u'0' + length)));
    // This extra first item stands for the stored value -1 and moves each language one place down:
    // German, language index 1, is at position 2. ShowWordFamilyLanguage adds that one and
    // ReadSettings takes it off again.
    cboWordFamilyLanguage.AddItem(std::u16string(kFamilyLanguageOfCommonWords));
    for (int language = 0; language < kAllLanguagesIndex; ++language)
        cboWordFamilyLanguage.AddItem(std::u16string(LanguageNames[static_cast<size_t>(language)]));
    chkWordSequences.SetToolTipText(
        u"Counts each run of that many words that stood next to each other, joined by one "
        u"space. A word the rules drop, a sentence end, a number, an empty line or a block of "
        u"markup ends a sequence.");
    chkWordFamilies.SetToolTipText(
        u"Words with one stem (walk, walks, walked, walking) count as one entry, listed under "
        u"the family's most frequent form.");
    chkUnicodeWords.SetToolTipText(
        u"Words of any script: UTF-8 text is read whole, words are found by the Unicode word "
        u"rules and folded by full Unicode case folding.");
    chkTurkicCaseFolding.SetToolTipText(
        u"With words in every script: I folds to \u0131 and \u0130 to i, as in Turkish and "
        u"Azerbaijani.");
    chkDecompress.SetToolTipText(
        u"A file whose content is compressed (changelog.gz, corpus.txt.xz) is decompressed as it "
        u"is read and counted as the text inside; its name without .gz, .xz, .bz2 or .zst "
        u"decides the markup.");
    // Eight items, "2" to "9", at positions 0 to 7. The settings record holds the position and not
    // the number, so a threshold of 5 occurrences is stored as 3.
    for (char16_t digit = u'2'; digit <= u'9'; ++digit)
        cboThresholdFrequency.AddItem(std::u16string(1, digit));
    // The position in this list is what intOutputFileFormat holds, so the order of the items is
    // part of the meaning of a stored setting.
    for (std::u16string_view item : kOutputFileFormatItems)
        cboOutputFileFormat.AddItem(std::u16string(item));
    for (char16_t delimiter : kCsvDelimiterItems)
        cboCsvDelimiter.AddItem(std::u16string(1, delimiter));
    chkRelativeColumns.SetToolTipText(
        u"Percent, per million and cumulative percent in the CSV, TSV and JSON files.");
    chkSpreadsheetGuard.SetToolTipText(
        u"In CSV files, words a spreadsheet would convert (007, 1-2, true, =1+1) are written as "
        u"formulas that keep them as text (=\"007\").");
    // The same texts as the defaults of the marker fields in SavedSettings; keep the two in step.
    // The end marker of the second pair is left without text, as txbEndComment1 is there.
    txbStartComment(0).SetText(u"/*");
    txbEndComment(0).SetText(u"*/");
    txbStartComment(1).SetText(u"//");
    for (TextBox* box :
         {&txbCommonWordsFile, &txbWordsToIgnore, &txbParametersFile, &txbStartComment(0),
          &txbEndComment(0), &txbStartComment(1), &txbEndComment(1)}) {
        // These boxes keep this fixed-width font: Form_Load later calls SetFormFont with
        // textBoxesToo false.
        box->SetFont({"Courier New", 9, false});
    }
    // The box only displays a path; the user cannot type into it.
    txbParametersFile.SetLocked(true);
    // The comment-marker and common-words boxes keep these values unless the user changes them.
    chkAllowCommentMarkers.SetValue(1);
}

// Places the controls in pixels, which Px turns into the units Move takes. Positions count from
// the window and not from the surrounding frame: fraOutput starts at 340 and the boxes inside it
// at 352. Moving a frame therefore means moving its contents by the same amount.
void frmParams::LayOut() {
    const int rowHeight = Px(20);
    fraWords.Move(Px(8), Px(4), Px(324), Px(260));
    lblAllowWordsWith.Move(Px(16), Px(24), Px(200), Px(18));
    chkAllowWordsWithHyphens.Move(Px(28), Px(42), Px(88), rowHeight);
    chkAllowWordsWithApostrophes.Move(Px(120), Px(42), Px(108), rowHeight);
    chkAllowWordsWithNumerals.Move(Px(232), Px(42), Px(92), rowHeight);
    lblFurthermore.Move(Px(16), Px(68), Px(200), Px(18));
    chkCaseSignificant.Move(Px(28), Px(86), Px(296), rowHeight);
    chkDropFinalS.Move(Px(28), Px(106), Px(296), rowHeight);
    chkOnly7bitASCII.Move(Px(28), Px(126), Px(296), rowHeight);
    chkIgnoreNoVowel.Move(Px(28), Px(146), Px(296), rowHeight);
    chkUnicodeWords.Move(Px(28), Px(166), Px(296), rowHeight);
    chkTurkicCaseFolding.Move(Px(46), Px(186), Px(278), rowHeight);
    chkIgnoreInfrequentWords.Move(Px(28), Px(210), Px(180), rowHeight);
    cboThresholdFrequency.Move(Px(208), Px(208), Px(44), Px(24));
    lblOccurrences.Move(Px(256), Px(212), Px(72), Px(18));
    chkDecompress.Move(Px(28), Px(234), Px(296), rowHeight);

    fraOutput.Move(Px(340), Px(4), Px(292), Px(136));
    chkOutputWithCommas.Move(Px(352), Px(22), Px(276), rowHeight);
    chkWarnOnOverwrite.Move(Px(352), Px(42), Px(276), rowHeight);
    chkSaveStateOnQuit.Move(Px(352), Px(62), Px(140), rowHeight);
    chkSpreadsheetGuard.Move(Px(494), Px(62), Px(130), rowHeight);
    lblOutputFileFormat.Move(Px(352), Px(88), Px(48), Px(18));
    cboOutputFileFormat.Move(Px(402), Px(84), Px(222), Px(24));
    lblCsvDelimiter.Move(Px(352), Px(116), Px(84), Px(18));
    cboCsvDelimiter.Move(Px(438), Px(112), Px(44), Px(24));
    chkRelativeColumns.Move(Px(494), Px(114), Px(130), rowHeight);

    fraCommentMarkers.Move(Px(340), Px(144), Px(292), Px(68));
    chkAllowCommentMarkers.Move(Px(352), Px(162), Px(276), rowHeight);
    lblFirstPair.Move(Px(352), Px(189), Px(50), Px(18));
    txbStartComment(0).Move(Px(402), Px(186), Px(38), Px(22));
    txbEndComment(0).Move(Px(444), Px(186), Px(38), Px(22));
    lblSecondPair.Move(Px(494), Px(189), Px(50), Px(18));
    txbStartComment(1).Move(Px(544), Px(186), Px(38), Px(22));
    txbEndComment(1).Move(Px(586), Px(186), Px(38), Px(22));

    cmdSetOrClearCheckboxes(0).Move(Px(340), Px(216), Px(116), Px(28));
    cmdQuit.Move(Px(460), Px(216), Px(68), Px(28));
    cmdClose.Move(Px(532), Px(216), Px(100), Px(28));

    fraCommonWords.Move(Px(8), Px(270), Px(624), Px(162));
    chkIgnoreCommonWords.Move(Px(16), Px(290), Px(300), rowHeight);
    txbCommonWordsFile.Move(Px(16), Px(314), Px(540), Px(22));
    cmdClearCommonWordsFile.Move(Px(564), Px(313), Px(60), Px(24));
    cmdSelectCommonWordsFile(1).Move(Px(16), Px(342), Px(260), Px(26));
    cmdSelectCommonWordsFile(0).Move(Px(282), Px(342), Px(260), Px(26));
    lblIgnoreTheseWords.Move(Px(16), Px(378), Px(200), Px(18));
    txbWordsToIgnore.Move(Px(16), Px(398), Px(540), Px(22));
    cmdClearWordsToIgnore.Move(Px(564), Px(397), Px(60), Px(24));

    fraSettingsFile.Move(Px(8), Px(438), Px(624), Px(82));
    cmdSaveLoadState(0).Move(Px(16), Px(456), Px(150), Px(28));
    cmdSaveLoadState(1).Move(Px(172), Px(456), Px(150), Px(28));
    cmdInitialize.Move(Px(328), Px(456), Px(100), Px(28));
    lblParameters.Move(Px(436), Px(456), Px(188), Px(18));
    txbParametersFile.Move(Px(16), Px(490), Px(608), Px(22));

    fraBeyondWords.Move(Px(640), Px(4), Px(250), Px(136));
    chkWordSequences.Move(Px(652), Px(24), Px(146), rowHeight);
    cboWordSequenceLength.Move(Px(798), Px(22), Px(44), Px(24));
    lblSequenceWords.Move(Px(846), Px(26), Px(40), Px(18));
    chkWordFamilies.Move(Px(652), Px(56), Px(230), rowHeight);
    cboWordFamilyLanguage.Move(Px(670), Px(80), Px(212), Px(24));
    chkFamilyMembers.Move(Px(652), Px(112), Px(230), rowHeight);

    // The rightmost frame starts at 640 and is 250 wide, so it ends at 890, and 8 more make the
    // 898 used here. The lowest frame ends at 438 + 82 = 520, with 6 below it. Form_Load sets the
    // height again from that lowest frame.
    Move(0, 0, Px(898) + kFrameWidth, Px(526) + kFrameHeight);
    // Lists the controls that Tab stops at, group by group and not strictly by position: the
    // sequences and word families at the upper right come last. Labels and frames are left out. A
    // new control that takes input needs a place here too.
    SetTabOrder({&chkAllowWordsWithHyphens,
                 &chkAllowWordsWithApostrophes,
                 &chkAllowWordsWithNumerals,
                 &chkCaseSignificant,
                 &chkDropFinalS,
                 &chkOnly7bitASCII,
                 &chkIgnoreNoVowel,
                 &chkUnicodeWords,
                 &chkTurkicCaseFolding,
                 &chkIgnoreInfrequentWords,
                 &cboThresholdFrequency,
                 &chkDecompress,
                 &chkOutputWithCommas,
                 &chkWarnOnOverwrite,
                 &chkSaveStateOnQuit,
                 &cboOutputFileFormat,
                 &cboCsvDelimiter,
                 &chkRelativeColumns,
                 &chkSpreadsheetGuard,
                 &chkAllowCommentMarkers,
                 &txbStartComment(0),
                 &txbEndComment(0),
                 &txbStartComment(1),
                 &txbEndComment(1),
                 &cmdSetOrClearCheckboxes(0),
                 &cmdQuit,
                 &cmdClose,
                 &chkIgnoreCommonWords,
                 &txbCommonWordsFile,
                 &cmdClearCommonWordsFile,
                 &cmdSelectCommonWordsFile(1),
                 &cmdSelectCommonWordsFile(0),
                 &txbWordsToIgnore,
                 &cmdClearWordsToIgnore,
                 &cmdSaveLoadState(0),
                 &cmdSaveLoadState(1),
                 &cmdInitialize,
                 &txbParametersFile,
                 &chkWordSequences,
                 &cboWordSequenceLength,
                 &chkWordFamilies,
                 &cboWordFamilyLanguage,
                 &chkFamilyMembers});
}

void frmParams::WireHandlers() {
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    // The second argument says whether the option changes which characters a word may contain. It
    // is true for hyphens, apostrophes and numerals, since switching one of them off can leave a
    // word to ignore with a character that no counted word has any more.
    chkCaseSignificant.onClick = [this] { RecognitionOption_Click(chkCaseSignificant, false); };
    chkDropFinalS.onClick = [this] { RecognitionOption_Click(chkDropFinalS, false); };
    chkAllowWordsWithHyphens.onClick = [this] {
        RecognitionOption_Click(chkAllowWordsWithHyphens, true);
    };
    chkAllowWordsWithApostrophes.onClick = [this] {
        RecognitionOption_Click(chkAllowWordsWithApostrophes, true);
    };
    chkAllowWordsWithNumerals.onClick = [this] {
        RecognitionOption_Click(chkAllowWordsWithNumerals, true);
    };
    chkWordSequences.onClick = [this] { RecognitionOption_Click(chkWordSequences, false); };
    chkWordFamilies.onClick = [this] { RecognitionOption_Click(chkWordFamilies, false); };
    chkUnicodeWords.onClick = [this] { UnicodeOption_Click(chkUnicodeWords); };
    chkTurkicCaseFolding.onClick = [this] { UnicodeOption_Click(chkTurkicCaseFolding); };
    // A compressed input read another way is a different text.
    chkDecompress.onClick = [this] { RecognitionOption_Click(chkDecompress, false); };
    // A change of chkIgnoreInfrequentWords or of the threshold is read by the next run; the
    // focus stays where the change was made (an arrow key steps through the threshold list).
    for (int index : {0, 1}) {
        // The index is captured by value, because the handler runs long after the loop and its
        // variable are gone.
        txbStartComment(index).onLostFocus = [this, index] {
            CommentMarker_LostFocus(txbStartComment(index));
        };
        txbEndComment(index).onLostFocus = [this, index] {
            CommentMarker_LostFocus(txbEndComment(index));
        };
    }
    cmdSetOrClearCheckboxes.OnClick([this](int index) { cmdSetOrClearCheckboxes_Click(index); });
    cmdInitialize.onClick = [this] { cmdInitialize_Click(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
    cmdQuit.onClick = [this] { cmdQuit_Click(); };
    chkIgnoreCommonWords.onClick = [this] { chkIgnoreCommonWords_Click(); };
    cmdSelectCommonWordsFile.OnClick([this](int index) { cmdSelectCommonWordsFile_Click(index); });
    cmdClearCommonWordsFile.onClick = [this] { cmdClearCommonWordsFile_Click(); };
    txbCommonWordsFile.onLostFocus = [this] { txbCommonWordsFile_LostFocus(); };
    txbCommonWordsFile.onKeyDown = [this](int keyCode, int) {
        txbCommonWordsFile_KeyDown(keyCode);
    };
    txbWordsToIgnore.onLostFocus = [this] { txbWordsToIgnore_LostFocus(); };
    cmdClearWordsToIgnore.onClick = [this] { cmdClearWordsToIgnore_Click(); };
    cmdSaveLoadState.OnClick([this](int index) { cmdSaveLoadState_Click(index); });
}

void frmParams::Form_Load() {
    lblParameters.SetCaption(u"");
    txbParametersFile.SetText(u"");
    txbParametersFile.SetVisible(false);
    // The caption comes from the main window's command, so the window is titled like the command
    // that opened it.
    SetCaption(main_.SetParametersCaption());
    cmdSelectCommonWordsFile(0).SetToolTipText(
        u"This is for a file containing words (such as common words) "
        u"which should be ignored.");
    cmdSelectCommonWordsFile(1).SetToolTipText(
        u"This is for a file containing words in some language which are to be ignored.");
    txbWordsToIgnore.SetToolTipText(
        u"Add additional words to ignore here.  Words must be separated by spaces, not commas.");
    SetFormFont(*this, "Arial", /*textBoxesToo=*/false, /*commandButtonsToo=*/true);
    // Sets the height from the lowest frame rather than from a fixed number, so it follows when
    // LayOut moves or enlarges that frame. The 600 is in the units of Move, not in pixels.
    SetHeight(fraSettingsFile.Top() + fraSettingsFile.Height() + 600);
    chkAllowCommentMarkers.SetValue(1);
    lblParameters.SetTop(cmdInitialize.Top() + 150);
}

// Positions the window on the first activation after it was closed, and otherwise only sets the
// focus. placed_ stays true until cmdClose_Click clears it, so a window the user has dragged
// elsewhere does not jump back each time it becomes active again.
void frmParams::Form_Activate() {
    if (!placed_) {
        // Beside the main window when the screen has room, otherwise over its right part.
        placed_ = true;
        const Form& owner = main_.OwnerForm();
        int left = owner.Left() + owner.Width();
        // For example, with a main window at 1000 and 9000 wide, left is 10000. A settings window
        // 13000 wide would end at 23000; on a screen of 20000 it moves to 20000 - 13000 = 7000. A
        // window wider than the screen gets 0, so that its left edge stays visible.
        if (left + Width() > GetPlatform().ScreenWidth()) {
            left = std::max(0, GetPlatform().ScreenWidth() - Width());
        }
        Move(left, owner.Top(), Width(), Height());
    }
    // The focus is moved only when the command can take it.
    if (cmdClose.Visible() && cmdClose.Enabled()) cmdClose.SetFocus();
}

namespace {

// The option boxes and the fields of the settings record that hold them, in the order the
// defaults are set (each box's change handler runs in turn).
struct OptionBox {
    // Both members are pointers to members, so one row serves any window and any record.
    // SetDefaultValues copies from field to box and ReadSettings from box to field.
    CheckBox frmParams::*box;
    int SavedSettings::*field;
};
// A check box with a row here gets its default and is read back without further code. Two boxes
// are missing because they are handled apart: chkIgnoreCommonWords is read and cleared by name,
// and chkWordSequences shares one number, the sequence length, with its list.
constexpr OptionBox kOptionBoxes[] = {
    {&frmParams::chkCaseSignificant, &SavedSettings::chkCaseSignificant},
    {&frmParams::chkIgnoreInfrequentWords, &SavedSettings::chkIgnoreInfrequentWords},
    {&frmParams::chkAllowWordsWithHyphens, &SavedSettings::chkAllowWordsWithHyphens},
    {&frmParams::chkAllowWordsWithApostrophes, &SavedSettings::chkAllowWordsWithApostrophes},
    {&frmParams::chkAllowWordsWithNumerals, &SavedSettings::chkAllowWordsWithNumerals},
    {&frmParams::chkDropFinalS, &SavedSettings::chkDropFinalS},
    {&frmParams::chkOutputWithCommas, &SavedSettings::chkOutputWithCommas},
    {&frmParams::chkAllowCommentMarkers, &SavedSettings::chkAllowCommentMarkers},
    {&frmParams::chkWarnOnOverwrite, &SavedSettings::chkWarnOnOverwrite},
    {&frmParams::chkSaveStateOnQuit, &SavedSettings::chkSaveStateOnQuit},
    {&frmParams::chkOnly7bitASCII, &SavedSettings::chkOnly7bitASCII},
    {&frmParams::chkIgnoreNoVowel, &SavedSettings::chkIgnoreNoVowel},
    {&frmParams::chkUnicodeWords, &SavedSettings::chkUnicodeWords},
    {&frmParams::chkTurkicCaseFolding, &SavedSettings::chkTurkicCaseFolding},
    {&frmParams::chkRelativeColumns, &SavedSettings::chkRelativeColumns},
    {&frmParams::chkWordFamilies, &SavedSettings::chkWordFamilies},
    {&frmParams::chkFamilyMembers, &SavedSettings::chkFamilyMembers},
    {&frmParams::chkSpreadsheetGuard, &SavedSettings::chkSpreadsheetGuard},
    {&frmParams::chkDecompress, &SavedSettings::chkDecompress},
};

// The CSV separator's position in its list; the first for a character it does not offer.
int CsvDelimiterIndex(char16_t delimiter) {
    // The reverse of the lookup in ReadSettings, which turns the position back into the character.
    auto found = std::find(kCsvDelimiterItems.begin(), kCsvDelimiterItems.end(), delimiter);
    return found == kCsvDelimiterItems.end() ? 0
                                             : static_cast<int>(found - kCsvDelimiterItems.begin());
}

}  // namespace

// Puts the defaults of a fresh SavedSettings into the controls. It covers the boxes of
// kOptionBoxes, the lists and the sequence box; the words to ignore, the common-words file and its
// check box are not touched here, so cmdInitialize_Click sees to that check box itself.
void frmParams::SetDefaultValues() {
    const SavedSettings defaults;
    // This has to come before the boxes are set. Each SetValue can run RecognitionOption_Click,
    // which would ask about reading the file anew while the words of the last count are still at
    // hand.
    main_.SetWordsGot(false);
    // The flag is up just for the loop. During it the handlers run one by one while the boxes
    // further down the table still hold their old values, so a handler cannot rely on the settings
    // as a whole yet.
    settingDefaults_ = true;
    for (const OptionBox& option : kOptionBoxes)
        (this->*option.box).SetValue(defaults.*option.field);
    settingDefaults_ = false;
    main_.SetCommentMarkers(u"C");
    cboThresholdFrequency.SetListIndex(defaults.intThresholdIndex);
    cboOutputFileFormat.SetListIndex(defaults.intOutputFileFormat);
    cboCsvDelimiter.SetListIndex(CsvDelimiterIndex(defaults.csvDelimiter));
    ShowWordSequences(defaults.intWordSequenceLength);
    ShowWordFamilyLanguage(defaults.intWordFamilyLanguage);
}

// Shows a stored length as a ticked box and a list position: with 2 as the shortest length, 3
// ticks the box and selects position 1. Zero or a length outside the range clears the box and
// leaves the list where it was. The last step selects the first item if none is selected, so that
// ticking the box later has a length to go with it.
void frmParams::ShowWordSequences(int length) {
    const bool on = length >= kShortestWordSequence && length <= kLongestWordSequence;
    chkWordSequences.SetValue(on ? 1 : 0);
    if (on) cboWordSequenceLength.SetListIndex(length - kShortestWordSequence);
    if (cboWordSequenceLength.ListIndex() < 0) cboWordSequenceLength.SetListIndex(0);
}

void frmParams::ShowWordFamilyLanguage(int languageIndex) {
    // An index from 0 up to the last single language selects the item one below it in the list, so
    // Italian, 4, selects position 5. Other values, -1 among them, fall back to the first item,
    // the language of the common words.
    const bool one = languageIndex >= 0 && languageIndex < kAllLanguagesIndex;
    cboWordFamilyLanguage.SetListIndex(one ? languageIndex + 1 : 0);
}

// Copies this window's controls into the record and leaves the other fields, such as the file
// names and the word order, as the caller had them. It undoes what SetDefaultValues and the two
// Show functions do, so a change in how a value is shown needs its counterpart here.
void frmParams::ReadSettings(SavedSettings& settings) const {
    for (const OptionBox& option : kOptionBoxes)
        settings.*option.field = (this->*option.box).Value();
    settings.chkIgnoreCommonWords = chkIgnoreCommonWords.Value();
    settings.txbWordsToIgnore = txbWordsToIgnore.Text();
    settings.txbStartComment0 = txbStartComment(0).Text();
    settings.txbEndComment0 = txbEndComment(0).Text();
    settings.txbStartComment1 = txbStartComment(1).Text();
    settings.txbEndComment1 = txbEndComment(1).Text();
    settings.intThresholdIndex = cboThresholdFrequency.ListIndex();
    settings.intOutputFileFormat = cboOutputFileFormat.ListIndex();
    const int delimiter = cboCsvDelimiter.ListIndex();
    // With no separator selected the position is -1, which must not be used as an index; the
    // record's default character is taken instead.
    settings.csvDelimiter = delimiter >= 0 ? kCsvDelimiterItems[static_cast<size_t>(delimiter)]
                                           : SavedSettings{}.csvDelimiter;
    // The box and the list become one number. A cleared box gives 0 whatever the list shows; a
    // ticked box with no length selected counts as the shortest sequence.
    settings.intWordSequenceLength =
        chkWordSequences.Value() == 1
            ? kShortestWordSequence + std::max(0, cboWordSequenceLength.ListIndex())
            : 0;
    // Takes off the place of the extra first item: position 0 becomes -1, and position 2, German,
    // becomes 1.
    settings.intWordFamilyLanguage = cboWordFamilyLanguage.ListIndex() - 1;
}

// Returns true without asking when no words are at hand, as nothing would be lost. It only asks:
// after a yes the caller has to drop the words with SetWordsGot(false).
bool frmParams::ConfirmReread() {
    if (!main_.WordsGot()) return true;
    return GetPlatform().Messages().Show(
               u"Changing this entails reading the file anew.  Is this OK?", MsgIcon::Question,
               MsgButtons::YesNo, Caption()) == MsgAnswer::Yes;
}

// Switches the controls that must not be used during a run off and on together. cmdQuit and
// cmdClose are not among them and stay usable.
void frmParams::EnableRunCommands(bool enabled) {
    for (Control* control : std::initializer_list<Control*>{
             &cmdInitialize, &cmdSaveLoadState(1), &cmdSetOrClearCheckboxes(0),
             &chkIgnoreCommonWords, &cmdSelectCommonWordsFile(0), &cmdSelectCommonWordsFile(1),
             &txbCommonWordsFile, &txbWordsToIgnore, &chkUnicodeWords, &chkTurkicCaseFolding}) {
        control->SetEnabled(enabled);
    }
    // The two clear commands also depend on their boxes having text, so enabling gives them back
    // only where there is something to clear.
    cmdClearCommonWordsFile.SetEnabled(enabled && !txbCommonWordsFile.Text().empty());
    cmdClearWordsToIgnore.SetEnabled(enabled && !txbWordsToIgnore.Text().empty());
}

// Runs after the box has already changed. If words are at hand the user is asked: a yes drops them
// so that the next count reads the input anew, a no puts the box back. The result tells whether
// the new value stands; it is false as well when the call was ignored during start-up or while an
// option is being put back. The character check does not affect it.
bool frmParams::RecognitionOption_Click(CheckBox& box, bool checksExtraChars) {
    if (!main_.StartUpCompleted() || blnRevertingOption) return false;
    bool stands = true;
    if (main_.WordsGot()) {
        if (ConfirmReread()) {
            main_.SetWordsGot(false);
        } else {
            // SetValue runs this handler again for the same box. With the flag up that inner call
            // returns at its first line; without it the user would be asked a second time about
            // the change just refused.
            blnRevertingOption = true;
            box.SetValue(box.Value() == 1 ? 0 : 1);
            blnRevertingOption = false;
            stands = false;
        }
    }
    // Checked after the question, so that it sees the value the box ends up with, whether kept or
    // put back.
    if (checksExtraChars) CheckAllowedExtraChars();
    return stands;
}

// Spaces around a marker are cut off, since they would otherwise count as part of it. The words of
// the last count are dropped without a question, because the markers decide which parts of the
// input are read as comments.
void frmParams::CommentMarker_LostFocus(TextBox& box) {
    box.SetText(std::u16string(TrimSpaces(box.Text())));
    main_.SetWordsGot(false);
}

void frmParams::cmdSetOrClearCheckboxes_Click(int) {
    // Raised while several boxes change in a row, so that the check of the words to ignore can
    // stand aside until the boxes are all done.
    blnClearingOptions = true;
    // Clearing is not the same as restoring the defaults: hyphens and the no-vowel rule are on by
    // default and go off here. The boxes for Unicode words, compressed files, word families and
    // sequences are not in this list and keep their values.
    for (CheckBox* box :
         {&chkAllowWordsWithHyphens, &chkAllowWordsWithApostrophes, &chkAllowWordsWithNumerals,
          &chkCaseSignificant, &chkDropFinalS, &chkIgnoreInfrequentWords, &chkOutputWithCommas,
          &chkWarnOnOverwrite, &chkSaveStateOnQuit, &chkOnly7bitASCII, &chkIgnoreNoVowel}) {
        box->SetValue(0);
    }
    blnClearingOptions = false;
    lblParameters.SetCaption(u"");
}

// Resets the main window first, then the order and format lists, then the options of this window.
// chkIgnoreCommonWords is cleared by name because kOptionBoxes does not hold it.
void frmParams::cmdInitialize_Click() {
    main_.Initialize();
    main_.SelectFirstOrderAndFormat();
    SetDefaultValues();
    chkIgnoreCommonWords.SetValue(0);
    lblParameters.SetCaption(u"Program reinitialized.");
    txbParametersFile.SetVisible(false);
    Show();
}

// Also serves the window's close box and the Escape key. The window is only hidden, so its
// controls keep the values that ReadSettings takes from them. Clearing placed_ makes the next
// activation put it beside the main window again, wherever that is by then.
void frmParams::cmdClose_Click() {
    Hide();
    placed_ = false;
    main_.WindowClosed();
}

// Only the question is asked here. After a yes the main window's own Quit does the rest, including
// saving the state if the settings ask for it, so there is one way out of the program for both
// windows.
void frmParams::cmdQuit_Click() {
    if (GetPlatform().Messages().Show(u"Really quit?", MsgIcon::Question, MsgButtons::YesNo,
                                      u"Quit") == MsgAnswer::Yes) {
        main_.cmdQuit_Click();
    }
}

}  // namespace zqf
