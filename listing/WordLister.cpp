// Line layouts of the ten display formats and the two listing orders.
#include "listing/WordLister.h"

#include <algorithm>
#include <string_view>

#include "services/TextFunctions.h"

namespace zqf {

namespace {

// The sink is asked whether it can take more after every 20th listed entry, and not after each
// one.
constexpr int kLinesPerUpdate = 20;

// Starts at 1 so that 0 counts as one digit; 999 gives 3 and 1000 gives 4. A minus sign is not
// counted.
int DecimalDigits(int64_t value) {
    int digits = 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

// Text already as wide as the field, or wider, comes back whole and is never cut, so a long value
// pushes its line out of column.
std::u16string PadLeft(std::u16string text, int width) {
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<size_t>(width) - text.size(), u' ');
    }
    return text;
}

WordLister::WordLister(const ListingData& data, const ListingOptions& options, ListingSink& sink)
    : data_(data), options_(options), sink_(sink) {}

// Also sends the heading, as index 0, so a listing calls it once before its entries. The widths
// have to be set first because the heading is padded with them.
void WordLister::ComputeColumnWidths(int& rankWidth, int& freqWidth, int& wordWidth) {
    PrepareColumns();
    rankWidth = intRankWidth;
    freqWidth = intFreqWidth;
    wordWidth = intWordWidth;
    DisplayNextLine(0);
}

// The highest rank of a complete numbering is the number of included words, so its digits give the
// rank width: 12,528 words need 5. intMinWidth is the least width of all three columns.
void WordLister::PrepareColumns() {
    int minWidth = options_.intMinWidth;
    intRankWidth = std::max(DecimalDigits(data_.lngNumWordsIncluded), minWidth);
    intFreqWidth = std::max(DecimalDigits(data_.lngMaxFrequency), minWidth);
    intWordWidth = std::max(data_.intMaxWordLengthFound, minWidth);
}

// Lists the given entries only: no heading, no Update or Finish of the sink, and no check for a
// stop. Lines are padded with the stored widths, so PrepareColumns or ComputeColumnWidths must
// have run before.
void WordLister::ListEntries(const uint32_t* indices, size_t count) {
    for (size_t k = 0; k < count; ++k) DisplayNextLine(indices[k]);
}

// Index 0 stands for the heading in all three field methods, so the titles are padded just like
// the values under them.
std::u16string WordLister::RankField(int64_t index) const {
    std::u16string text = index == 0 ? u"Rank" : DecimalText(data_.entry(index).lngFreqRank);
    return PadLeft(std::move(text), intRankWidth);
}

std::u16string WordLister::FreqField(int64_t index) const {
    std::u16string text = index == 0 ? u"Freq" : DecimalText(data_.entry(index).lngFrequency);
    return PadLeft(std::move(text), intFreqWidth);
}

void WordLister::WordField(int64_t index, std::u16string& result) const {
    result = index == 0 ? std::u16string(u"Word")
                        : std::u16string(TrimSpaces(data_.entry(index).strWord));
    int format = options_.intDisplayFormat;
    // In these layouts another column follows the word, and the separator takes the place of
    // padding. With a width of 6, "cat" becomes "cat, " here and "cat" with three spaces
    // otherwise.
    if (CommaLayout() && (format == kFormatRankWordFrequency || format == kFormatWordRank ||
                          format == kFormatWordFrequency)) {
        result += u", ";
    } else if (static_cast<int>(result.size()) < intWordWidth) {
        result.append(static_cast<size_t>(intWordWidth) - result.size(), u' ');
    }
}

std::u16string WordLister::BuildLine(int64_t index) const {
    std::u16string wordField;
    WordField(index, wordField);
    // In the comma layouts of formats 1, 6 and 7 the word field carries its own ", ".
    const std::u16string& W = wordField;
    // Used where the word ends the line, so that its padding does not leave spaces there.
    const std::u16string w(TrimTrailingSpaces(wordField));
    bool commas = CommaLayout();
    std::u16string line;
    // With widths of 4, rank 3, frequency 12 and the word cat, format 1 gives "    3  cat     12"
    // without commas and "     3,  cat,   12" with them.
    switch (options_.intDisplayFormat) {
        case 0:
            line = commas ? u"  " + RankField(index) + u",  " + FreqField(index) + u",  " + w
                          : u" " + RankField(index) + u"  " + FreqField(index) + u"  " + w;
            break;
        case 1:
            line = commas ? u"  " + RankField(index) + u",  " + W + FreqField(index)
                          : u" " + RankField(index) + u"  " + W + u"  " + FreqField(index);
            break;
        case 2:
            line = commas ? u"  " + RankField(index) + u",  " + FreqField(index)
                          : u" " + RankField(index) + u"  " + FreqField(index);
            break;
        case 3:
            line = commas ? u"  " + RankField(index) + u",  " + w
                          : u" " + RankField(index) + u"  " + w;
            break;
        case 4:
            line = commas ? u"  " + FreqField(index) + u",  " + RankField(index)
                          : u" " + FreqField(index) + u"  " + RankField(index);
            break;
        case 5:
            line = commas ? u"  " + FreqField(index) + u",  " + w
                          : u"  " + FreqField(index) + u"  " + w;
            break;
        case 6:
            line = commas ? u"  " + W + RankField(index) : u"  " + W + u" " + RankField(index);
            break;
        case 7:
            line = commas ? u"  " + W + FreqField(index) : u"  " + W + u" " + FreqField(index);
            break;
        default:  // 8 and 9: the word alone
            line = w;
            break;
    }
    int format = options_.intDisplayFormat;
    // Only the heading gets this note, and only in formats whose line ends with the word, where it
    // disturbs no later column.
    if (index == 0 && (format == kFormatRankFrequencyWord || format == kFormatRankWord ||
                       format == kFormatFrequencyWord || format == kFormatWord)) {
        line = std::u16string(TrimTrailingSpaces(line)) + u" (longest has " +
               DecimalText(data_.intMaxWordLengthFound) + u" characters)";
    }
    if (format == kFormatWord) line = std::u16string(TrimSpaces(line));
    return line;
}

// The one way by which headings and entries reach the sink.
void WordLister::DisplayNextLine(int64_t index) {
    // A sink that wants no lines still learns the index of each entry, and the work of building
    // the text is saved. The heading is not held back.
    if (index != 0 && !sink_.WantsLines()) {
        sink_.Entry(index, {});
        return;
    }
    // This format has no heading, and the sink gets the bare word without padding or separator.
    if (options_.intDisplayFormat == kFormatWordCommas) {
        if (index != 0) sink_.Entry(index, TrimSpaces(data_.entry(index).strWord));
        return;
    }
    std::u16string line = BuildLine(index);
    if (index == 0) {
        sink_.Header(line);
    } else {
        sink_.Entry(index, line);
    }
}

// Without a run the listing cannot be stopped. Yielding comes first, so that a request arriving
// during it is seen at once.
bool WordLister::StopRequested() {
    if (run == nullptr) return false;
    run->Yield();
    return run->StopRequested();
}

// False means that the sink takes no more. Update is called only when listed is a multiple of 20,
// since the test before it decides the other cases.
bool WordLister::ListEntry(int64_t index, int64_t listed, std::u16string_view procedureName) {
    DisplayNextLine(index);
    return listed % kLinesPerUpdate != 0 || sink_.Update(procedureName, false);
}

// The last Update is made even after a stop, but its refusal changes only a completed listing to
// DidNotFit; a stopped one stays Stopped. Finish comes after it in either case.
ListingEnd WordLister::EndListing(ListingEnd end, std::u16string_view procedureName,
                                  bool byFrequency) {
    if (!sink_.Update(procedureName, true) && end == ListingEnd::Completed) {
        end = ListingEnd::DidNotFit;
    }
    sink_.Finish(byFrequency);
    return end;
}

// Goes through the whole table, because left-out words stand between the listed ones. When the
// sink refuses more, it returns at once without EndListing, so Finish is not called.
ListingEnd WordLister::ListWordsAlphabetically() {
    ComputeColumnWidths(intRankWidth, intFreqWidth, intWordWidth);
    ListingEnd end = ListingEnd::Completed;
    int64_t counted = 0;
    for (int64_t i = 1; i <= data_.lngNumWords; ++i) {
        const WordEntryView entry = data_.entry(i);
        // A limit of 0 or less lists everything. With 100, the words of ranks 1 to 100 are listed,
        // still in alphabetical order.
        if (entry.blnIncluded && (options_.lngTop <= 0 || entry.lngFreqRank <= options_.lngTop)) {
            if (!ListEntry(i, ++counted, u"ListWordsAlphabetically A")) {
                return ListingEnd::DidNotFit;
            }
        }
        // Asked for left-out entries too, so a long stretch without a listed word can still be
        // stopped.
        if (StopRequested()) {
            end = ListingEnd::Stopped;
            break;
        }
    }
    return EndListing(end, u"ListWordsAlphabetically B", false);
}

ListingEnd WordLister::ListWordsByFrequency() {
    ComputeColumnWidths(intRankWidth, intFreqWidth, intWordWidth);
    ListingEnd end = ListingEnd::Completed;
    int64_t current = data_.lngFirstFreq;
    // The chain visits the entries in rank order, so the top ranks are its first links.
    int64_t count = data_.lngNumWordsIncluded;
    // A limit of 100 on 12,528 words follows 100 links; a limit above the count changes nothing.
    if (options_.lngTop > 0 && options_.lngTop < count) count = options_.lngTop;
    for (int64_t n = 1; n <= count; ++n) {
        // A chain shorter than its count would otherwise walk off the table.
        if (current < 1 || current > data_.lngNumWords) break;
        // As in the alphabetical listing, a refusal by the sink returns without Finish.
        if (!ListEntry(current, n, u"ListWordsByFrequency A")) return ListingEnd::DidNotFit;
        current = data_.entry(current).lngNextByFreq;
        if (StopRequested()) {
            end = ListingEnd::Stopped;
            break;
        }
    }
    return EndListing(end, u"ListWordsByFrequency B", true);
}

// Any order value other than kOrderAlphabetical lists by frequency.
ListingEnd WordLister::ListInChosenOrder() {
    return options_.intWordOrder == kOrderAlphabetical ? ListWordsAlphabetically()
                                                       : ListWordsByFrequency();
}

}  // namespace zqf
