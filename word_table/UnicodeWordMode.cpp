// The switch of the Unicode word mode.
#include "word_table/UnicodeWordMode.h"

#include "word_table/UnicodeWordForms.h"

namespace zqf {

void SetUnicodeWordMode(WordScanner& scanner, WordFilters& filters, WordTable& table, bool on,
                        bool turkic) {
    SetUnicodeWordMode(scanner, table, on, turkic);
    // Runs after the call above because that call chooses the table's forms; copying the pointer
    // gives filters and table the same forms object, or null in both when the mode is off.
    filters.wordForms = table.wordForms;
}

void SetUnicodeWordMode(WordScanner& scanner, WordTable& table, bool on, bool turkic) {
    scanner.options.chkUnicodeWords = on;
    scanner.options.chkTurkicCaseFolding = on && turkic;
    table.wordForms = on ? &UnicodeWordForms::For(turkic) : nullptr;
}

}  // namespace zqf
