// The chart window: a picture of the last run's list in two views, the most frequent words as
// horizontal bars and rank against frequency on log–log axes. It reads the list it is given and
// changes nothing else; its Close command, Escape and the window's close box hide it, so its
// size, place and view are kept for the next showing.
#pragma once

#include <string>

#include "forms/Chart.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "listing/ChartData.h"
#include "listing/ListingData.h"
#include "services/windows/OwnerWindow.h"

namespace zqf {

class frmChart : public Form {
  public:
    // The window belongs to owner's form, stays above it and opens centred on it.
    frmChart(Platform& platform, OwnerWindow& owner);

    // The chart of a listed table (after its ordering steps; the view need only outlive the
    // call): loads the window on first use, centres it on its owner when it was hidden, and shows
    // it in the view chosen last (the bars at first).
    void ShowChart(const ListingData& data);
    void ShowChart(ChartData data);
    // Replaces what the window plots without showing it, for a list counted again while the
    // window is open.
    void SetChartData(ChartData data);
    const ChartData& Data() const { return data_; }

    // The two views.
    OptionButton optMostFrequent{*this, "optMostFrequent"};
    OptionButton optRankFrequency{*this, "optRankFrequency"};
    Chart chtWords{*this, "chtWords"};
    Label lblSummary{*this, "lblSummary"};
    CommandButton cmdClose{*this, "cmdClose"};

    // The plots and texts of the two views of data.
    static ChartPlot MostFrequentPlot(const ChartData& data);
    static ChartPlot RankFrequencyPlot(const ChartData& data);
    static std::u16string MostFrequentSummary(const ChartData& data);
    static std::u16string RankFrequencySummary(const ChartData& data);

  private:
    void Form_Load();
    void Form_Resize();
    void ShowView();
    void cmdClose_Click();

    OwnerWindow& owner_;
    ChartData data_;
};

}  // namespace zqf
