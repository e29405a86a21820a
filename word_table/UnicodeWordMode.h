// Switching the Unicode word mode on or off for the scans of a scanner into a word path: the
// scanner's options, the filters' forms and the table's sort keys go together.
#pragma once

#include "recognition/WordScanner.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

// On: the scanner finds words with UnicodeWordFinder (chkUnicodeWords, and chkTurkicCaseFolding
// from turkic), the filters match their word lists on folded forms and the table orders by root
// collation keys (UnicodeWordForms). Off: the default rules on all three. The word lists
// themselves are folded by whoever fills them (FoldWordListEntry,
// NormalizeWordsToIgnoreForUnicodeWords; the common-words reader folds when the scanner is in
// this mode).
void SetUnicodeWordMode(WordScanner& scanner, WordFilters& filters, WordTable& table, bool on,
                        bool turkic = false);
// The same for a scanner whose words go to the table without filters.
void SetUnicodeWordMode(WordScanner& scanner, WordTable& table, bool on, bool turkic = false);

}  // namespace zqf
