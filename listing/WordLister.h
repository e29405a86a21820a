// The listing orders and line layouts: walks an ordered word table alphabetically or in frequency
// order and lays out one line per included word in one of the ten display formats, for a sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/ListingSink.h"
#include "services/RunControl.h"

namespace zqf {

enum class ListingEnd { Completed, Stopped, DidNotFit };

class WordLister {
  public:
    WordLister(const ListingData& data, const ListingOptions& options, ListingSink& sink);

    // Sets the three widths and sends the header line (none in format 9).
    void ComputeColumnWidths(int& rankWidth, int& freqWidth, int& wordWidth);
    // Sets the three widths alone, for a lister that lays out only a stretch of the entries.
    void PrepareColumns();
    // Hands the lines of these entries (table indices, in the order given) to the sink, with no
    // header, no updates, no stop checks and no end: one stretch of a listing that several
    // threads lay out (ChunkedListing).
    void ListEntries(const uint32_t* indices, size_t count);
    // Right-aligned rank or frequency of an entry; the column title for index 0.
    std::u16string RankField(int64_t index) const;
    std::u16string FreqField(int64_t index) const;
    // The word of an entry (the title for index 0), padded to the word column, or followed by
    // ", " in the comma layouts of formats 1, 6 and 7.
    void WordField(int64_t index, std::u16string& result) const;
    // The line of an entry, or the header line for index 0, as the destination will get it.
    std::u16string BuildLine(int64_t index) const;
    // Builds the line of an entry (0: the header) and hands it to the sink.
    void DisplayNextLine(int64_t index);

    ListingEnd ListWordsAlphabetically();
    ListingEnd ListWordsByFrequency();
    // The order options.intWordOrder names (alphabetical for position 1, else by frequency).
    ListingEnd ListInChosenOrder();

    // The lines go to the output file: only then do the comma layouts apply.
    bool blnWritingToFile = false;
    int intRankWidth = 0;
    int intFreqWidth = 0;
    int intWordWidth = 0;
    // Not owned; yielded to and its stop request checked once per entry visited. Null never
    // yields or stops.
    RunControl* run = nullptr;

  private:
    bool CommaLayout() const { return blnWritingToFile && options_.chkOutputWithCommas; }
    bool StopRequested();
    // Lists the entry at index, the listed-th line of the order, and after every 20th line asks
    // the sink whether the list still fits (a list that does not is reported under
    // procedureName); false when it does not.
    bool ListEntry(int64_t index, int64_t listed, std::u16string_view procedureName);
    // The end of an order that ran to its end or was stopped: the sink's last check (under
    // procedureName) and its Finish; the listing's end.
    ListingEnd EndListing(ListingEnd end, std::u16string_view procedureName, bool byFrequency);

    const ListingData& data_;
    ListingOptions options_;
    ListingSink& sink_;
};

// "12" -> "    12": left-padded with spaces to width.
std::u16string PadLeft(std::u16string text, int width);

}  // namespace zqf
