// The order of a count run's steps, once for every source and both front ends.
#include "main_window/run/CountSession.h"

#include <exception>

#include "listing/ConcordanceSink.h"
#include "listing/PartialTableReader.h"
#include "main_window/run/ClipboardCount.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/PartialTableRules.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"
#include "settings/CommonWordsLanguage.h"

namespace zqf {
namespace {

constexpr std::u16string_view kInputNotSpecified = u"Input file not specified.";
constexpr std::u16string_view kNoFileCounted = u"No file was counted.";

// A refusal's notice as the window shows it: the exclamation icon, OK, titled program text 34.
MessageBoxRequest ErrorNotice(std::u16string_view text) {
    return {std::u16string(text), GetProgramText(kTextErrorTitle), MsgIcon::Exclamation,
            MsgButtons::OK};
}

CountRunResult Refuse(CountFrontEnd& frontEnd, const CountRefusal& refusal) {
    frontEnd.ShowRefusal(refusal);
    return {};
}

}  // namespace

// What a reading fills: the count's word path (tokenizer, filters, table), or a concordance's.
struct CountSession::Reading {
    WordScanner& scanner;
    WordFilters& filters;
    WordTable& table;
    ConcordanceSink* sink = nullptr;  // a concordance's
    const ConcordanceRequest* request = nullptr;
};

// A concordance's word path: its tokenizer, the run's filters (their settings and word lists
// taken from the count's once those are ready) and its sink at the end, where the count's path
// has the table; and a table that stays empty: the steps read the table's options and the number
// of its words (none, so a stop ends the reading at once).
struct CountSession::ConcordanceReading {
    ConcordanceReading(const ConcordanceRequest& request, RunControl& run)
        : sink(request.word, *request.concordance), filters(sink), scanner(filters, run) {
        sink.ReadBy(scanner);
    }
    ConcordanceSink sink;
    WordFilters filters;
    WordTable table;
    WordScanner scanner;
};

CountSession::CountSession(MessageBoxService& messages) : messages_(messages), filters_(table_) {}

CountSession::CountSession(MessageBoxService& messages, YieldThrottle& throttle,
                           WordDisplayHooks* wordsAsFound)
    : messages_(messages),
      run_(throttle),
      wordsAsFound_(wordsAsFound != nullptr
                        ? std::make_unique<WordsAsFoundDisplay>(table_, *wordsAsFound)
                        : nullptr),
      filters_(wordsAsFound_ != nullptr ? static_cast<WordSink&>(*wordsAsFound_)
                                        : static_cast<WordSink&>(table_)) {}

bool CountSession::Begin(const SavedSettings& settings, std::string_view document,
                         const CountInput& input, CountFrontEnd& frontEnd, CountRunResult& result,
                         Reading& reading) {
    if (auto refusal =
            IncompatibleSettings(settings.chkUTF8 == 1, settings.chkOnly7bitASCII != 0, document)) {
        result = Refuse(frontEnd, CountRefusal(CountRefusalReason::IncompatibleSettings, *refusal));
        return false;
    }
    // The word lists are read and folded in the word mode of the options set here.
    ConfigureScan(settings, scanner_, filters_, table_, wordsAsFound_.get());
    filters_.SetNext(AfterFilters());
    // A concordance keeps the last count's table, with its families and what it counted.
    if (reading.sink == nullptr) {
        runSettings_ = settings;
        // A new count lists no families of the last one.
        listingData_.familyMembers = nullptr;
        families_.reset();
        sequences_ =
            settings.intWordSequenceLength >= kShortestWordSequence
                ? std::make_unique<WordSequences>(settings.intWordSequenceLength, AfterFilters())
                : nullptr;
    }
    if (!frontEnd.PrepareWordLists(input)) {
        result = {};
        return false;
    }
    if (reading.sink != nullptr) {
        // The concordance's path under the same rules, with the word lists just made ready for
        // the count's filters; the language they chose decides on plurals.
        ConfigureScan(settings, reading.scanner, reading.filters, reading.table);
        reading.filters.TakeSettingsOf(filters_);
        reading.scanner.intLanguageSelected = scanner_.intLanguageSelected;
        if (reading.request->asTyped) {
            const std::u16string word =
                ConcordanceWord(reading.request->word, settings, scanner_.intLanguageSelected);
            if (word.empty()) {
                result =
                    Refuse(frontEnd,
                           CountRefusal(CountRefusalReason::NotAWord,
                                        ErrorNotice(u"\u201C" + reading.request->word +
                                                    u"\u201D is not a word under these rules.")));
                return false;
            }
            reading.sink->SetWord(word);
        }
        StartCountRun(reading.scanner);
    } else {
        StartCountRun(scanner_, wordsAsFound_.get());
    }
    frontEnd.BeginRun();
    // A file that cannot be written is reported before anything is counted.
    const OutputFileCheck output = frontEnd.CheckOutputFile();
    if (!output.canBeWritten) {
        result = {static_cast<bool>(output.error), output.error};
        return false;
    }
    frontEnd.StartElapsedTime();
    return true;
}

CountRunResult CountSession::CountFile(const std::string& path, bool fromStandardInput,
                                       CountFrontEnd& frontEnd) {
    return RunFile(path, fromStandardInput, frontEnd, nullptr);
}

CountRunResult CountSession::ConcordanceOfFile(const std::string& path, bool fromStandardInput,
                                               const ConcordanceRequest& request,
                                               CountFrontEnd& frontEnd) {
    return RunFile(path, fromStandardInput, frontEnd, &request);
}

CountRunResult CountSession::RunFile(const std::string& path, bool fromStandardInput,
                                     CountFrontEnd& frontEnd, const ConcordanceRequest* request) {
    std::optional<ConcordanceReading> concordance;
    if (request != nullptr) {
        concordance.emplace(*request, run_);
        if (request->concordance->FileNames().empty()) {
            request->concordance->SetFileNames({Utf8ToUtf16(path)});
        }
    }
    Reading reading{concordance ? concordance->scanner : scanner_,
                    concordance ? concordance->filters : filters_,
                    concordance ? concordance->table : table_,
                    concordance ? &concordance->sink : nullptr, request};
    // A document's extraction goes with the count, on every way out.
    FileCount count(reading.scanner, reading.filters, reading.table, readers_, messages_,
                    frontEnd.ReadingDisplay());
    count.ReadInto(reading.sink);
    count.Examine(path, fromStandardInput);
    return CountExamined(count, frontEnd, reading);
}

CountRunResult CountSession::CountStream(PeekableSource& stream, CountFrontEnd& frontEnd) {
    return RunStream(stream, frontEnd, nullptr);
}

CountRunResult CountSession::ConcordanceOfStream(PeekableSource& stream,
                                                 const ConcordanceRequest& request,
                                                 CountFrontEnd& frontEnd) {
    return RunStream(stream, frontEnd, &request);
}

CountRunResult CountSession::RunStream(PeekableSource& stream, CountFrontEnd& frontEnd,
                                       const ConcordanceRequest* request) {
    std::optional<ConcordanceReading> concordance;
    if (request != nullptr) concordance.emplace(*request, run_);
    Reading reading{concordance ? concordance->scanner : scanner_,
                    concordance ? concordance->filters : filters_,
                    concordance ? concordance->table : table_,
                    concordance ? &concordance->sink : nullptr, request};
    FileCount count(reading.scanner, reading.filters, reading.table, readers_, messages_,
                    frontEnd.ReadingDisplay());
    count.ReadInto(reading.sink);
    count.ExamineStream(stream);
    return CountExamined(count, frontEnd, reading);
}

CountRunResult CountSession::CountExamined(FileCount& count, CountFrontEnd& frontEnd,
                                           Reading& reading) {
    InputFacts& input = count.Facts();
    const std::string& path = input.path;
    const ConcordanceRequest* request = reading.request;
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::File, .file = &input});
    // Before anything looks at the input's content.
    count.SetDecompression(settings.chkDecompress != 0);
    CountRunResult result;
    if (!Begin(settings, input.IsDocument() ? input.extension : std::string(),
               {.source = CountSource::File, .file = &input}, frontEnd, result, reading)) {
        return result;
    }
    // A concordance's words go to its sink as words, never as sequences.
    const ReadingStages stages(*this, request == nullptr);
    if (request == nullptr) {
        count.SetSequences(sequences_.get());
        familyLanguageFrom_ = input.kind == InputKind::Stream ? std::string() : path;
    }
    if (path.empty()) {
        return Refuse(frontEnd, CountRefusal(CountRefusalReason::InputNotNamed,
                                             ErrorNotice(kInputNotSpecified), path));
    }

    // The checks and questions before the reading.
    frontEnd.BeginFileSource();
    // Another name of the same file is refused as well: the list would replace the input.
    const auto outputIsInput = [&] {
        const std::string output = frontEnd.OutputFileNamed();
        return !output.empty() && OutputIsInput(output, input, /*anotherName=*/true);
    };
    const auto refuseOutputIsInput = [&] {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::OutputIsInput,
                                   ErrorNotice(kOutputSameAsInput), frontEnd.OutputFileNamed()));
    };
    if (outputIsInput()) return refuseOutputIsInput();
    int64_t totalBytes = 0;
    if (input.IsDocument()) {
        const int64_t size = count.PrepareDocument();
        if (size == kDocxNoTempFolder) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::NoTempFolder,
                                                 ErrorNotice(kUnableToCreateTempFolder), path,
                                                 count.PrepareErrno()));
        }
        if (size < 0) return Refuse(frontEnd, CountRefusal(CountRefusalReason::Document, {}, path));
        totalBytes = size;
    } else {
        if (!frontEnd.CheckFileSource(input)) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::InputFile, {}, path));
        }
        if (!count.CheckTextFile()) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::NotText, {}, path));
        }
        if (request != nullptr && request->utf8) {
            // Read again with the encoding its count settled.
            count.SetEncoding(*request->utf8);
            settings.chkUTF8 = *request->utf8 ? 1 : 0;
        } else if (!count.DecideEncoding(settings)) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::EncodingCancelled, {}, path));
        }
        runSettings_.chkUTF8 = settings.chkUTF8;  // as the file is read, and its language guessed
        totalBytes = input.size;
    }
    frontEnd.InputAccepted(input, settings);
    if (totalBytes > kLargeInputBytes && frontEnd.OutputFileNamed().empty()) {
        const MsgAnswer answer = frontEnd.AskLargeInput();
        if (answer == MsgAnswer::Cancel) {
            return Refuse(frontEnd,
                          CountRefusal(CountRefusalReason::LargeInputCancelled, {}, path));
        }
        // The output file just named may be the input.
        if (answer == MsgAnswer::Yes && outputIsInput()) return refuseOutputIsInput();
    }
    if (OutputIsDocx(frontEnd.OutputFileNamed())) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::OutputIsDocx,
                                   ErrorNotice(kOutputCannotBeDocx), frontEnd.OutputFileNamed()));
    }

    // The reading: from here on an error ends it, and the words counted before are listed.
    frontEnd.BeginReading(
        {.source = CountSource::File, .file = &input, .showsProgress = count.ShowsProgress()});
    ReadingEnd end(CountSource::File, kFileScanProcedure);
    end.file = &input;
    FileCountResult scanned;
    try {
        scanned = count.Scan();
    } catch (const std::exception& exception) {
        end.error = ErrorOfException(exception);
        end.tableError = true;
        scanned.gathered = true;
    }
    end.gathered = scanned.gathered;
    end.bytesRead = scanned.scan.bytesCounted;
    if (!end.error && scanned.tableError) {
        end.error = scanned.tableError;
        end.tableError = true;
    } else if (!end.error) {
        end.error = scanned.scan.error;
        end.change = scanned.scan.change;
        end.decompression = scanned.scan.decompression;
    }
    if (end.tableError && request == nullptr) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    if (!scanned.gathered) return {};
    if (request != nullptr) return {true, end.tableError ? end.error : SystemError{}};
    std::vector<LettersNotCounted> letters;
    if (scanned.lettersOutsideAnsi > 0) letters.push_back({path, {}, scanned.lettersOutsideAnsi});
    return Finish(frontEnd, letters);
}

CountRunResult CountSession::CountClipboard(const std::string& inputFileNamed,
                                            CountFrontEnd& frontEnd) {
    return RunClipboard(inputFileNamed, frontEnd, nullptr);
}

CountRunResult CountSession::ConcordanceOfClipboard(const std::string& inputFileNamed,
                                                    const ConcordanceRequest& request,
                                                    CountFrontEnd& frontEnd) {
    return RunClipboard(inputFileNamed, frontEnd, &request);
}

CountRunResult CountSession::RunClipboard(const std::string& inputFileNamed,
                                          CountFrontEnd& frontEnd,
                                          const ConcordanceRequest* request) {
    std::optional<ConcordanceReading> concordance;
    if (request != nullptr) {
        concordance.emplace(*request, run_);
        if (request->concordance->FileNames().empty()) {
            request->concordance->SetFileNames({u"clipboard"});
        }
    }
    Reading reading{concordance ? concordance->scanner : scanner_,
                    concordance ? concordance->filters : filters_,
                    concordance ? concordance->table : table_,
                    concordance ? &concordance->sink : nullptr, request};
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::Clipboard});
    CountRunResult result;
    const std::string named =
        IsDocumentFile(inputFileNamed) ? LowerCaseExtensionOf(inputFileNamed) : std::string();
    if (!Begin(settings, named, {.source = CountSource::Clipboard}, frontEnd, result, reading)) {
        return result;
    }
    const ReadingStages stages(*this, request == nullptr);
    if (request == nullptr) familyLanguageFrom_.clear();
    std::u16string* text = frontEnd.ClipboardText();
    if (text == nullptr) return Refuse(frontEnd, CountRefusal(CountRefusalReason::Clipboard));
    if (!ClipboardTextAcceptable(*text, reading.scanner)) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::NotWords,
                                   ClipboardNotWordsNotice(AcceptedInEveryScript(*text))));
    }
    // From here on the run goes on to the listing, whatever happens.
    ReadingEnd end(CountSource::Clipboard, kClipboardScanProcedure);
    try {
        frontEnd.BeginReading({.source = CountSource::Clipboard});
        // A concordance numbers the text's lines.
        end.error = CountClipboardText(*text, reading.scanner, reading.table,
                                       /*numberedLines=*/request != nullptr);
    } catch (const std::exception& exception) {
        end.error = ErrorOfException(exception);
    }
    end.tableError = static_cast<bool>(end.error);
    if (end.tableError && request == nullptr) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    if (request != nullptr) return {true, end.error};
    std::vector<LettersNotCounted> letters;
    if (scanner_.lngLettersOutsideAnsi > 0) {
        letters.push_back({{}, {}, scanner_.lngLettersOutsideAnsi});
    }
    return Finish(frontEnd, letters);
}

CountRunResult CountSession::CountCorpus(const CorpusRequest& request, CountFrontEnd& frontEnd,
                                         CorpusCountHooks& hooks, CorpusCountResult& counted) {
    return RunCorpus(request, frontEnd, hooks, counted, nullptr);
}

CountRunResult CountSession::ConcordanceOfCorpus(const CorpusRequest& corpus,
                                                 const ConcordanceRequest& request,
                                                 CountFrontEnd& frontEnd, CorpusCountHooks& hooks,
                                                 CorpusCountResult& counted) {
    return RunCorpus(corpus, frontEnd, hooks, counted, &request);
}

CountRunResult CountSession::RunCorpus(const CorpusRequest& request, CountFrontEnd& frontEnd,
                                       CorpusCountHooks& hooks, CorpusCountResult& counted,
                                       const ConcordanceRequest* concordanceRequest) {
    std::optional<ConcordanceReading> concordance;
    if (concordanceRequest != nullptr) concordance.emplace(*concordanceRequest, run_);
    Reading reading{concordance ? concordance->scanner : scanner_,
                    concordance ? concordance->filters : filters_,
                    concordance ? concordance->table : table_,
                    concordance ? &concordance->sink : nullptr, concordanceRequest};
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::Corpus});
    // The files, each left-out entry at its place; the output file is never one of them.
    std::vector<CorpusFile> files =
        ListCorpusFiles(request.inputs, request.recursive, frontEnd.OutputFileNamed());
    if (request.shard) files = CorpusShard(files, *request.shard);
    if (concordanceRequest != nullptr) {
        std::vector<std::u16string> names;
        names.reserve(files.size());
        for (const CorpusFile& file : files) names.push_back(file.Name());
        concordanceRequest->concordance->SetFileNames(std::move(names));
    }
    CountRunResult result;
    if (!Begin(settings, /*document=*/"", {.source = CountSource::Corpus, .files = &files},
               frontEnd, result, reading)) {
        return result;
    }
    if (concordanceRequest == nullptr) familyLanguageFrom_.clear();
    for (const CorpusFile& file : files) {
        if (concordanceRequest != nullptr) break;
        if (file.skipped.empty() && file.stream == nullptr && !file.fromStandardInput) {
            familyLanguageFrom_ = file.path;
            // Its language is guessed as the file looks, as its own count would read it.
            if (settings.chkWordFamilies != 0) {
                InputFacts facts = ExamineInput(file.path);
                runSettings_.chkUTF8 = ClassifyInput(facts).looksUtf8 ? 1 : 0;
            }
            break;
        }
    }
    // The files' own refusals leave them out one by one; a document as the output file would
    // refuse every one.
    if (OutputIsDocx(frontEnd.OutputFileNamed())) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::OutputIsDocx,
                                   ErrorNotice(kOutputCannotBeDocx), frontEnd.OutputFileNamed()));
    }
    frontEnd.BeginReading({.source = CountSource::Corpus});
    CorpusCountOptions options = request.options;
    // Each file's encoding question is settled in a copy of the record, as for that file alone.
    options.settings = settings;
    options.split = reading.sink;
    counted = zqf::CountCorpus(files, options, reading.scanner, reading.filters, reading.table,
                               readers_, messages_, hooks);
    ReadingEnd end(CountSource::Corpus, kFileScanProcedure);
    end.error = counted.tableError;
    end.tableError = static_cast<bool>(counted.tableError);
    if (end.tableError && concordanceRequest == nullptr) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    // A part of a collection may hold no file that counts.
    if (counted.filesCounted == 0 && !frontEnd.KeepsCountedWords()) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::NoFileCounted, ErrorNotice(kNoFileCounted)));
    }
    if (concordanceRequest != nullptr) return {true, end.error};
    return Finish(frontEnd, counted.lettersNotCounted);
}

CountSession::ReadingStages::ReadingStages(CountSession& session, bool active)
    : session_(active ? &session : nullptr) {
    if (session_ != nullptr && session.sequences_) session.filters_.SetNext(*session.sequences_);
}

CountSession::ReadingStages::~ReadingStages() {
    if (session_ != nullptr) session_->filters_.SetNext(session_->AfterFilters());
}

SystemError CountSession::GroupWordFamilies() {
    int language = runSettings_.intWordFamilyLanguage;
    if (language < 0 || language >= kAllLanguagesIndex) {
        language =
            CommonWordsLanguageInUse(runSettings_.chkIgnoreCommonWords != 0,
                                     runSettings_.strCommonWordsFile, scanner_.intLanguageSelected);
    }
    if (language < 0 && !familyLanguageFrom_.empty()) {
        language =
            LanguageIndexOfCode(LanguageCodeOfFile(familyLanguageFrom_, runSettings_.chkUTF8 == 1));
    }
    if (language < 0 || language >= kAllLanguagesIndex) language = 0;
    families_ = std::make_unique<WordFamilies>(language, table_);
    SystemError error = TrapOutOfMemory([&] {
        families_->TakeForms(std::move(table_));
        table_ = families_->Forms().EmptyCopy();
        families_->HandOnFamilies(&run_);
    });
    if (error) {
        families_.reset();
        table_.Reset();
        MatchTotalToTheTable();
    }
    return error;
}

ListingData CountSession::ListingOfTable() const {
    ListingData data = ListingData::Of(table_);
    if (families_ != nullptr) {
        data.familyMembers = [families = families_.get(), table = &table_](int64_t index) {
            return families->MembersAt(table->DiscoveryPlace(index));
        };
    }
    return data;
}

CountRunResult CountSession::CountPartialTables(const PartialTablesRequest& request,
                                                CountFrontEnd& frontEnd,
                                                PartialTablesResult& merged) {
    // The word rules are the tables': the first one's header gives them to the run, whose
    // options (the Unicode word mode's order) and word lists (which the statistics name) they
    // are. A table that cannot be read is refused when the tables are read; the first is then
    // read on from its header.
    PartialTableReader first;
    if (!request.tables.empty()) {
        const PartialTableInput& table = request.tables.front();
        if (table.stream != nullptr) {
            first.Open(*table.stream);
        } else {
            first.Open(table.path);
        }
    }
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::PartialTables});
    if (!first.Error()) ApplyPartialTableRules(first.Facts().rules, settings, filters_);
    CountRunResult result;
    Reading reading{scanner_, filters_, table_};
    if (!Begin(settings, /*document=*/"", {.source = CountSource::PartialTables}, frontEnd, result,
               reading)) {
        return result;
    }
    const std::string output = frontEnd.OutputFileNamed();
    for (const PartialTableInput& table : request.tables) {
        if (!output.empty() && table.stream == nullptr &&
            OutputIsInput(output, ExamineInput(table.path, false), true)) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::OutputIsInput,
                                                 ErrorNotice(kOutputSameAsInput), output));
        }
    }
    if (OutputIsDocx(output)) {
        return Refuse(frontEnd, CountRefusal(CountRefusalReason::OutputIsDocx,
                                             ErrorNotice(kOutputCannotBeDocx), output));
    }

    frontEnd.BeginReading({.source = CountSource::PartialTables});
    ReadingEnd end(CountSource::PartialTables, kFileScanProcedure);
    // The tables are the words of this run alone, as a count starts from an empty table.
    table_.Reset();
    PartialTableMerge merge(table_, request.fileCounts, request.perFileCounts);
    std::u16string refusal;
    try {
        refusal = merge.AddTables(request.tables, &first);
    } catch (const std::exception& exception) {
        end.error = ErrorOfException(exception);
        end.tableError = true;
    }
    merged.facts = merge.Facts();
    merged.files = std::move(merge.Files());
    // The occurrences of all words found, as the reading of all the inputs would have added
    // them up.
    scanner_.lngTotalNumOccurrences = merged.facts.totalOccurrences;
    frontEnd.EndReading(end);
    if (!refusal.empty()) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::PartialTable, ErrorNotice(refusal)));
    }
    if (merged.facts.filesCounted == 0 && !frontEnd.KeepsCountedWords()) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::NoFileCounted, ErrorNotice(kNoFileCounted)));
    }
    // The letters the tables' counts did not count, as those counts would have said after the
    // listing, in the order of the tables.
    std::vector<LettersNotCounted> letters;
    letters.reserve(merged.facts.lettersNotCounted.size());
    for (const PartialTableLetters& file : merged.facts.lettersNotCounted) {
        letters.push_back({{}, file.name, file.letters});
    }
    return Finish(frontEnd, letters);
}

std::u16string CountSession::ConcordanceWord(std::u16string_view text,
                                             const SavedSettings& settings,
                                             int intLanguageSelected) {
    // The first word the clipboard's count of the text hands on, past the filters' options (no
    // word lists: a word to ignore is still a word, with no places).
    class FirstWord : public WordSink {
      public:
        void GetWords2(std::u16string_view word) override { AddWordToList(word); }
        void AddWordToList(std::u16string_view word) override {
            if (!found) first.assign(word);
            found = true;
        }
        std::u16string first;
        bool found = false;
    };
    FirstWord sink;
    WordFilters filters(sink);
    RunControl run;
    WordScanner scanner(filters, run);
    WordTable table;
    ConfigureScan(settings, scanner, filters, table);
    StartCountRun(scanner);
    scanner.intLanguageSelected = intLanguageSelected;
    std::u16string copy(text);
    CountClipboardText(copy, scanner, table);
    return sink.first;
}

CountRunResult CountSession::Finish(CountFrontEnd& frontEnd,
                                    const std::vector<LettersNotCounted>& lettersNotCounted) {
    if (!frontEnd.ListAfterReading(run_.StopRequested())) return {};
    if (frontEnd.KeepsCountedWords()) {
        frontEnd.KeepCountedWords();
        return {true, {}};
    }
    // Word families are made of the forms counted; sequences of words are no forms.
    if (runSettings_.chkWordFamilies != 0 && !sequences_) {
        if (SystemError error = GroupWordFamilies()) return {true, error};
    }
    frontEnd.BeginOrdering();
    // The sort by sort key and the three steps after it, each shown before it runs.
    if (SystemError error = OrderWordTable(table_, run_, frontEnd.OrderingDisplay())) {
        return {true, error};
    }
    frontEnd.ListCountedWords();
    if (!lettersNotCounted.empty()) frontEnd.ShowLettersNotCounted(lettersNotCounted);
    return {true, {}};
}

}  // namespace zqf
