// What a listing reads of a counted and ordered word table: the entries and the totals that size
// the columns. A view, so the listing can be driven by the word table or by a plain array.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "listing/FileFrequencies.h"
#include "word_table/WordEntry.h"
#include "word_table/WordFamilies.h"
#include "word_table/WordTable.h"

namespace zqf {

struct ListingData {
    // Entry at a 1-based table index.
    std::function<WordEntryView(int64_t)> entry;
    int64_t lngNumWords = 0;
    int64_t lngNumWordsIncluded = 0;
    int64_t lngFirstFreq = 0;
    int64_t lngMaxFrequency = 0;
    int intMaxWordLengthFound = 0;
    // A count of several files: how the words are spread over them (indexed by this table's
    // indices), or null. Not owned.
    const FileFrequencies* files = nullptr;
    // A count of word families: the forms of the family at a 1-based table index, most
    // frequent first; empty when the words are no families. May be called from several
    // threads at once.
    std::function<std::vector<WordFamilyMember>(int64_t)> familyMembers;
    // The occurrences of all listed words, which the relative columns are shares of, when the
    // view holds only some of them (a filtered word list); -1: the included entries' own.
    int64_t lngListedOccurrences = -1;
    // The frequency chain visits the included entries in the order of their ranks (1, 2, 3 ...),
    // as a table's frequency ordering leaves them: a listing by frequency may then find its
    // entries by rank instead of walking the chain.
    bool blnRanksInChainOrder = false;

    // The view of a table after its ordering steps; the table must outlive the view.
    static ListingData Of(const WordTable& table) {
        ListingData data;
        data.entry = [&table](int64_t index) { return table.Entry(index); };
        data.lngNumWords = table.lngNumWords;
        data.lngNumWordsIncluded = table.lngNumWordsIncluded;
        data.lngFirstFreq = table.lngFirstFreq;
        data.lngMaxFrequency = table.lngMaxFrequency;
        data.intMaxWordLengthFound = table.intMaxWordLengthFound;
        data.blnRanksInChainOrder = true;
        return data;
    }
    // The view of entries 1..size()-1 of a plain array (element 0 unused); the totals are the
    // caller's to set.
    static ListingData Of(const std::vector<WordEntry>& entries);
};

}  // namespace zqf
