// Configuring a count from the settings record.
#include "main_window/run/CountSettings.h"

#include "word_table/UnicodeWordMode.h"
#include "word_table/WordSequences.h"

namespace zqf {

// Copies saved settings into the objects of a count. ConfigureScan writes the scanner, filters,
// table and optional display in place, taking the table's threshold from ThresholdFrequencyOf,
// while ListingOptionsOf builds a separate value for the listing. Nothing is kept between calls,
// so a later change to the record reaches these objects only when it is applied again.
void ConfigureScan(const SavedSettings& settings, WordScanner& scanner, WordFilters& filters,
                   WordTable& table, WordsAsFoundDisplay* display) {
    RecognitionOptions& options = scanner.options;
    // Any nonzero setting counts as on, so 2 acts as 1 does.
    options.chkCaseSignificant = settings.chkCaseSignificant != 0;
    options.chkAllowWordsWithHyphens = settings.chkAllowWordsWithHyphens != 0;
    options.chkAllowWordsWithApostrophes = settings.chkAllowWordsWithApostrophes != 0;
    options.chkAllowWordsWithNumerals = settings.chkAllowWordsWithNumerals != 0;
    options.chkDropFinalS = settings.chkDropFinalS != 0;
    options.chkIgnoreNoVowel = settings.chkIgnoreNoVowel != 0;
    SetUnicodeWordMode(scanner, filters, table, settings.chkUnicodeWords != 0,
                       settings.chkTurkicCaseFolding != 0);
    // Runs after the options above are set, since they decide which extra characters are allowed.
    scanner.SetExtraWordChars();
    // The tokenizer's limit is the one; the table keeps to the same, or for sequences of words
    // to the longest sequence of words within it.
    const int sequence = settings.intWordSequenceLength;
    // A length below kShortestWordSequence means single words, and the table then takes the
    // scanner's limit unchanged.
    scanner.blnSequenceEnds = sequence >= kShortestWordSequence;
    table.intMaxPermittedWordLength =
        scanner.blnSequenceEnds
            ? static_cast<int>(LongestSequenceEntry(sequence, scanner.intMaxPermittedWordLength))
            : scanner.intMaxPermittedWordLength;

    filters.options.chkOnly7bitASCII = settings.chkOnly7bitASCII != 0;
    filters.options.chkIgnoreCommonWords = settings.chkIgnoreCommonWords != 0;
    table.options.chkIgnoreInfrequentWords = settings.chkIgnoreInfrequentWords != 0;
    // Position 0 gives a threshold of 2, position 3 gives 5.
    table.options.intThresholdFrequency = ThresholdFrequencyOf(settings);
    if (display != nullptr) display->chkSuppressWords = settings.chkSuppressWords != 0;
}

int ThresholdFrequencyOf(const SavedSettings& settings) { return settings.intThresholdIndex + 2; }

ListingOptions ListingOptionsOf(const SavedSettings& settings, int64_t lngTop) {
    ListingOptions listing;
    listing.intWordOrder = settings.intWordOrder;
    listing.intDisplayFormat = settings.intDisplayFormat;
    listing.chkOutputWithCommas = settings.chkOutputWithCommas != 0;
    // A position that matches no kind falls back to the initial one.
    listing.outputFileKind =
        OutputFileKindAt(settings.intOutputFileFormat).value_or(kInitialOutputFileKind);
    listing.csvDelimiter = settings.csvDelimiter;
    listing.chkRelativeColumns = settings.chkRelativeColumns != 0;
    listing.chkSpreadsheetGuard = settings.chkSpreadsheetGuard != 0;
    listing.lngTop = lngTop;
    // Members need both settings: chkFamilyMembers 1 with chkWordFamilies 0 gives false.
    listing.chkFamilyMembers = settings.chkWordFamilies != 0 && settings.chkFamilyMembers != 0;
    return listing;
}

}  // namespace zqf
