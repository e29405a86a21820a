// The count run's own steps: the settings record applied to a count, the refusal of settings
// that cannot work together, the texts of an interrupted run, the ordering with its phase texts
// and the statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/run/CountOrdering.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/CountStatistics.h"
#include "services/ProgramText.h"

namespace zqf {
namespace {

TEST(ConfigureScan, TheRecordSetsTheTokenizerTheTableAndTheListing) {
    RunControl run;
    WordTable table;
    WordDisplayHooks shown;
    WordsAsFoundDisplay display(table, shown);
    WordFilters filters(display);
    // The scanner is built on the filters, the filters on the display and the display on the
    // table, so they are declared from the table outwards.
    WordScanner scanner(filters, run);
    ConfigureScan(SavedSettings{}, scanner, filters, table, &display);
    EXPECT_EQ(scanner.options.chkAllowWordsWithHyphens, true);
    EXPECT_EQ(scanner.options.chkIgnoreNoVowel, true);
    EXPECT_EQ(scanner.strExtraWordChars, u"-");
    EXPECT_EQ(table.options.intThresholdFrequency, 2);

    // This record turns off what the first call left on (hyphens, words without a vowel) and turns
    // other switches on, so a value left over from the first call would show.
    SavedSettings settings;
    settings.chkCaseSignificant = 1;
    settings.chkAllowWordsWithHyphens = 0;
    settings.chkAllowWordsWithApostrophes = 1;
    settings.chkAllowWordsWithNumerals = 1;
    settings.chkDropFinalS = 1;
    settings.chkIgnoreNoVowel = 0;
    settings.chkOnly7bitASCII = 1;
    settings.chkIgnoreCommonWords = 1;
    settings.chkIgnoreInfrequentWords = 1;
    settings.chkSuppressWords = 1;
    // An index, not the frequency itself: 3 gives the threshold of 5 checked below.
    settings.intThresholdIndex = 3;
    ConfigureScan(settings, scanner, filters, table, &display);
    // References to the live options, so they also show what the later calls of ConfigureScan set.
    const RecognitionOptions& o = scanner.options;
    EXPECT_TRUE(o.chkCaseSignificant && o.chkAllowWordsWithApostrophes &&
                o.chkAllowWordsWithNumerals && o.chkDropFinalS);
    EXPECT_FALSE(o.chkAllowWordsWithHyphens || o.chkIgnoreNoVowel);
    // The set is built afresh from the switches: the hyphen of the first call is gone, the
    // apostrophe brings U+2018 with it and the numerals bring the ten digits.
    EXPECT_EQ(scanner.strExtraWordChars, u"'\u20180123456789");
    const WordFilterOptions& f = filters.options;
    const WordTableOptions& t = table.options;
    EXPECT_TRUE(f.chkOnly7bitASCII && f.chkIgnoreCommonWords && t.chkIgnoreInfrequentWords &&
                display.chkSuppressWords);
    EXPECT_EQ(t.intThresholdFrequency, 5);
    EXPECT_FALSE(o.chkUnicodeWords || o.chkTurkicCaseFolding);
    EXPECT_EQ(table.wordForms, nullptr);

    // The Unicode word mode on the tokenizer and the table together; the Turkish folding only
    // within it.
    settings.chkTurkicCaseFolding = 1;
    ConfigureScan(settings, scanner, filters, table);
    EXPECT_FALSE(o.chkUnicodeWords || o.chkTurkicCaseFolding);
    settings.chkUnicodeWords = 1;
    ConfigureScan(settings, scanner, filters, table);
    EXPECT_TRUE(o.chkUnicodeWords && o.chkTurkicCaseFolding);
    EXPECT_NE(table.wordForms, nullptr);
    EXPECT_EQ(filters.wordForms, table.wordForms);
    settings.chkUnicodeWords = 0;
    ConfigureScan(settings, scanner, filters, table);
    EXPECT_FALSE(o.chkUnicodeWords);
    // Switching the mode off clears the pointer in the table and in the filters, so no word forms
    // stay behind from the call before.
    EXPECT_EQ(table.wordForms, nullptr);
    EXPECT_EQ(filters.wordForms, nullptr);

    settings.intWordOrder = kOrderByFrequency;
    settings.intDisplayFormat = 7;
    settings.chkOutputWithCommas = 1;
    settings.intOutputFileFormat = static_cast<int>(OutputFileKind::Json);
    settings.csvDelimiter = u';';
    settings.chkRelativeColumns = 1;
    // The 10 is not part of the settings record; it is handed in beside it and comes out as
    // lngTop.
    const ListingOptions listing = ListingOptionsOf(settings, 10);
    EXPECT_EQ(listing.intWordOrder, kOrderByFrequency);
    EXPECT_EQ(listing.intDisplayFormat, 7);
    EXPECT_TRUE(listing.chkOutputWithCommas);
    EXPECT_EQ(listing.outputFileKind, OutputFileKind::Json);
    EXPECT_EQ(listing.csvDelimiter, u';');
    EXPECT_TRUE(listing.chkRelativeColumns);
    EXPECT_EQ(listing.lngTop, 10);
    EXPECT_EQ(listing.intMinWidth, 6);
}

TEST(CountRun, UTF8WithSevenBitAsciiOnlyIsRefused) {
    // Each condition alone is allowed, even for a docx; only UTF-8 and 7-bit ASCII together give a
    // message. The last argument names the kind of document, and an empty one selects the UTF-8
    // wording.
    EXPECT_FALSE(IncompatibleSettings(false, true, ""));
    EXPECT_FALSE(IncompatibleSettings(true, false, "docx"));
    EXPECT_EQ(IncompatibleSettings(true, true, ""),
              (MessageBoxRequest{u"Scanning as UTF-8 is not compatible with\r\n"
                                 u"allowing only 7-bit ASCII characters.",
                                 u"Incompatible setting", MsgIcon::Exclamation, MsgButtons::OK,
                                 MsgDefault::First}));
    EXPECT_EQ(IncompatibleSettings(true, true, "docx")->text,
              u"Scanning a 'docx' file is not compatible with\r\n"
              u"allowing only 7-bit ASCII characters.");
    EXPECT_EQ(IncompatibleSettings(true, true, "odt")->text,
              u"Scanning an 'odt' file is not compatible with\r\n"
              u"allowing only 7-bit ASCII characters.");
    EXPECT_EQ(IncompatibleSettings(true, true, "pdf")->text,
              u"Scanning a 'pdf' file is not compatible with\r\n"
              u"allowing only 7-bit ASCII characters.");
}

TEST(CountRun, TheTextsOfAnInterruptedRun) {
    // Only 1 takes the singular, so 0 reads "words"; 2500 is written without a separator.
    EXPECT_EQ(StoppedWithText(1), u"Stopped with 1 word found.");
    EXPECT_EQ(StoppedWithText(0), u"Stopped with 0 words found.");
    EXPECT_EQ(StoppedWithText(2500), u"Stopped with 2500 words found.");
    EXPECT_EQ(CountingInterruptedQuestion(),
              (MessageBoxRequest{u"The operation was stopped before all words were counted.\r\n"
                                 u"Do you wish to list the words which were found?",
                                 u"Counting interrupted", MsgIcon::None, MsgButtons::YesNo,
                                 MsgDefault::First}));
}

class Phases : public OrderingHooks {
  public:
    // The view is copied into a string of its own, since the text it refers to need not outlive
    // the call.
    void ShowPhase(std::u16string_view text) override { shown.emplace_back(text); }
    std::vector<std::u16string> shown;
};

TEST(OrderWordTable, FourStepsInOrderWithAPhaseTextBeforeTheLastThree) {
    // The store is one shared instance, so the texts set here are cleared at the end of the test.
    ProgramTextStore& texts = ProgramTextStore::Instance();
    texts.Set(77, u"Marking");
    texts.Set(78, u"Adding");
    texts.Set(79, u"Ranking");
    WordTable table;
    table.options.chkIgnoreInfrequentWords = true;
    // alpha occurs once, beta twice and gamma three times, and beta is added first, so neither the
    // alphabetical order nor the order by frequency is the order of adding.
    for (auto word : {u"beta", u"alpha", u"beta", u"gamma", u"gamma", u"gamma"}) {
        table.AddWordToList(word);
    }
    RunControl run;
    Phases phases;
    EXPECT_FALSE(OrderWordTable(table, run, &phases));
    EXPECT_EQ(phases.shown,
              (std::vector<std::u16string>{u"Marking ...", u"Adding ...", u"Ranking ..."}));
    EXPECT_EQ(table[1].strWord, u"alpha");
    // A word that is too infrequent stays in the table and only loses its mark; the two still
    // included are beta and gamma.
    EXPECT_FALSE(table[1].blnIncluded);
    EXPECT_EQ(table.lngNumWordsIncluded, 2);
    // lngFirstFreq is a place in the table, that of the most frequent word: gamma with 3
    // instances, ahead of beta with 2.
    EXPECT_EQ(table[table.lngFirstFreq].strWord, u"gamma");

    WordFilters filters(table);
    filters.strWordsToIgnore = u" delta ";
    const NumberSeparators grouping;
    // The total shown is the 7 handed in, not a sum over the table, which was given six instances.
    // The one word ignored is alpha, as delta is not in the table.
    StatisticsTexts statistics = CountStatistics(table, filters, 7, false, grouping);
    EXPECT_EQ(statistics.lblNumberOfWords, u"Number of words in this list: 2");
    EXPECT_EQ(statistics.lblNumWordsExcluded, u"No. of words ignored (other than common words): 1");
    EXPECT_EQ(statistics.lblTotalNumOccurrences, u"Total number of instances of words: 7");
    EXPECT_EQ(CountStatistics(table, filters, 7, true, grouping).lblTotalNumOccurrences, u"");
    texts.Clear();
}

}  // namespace
}  // namespace zqf
