// What the settings window asks of the main window besides its place and the focus: whether
// start-up is over and a counted table is at hand, the caption of the command that opens it,
// the main window's part of the Initialize and Quit commands, the settings files, and the common
// words and words to ignore that the main window keeps for the count.
#pragma once

#include <string>
#include <string_view>

#include "services/windows/OwnerWindow.h"

namespace zqf {

class SettingsWindowOwner : public OwnerWindow {
  public:
    // The settings window takes the caption of the command that opens it as its own.
    virtual std::u16string SetParametersCaption() const = 0;
    // Option handlers do nothing while the windows are being set up.
    virtual bool StartUpCompleted() const = 0;
    // True while the words of the last count are at hand; an option that changes what is
    // counted drops them.
    virtual bool WordsGot() const = 0;
    virtual void SetWordsGot(bool got) = 0;
    // Clears the main window's files and options and resets the settings window's values.
    virtual void Initialize() = 0;
    // Selects the first word order and the first display format.
    virtual void SelectFirstOrderAndFormat() = 0;
    // The main window's Quit: saves the state when the settings ask for it, then ends.
    virtual void cmdQuit_Click() = 0;
    // Writes and reads a settings file (an empty path: the state file); message is empty on
    // success and says what failed otherwise.
    virtual void SaveState(const std::u16string& path, std::u16string& message) = 0;
    virtual void RestoreSavedState(const std::u16string& path, std::u16string& message) = 0;
    // The main window's reset of its run state and of both windows' settings.
    virtual void InitializeVariables() = 0;

    // The common-words file (strCommonWordsFile): empty when there is none.
    virtual std::u16string& CommonWordsFile() = 0;
    // The common words of a file are loaded (blnCommonWordsLoaded).
    virtual bool CommonWordsLoaded() const = 0;
    virtual void SetCommonWordsLoaded(bool loaded) = 0;
    // A common-words file is being read (blnReadingWords): the box handlers stand aside.
    virtual bool ReadingWords() const = 0;
    // Reads CommonWordsFile() in the word mode the settings give now, and reports the result.
    virtual void AttemptToReadCommonWords() = 0;
    // Hides the statistics; with timeToo the elapsed time as well.
    virtual void ConcealNumWords(bool timeToo) = 0;
    // The words to ignore the count drops (strWordsToIgnore: " word word ", or empty).
    virtual void SetWordsToIgnore(std::u16string strWordsToIgnore) = 0;
    // The language chooser's last answer (intLanguageSelected), which plural conversion follows.
    virtual void SetLanguageSelected(int intLanguageSelected) = 0;
    // The comment pairs in force for the next count and reading ("C", "XML", "HTML", "PHP").
    virtual void SetCommentMarkers(std::u16string_view mode) = 0;
    // The folder the file dialogs open in.
    virtual const std::u16string& CurrentFolder() const = 0;

  protected:
    ~SettingsWindowOwner() = default;
};

}  // namespace zqf
