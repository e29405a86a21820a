// The word list window: every listed word of the last run in a table to sort and search, beside
// the chart window. A click on a column title sorts by it (again: the other way), as does the
// "Sort by" list with "Descending"; the search box keeps the words that hold its text (as a part,
// at the start, or as the whole word; in the letter case of the run's rules) as it is typed, and
// says how many it left; Ctrl+C (or Copy) copies the selected rows with the column titles as
// tab-separated values; Export… writes the rows shown, in their order, as a file of the kind
// chosen beside it, as the output file is written. A double click or Enter on a word, or the
// Concordance command, shows the word in its contexts. The window follows a new count; its
// Close command, Escape and its close box hide it, keeping its place and its choices.
#pragma once

#include <string>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/Table.h"
#include "forms/TextBox.h"
#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/WordListView.h"
#include "listing/windows/WordListOwner.h"
#include "recognition/WordScanner.h"
#include "services/windows/OwnerWindow.h"

namespace zqf {

// The list of a run as the window takes it.
struct WordListSource {
    // The listed table (it must stay as it is until the window is given another list or told
    // that it is gone).
    ListingData data;
    bool byFrequency = false;        // the run listed by frequency, else alphabetically
    RecognitionOptions recognition;  // the letter case of the words
    ListingOptions listing;          // how the run's output file is written
};

class frmWordList : public Form {
  public:
    // The window belongs to owner's form, stays above it and opens centred on it; concordances
    // are the word list owner's.
    frmWordList(Platform& platform, OwnerWindow& owner, WordListOwner& concordances);

    // Loads the window on first use, takes the list (keeping the sort and the search chosen),
    // centres the window on its owner when it was hidden, and shows it.
    void ShowList(const WordListSource& source);
    // A new list for a window that may be open (a new count): shown at once when it is.
    void SetList(const WordListSource& source);
    // The table the list came from is being remade (a count, a reading of common words): the
    // window shows no rows until it gets a list again.
    void ClearList();
    const WordListView& View() const { return view_; }

    Label lblSearch{*this, "lblSearch"};
    TextBox txbSearch{*this, "txbSearch"};
    OptionButton optSubstring{*this, "optSubstring"};
    OptionButton optPrefix{*this, "optPrefix"};
    OptionButton optWholeWord{*this, "optWholeWord"};
    Label lblSortBy{*this, "lblSortBy"};
    ComboBox cboSortBy{*this, "cboSortBy"};
    CheckBox chkDescending{*this, "chkDescending"};
    Label lblCount{*this, "lblCount"};
    Table grdWords{*this, "grdWords"};
    CommandButton cmdConcordance{*this, "cmdConcordance"};
    CommandButton cmdCopy{*this, "cmdCopy"};
    Label lblExportKind{*this, "lblExportKind"};
    ComboBox cboExportKind{*this, "cboExportKind"};
    CommandButton cmdExport{*this, "cmdExport"};
    Label lblExported{*this, "lblExported"};
    CommandButton cmdClose{*this, "cmdClose"};

    // The items of the "Sort by" list: the list's own order, then the columns.
    static constexpr int kSortByListOrder = 0;

  private:
    void Form_Load();
    void Form_Resize();
    void ApplyFilter();
    void ApplySort(int item, bool descending);
    void ShowRows();
    void ShowSortChoice();
    void grdWords_ColumnTitleClick(int column);
    void cboSortBy_Click();
    void chkDescending_Click();
    void grdWords_Copy();
    void ShowConcordanceOfRow(int64_t row);
    void cmdConcordance_Click();
    void cmdExport_Click();
    void cmdClose_Click();
    void EnableCommands();

    OwnerWindow& owner_;
    WordListOwner& concordances_;
    CommonDialog dialog_;
    WordListView view_;
    WordListSource source_;
    bool listed_ = false;
    // Set while the sort controls are set from code, whose Click handlers then stand aside.
    bool blnShowingSort_ = false;
    std::u16string strExportFolder_;
};

}  // namespace zqf
