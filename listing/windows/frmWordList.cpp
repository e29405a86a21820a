// The word list window: its design, the sort and search controls over the core's view of the
// list, and its copy, export and concordance commands.
#include "listing/windows/frmWordList.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"
#include "listing/OutputFile.h"
#include "listing/OutputFileKind.h"
#include "listing/windows/ExportFileKind.h"
#include "recognition/WordCaseFolding.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/NumberFormat.h"

namespace zqf {

namespace {

// Ties the form's controls to a WordListView, which holds the order and the filter of the rows.
// The sort and search handlers change the view, and ShowRows then brings the table, the count
// label and the commands into line with it. The table fetches its cell texts from the view through
// a callback. SetList fills source_, view_ and listed_ together, and ClearList empties them;
// searching, sorting and exporting do nothing while listed_ is false. Sort choices from a title,
// the list or the check box meet in ApplySort, with blnShowingSort_ keeping its updates of the
// controls from starting another sort.
constexpr int kClientWidth = Px(780);
constexpr int kClientHeight = Px(580);
constexpr int kMinClientWidth = Px(660);
constexpr int kMinClientHeight = Px(360);
constexpr int kMargin = Px(8);
constexpr int kRowHeight = Px(26);
constexpr int kButtonWidth = Px(100);
constexpr int kButtonHeight = Px(28);
constexpr int kScreenReserve = Px(48);

// Item 0 is the list's own order and item n is column n - 1, so the texts must follow the order of
// WordListColumn. If kWordListColumns grows without a text being added here, the array still
// compiles and ends in an empty item.
constexpr std::array<std::u16string_view, 1 + kWordListColumns> kSortByItems = {
    u"List order", u"Rank",        u"Frequency",         u"Word",
    u"Percent",    u"Per million", u"Cumulative percent"};

// Columns whose first click sorts the largest first.
bool LargestFirst(WordListColumn column) {
    // The other columns, Word among them, start with the smallest or the first in order.
    return column == WordListColumn::Frequency || column == WordListColumn::Percent ||
           column == WordListColumn::PerMillion;
}

}  // namespace

// Both owner and concordances are kept as references, so they must outlive the window.
frmWordList::frmWordList(Platform& platform, OwnerWindow& owner, WordListOwner& concordances)
    : Form(platform, "frmWordList"), owner_(owner), concordances_(concordances), dialog_(platform) {
    SetParentForm(&owner.OwnerForm());
    for (Control* control : Controls()) control->SetFont({"Arial", 9, false});
    lblCount.SetAlignment(Alignment::Right);
    // Form_Resize lays out by the client area, so the frame is added to get the smallest outer
    // size.
    SetMinimumSize(kMinClientWidth + kFrameWidth, kMinClientHeight + kFrameHeight);
    std::vector<TableColumn> columns;
    // The columns are added in the order of WordListColumn, because the cell callback and the
    // title click cast the table's column index straight to that type.
    for (int c = 0; c < kWordListColumns; ++c) {
        const auto column = static_cast<WordListColumn>(c);
        const bool word = column == WordListColumn::Word;
        columns.push_back({std::u16string(kWordListColumnTitles[static_cast<size_t>(c)]),
                           word ? Px(200) : Px(90), word ? Alignment::Left : Alignment::Right});
    }
    grdWords.SetColumns(std::move(columns));
    // The row is a position in the view's present order and filter. A change to the view must
    // therefore be followed by ShowRows, or the table may ask for rows that are no longer there.
    grdWords.cellText = [this](int64_t row, int column) {
        return view_.CellText(row, static_cast<WordListColumn>(column));
    };
    // Set before the window is made, so that each label's key reaches the control it labels.
    SetControlTexts({
        {lblSearch, u"Search:", u's', {}, &txbSearch},
        {txbSearch, {}, 0, u"Search"},
        {optSubstring, u"Part of a word", u'p'},
        {optPrefix, u"Start of a word", u't'},
        {optWholeWord, u"Whole word", u'w'},
        {lblSortBy, u"Sort by:", u'b', {}, &cboSortBy},
        {cboSortBy, {}, 0, u"Sort by"},
        {chkDescending, u"Descending", u'd'},
        {lblCount, {}, 0, u"Number of words shown"},
        {grdWords, {}, 0, u"Words"},
        {cmdConcordance, u"Concordance", u'n'},
        {cmdCopy, u"Copy", u'y'},
        {lblExportKind, u"Export as:", u'a', {}, &cboExportKind},
        {cboExportKind, {}, 0, u"Export as"},
        {cmdExport, u"Export\u2026", u'e'},
        {lblExported, {}, 0, u"Export"},
        {cmdClose, u"Close", u'c'},
    });
    SetTabOrder({&txbSearch, &optSubstring, &optPrefix, &optWholeWord, &cboSortBy, &chkDescending,
                 &grdWords, &cmdConcordance, &cmdCopy, &cboExportKind, &cmdExport, &cmdClose});
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    txbSearch.onChange = [this] { ApplyFilter(); };
    for (OptionButton* option : {&optSubstring, &optPrefix, &optWholeWord}) {
        option->onClick = [this] { ApplyFilter(); };
    }
    cboSortBy.onClick = [this] { cboSortBy_Click(); };
    chkDescending.onClick = [this] { chkDescending_Click(); };
    grdWords.onColumnTitleClick = [this](int column) { grdWords_ColumnTitleClick(column); };
    grdWords.onActivate = [this](int64_t row) { ShowConcordanceOfRow(row); };
    grdWords.onCopy = [this] { grdWords_Copy(); };
    // The Concordance command depends on the current row, so it is judged again as the selection
    // moves.
    grdWords.onSelectionChange = [this] { EnableCommands(); };
    cmdConcordance.onClick = [this] { cmdConcordance_Click(); };
    cmdCopy.onClick = [this] { grdWords_Copy(); };
    cmdExport.onClick = [this] { cmdExport_Click(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

// Fills both lists but chooses only the sort; the export kind is left for SetList, which takes it
// from the run.
void frmWordList::Form_Load() {
    SetCaption(u"ZQF Word list");
    for (std::u16string_view item : kSortByItems) cboSortBy.AddItem(std::u16string(item));
    for (std::u16string_view item : kOutputFileFormatItems)
        cboExportKind.AddItem(std::u16string(item));
    // The design size is cut to the screen, less kScreenReserve in height, and then raised to the
    // minimum. On a screen smaller than the minimum, the minimum wins.
    int width = std::min(kClientWidth + kFrameWidth, GetPlatform().ScreenWidth());
    int height =
        std::min(kClientHeight + kFrameHeight, GetPlatform().ScreenHeight() - kScreenReserve);
    Move(Left(), Top(), std::max(width, MinWidth()), std::max(height, MinHeight()));
    // The flag stops only the sort handlers. A click of an option button goes to ApplyFilter,
    // which does not look at it and returns while no list is held.
    blnShowingSort_ = true;
    optSubstring.SetValue(true);
    cboSortBy.SetListIndex(kSortByListOrder);
    blnShowingSort_ = false;
}

// Places the controls from the client size. Below the minimum it lays out as for the minimum, so
// the controls are cut off at the edge instead of being squeezed together.
void frmWordList::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    const int width = std::max(ScaleWidth(), kMinClientWidth);
    const int height = std::max(ScaleHeight(), kMinClientHeight);
    int y = kMargin;
    lblSearch.Move(kMargin, y + Px(4), Px(56), Px(20));
    txbSearch.Move(kMargin + Px(60), y, Px(220), Px(24));
    optSubstring.Move(kMargin + Px(296), y, Px(120), Px(24));
    optPrefix.Move(kMargin + Px(420), y, Px(120), Px(24));
    optWholeWord.Move(kMargin + Px(544), y, Px(100), Px(24));
    y += kRowHeight + Px(4);
    lblSortBy.Move(kMargin, y + Px(4), Px(56), Px(20));
    cboSortBy.Move(kMargin + Px(60), y, Px(160), Px(24));
    chkDescending.Move(kMargin + Px(232), y, Px(110), Px(24));
    lblCount.Move(width - kMargin - Px(260), y + Px(4), Px(260), Px(20));
    y += kRowHeight + Px(6);
    const int bottomRow = height - kMargin - kButtonHeight;
    // The table gets the height the other rows leave. At the design height of 580, before scaling,
    // y is 70 and bottomRow is 544, which gives 544 - 8 - 70 = 466.
    grdWords.Move(kMargin, y, width - 2 * kMargin, bottomRow - Px(8) - y);
    int x = kMargin;
    cmdConcordance.Move(x, bottomRow, Px(110), kButtonHeight);
    x += Px(118);
    cmdCopy.Move(x, bottomRow, Px(70), kButtonHeight);
    x += Px(86);
    lblExportKind.Move(x, bottomRow + Px(6), Px(64), Px(20));
    x += Px(66);
    cboExportKind.Move(x, bottomRow + Px(2), Px(190), Px(24));
    x += Px(196);
    cmdExport.Move(x, bottomRow, Px(80), kButtonHeight);
    x += Px(88);
    cmdClose.Move(width - kMargin - kButtonWidth, bottomRow, kButtonWidth, kButtonHeight);
    // The label fills the gap between Export and Close. Before scaling, x is 562 here: a width of
    // 780 leaves 102, while the minimum of 660 would give -18, which is held to 0.
    lblExported.Move(x, bottomRow + Px(6), std::max(width - kMargin - kButtonWidth - Px(8) - x, 0),
                     Px(20));
}

// Load must come before SetList, which leaves the controls alone in a window that is not loaded. A
// window already open is not centred again, so it stays where the user put it.
void frmWordList::ShowList(const WordListSource& source) {
    Load();
    SetList(source);
    if (!Visible()) CenterOn(owner_.OwnerForm());
    Show();
}

void frmWordList::SetList(const WordListSource& source) {
    // The view is fed from the window's own copy, not from the caller's argument.
    source_ = source;
    view_.SetList(source_.data, source_.byFrequency);
    listed_ = true;
    if (!Loaded()) return;
    // The run's kind is taken only while none is chosen, so a later run does not undo the user's
    // choice. A value that is no kind leaves the list without a choice.
    if (const auto kind = OutputFileKindAt(static_cast<int>(source_.listing.outputFileKind));
        kind && cboExportKind.ListIndex() < 0) {
        cboExportKind.SetListIndex(static_cast<int>(*kind));
    }
    // The sort and the search chosen stay for the new list.
    const int item = cboSortBy.ListIndex();
    // Calls the view directly instead of ApplySort, since the controls already show this choice
    // and ApplyFilter below refreshes the rows once for both.
    view_.SortBy(item > kSortByListOrder ? std::optional(static_cast<WordListColumn>(item - 1))
                                         : std::nullopt,
                 chkDescending.Value() == 1);
    lblExported.SetCaption(u"");
    ApplyFilter();
}

void frmWordList::ClearList() {
    // The view lets go of the list before source_.data is emptied. The sort and search controls
    // keep their values, which SetList applies to the next list.
    view_.Clear();
    listed_ = false;
    source_.data = {};
    if (!Loaded()) return;
    ShowRows();
    // Must follow ShowRows, which writes the view's own count text into this label.
    lblCount.SetCaption(u"No words are listed.");
}

void frmWordList::ApplyFilter() {
    if (!listed_) return;
    WordSearch how = WordSearch::Substring;
    if (optPrefix.Value()) how = WordSearch::Prefix;
    if (optWholeWord.Value()) how = WordSearch::WholeWord;
    // The text is folded by the options kept with this list, so options changed since the run do
    // not alter what a search finds.
    view_.Filter(FoldCaseAsWords(txbSearch.Text(), source_.recognition), how);
    ShowRows();
}

void frmWordList::ShowRows() {
    // The row count goes first and EnableCommands last, as the latter reads the table's current
    // row, which a new count may change. A column of -1 means no sort mark.
    grdWords.SetRows(view_.RowCount());
    const auto column = view_.SortColumn();
    grdWords.SetSortIndicator(column ? static_cast<int>(*column) : -1, view_.SortDescending());
    lblCount.SetCaption(view_.CountText());
    EnableCommands();
}

// Copy needs a row to be shown, but Export needs only a list: a search that finds nothing can
// still be exported.
void frmWordList::EnableCommands() {
    const bool rows = view_.RowCount() > 0;
    cmdConcordance.SetEnabled(rows && grdWords.CurrentRow() >= 0 &&
                              concordances_.ConcordanceAvailable());
    cmdCopy.SetEnabled(rows);
    cmdExport.SetEnabled(listed_);
    cboExportKind.SetEnabled(listed_);
}

void frmWordList::ApplySort(int item, bool descending) {
    if (!listed_) return;
    // Item 2, Frequency, becomes column 1; item 0, or no choice at all, gives no column and so the
    // list's own order.
    view_.SortBy(item > kSortByListOrder ? std::optional(static_cast<WordListColumn>(item - 1))
                                         : std::nullopt,
                 descending);
    ShowSortChoice();
    ShowRows();
}

// The sort controls say what a click on a column title chose.
void frmWordList::ShowSortChoice() {
    // Without the flag, choosing the item would run cboSortBy_Click, which starts the column in
    // its first direction. A second click on Frequency, meant to turn it ascending, would then end
    // up descending again.
    blnShowingSort_ = true;
    const auto column = view_.SortColumn();
    cboSortBy.SetListIndex(column ? static_cast<int>(*column) + 1 : kSortByListOrder);
    chkDescending.SetValue(view_.SortDescending() ? 1 : 0);
    blnShowingSort_ = false;
}

void frmWordList::grdWords_ColumnTitleClick(int column) {
    const auto clicked = static_cast<WordListColumn>(column);
    // With no sort column the comparison is false, so the first click takes the column's starting
    // direction. Repeated clicks on Frequency give descending, ascending, descending; only the
    // "Sort by" list leads back to the list's own order.
    const bool descending =
        view_.SortColumn() == clicked ? !view_.SortDescending() : LargestFirst(clicked);
    ApplySort(column + 1, descending);
}

void frmWordList::cboSortBy_Click() {
    if (blnShowingSort_) return;
    // Testing the item first keeps item - 1 from being cast to a column when it is negative. The
    // list's own order starts ascending.
    const int item = cboSortBy.ListIndex();
    // A column chosen in the list starts as its title's first click does.
    const bool descending =
        item > kSortByListOrder && LargestFirst(static_cast<WordListColumn>(item - 1));
    ApplySort(item, descending);
}

void frmWordList::chkDescending_Click() {
    if (blnShowingSort_) return;
    ApplySort(cboSortBy.ListIndex(), chkDescending.Value() == 1);
}

// Ranges include both ends: rows 3 to 5 and row 9 selected give (3, 5) and (9, 9). Without a
// selection the current row is copied, and without that the clipboard keeps what it holds.
void frmWordList::grdWords_Copy() {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (const TableRowRange& range : grdWords.Selection())
        ranges.emplace_back(range.first, range.last);
    if (ranges.empty() && grdWords.CurrentRow() >= 0) {
        ranges.emplace_back(grdWords.CurrentRow(), grdWords.CurrentRow());
    }
    if (ranges.empty()) return;
    GetPlatform().SetClipboardText(view_.RowsAsTsv(ranges));
}

void frmWordList::ShowConcordanceOfRow(int64_t row) {
    // Checked here as well as in EnableCommands, because a double click or Enter in the table does
    // not pass through the button. A current row below 0 ends here too.
    if (row < 0 || row >= view_.RowCount() || !concordances_.ConcordanceAvailable()) return;
    concordances_.ShowConcordance(view_.WordOf(row));
}

void frmWordList::cmdConcordance_Click() { ShowConcordanceOfRow(grdWords.CurrentRow()); }

void frmWordList::cmdExport_Click() {
    if (!listed_) return;
    // An export list without a choice falls back to Ansi.
    const OutputFileKind kind =
        OutputFileKindAt(cboExportKind.ListIndex()).value_or(OutputFileKind::Ansi);
    const ExportFileKind file = ExportFileKindOf(kind);
    dialog_.DialogTitle = u"Export the word list";
    dialog_.Filter = std::u16string(file.filter);
    dialog_.DefaultExt = std::u16string(file.extension);
    dialog_.FileName = u"word list." + std::u16string(file.extension);
    dialog_.InitDir = strExportFolder_;
    dialog_.Flags = kPathMustExist | kOverwritePrompt | kHideReadOnly;
    if (!dialog_.ShowSave()) return;
    const std::string path = Utf16ToUtf8(dialog_.FileName);
    // Remembered before the file is written, so the next dialog opens in this folder even if the
    // writing fails. A cancelled dialog leaves it as it was.
    strExportFolder_ = Utf8ToUtf16(FolderOf(path, false));
    // The rows shown, in their order, as the run's output file would write them in this kind.
    ListingOptions options = source_.listing;
    options.outputFileKind = kind;
    // ShownRows already carries the window's search and order, so the run's own settings for these
    // are replaced. This is done in a copy, leaving source_.listing as the run set it.
    options.intWordOrder = kOrderByFrequency;
    options.lngTop = 0;
    options.blnFileColumns = false;
    options.blnPerFileColumns = false;
    const OutputFileResult written = WriteOutputFile(path, view_.ShownRows(), options);
    if (written.error) {
        GetPlatform().Messages().Show(u"The word list could not be written to " + dialog_.FileName +
                                          u":\r\n" + ReasonText(written.error),
                                      MsgIcon::Exclamation, MsgButtons::OK, u"Export");
        // Clears the report of an earlier export, which would otherwise stand beside the failure.
        lblExported.SetCaption(u"");
        return;
    }
    std::u16string caption =
        FormatGroupedInteger(view_.RowCount()) +
        (view_.RowCount() == 1 ? u" word written to " : u" words written to ") + dialog_.FileName +
        u".";
    if (written.lngUnrepresentableWords > 0) {
        caption += u" " + UnrepresentableWordsNotice(written.lngUnrepresentableWords);
    }
    lblExported.SetCaption(caption);
}

void frmWordList::cmdClose_Click() {
    // The window is already hidden when the owner hears of it.
    Hide();
    owner_.WindowClosed();
}

}  // namespace zqf
