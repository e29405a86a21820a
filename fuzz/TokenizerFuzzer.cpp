// libFuzzer target for the counting path: the input is a text file, read either by the file
// scan or by the common-words reader, with the recognition options, the markup mode and the
// filters taken from its first three bytes; the table is then ordered and listed as
// the output file. The invariants of every count are checked on the way, and the table is
// compared with the plain binary-insertion table of the tests.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "input/CountWordsInFile.h"
#include "listing/ListingData.h"
#include "listing/OutputFile.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "settings/CommonWordsReader.h"
#include "support/ScriptedMessageBoxService.h"
#include "word_table/ReferenceWordTable.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf::fuzz {
namespace {

// Sits between the tokenizer and the filters in front of the table: every word the tokenizer
// accepts must have passed its length limits.
class CheckingSink : public WordSink {
  public:
    void GetWords2(std::u16string_view word) override {
        CheckWord(word);
        filters->GetWords2(word);
    }
    void AddWordToList(std::u16string_view word) override {
        CheckWord(word);
        filters->AddWordToList(word);
    }

    WordFilters* filters = nullptr;
    // Gets every word as well when the filters are off, to be compared with the table.
    test::ReferenceWordTable* reference = nullptr;
    int64_t wordsPassedOn = 0;

  private:
    void CheckWord(std::u16string_view word) {
        ZQF_FUZZ_CHECK(word.size() >= 3 && word.size() <= 80);
        ++wordsPassedOn;
        if (reference != nullptr) reference->Add(word);
    }
};

// Scanners that last the whole run, as the program keeps one for all its counts: a new one
// would spend most of each input building its look-up tables, and so would one scanner whose
// comment markers changed with every input, hence one per markup mode and one for word lists.
// Everything a count does not set itself is put back before each input.
struct Scanning {
    CheckingSink sink;
    RunControl run;
    WordScanner scanner{sink, run};

    static Scanning& For(size_t mode) {
        static std::array<Scanning, 5> scannings;
        return scannings[mode];
    }
    WordScanner& Start(WordFilters& filters, test::ReferenceWordTable* reference) {
        sink.filters = &filters;
        sink.reference = reference;
        sink.wordsPassedOn = 0;
        scanner.blnReadingWords = false;
        run.ClearStop();
        scanner.lngTotalNumOccurrences = 0;
        scanner.intWithinComment = -1;
        return scanner;
    }
};

// The common-words reader's text-file check would refuse most fuzzed files before a line is
// read; the target wants the lines, so it takes every file with the UTF-8 choice of the input.
class AcceptingReaderHooks : public CommonWordsReaderHooks {
  public:
    explicit AcceptingReaderHooks(bool utf8) : utf8_(utf8) {}
    bool CheckTextFile(const std::string&, bool& isUtf8, MessageBoxService&) override {
        isUtf8 = utf8_;
        return true;
    }

  private:
    bool utf8_;
};

constexpr std::u16string_view kExtensions[] = {u"txt", u"html", u"xml", u"php"};
constexpr int kDisplayFormatsWithWords[] = {0, 1, 3, 5, 6, 7, 8, 9};

size_t CountLineEnds(std::string_view bytes) {
    size_t count = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string_view::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}

// Entries in ascending binary order of their words, each counted at least once.
void CheckScannedTable(const WordTable& table, const CheckingSink& sink, bool filtered) {
    int64_t occurrences = 0;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        const WordEntry& entry = table[i];
        ZQF_FUZZ_CHECK(entry.lngFrequency >= 1);
        ZQF_FUZZ_CHECK(entry.strWord.size() >= 3 && entry.strWord.size() <= 80);
        if (i > 1) ZQF_FUZZ_CHECK(table[i - 1].strWord < entry.strWord);
        occurrences += entry.lngFrequency;
    }
    // The filters can only drop words; without them every word is counted once.
    if (filtered) {
        ZQF_FUZZ_CHECK(occurrences <= sink.wordsPassedOn);
    } else {
        ZQF_FUZZ_CHECK(occurrences == sink.wordsPassedOn);
    }
}

void CheckOrderedTable(const WordTable& table) {
    ZQF_FUZZ_CHECK(table.lngNumWordsIncluded + table.lngNumWordsExcluded == table.lngNumWords);
    int64_t occurrences = 0;
    std::vector<bool> rankSeen(static_cast<size_t>(table.lngNumWordsIncluded) + 1, false);
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        const WordEntry& entry = table[i];
        ZQF_FUZZ_CHECK(entry.lngFrequency >= 1);
        if (i > 1) ZQF_FUZZ_CHECK(table[i - 1].strSortKey <= entry.strSortKey);
        if (!entry.blnIncluded) {
            ZQF_FUZZ_CHECK(entry.lngFreqRank == 0);
            continue;
        }
        occurrences += entry.lngFrequency;
        ZQF_FUZZ_CHECK(entry.lngFreqRank >= 1 && entry.lngFreqRank <= table.lngNumWordsIncluded);
        ZQF_FUZZ_CHECK(!rankSeen[static_cast<size_t>(entry.lngFreqRank)]);
        rankSeen[static_cast<size_t>(entry.lngFreqRank)] = true;
    }
    ZQF_FUZZ_CHECK(occurrences == table.lngNumOccurrences);

    // The chain starts at the most frequent word and visits every included entry once, in
    // rank order and never rising in frequency.
    if (table.lngNumWordsIncluded == 0) {
        ZQF_FUZZ_CHECK(table.lngFirstFreq == 0);
        return;
    }
    std::vector<bool> visited(static_cast<size_t>(table.lngNumWords) + 1, false);
    int64_t current = table.lngFirstFreq;
    for (int64_t rank = 1; rank <= table.lngNumWordsIncluded; ++rank) {
        ZQF_FUZZ_CHECK(current >= 1 && current <= table.lngNumWords);
        ZQF_FUZZ_CHECK(!visited[static_cast<size_t>(current)]);
        visited[static_cast<size_t>(current)] = true;
        const WordEntry& entry = table[current];
        ZQF_FUZZ_CHECK(entry.blnIncluded);
        ZQF_FUZZ_CHECK(entry.lngFreqRank == rank);
        if (rank == 1) ZQF_FUZZ_CHECK(entry.lngFrequency == table.lngMaxFrequency);
        const int64_t next = entry.lngNextByFreq;
        if (rank == table.lngNumWordsIncluded) {
            ZQF_FUZZ_CHECK(next == 0);
        } else {
            ZQF_FUZZ_CHECK(next >= 1 && next <= table.lngNumWords);
            ZQF_FUZZ_CHECK(table[next].lngFrequency <= entry.lngFrequency);
        }
        current = next;
    }
}

// The table must hold what the plain binary-insertion table holds, entry for entry, both after
// the scan and after the ordering steps.
void CheckAgainstReference(const WordTable& table, const test::ReferenceWordTable& reference,
                           bool ordered) {
    ZQF_FUZZ_CHECK(table.lngNumWords == reference.numWords);
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        ZQF_FUZZ_CHECK(table[i] == reference.table[static_cast<size_t>(i)]);
    }
    if (!ordered) {
        ZQF_FUZZ_CHECK(table.WordsInDiscoveryOrder() == reference.discovered);
        return;
    }
    ZQF_FUZZ_CHECK(table.lngNumWordsIncluded == reference.numIncluded);
    ZQF_FUZZ_CHECK(table.lngNumWordsExcluded == reference.numExcluded);
    ZQF_FUZZ_CHECK(table.lngNumOccurrences == reference.numOccurrences);
    ZQF_FUZZ_CHECK(table.lngMaxFrequency == reference.maxFrequency);
    ZQF_FUZZ_CHECK(table.intMaxWordLengthFound == reference.maxWordLength);
    ZQF_FUZZ_CHECK(table.lngFirstFreq == reference.firstFreq);
}

void CheckListing(const WordTable& table, const ListingOptions& options, const std::string& bytes) {
    const bool oneLine = options.intDisplayFormat == kFormatWordCommas;
    const size_t expectedLineEnds =
        oneLine ? 3 : 4 + static_cast<size_t>(table.lngNumWordsIncluded);
    ZQF_FUZZ_CHECK(CountLineEnds(bytes) == expectedLineEnds);
    bool showsWords = false;
    for (int format : kDisplayFormatsWithWords)
        showsWords = showsWords || format == options.intDisplayFormat;
    if (!showsWords) return;
    for (int64_t i = 1; i <= table.lngNumWords; ++i) {
        if (table[i].blnIncluded) {
            ZQF_FUZZ_CHECK(bytes.find(EncodeAnsi(table[i].strWord)) != std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;

    OptionBytes optionBytes(data, size);
    const uint8_t recognition = optionBytes.Next();
    const uint8_t scan = optionBytes.Next();
    const uint8_t listing = optionBytes.Next();

    ScriptedMessageBoxService messages;
    const bool readingWords = Bit(recognition, 6);
    const bool utf8 = Bit(recognition, 7);
    const size_t markup = scan & 3u;

    WordTable table;
    WordFilters filters(table);
    test::ReferenceWordTable reference;
    Scanning& scanning = Scanning::For(readingWords ? 4 : markup);
    WordScanner& scanner = scanning.Start(filters, &reference);
    const CheckingSink& sink = scanning.sink;
    scanner.options = RecognitionOptions{
        .chkCaseSignificant = Bit(recognition, 0),
        .chkAllowWordsWithHyphens = Bit(recognition, 1),
        .chkAllowWordsWithApostrophes = Bit(recognition, 2),
        .chkAllowWordsWithNumerals = Bit(recognition, 3),
        .chkDropFinalS = Bit(recognition, 4),
        .chkIgnoreNoVowel = Bit(recognition, 5),
    };
    scanner.SetExtraWordChars();

    filters.options.chkOnly7bitASCII = Bit(scan, 3);
    table.options.chkIgnoreInfrequentWords = Bit(scan, 4);
    table.options.intThresholdFrequency = 2 + ((scan >> 5) & 7);
    if (Bit(listing, 6)) filters.strWordsToIgnore = u" the and which ";
    const bool filtered = filters.options.chkOnly7bitASCII || !filters.strWordsToIgnore.empty();
    reference.ignoreInfrequent = table.options.chkIgnoreInfrequentWords;
    reference.threshold = table.options.intThresholdFrequency;
    // The reference gets the tokenizer's words: it matches the table when no filter drops any.
    const bool compare = readingWords || !filtered;

    const std::u16string_view extension = kExtensions[markup];
    const std::string path =
        WorkFolder::Instance().Write("input." + Utf16ToUtf8(extension), optionBytes.Rest());

    if (readingWords) {
        AcceptingReaderHooks hooks(utf8);
        CommonWordsReader reader(scanner, filters, table, messages, &hooks);
        std::u16string file = Utf8ToUtf16(path);
        const bool read = reader.ReadCommonWords(file);
        ZQF_FUZZ_CHECK(read);
        // The reader's words go straight into the table, past the filters.
        CheckScannedTable(table, sink, false);
        ZQF_FUZZ_CHECK(filters.lngNumCommonWords == table.lngNumWords);
        ZQF_FUZZ_CHECK(filters.CommonWords.size() == static_cast<size_t>(table.lngNumWords) + 1);
    } else {
        FileScanSettings settings;
        settings.path = path;
        settings.extension = std::u16string(extension);
        settings.blnUtf8 = utf8;
        settings.intLineEndingKind = Bit(scan, 2) ? 2 : 1;
        settings.totalBytes = static_cast<int64_t>(optionBytes.Rest().size());
        const FileScanResult result = CountWordsInFile(settings, scanner, table, messages);
        ZQF_FUZZ_CHECK(!result.error);
        ZQF_FUZZ_CHECK(!result.stopped);
        CheckScannedTable(table, sink, filtered);
        ZQF_FUZZ_CHECK(scanner.lngTotalNumOccurrences == sink.wordsPassedOn);
    }
    ZQF_FUZZ_CHECK(messages.shown.empty());
    if (compare) CheckAgainstReference(table, reference, false);

    table.SortWordTable();
    table.MarkInfrequentWords();
    table.ComputeTotals();
    table.ComputeFrequencyOrder();
    CheckOrderedTable(table);
    if (compare) {
        reference.Order();
        CheckAgainstReference(table, reference, true);
    }

    ListingOptions options;
    options.intWordOrder = Bit(listing, 0) ? kOrderAlphabetical : kOrderByFrequency;
    options.intDisplayFormat = ((listing >> 1) & 15) % kNumDisplayFormats;
    options.chkOutputWithCommas = Bit(listing, 5);
    const std::string bytes = OutputFileBytes(ListingData::Of(table), options);
    CheckListing(table, options, bytes);
    return 0;
}
