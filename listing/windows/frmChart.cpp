// The chart window: its design, the plots of its two views and its commands.
#include "listing/windows/frmChart.h"

#include <algorithm>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"
#include "services/NumberFormat.h"

namespace zqf {

namespace {

// The client area the window asks for, and the smallest one its layout takes.
constexpr int kClientWidth = Px(820);
constexpr int kClientHeight = Px(660);
constexpr int kMinClientWidth = Px(520);
constexpr int kMinClientHeight = Px(560);
constexpr int kMargin = Px(8);
constexpr int kButtonWidth = Px(90);
constexpr int kButtonHeight = Px(28);
constexpr int kOptionHeight = Px(24);
// Room the desktop's panels may take from the screen's height.
constexpr int kScreenReserve = Px(48);

// Shared by both views: the plot titles use it as it stands, and the summaries add a full stop to
// it.
const std::u16string kNoWords = u"No words were listed";

// Only a count of exactly 1 takes the singular, so 0 gives "0 occurrences".
std::u16string Occurrences(int64_t count) {
    return FormatGroupedInteger(count) + (count == 1 ? u" occurrence" : u" occurrences");
}

}  // namespace

// Only fonts, tab order, the fixed option row and the handlers are set here. Captions and the
// opening size wait for Form_Load.
frmChart::frmChart(Platform& platform, OwnerWindow& owner)
    : Form(platform, "frmChart"), owner_(owner) {
    SetParentForm(&owner.OwnerForm());
    for (Control* control : Controls()) control->SetFont({"Arial", 9, false});
    optMostFrequent.Move(kMargin, kMargin, Px(190), kOptionHeight);
    optRankFrequency.Move(kMargin + Px(200), kMargin, Px(260), kOptionHeight);
    // The minimum applies to the whole window, while the layout limits are for the client area, so
    // the frame is added to them.
    SetMinimumSize(kMinClientWidth + kFrameWidth, kMinClientHeight + kFrameHeight);
    SetTabOrder({&optMostFrequent, &optRankFrequency, &cmdClose});
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    // Both options share one handler because ShowView reads which option is set, not which one was
    // clicked.
    optMostFrequent.onClick = [this] { ShowView(); };
    optRankFrequency.onClick = [this] { ShowView(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
}

void frmChart::Form_Load() {
    SetCaption(u"ZQF Chart");
    SetControlTexts({
        {optMostFrequent, u"Most frequent words", u'm'},
        {optRankFrequency, u"Rank and frequency (log\u2013log)", u'r'},
        {cmdClose, u"Close", u'c'},
        {lblSummary, {}, 0, u"Summary of the chart"},
    });
    // As large as asked for, but never beyond the screen.
    int width = std::min(kClientWidth + kFrameWidth, GetPlatform().ScreenWidth());
    int height =
        std::min(kClientHeight + kFrameHeight, GetPlatform().ScreenHeight() - kScreenReserve);
    // The minimum is applied after the screen limit and so wins over it. Were Px to leave numbers
    // unchanged, a screen 600 high would offer 552, less than the 560 the layout needs, and the
    // window would be 560 plus its frame.
    Move(Left(), Top(), std::max(width, MinWidth()), std::max(height, MinHeight()));
    optMostFrequent.SetValue(true);
}

// The button row is fixed to the bottom edge and the chart takes what lies between it and the
// options. At the minimum height, in unscaled units, the row starts at 560 - 8 - 28 = 524 and the
// chart at 36, which leaves the chart 524 - 6 - 36 = 482.
void frmChart::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    // Sizes below the minimum are laid out as the minimum, so no control is given a negative width
    // or height.
    int width = std::max(ScaleWidth(), kMinClientWidth);
    int height = std::max(ScaleHeight(), kMinClientHeight);
    int chartTop = kMargin + kOptionHeight + Px(4);
    int bottomRow = height - kMargin - kButtonHeight;
    chtWords.Move(kMargin, chartTop, width - 2 * kMargin, bottomRow - Px(6) - chartTop);
    cmdClose.Move(width - kMargin - kButtonWidth, bottomRow, kButtonWidth, kButtonHeight);
    // Two lines beside the button, centred on it, for a long summary in a narrow window.
    lblSummary.Move(kMargin, bottomRow + kButtonHeight / 2 - Px(17),
                    width - 3 * kMargin - kButtonWidth, Px(34));
}

void frmChart::ShowChart(const ListingData& data) { ShowChart(CollectChartData(data)); }

// The window is loaded before the data is set, because SetChartData draws only in a loaded window.
// Centring is skipped while the window is visible, so a new chart leaves it where the user put it.
void frmChart::ShowChart(ChartData data) {
    Load();
    SetChartData(std::move(data));
    if (!Visible()) CenterOn(owner_.OwnerForm());
    Show();
}

// Before the first load the data is only stored and no control is touched.
void frmChart::SetChartData(ChartData data) {
    data_ = std::move(data);
    if (Loaded()) ShowView();
}

// The plot and the summary are set together from the same data_, so they cannot describe different
// lists or views. When neither option is set, the bars are shown.
void frmChart::ShowView() {
    if (optRankFrequency.Value()) {
        chtWords.SetPlot(RankFrequencyPlot(data_));
        lblSummary.SetCaption(RankFrequencySummary(data_));
    } else {
        chtWords.SetPlot(MostFrequentPlot(data_));
        lblSummary.SetCaption(MostFrequentSummary(data_));
    }
}

ChartPlot frmChart::MostFrequentPlot(const ChartData& data) {
    ChartPlot plot;
    plot.kind = ChartKind::HorizontalBars;
    plot.valueLabels = true;
    plot.xAxis.title = u"Frequency";
    // The title follows the number of bars there are: 0 gives the no-words text, 1 the singular,
    // and 20 "The 20 most frequent words".
    size_t count = data.topWords.size();
    plot.title = count == 0   ? kNoWords
                 : count == 1 ? std::u16string(u"The most frequent word")
                              : u"The " + FormatGroupedInteger(static_cast<int64_t>(count)) +
                                    u" most frequent words";
    for (const ChartWord& word : data.topWords) {
        plot.bars.push_back({ChartLabel(word.strWord), static_cast<double>(word.lngFrequency)});
    }
    return plot;
}

// An empty list still yields a plot with both axes, and only its title says that there is nothing
// to show.
ChartPlot frmChart::RankFrequencyPlot(const ChartData& data) {
    ChartPlot plot;
    plot.kind = ChartKind::Line;
    plot.title = data.rankFrequency.empty()
                     ? kNoWords
                     : std::u16string(u"Frequency against rank (log\u2013log)");
    // Both axes are set to the log scale that the title names. A log scale has no place for 0, so
    // the points depend on ranks and frequencies of at least 1.
    plot.xAxis = {u"Rank", true};
    plot.yAxis = {u"Frequency", true};
    for (const RankFrequencyPoint& point : data.rankFrequency) {
        plot.points.push_back(
            {static_cast<double>(point.lngFreqRank), static_cast<double>(point.lngFrequency)});
    }
    return plot;
}

std::u16string frmChart::MostFrequentSummary(const ChartData& data) {
    if (data.topWords.empty()) return kNoWords + u".";
    std::u16string occurrences = Occurrences(data.lngNumOccurrences);
    // When the bars cover the whole list the text says so instead of giving a range. With 3 top
    // words out of 3 it begins "All 3 listed words"; with 20 out of 350 it begins "Ranks 1 to 20
    // of 350 listed words".
    if (static_cast<int64_t>(data.topWords.size()) >= data.lngNumWordsIncluded) {
        return data.lngNumWordsIncluded == 1
                   ? u"The one listed word, " + occurrences + u"."
                   : u"All " + FormatGroupedInteger(data.lngNumWordsIncluded) + u" listed words, " +
                         occurrences + u" in all.";
    }
    return u"Ranks 1 to " + FormatGroupedInteger(static_cast<int64_t>(data.topWords.size())) +
           u" of " + FormatGroupedInteger(data.lngNumWordsIncluded) + u" listed words, " +
           occurrences + u" in all.";
}

std::u16string frmChart::RankFrequencySummary(const ChartData& data) {
    if (data.rankFrequency.empty()) return kNoWords + u".";
    std::u16string text = u"Every listed word: ranks 1 to " +
                          FormatGroupedInteger(data.lngNumWordsIncluded) + u", " +
                          Occurrences(data.lngNumOccurrences) + u" in all.";
    // The first sentence speaks of the whole list, so when fewer points are drawn than there are
    // ranks, this one gives the number drawn.
    if (data.Thinned()) {
        text += u" Drawn at " +
                FormatGroupedInteger(static_cast<int64_t>(data.rankFrequency.size())) +
                u" ranks, evenly spaced on the log scale.";
    }
    return text;
}

// The window is hidden, not unloaded, and the owner is told afterwards, when it is already out of
// sight.
void frmChart::cmdClose_Click() {
    Hide();
    owner_.WindowClosed();
}

}  // namespace zqf
