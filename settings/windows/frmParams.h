// The settings window: every option that decides which words are counted, which are dropped and
// how the output file looks, read straight from its controls by the rest of the program; plus
// the commands for the common words, the settings files, resetting and quitting.
//
// Its handlers are split by what they serve:
//   frmParams.cpp            design, layout, defaults, the option handlers and their question,
//                            "Clear checkboxes", Reinitialize, hiding and quitting
//   frmParamsCommonWords.cpp the common-words file and its commands, the language chooser, the
//                            words to ignore and the check of their characters
//   frmParamsSettingsFiles.cpp
//                            "Save settings to file" and "Load settings from file"
#pragma once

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
#include "forms/TextBox.h"
#include "settings/SettingsFile.h"
#include "settings/windows/SettingsWindowOwner.h"

namespace zqf {

class frmLanguageSelection;

// Gives a window's labels, frames, check boxes, option buttons and combo boxes the font; text
// boxes only with textBoxesToo, command buttons only with commandButtonsToo.
void SetFormFont(Form& form, const std::string& fontName, bool textBoxesToo,
                 bool commandButtonsToo);

class frmParams : public Form {
  public:
    frmParams(Platform& platform, SettingsWindowOwner& main);
    ~frmParams() override;

    // The language chooser, created (and loaded) on first use.
    frmLanguageSelection& LanguageSelection();

    // Applies the default record (SavedSettings' own values) to the options.
    void SetDefaultValues();
    // The settings window's part of the settings record: its options as they stand.
    void ReadSettings(SavedSettings& settings) const;
    // The sequences' box and length from a record's length (0: off; the list keeps its place).
    void ShowWordSequences(int length);
    // The families' language from a record's language index (-1: the common words' language).
    void ShowWordFamilyLanguage(int languageIndex);
    // Tidies the words to ignore in their box and gives them to the count; then checks them.
    void txbWordsToIgnore_LostFocus();
    // A file name or words typed into their box and not taken yet, because the box was not left
    // for another control of this window (the user went straight to the main window), are taken
    // as leaving the box takes them; a ticked common-words filter whose file was never read
    // reads it.
    void TakeTypedBoxes();
    // True when every character of the words to ignore may occur in words as set now; otherwise
    // says which one may not. Checks nothing during start-up, while a box is being put back or
    // cleared, or for an empty box.
    bool CheckAllowedExtraChars();
    // The count's words to ignore from the box as it stands, in the word mode set now (the
    // Unicode mode folds them as it folds the counted words).
    void ApplyWordsToIgnore();
    // True when the current list may be given up (asks only while one is shown).
    bool ConfirmReread();
    // While a count or a listing runs (enabled false), the commands that would change the word
    // table or the options under it are off: Reinitialize, loading a settings file, "Clear
    // checkboxes", the common words and the words to ignore.
    void EnableRunCommands(bool enabled);

    Frame fraWords{*this, "fraWords"};
    Label lblAllowWordsWith{*this, "lblAllowWordsWith"};
    CheckBox chkAllowWordsWithHyphens{*this, "chkAllowWordsWithHyphens"};
    CheckBox chkAllowWordsWithApostrophes{*this, "chkAllowWordsWithApostrophes"};
    CheckBox chkAllowWordsWithNumerals{*this, "chkAllowWordsWithNumerals"};
    Label lblFurthermore{*this, "lblFurthermore"};
    CheckBox chkCaseSignificant{*this, "chkCaseSignificant"};
    CheckBox chkDropFinalS{*this, "chkDropFinalS"};
    CheckBox chkOnly7bitASCII{*this, "chkOnly7bitASCII"};
    CheckBox chkIgnoreNoVowel{*this, "chkIgnoreNoVowel"};
    CheckBox chkUnicodeWords{*this, "chkUnicodeWords"};
    CheckBox chkTurkicCaseFolding{*this, "chkTurkicCaseFolding"};
    CheckBox chkDecompress{*this, "chkDecompress"};
    CheckBox chkIgnoreInfrequentWords{*this, "chkIgnoreInfrequentWords"};
    ComboBox cboThresholdFrequency{*this, "cboThresholdFrequency"};
    Label lblOccurrences{*this, "lblOccurrences"};
    Frame fraOutput{*this, "fraOutput"};
    CheckBox chkOutputWithCommas{*this, "chkOutputWithCommas"};
    CheckBox chkWarnOnOverwrite{*this, "chkWarnOnOverwrite"};
    CheckBox chkSaveStateOnQuit{*this, "chkSaveStateOnQuit"};
    Label lblOutputFileFormat{*this, "lblOutputFileFormat"};
    ComboBox cboOutputFileFormat{*this, "cboOutputFileFormat"};
    Label lblCsvDelimiter{*this, "lblCsvDelimiter"};
    ComboBox cboCsvDelimiter{*this, "cboCsvDelimiter"};
    CheckBox chkRelativeColumns{*this, "chkRelativeColumns"};
    CheckBox chkSpreadsheetGuard{*this, "chkSpreadsheetGuard"};
    Frame fraCommentMarkers{*this, "fraCommentMarkers"};
    CheckBox chkAllowCommentMarkers{*this, "chkAllowCommentMarkers"};
    Label lblFirstPair{*this, "lblFirstPair"};
    Label lblSecondPair{*this, "lblSecondPair"};
    ControlArray<TextBox> txbStartComment{*this, "txbStartComment", {0, 1}};
    ControlArray<TextBox> txbEndComment{*this, "txbEndComment", {0, 1}};
    ControlArray<CommandButton> cmdSetOrClearCheckboxes{*this, "cmdSetOrClearCheckboxes", {0}};
    CommandButton cmdQuit{*this, "cmdQuit"};
    CommandButton cmdClose{*this, "cmdClose"};
    Frame fraCommonWords{*this, "fraCommonWords"};
    CheckBox chkIgnoreCommonWords{*this, "chkIgnoreCommonWords"};
    ControlArray<CommandButton> cmdSelectCommonWordsFile{*this, "cmdSelectCommonWordsFile", {0, 1}};
    TextBox txbCommonWordsFile{*this, "txbCommonWordsFile"};
    CommandButton cmdClearCommonWordsFile{*this, "cmdClearCommonWordsFile"};
    Label lblIgnoreTheseWords{*this, "lblIgnoreTheseWords"};
    TextBox txbWordsToIgnore{*this, "txbWordsToIgnore"};
    CommandButton cmdClearWordsToIgnore{*this, "cmdClearWordsToIgnore"};
    Frame fraSettingsFile{*this, "fraSettingsFile"};
    ControlArray<CommandButton> cmdSaveLoadState{*this, "cmdSaveLoadState", {0, 1}};
    CommandButton cmdInitialize{*this, "cmdInitialize"};
    Label lblParameters{*this, "lblParameters"};
    TextBox txbParametersFile{*this, "txbParametersFile"};
    // Beyond single words: sequences of words, and word families in a language.
    Frame fraBeyondWords{*this, "fraBeyondWords"};
    CheckBox chkWordSequences{*this, "chkWordSequences"};
    ComboBox cboWordSequenceLength{*this, "cboWordSequenceLength"};  // 2 to 5 words
    Label lblSequenceWords{*this, "lblSequenceWords"};
    CheckBox chkWordFamilies{*this, "chkWordFamilies"};
    // The language of the common words in use, then the six languages.
    ComboBox cboWordFamilyLanguage{*this, "cboWordFamilyLanguage"};
    CheckBox chkFamilyMembers{*this, "chkFamilyMembers"};
    CommonDialog CommonDialog1;

    // Set while a handler puts a check box back, and while "Clear checkboxes" runs: the change
    // handlers then stand aside.
    bool blnRevertingOption = false;
    bool blnClearingOptions = false;

  private:
    void SetDesignProperties();
    void LayOut();
    void WireHandlers();
    void Form_Load();
    void Form_Activate();
    // The shared change handler of the recognition options: false when the change does not
    // stand (start-up, a box being put back, or the question answered No).
    bool RecognitionOption_Click(CheckBox& box, bool checksExtraChars);
    // The Unicode word mode's boxes: as the recognition options, and a change that stands folds
    // the word lists anew (the common words are read again).
    void UnicodeOption_Click(CheckBox& box);
    void CommentMarker_LostFocus(TextBox& box);
    void cmdSetOrClearCheckboxes_Click(int index);
    void cmdInitialize_Click();
    void cmdClose_Click();
    void cmdQuit_Click();
    void chkIgnoreCommonWords_Click();
    void cmdSelectCommonWordsFile_Click(int index);
    // The two ways of cmdSelectCommonWordsFile: the language chooser and the file dialog.
    void SelectCommonWordsLanguage();
    void SelectOtherCommonWordsFile();
    // A file named by either: shown, read, and the filter switched on when it was read.
    void LoadChosenCommonWordsFile(std::u16string path);
    void cmdClearCommonWordsFile_Click();
    void txbCommonWordsFile_LostFocus();
    void txbCommonWordsFile_KeyDown(int keyCode);
    void cmdClearWordsToIgnore_Click();
    void cmdSaveLoadState_Click(int index);

    SettingsWindowOwner& main_;
    bool placed_ = false;
    // Set while SetDefaultValues runs: a reset names the common-words file anew (or none), so a
    // change of the word mode then reads no file.
    bool settingDefaults_ = false;
    std::unique_ptr<frmLanguageSelection> languageSelection_;
};

}  // namespace zqf
