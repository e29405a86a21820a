// The choices a listing is made with (word order, display format, comma layout, the output
// file's kind and columns, how many ranks) and the items of the three selection lists that offer
// the first two and the threshold.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "listing/OutputFileKind.h"

namespace zqf {

// cboWordOrder's list positions.
inline constexpr int kOrderByFrequency = 0;
inline constexpr int kOrderAlphabetical = 1;

// cboDisplayFormat's list positions that the layouts single out.
inline constexpr int kFormatRankFrequencyWord = 0;
inline constexpr int kFormatRankWordFrequency = 1;
inline constexpr int kFormatRankWord = 3;
inline constexpr int kFormatFrequencyWord = 5;
inline constexpr int kFormatWordRank = 6;
inline constexpr int kFormatWordFrequency = 7;
inline constexpr int kFormatWord = 8;
inline constexpr int kFormatWordCommas = 9;
inline constexpr int kNumDisplayFormats = 10;

struct ListingOptions {
    int intWordOrder = kOrderAlphabetical;            // cboWordOrder's selected position
    int intDisplayFormat = kFormatRankFrequencyWord;  // cboDisplayFormat's selected position
    bool chkOutputWithCommas = false;                 // comma layouts, for the output file only
    int intMinWidth = 6;                              // narrowest column

    OutputFileKind outputFileKind = kInitialOutputFileKind;
    char16_t csvDelimiter = kCsvComma;  // the CSV kinds' separator: "," or ";"
    // The UTF-8 tables (and the command line's standard output) add percent, per million and
    // cumulative percent columns.
    bool chkRelativeColumns = false;
    // CSV writes a word a spreadsheet would convert (a number, a date, a formula) as a formula
    // whose result is the word as text; off, words are written as they are.
    bool chkSpreadsheetGuard = true;
    // Only the entries ranked 1 to lngTop in frequency order are listed, in the chosen order;
    // 0 lists all.
    int64_t lngTop = 0;
    // A count of several files (ListingData::files): the UTF-8 tables add the number and the
    // percent of the files each word occurs in (also in front of the command line's listing on
    // standard output), and a column per file with the word's count in it.
    bool blnFileColumns = false;
    bool blnPerFileColumns = false;
    // A count of word families (ListingData::familyMembers): the UTF-8 tables add a column of
    // each family's forms with their counts ("walks:3 walked:2").
    bool chkFamilyMembers = false;
};

// The items FillOrderAndFormatLists puts into the lists, in list order.
inline constexpr std::array<std::u16string_view, 2> kWordOrderItems = {u"by frequency",
                                                                       u"alphabetical"};
inline constexpr std::array<std::u16string_view, kNumDisplayFormats> kDisplayFormatItems = {
    u"rank frequency word", u"rank word frequency", u"rank frequency",
    u"rank word",           u"frequency rank",      u"frequency word",
    u"word rank",           u"word frequency",      u"word",
    u"word (+ commas)"};
inline constexpr std::array<std::u16string_view, 8> kThresholdFrequencyItems = {
    u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
// The positions FillOrderAndFormatLists selects.
inline constexpr int kInitialWordOrder = kOrderAlphabetical;
inline constexpr int kInitialDisplayFormat = kFormatRankFrequencyWord;
inline constexpr int kInitialThresholdIndex = 0;

}  // namespace zqf
