// The concordance window: its design, the reading it asks its owner for, the order and width
// of its lines, and its copy and export commands.
#include "listing/windows/frmConcordance.h"

#include <algorithm>
#include <array>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"
#include "listing/OutputFileKind.h"
#include "listing/windows/ExportFileKind.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/NumberFormat.h"
#include "services/TextFunctions.h"

namespace zqf {

namespace {

constexpr int kClientWidth = Px(860);
constexpr int kClientHeight = Px(560);
constexpr int kMinClientWidth = Px(680);
constexpr int kMinClientHeight = Px(340);
constexpr int kMargin = Px(8);
constexpr int kRowHeight = Px(26);
constexpr int kButtonWidth = Px(100);
constexpr int kButtonHeight = Px(28);
constexpr int kScreenReserve = Px(48);

// The items of the sort list, in the order of ConcordanceOrder.
constexpr std::array<std::u16string_view, 7> kOrderItems = {
    u"Order found",    u"3rd word before", u"2nd word before", u"1st word before",
    u"1st word after", u"2nd word after",  u"3rd word after"};
// In the order of the width list's items, so a position here is also a list index. The starting
// widths, 5 words and 40 characters, must stay in it, because UnitChosen looks them up by value.
constexpr std::array<int, 20> kWidths = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                         12, 15, 20, 25, 30, 40, 50, 60, 80, 100};

std::u16string LinesText(int64_t count) {
    return FormatGroupedInteger(count) + (count == 1 ? u" line" : u" lines");
}

}  // namespace

// The concordance starts empty and not null, since SetColumns below and the table's cell requests
// use it before any word has been read.
frmConcordance::frmConcordance(Platform& platform, OwnerWindow& owner, ConcordanceOwner& reader)
    : Form(platform, "frmConcordance"),
      owner_(owner),
      reader_(reader),
      dialog_(platform),
      concordance_(std::make_unique<Concordance>()) {
    SetParentForm(&owner.OwnerForm());
    for (Control* control : Controls()) control->SetFont({"Arial", 9, false});
    lblWord.SetFontBold(true);
    SetMinimumSize(kMinClientWidth + kFrameWidth, kMinClientHeight + kFrameHeight);
    SetColumns();
    // The table holds no text of its own: it asks for each cell through CellText, so a changed
    // order or width needs only a redraw.
    grdLines.cellText = [this](int64_t row, int column) { return CellText(row, column); };
    // Set before the window is made, so that each label's key reaches the control it labels.
    SetControlTexts({
        {lblWord, {}, 0, u"Word"},
        {lblFound, {}, 0, u"Number of lines"},
        {lblSortBy, u"Sort by:", u's', {}, &cboSortBy},
        {cboSortBy, {}, 0, u"Sort by"},
        {lblContext, u"Context:", u't', {}, &cboContext},
        {cboContext, {}, 0, u"Context width"},
        {optWords, u"words", u'w'},
        {optCharacters, u"characters", u'h'},
        {grdLines, {}, 0, u"Lines"},
        {cmdStop, u"Stop", u'o'},
        {cmdCopy, u"Copy", u'y'},
        {lblExportKind, u"Export as:", u'a', {}, &cboExportKind},
        {cboExportKind, {}, 0, u"Export as"},
        {cmdExport, u"Export\u2026", u'e'},
        {lblExported, {}, 0, u"Export"},
        {cmdClose, u"Close", u'c'},
    });
    SetTabOrder({&cboSortBy, &cboContext, &optWords, &optCharacters, &grdLines, &cmdStop, &cmdCopy,
                 &cboExportKind, &cmdExport, &cmdClose});
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    cboSortBy.onClick = [this] { cboSortBy_Click(); };
    cboContext.onClick = [this] { cboContext_Click(); };
    optWords.onClick = [this] { UnitChosen(); };
    optCharacters.onClick = [this] { UnitChosen(); };
    grdLines.onCopy = [this] { grdLines_Copy(); };
    grdLines.onSelectionChange = [this] { EnableCommands(); };
    cmdStop.onClick = [this] { cmdStop_Click(); };
    cmdCopy.onClick = [this] { grdLines_Copy(); };
    cmdExport.onClick = [this] { cmdExport_Click(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

// Fills the lists before choosing items in them. The sort and export positions are cast to and
// from their enums, so the items must keep the order of the enum values.
void frmConcordance::Form_Load() {
    SetCaption(u"ZQF Concordance");
    for (std::u16string_view item : kOrderItems) cboSortBy.AddItem(std::u16string(item));
    for (int width : kWidths) cboContext.AddItem(DecimalText(width));
    for (std::u16string_view item : kOutputFileFormatItems) {
        cboExportKind.AddItem(std::u16string(item));
    }
    int width = std::min(kClientWidth + kFrameWidth, GetPlatform().ScreenWidth());
    int height =
        std::min(kClientHeight + kFrameHeight, GetPlatform().ScreenHeight() - kScreenReserve);
    Move(Left(), Top(), std::max(width, MinWidth()), std::max(height, MinHeight()));
    // While this is set, the sort and width handlers return at once, so choosing the first items
    // neither sorts nor changes a width.
    blnSettingContext_ = true;
    cboSortBy.SetListIndex(static_cast<int>(ConcordanceOrder::Found));
    optWords.SetValue(true);
    cboExportKind.SetListIndex(static_cast<int>(OutputFileKind::Tsv));
    blnSettingContext_ = false;
    // Brings the width list into line with the chosen unit: 5 words is the item at index 4.
    UnitChosen();
    EnableCommands();
}

// The rows are placed from the top and the buttons from the bottom, and the table takes the height
// between. At the minimum height, in unscaled units, the table starts at 66 and the buttons at
// 304, which leaves it 304 - 8 - 66 = 230.
void frmConcordance::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    const int width = std::max(ScaleWidth(), kMinClientWidth);
    const int height = std::max(ScaleHeight(), kMinClientHeight);
    int y = kMargin;
    lblWord.Move(kMargin, y + Px(2), width / 2 - kMargin, Px(22));
    lblFound.Move(width / 2, y + Px(4), width / 2 - kMargin, Px(20));
    y += kRowHeight;
    lblSortBy.Move(kMargin, y + Px(4), Px(52), Px(20));
    cboSortBy.Move(kMargin + Px(56), y, Px(150), Px(24));
    lblContext.Move(kMargin + Px(222), y + Px(4), Px(58), Px(20));
    cboContext.Move(kMargin + Px(282), y, Px(60), Px(24));
    optWords.Move(kMargin + Px(352), y, Px(70), Px(24));
    optCharacters.Move(kMargin + Px(426), y, Px(100), Px(24));
    y += kRowHeight + Px(6);
    const int bottomRow = height - kMargin - kButtonHeight;
    grdLines.Move(kMargin, y, width - 2 * kMargin, bottomRow - Px(8) - y);
    int x = kMargin;
    cmdStop.Move(x, bottomRow, Px(70), kButtonHeight);
    x += Px(78);
    cmdCopy.Move(x, bottomRow, Px(70), kButtonHeight);
    x += Px(86);
    lblExportKind.Move(x, bottomRow + Px(6), Px(64), Px(20));
    x += Px(66);
    cboExportKind.Move(x, bottomRow + Px(2), Px(190), Px(24));
    x += Px(196);
    cmdExport.Move(x, bottomRow, Px(80), kButtonHeight);
    x += Px(88);
    cmdClose.Move(width - kMargin - kButtonWidth, bottomRow, kButtonWidth, kButtonHeight);
    // The export message gets what is left between Export and Close: in unscaled units x is 522
    // here, so the minimum width of 680 leaves 680 - 8 - 100 - 8 - 522 = 42. The lower bound of 0
    // keeps the width from going negative if the buttons are widened.
    lblExported.Move(x, bottomRow + Px(6), std::max(width - kMargin - kButtonWidth - Px(8) - x, 0),
                     Px(20));
}

// A file column only when the input was several files.
void frmConcordance::SetColumns() {
    std::vector<TableColumn> columns;
    // CellText makes the same test on the number of files to match columns to fields, so the two
    // must change together.
    if (concordance_->FileNames().size() > 1) columns.push_back({u"File", Px(140)});
    columns.push_back({u"Line", Px(60), Alignment::Right});
    // Right-aligned, so that the words nearest the keyword stand next to it, whatever the length
    // of the context.
    columns.push_back({u"Left context", Px(300), Alignment::Right});
    columns.push_back({u"Word", Px(110), Alignment::Center});
    columns.push_back({u"Right context", Px(300)});
    grdLines.SetColumns(std::move(columns));
}

// Drawing, copying and exporting all take their width from here, so copied and exported lines have
// the same context as those on screen.
ContextWidth frmConcordance::Width() const {
    return optCharacters.Value() ? ContextWidth{ContextUnit::Characters, charactersWide_}
                                 : ContextWidth{ContextUnit::Words, wordsWide_};
}

std::u16string frmConcordance::CellText(int64_t row, int column) const {
    if (row < 0 || static_cast<size_t>(row) >= concordance_->Kept()) return {};
    // The cells of a row are requested one by one, so its line is built once and kept. The cache
    // knows only the row number: whatever changes the lines, their order or the width must set
    // cachedRow_ to -1, or old text would be shown.
    if (row != cachedRow_) {
        cachedLine_ = concordance_->LineAt(static_cast<size_t>(row), Width());
        cachedRow_ = row;
    }
    // Without a file column the table's column 0 is the line number, so the index moves up by one
    // to fit the cases below: column 0 becomes case 1, and column 3 becomes 4, the right context.
    if (concordance_->FileNames().size() <= 1) ++column;
    switch (column) {
        case 0:
            return cachedLine_.file;
        case 1:
            return DecimalText(cachedLine_.line);
        case 2:
            return cachedLine_.left;
        case 3:
            return cachedLine_.keyword;
        default:
            return cachedLine_.right;
    }
}

// Clears the window, shows it in its reading state, runs the reading to its end within this call,
// and then sorts and shows what was found.
void frmConcordance::ShowConcordanceOf(std::u16string_view word, const RecognitionOptions& rules) {
    // Stop and Close work during a reading, so another request can arrive before it ends. Going on
    // would replace the concordance that the reader is still filling.
    if (reading_) return;
    Load();
    word_ = word;
    rules_ = rules;
    concordance_ = std::make_unique<Concordance>();
    cachedRow_ = -1;
    read_ = false;
    stopped_ = false;
    SetColumns();
    // The table is emptied before the reading, so it asks for no cells while places are being
    // added.
    grdLines.SetRows(0);
    lblWord.SetCaption(u"Concordance of \u201C" + word_ + u"\u201D");
    lblFound.SetCaption(u"Reading the input again\u2026");
    lblExported.SetCaption(u"");
    if (!Visible()) CenterOn(owner_.OwnerForm());
    reading_ = true;
    EnableCommands();
    Show();
    // Paints the window now, so that the reading message can be seen before the reader takes over.
    Refresh();
    const bool read = reader_.ReadConcordance(word_, *concordance_);
    // Cleared before ShowLines runs, because EnableCommands keeps the commands off while it is
    // set.
    reading_ = false;
    // True also when the word was not found, so an empty concordance can still be exported, though
    // there is nothing to copy.
    read_ = read;
    // The names of the files are known now.
    SetColumns();
    if (!read) {
        lblFound.SetCaption(u"The input could not be read again.");
        ShowLines();
        return;
    }
    // Index 0 is the order in which the places were added, and -1 means no choice, so neither
    // needs a sort.
    if (cboSortBy.ListIndex() > 0) {
        concordance_->SortBy(static_cast<ConcordanceOrder>(cboSortBy.ListIndex()), rules_);
    }
    const int64_t found = concordance_->Found();
    std::u16string caption =
        stopped_ ? u"Stopped: " + LinesText(found) + u" found before the stop" : LinesText(found);
    // More places can be found than are kept. With 120000 found and 100000 kept, the caption gives
    // both numbers, so the table is not taken for the whole result.
    if (static_cast<size_t>(found) > concordance_->Kept()) {
        caption += u"; the first " +
                   FormatGroupedInteger(static_cast<int64_t>(concordance_->Kept())) + u" are shown";
    }
    lblFound.SetCaption(caption + u".");
    ShowLines();
    // The window may have been closed during the reading, so the focus moves only if it is still
    // visible.
    if (Visible() && concordance_->Kept() > 0) grdLines.SetFocus();
}

// The cache is dropped before the rows are set, as the table may ask for cells as soon as it has
// them.
void frmConcordance::ShowLines() {
    cachedRow_ = -1;
    grdLines.SetRows(static_cast<int64_t>(concordance_->Kept()));
    EnableCommands();
}

// Works out each state afresh from reading_, read_ and the number of lines, so it can be called
// after any change and in any order.
void frmConcordance::EnableCommands() {
    cmdStop.SetEnabled(reading_);
    const bool lines = !reading_ && concordance_->Kept() > 0;
    cmdCopy.SetEnabled(lines);
    cmdExport.SetEnabled(!reading_ && read_);
    cboExportKind.SetEnabled(!reading_ && read_);
    cboSortBy.SetEnabled(!reading_);
    cboContext.SetEnabled(!reading_);
    optWords.SetEnabled(!reading_);
    optCharacters.SetEnabled(!reading_);
}

void frmConcordance::cboSortBy_Click() {
    if (blnSettingContext_ || reading_) return;
    // A list with no choice gives -1, which is taken as 0, the order found. The concordance itself
    // is reordered, so copies and exports follow the order shown.
    concordance_->SortBy(static_cast<ConcordanceOrder>(std::max(cboSortBy.ListIndex(), 0)), rules_);
    ShowLines();
}

void frmConcordance::cboContext_Click() {
    if (blnSettingContext_) return;
    const int index = cboContext.ListIndex();
    if (index < 0) return;
    (optCharacters.Value() ? charactersWide_ : wordsWide_) = kWidths[static_cast<size_t>(index)];
    cachedRow_ = -1;
    // A new width changes the texts but not the number of lines, so the rows are redrawn and not
    // set again.
    grdLines.RowsChanged();
}

// The width list shows the width chosen last for the unit.
void frmConcordance::UnitChosen() {
    const int wide = optCharacters.Value() ? charactersWide_ : wordsWide_;
    // The search cannot fail: both widths start at values in kWidths and are later set only from
    // it. For 40 characters it gives index 15.
    const auto* found = std::find(kWidths.begin(), kWidths.end(), wide);
    // The guard keeps the list's own click handler from treating this as a choice by the user.
    blnSettingContext_ = true;
    cboContext.SetListIndex(static_cast<int>(found - kWidths.begin()));
    blnSettingContext_ = false;
    cachedRow_ = -1;
    grdLines.RowsChanged();
}

void frmConcordance::cmdStop_Click() {
    if (!reading_) return;
    // Noted before the request, for the caption that ShowConcordanceOf builds once the reader
    // returns. The reading is not over when this handler ends.
    stopped_ = true;
    reader_.StopConcordance();
}

void frmConcordance::grdLines_Copy() {
    if (reading_ || concordance_->Kept() == 0) return;
    // The selected lines as a concordance of their own, in the order shown.
    Concordance selected(concordance_->Kept());
    // Each copied place keeps its file value, which has a meaning only with the same list of
    // names.
    selected.SetFileNames(concordance_->FileNames());
    std::vector<TableRowRange> ranges = grdLines.Selection();
    // With nothing selected, the current row is copied as a range that begins and ends with it.
    if (ranges.empty() && grdLines.CurrentRow() >= 0) {
        ranges.push_back({grdLines.CurrentRow(), grdLines.CurrentRow()});
    }
    for (const TableRowRange& range : ranges) {
        // Both ends of a range belong to it: 4 to 6 copies three lines.
        for (int64_t row = range.first; row <= range.last; ++row) {
            const ConcordanceOccurrence& place = concordance_->Occurrence(static_cast<size_t>(row));
            // The text itself is passed on, because place.text can only be looked up in the
            // concordance it came from.
            selected.Add(place.file, place.line, concordance_->Text(place.text), place.start,
                         place.end);
        }
    }
    // With neither a selection nor a current row, the clipboard keeps what it had.
    if (selected.Kept() == 0) return;
    // Copied lines end with CR LF, as the word list's do (the TSV file's end with LF; no field
    // holds a line break).
    std::u16string text;
    for (char16_t c :
         Utf8ToUtf16(ConcordanceFileBytes(selected, OutputFileKind::Tsv, u',', false, Width()))) {
        if (c == u'\n') text += u'\r';
        text += c;
    }
    GetPlatform().SetClipboardText(text);
}

// Writes all the lines kept, whatever is selected, in the order and width shown.
void frmConcordance::cmdExport_Click() {
    if (reading_ || !read_) return;
    const OutputFileKind kind =
        OutputFileKindAt(cboExportKind.ListIndex()).value_or(OutputFileKind::Tsv);
    const ExportFileKind file = ExportFileKindOf(kind);
    dialog_.DialogTitle = u"Export the concordance";
    dialog_.Filter = std::u16string(file.filter);
    dialog_.DefaultExt = std::u16string(file.extension);
    // The suggested name takes its ending from the chosen kind: for "house" as TSV it is
    // "concordance of house.tsv".
    dialog_.FileName = u"concordance of " + word_ + u"." + std::u16string(file.extension);
    dialog_.InitDir = strExportFolder_;
    dialog_.Flags = kPathMustExist | kOverwritePrompt | kHideReadOnly;
    if (!dialog_.ShowSave()) return;
    const std::string path = Utf16ToUtf8(dialog_.FileName);
    // Remembered before the file is written, so the next export opens in this folder even if this
    // one fails.
    strExportFolder_ = Utf8ToUtf16(FolderOf(path, false));
    if (const SystemError error = WriteConcordanceFile(path, *concordance_, kind, kCsvComma,
                                                       reader_.SpreadsheetGuard(), Width())) {
        GetPlatform().Messages().Show(u"The concordance could not be written to " +
                                          dialog_.FileName + u":\r\n" + ReasonText(error),
                                      MsgIcon::Exclamation, MsgButtons::OK, u"Export");
        // Removes the message of an earlier export, which would otherwise seem to belong to this
        // one.
        lblExported.SetCaption(u"");
        return;
    }
    // Counts the lines kept, which are those in the file, and not the possibly larger number
    // found.
    lblExported.SetCaption(LinesText(static_cast<int64_t>(concordance_->Kept())) + u" written to " +
                           dialog_.FileName + u".");
}

void frmConcordance::cmdClose_Click() {
    // This only asks for the stop: reading_ stays set until the reader returns, and until then
    // ShowConcordanceOf ignores new words, even though the window is hidden.
    if (reading_) cmdStop_Click();
    Hide();
    owner_.WindowClosed();
}

}  // namespace zqf
