// The count session: the objects of the count runs of one front end (the run control, the word
// path: the tokenizer, the word filters, the display of words as found when the front end shows
// them, the word table; the document reader, the listing run) and the one order of a run's steps
// for each source: a file, the clipboard's text, the files of a corpus, the partial tables of
// counts of a collection's parts. Every run takes the same way:
//   the settings record (CountFrontEnd::RunSettings), the refusal of settings that cannot work
//   together, the options of the tokenizer and the table (ConfigureScan), the word lists, the
//   run state every count starts from (StartCountRun), the output file's check, the elapsed time;
//   then the source's own checks and questions (a file's: the output file is not the input, a
//   document's preparation or the text-file check and the encoding question, the large-input
//   question, an output file that is a document), its reading, and after it the decision to
//   list what was found (a stop), the ordering and the listing; or, for a partial table, the
//   table as counted handed to the front end in place of the ordering and the listing.
// The front end answers at each decision through CountFrontEnd; no step is written twice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/DocumentReaders.h"
#include "listing/Concordance.h"
#include "listing/FileFrequencies.h"
#include "listing/ListWordsRun.h"
#include "listing/ListingData.h"
#include "listing/PartialTableFacts.h"
#include "listing/PartialTableMerge.h"
#include "main_window/run/CorpusCount.h"
#include "main_window/run/CorpusFiles.h"
#include "main_window/run/CorpusShard.h"
#include "main_window/run/CountFrontEnd.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/WordsAsFoundDisplay.h"
#include "recognition/WordScanner.h"
#include "services/RunControl.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "services/base/YieldThrottle.h"
#include "word_table/WordFamilies.h"
#include "word_table/WordFilters.h"
#include "word_table/WordSequences.h"
#include "word_table/WordTable.h"

namespace zqf {

struct CountRunResult {
    // The run reached its end: the words were listed, or a step failed with error, which the
    // front end reports under "DoIt". False when the run ended early (a refusal, a document whose
    // reading was abandoned, a stop whose words were not to be listed), the front end having
    // said why.
    bool finished = false;
    SystemError error;
};

// A corpus: the inputs (files, folders, a copy of standard input) and how they are counted.
struct CorpusRequest {
    std::vector<CorpusInput> inputs;
    bool recursive = false;
    // Only one shard of the files listed is counted (for a partial table).
    std::optional<CorpusShardChoice> shard;
    // The columns of the files; the settings are the run's record.
    CorpusCountOptions options;
};

// Partial tables to add up, in their order, and the files' columns the run keeps of them.
struct PartialTablesRequest {
    std::vector<PartialTableInput> tables;
    bool fileCounts = false;
    bool perFileCounts = false;
};

// What the tables added up hold besides their words: the totals, the files, the word rules.
struct PartialTablesResult {
    PartialTableFacts facts;
    FileFrequencies files;
};

// A concordance: the word whose places are wanted and where they go; for an input read again
// after its count, the encoding that count settled.
struct ConcordanceRequest {
    // The word as the run counted it, or with asTyped as the user gave it: made a word by the
    // run's rules, once they are set (ConcordanceWord; a run's refusal when it holds none).
    std::u16string word;
    Concordance* concordance = nullptr;  // not owned
    // chkUTF8 as the count of this input settled it: the encoding question is not asked again.
    std::optional<bool> utf8;
    bool asTyped = false;
};

class CountSession {
  public:
    // Questions and notices of the steps go to messages. With throttle the run control serves
    // events through it (the window's platform's); without, it never yields. With
    // wordsAsFound, the words are shown as they are found through it (the word path is then
    // tokenizer, filters, display, table; without, tokenizer, filters, table).
    explicit CountSession(MessageBoxService& messages);
    CountSession(MessageBoxService& messages, YieldThrottle& throttle,
                 WordDisplayHooks* wordsAsFound = nullptr);
    CountSession(const CountSession&) = delete;
    CountSession& operator=(const CountSession&) = delete;

    // The run control serves the events and carries the stop request; the word table is the one
    // every count fills and every listing reads.
    RunControl& Run() { return run_; }
    const RunControl& Run() const { return run_; }
    WordTable& Table() { return table_; }
    const WordTable& Table() const { return table_; }
    WordScanner& Scanner() { return scanner_; }
    const WordScanner& Scanner() const { return scanner_; }
    // The word filters, with the words to ignore and the common words.
    WordFilters& Filters() { return filters_; }
    const WordFilters& Filters() const { return filters_; }
    // The display of words as found; null when the front end shows none.
    WordsAsFoundDisplay* WordsAsFound() { return wordsAsFound_.get(); }
    const WordsAsFoundDisplay* WordsAsFound() const { return wordsAsFound_.get(); }
    // The document readers, one of each kind.
    DocumentReaders& Readers() { return readers_; }
    // The listing run of the output box and the output file, and the view of the table it
    // lists (refreshed from the table before each listing).
    ListWordsRun& Listing() { return listing_; }
    ListingData& ListingView() { return listingData_; }
    // The view of the table as counted for a listing: with word families, their forms too.
    ListingData ListingOfTable() const;
    // The word families of the last count, or null when it counted none.
    const WordFamilies* Families() const { return families_.get(); }

    // The count of the file at path (a copy of standard input with fromStandardInput).
    CountRunResult CountFile(const std::string& path, bool fromStandardInput,
                             CountFrontEnd& frontEnd);
    // The count of a stream (standard input) as a file without a name: classified from its first
    // bytes, then read once by the reading loop.
    CountRunResult CountStream(PeekableSource& stream, CountFrontEnd& frontEnd);
    // The count of the front end's clipboard text. The input file named beside it (the file
    // source's box) words the refusal of incompatible settings, as for that file.
    CountRunResult CountClipboard(const std::string& inputFileNamed, CountFrontEnd& frontEnd);
    // The count of the files of a corpus into one table; counted holds what CountCorpus found
    // (the files counted and skipped, the spread of the words over them) once the reading ends.
    CountRunResult CountCorpus(const CorpusRequest& request, CountFrontEnd& frontEnd,
                               CorpusCountHooks& hooks, CorpusCountResult& counted);
    // Partial tables added up into the table as one count of all their inputs in their order
    // would have counted them (their word rules the run's), then ordered and listed as such a
    // count; merged holds what they hold besides the words once the reading ends.
    CountRunResult CountPartialTables(const PartialTablesRequest& request, CountFrontEnd& frontEnd,
                                      PartialTablesResult& merged);

    // The concordance of a word: the same run of the same steps for the same source (its
    // settings, refusals, questions and reading), with the words going to the concordance
    // instead of the table, which keeps the last count's words; no ordering and no listing
    // follow. The front end answers as for a count (its ListAfterReading, BeginOrdering and
    // ListCountedWords are not asked). The files' names are the paths, or the corpus's names.
    CountRunResult ConcordanceOfFile(const std::string& path, bool fromStandardInput,
                                     const ConcordanceRequest& request, CountFrontEnd& frontEnd);
    // A stream's is named by the front end (SetFileNames of the concordance).
    CountRunResult ConcordanceOfStream(PeekableSource& stream, const ConcordanceRequest& request,
                                       CountFrontEnd& frontEnd);
    CountRunResult ConcordanceOfClipboard(const std::string& inputFileNamed,
                                          const ConcordanceRequest& request,
                                          CountFrontEnd& frontEnd);
    CountRunResult ConcordanceOfCorpus(const CorpusRequest& corpus,
                                       const ConcordanceRequest& request, CountFrontEnd& frontEnd,
                                       CorpusCountHooks& hooks, CorpusCountResult& counted);

    // The word a concordance looks for, as the rules of settings (and the language of the common
    // words, which decides on plurals) make the text into a word: the first word the tokenizer
    // finds in it as in clipboard text (lower-cased, an English plural as its singular, …);
    // empty when it holds none.
    static std::u16string ConcordanceWord(std::u16string_view text, const SavedSettings& settings,
                                          int intLanguageSelected = 0);

  private:
    // The tokenizer and table a reading goes to: the count's, or a concordance's.
    struct Reading;
    struct ConcordanceReading;
    CountRunResult RunFile(const std::string& path, bool fromStandardInput, CountFrontEnd& frontEnd,
                           const ConcordanceRequest* request);
    CountRunResult RunStream(PeekableSource& stream, CountFrontEnd& frontEnd,
                             const ConcordanceRequest* request);
    CountRunResult RunClipboard(const std::string& inputFileNamed, CountFrontEnd& frontEnd,
                                const ConcordanceRequest* request);
    CountRunResult RunCorpus(const CorpusRequest& corpus, CountFrontEnd& frontEnd,
                             CorpusCountHooks& hooks, CorpusCountResult& counted,
                             const ConcordanceRequest* request);
    // The steps every source starts with, up to the elapsed time; false when the run ended
    // there (result says how).
    // document: the input document's extension, which words the refusal of incompatible
    // settings (empty for a text file).
    bool Begin(const SavedSettings& settings, std::string_view document, const CountInput& input,
               CountFrontEnd& frontEnd, CountRunResult& result, Reading& reading);
    // A file's or a stream's count (or concordance) once it is examined, from the settings
    // record on.
    CountRunResult CountExamined(FileCount& count, CountFrontEnd& frontEnd, Reading& reading);
    // After a table that could not grow, the occurrences counted become those the table holds:
    // the words whose adding failed (and the parts of a split scan that could not be added
    // whole) are not in the list, so the total that describes the list leaves them out too.
    void MatchTotalToTheTable() { scanner_.lngTotalNumOccurrences = table_.TotalFrequency(); }
    // After the reading: the decision to list, the word families, the ordering, the listing,
    // and the letters the reading could not count as letters.
    CountRunResult Finish(CountFrontEnd& frontEnd,
                          const std::vector<LettersNotCounted>& lettersNotCounted);
    // The sink behind the filters outside the stages of the reading: the display of words as
    // found, or the table.
    WordSink& AfterFilters() {
        return wordsAsFound_ != nullptr ? static_cast<WordSink&>(*wordsAsFound_)
                                        : static_cast<WordSink&>(table_);
    }
    // The word path's stages of the run's reading (the sequences' stage behind the filters), in
    // place while it lives: word lists read outside the reading never pass through them. Not
    // active: nothing is put in place (a concordance's reading, which has a path of its own).
    class ReadingStages {
      public:
        ReadingStages(CountSession& session, bool active);
        ~ReadingStages();
        ReadingStages(const ReadingStages&) = delete;
        ReadingStages& operator=(const ReadingStages&) = delete;

      private:
        CountSession* session_;
    };
    // The counted forms grouped into word families in the table, in the families' language:
    // the one set, else that of the common words in use, else the guess of guessFrom's (an
    // input file's) language. Out of memory: the error, the table then empty.
    SystemError GroupWordFamilies();

    MessageBoxService& messages_;
    RunControl run_;
    WordTable table_;
    std::unique_ptr<WordsAsFoundDisplay> wordsAsFound_;
    WordFilters filters_;
    WordScanner scanner_{filters_, run_};
    // The run's settings of what the table holds: sequences of words (their stage), word
    // families (made from the table's forms after the reading), and the file whose language
    // the families take when nothing else names one.
    SavedSettings runSettings_;
    std::unique_ptr<WordSequences> sequences_;
    std::unique_ptr<WordFamilies> families_;
    std::string familyLanguageFrom_;
    DocumentReaders readers_{messages_, run_};
    ListingData listingData_;
    ListWordsRun listing_{listingData_, ListingOptions{}};
};

}  // namespace zqf
