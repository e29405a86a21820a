// The concordance window: every place of a listed word in the input of the last run, one line
// each, the context before it aligned on the word, the word, the context after it, the line
// number (and the file, when the input was several). The input is read again with the run's
// own rules while the window says so, and Stop ends the reading, keeping what it found; at most
// 100,000 lines are kept, and the number found is shown. The lines can be sorted by the first,
// second or third word before or after the word, the context is so many words or characters
// wide, Ctrl+C (or Copy) copies the selected lines as tab-separated values, and Export… writes
// them all as a file of the kind chosen beside it. Close, Escape and the close box hide the
// window (a reading in progress is stopped first).
#pragma once

#include <memory>
#include <string>

#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/Table.h"
#include "listing/Concordance.h"
#include "listing/windows/ConcordanceOwner.h"
#include "recognition/WordScanner.h"
#include "services/windows/OwnerWindow.h"

namespace zqf {

class frmConcordance : public Form {
  public:
    // The window belongs to owner's form, stays above it and opens centred on it; reader reads
    // the input again.
    frmConcordance(Platform& platform, OwnerWindow& owner, ConcordanceOwner& reader);

    // Loads the window on first use, centres it on its owner when it was hidden, shows it and
    // reads the places of word (as the run counted it; rules are the run's, by which the
    // neighbours are ordered). Nothing happens while a reading is in progress.
    void ShowConcordanceOf(std::u16string_view word, const RecognitionOptions& rules);
    bool Reading() const { return reading_; }
    const Concordance& Lines() const { return *concordance_; }
    ContextWidth Width() const;

    Label lblWord{*this, "lblWord"};
    Label lblFound{*this, "lblFound"};
    Label lblSortBy{*this, "lblSortBy"};
    ComboBox cboSortBy{*this, "cboSortBy"};
    Label lblContext{*this, "lblContext"};
    ComboBox cboContext{*this, "cboContext"};
    OptionButton optWords{*this, "optWords"};
    OptionButton optCharacters{*this, "optCharacters"};
    Table grdLines{*this, "grdLines"};
    CommandButton cmdStop{*this, "cmdStop"};
    CommandButton cmdCopy{*this, "cmdCopy"};
    Label lblExportKind{*this, "lblExportKind"};
    ComboBox cboExportKind{*this, "cboExportKind"};
    CommandButton cmdExport{*this, "cmdExport"};
    Label lblExported{*this, "lblExported"};
    CommandButton cmdClose{*this, "cmdClose"};

  private:
    void Form_Load();
    void Form_Resize();
    void ShowLines();
    void SetColumns();
    std::u16string CellText(int64_t row, int column) const;
    void cboSortBy_Click();
    void cboContext_Click();
    void UnitChosen();
    void cmdStop_Click();
    void grdLines_Copy();
    void cmdExport_Click();
    void cmdClose_Click();
    void EnableCommands();

    OwnerWindow& owner_;
    ConcordanceOwner& reader_;
    CommonDialog dialog_;
    std::unique_ptr<Concordance> concordance_;
    RecognitionOptions rules_;
    std::u16string word_;
    bool reading_ = false;
    bool stopped_ = false;
    bool read_ = false;
    bool blnSettingContext_ = false;
    // The context width chosen last for each unit.
    int wordsWide_ = 5;
    int charactersWide_ = 40;
    std::u16string strExportFolder_;
    // The line of the row drawn last, as each of its cells asks for it.
    mutable int64_t cachedRow_ = -1;
    mutable ConcordanceLine cachedLine_;
};

}  // namespace zqf
