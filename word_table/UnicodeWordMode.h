// Switching the Unicode word mode on or off for the scans of a scanner into a table: the
// scanner's options and the table's word forms go together.
#pragma once

#include "recognition/WordScanner.h"
#include "word_table/WordTable.h"

namespace zqf {

// On: the scanner finds words with UnicodeWordFinder (chkUnicodeWords, and chkTurkicCaseFolding
// from turkic) and the table orders by root collation keys and matches its word lists on folded
// forms (UnicodeWordForms). Off: the default rules on both. The word lists themselves are
// folded by whoever fills them (FoldWordListEntry, NormalizeWordsToIgnoreForUnicodeWords; the
// common-words reader folds when the scanner is in this mode).
void SetUnicodeWordMode(WordScanner& scanner, WordTable& table, bool on, bool turkic = false);

}  // namespace zqf
