// The order of a count run's steps, once for every source and both front ends.
#include "main_window/run/CountSession.h"

#include <exception>

#include "listing/PartialTableReader.h"
#include "main_window/run/ClipboardCount.h"
#include "main_window/run/CountRun.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/PartialTableRules.h"
#include "services/ErrorReport.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"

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
                         const CountInput& input, CountFrontEnd& frontEnd, CountRunResult& result) {
    if (auto refusal =
            IncompatibleSettings(settings.chkUTF8 == 1, settings.chkOnly7bitASCII != 0, document)) {
        result = Refuse(frontEnd, CountRefusal(CountRefusalReason::IncompatibleSettings, *refusal));
        return false;
    }
    // The word lists are read and folded in the word mode of the options set here.
    ConfigureScan(settings, scanner_, filters_, table_, wordsAsFound_.get());
    if (!frontEnd.PrepareWordLists(input)) {
        result = {};
        return false;
    }
    StartCountRun(scanner_, wordsAsFound_.get());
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
    // A document's extraction goes with the count, on every way out.
    FileCount count(scanner_, filters_, table_, readers_, messages_, frontEnd.ReadingDisplay());
    count.Examine(path, fromStandardInput);
    return CountExamined(count, frontEnd);
}

CountRunResult CountSession::CountStream(PeekableSource& stream, CountFrontEnd& frontEnd) {
    FileCount count(scanner_, filters_, table_, readers_, messages_, frontEnd.ReadingDisplay());
    count.ExamineStream(stream);
    return CountExamined(count, frontEnd);
}

CountRunResult CountSession::CountExamined(FileCount& count, CountFrontEnd& frontEnd) {
    InputFacts& input = count.Facts();
    const std::string& path = input.path;
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::File, .file = &input});
    CountRunResult result;
    if (!Begin(settings, input.IsDocument() ? input.extension : std::string(),
               {.source = CountSource::File, .file = &input}, frontEnd, result)) {
        return result;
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
        if (!count.DecideEncoding(settings)) {
            return Refuse(frontEnd, CountRefusal(CountRefusalReason::EncodingCancelled, {}, path));
        }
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
    }
    if (end.tableError) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    if (!scanned.gathered) return {};
    return Finish(frontEnd);
}

CountRunResult CountSession::CountClipboard(const std::string& inputFileNamed,
                                            CountFrontEnd& frontEnd) {
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::Clipboard});
    CountRunResult result;
    const std::string named =
        IsDocumentFile(inputFileNamed) ? LowerCaseExtensionOf(inputFileNamed) : std::string();
    if (!Begin(settings, named, {.source = CountSource::Clipboard}, frontEnd, result)) {
        return result;
    }
    std::u16string* text = frontEnd.ClipboardText();
    if (text == nullptr) return Refuse(frontEnd, CountRefusal(CountRefusalReason::Clipboard));
    if (!ClipboardTextAcceptable(*text, scanner_)) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::NotWords, ClipboardNotWordsNotice()));
    }
    // From here on the run goes on to the listing, whatever happens.
    ReadingEnd end(CountSource::Clipboard, kClipboardScanProcedure);
    try {
        frontEnd.BeginReading({.source = CountSource::Clipboard});
        end.error = CountClipboardText(*text, scanner_, table_);
    } catch (const std::exception& exception) {
        end.error = ErrorOfException(exception);
    }
    end.tableError = static_cast<bool>(end.error);
    if (end.tableError) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    return Finish(frontEnd);
}

CountRunResult CountSession::CountCorpus(const CorpusRequest& request, CountFrontEnd& frontEnd,
                                         CorpusCountHooks& hooks, CorpusCountResult& counted) {
    SavedSettings settings = frontEnd.RunSettings({.source = CountSource::Corpus});
    // The files, each left-out entry at its place; the output file is never one of them.
    std::vector<CorpusFile> files =
        ListCorpusFiles(request.inputs, request.recursive, frontEnd.OutputFileNamed());
    if (request.shard) files = CorpusShard(files, *request.shard);
    CountRunResult result;
    if (!Begin(settings, /*document=*/"", {.source = CountSource::Corpus, .files = &files},
               frontEnd, result)) {
        return result;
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
    counted =
        zqf::CountCorpus(files, options, scanner_, filters_, table_, readers_, messages_, hooks);
    ReadingEnd end(CountSource::Corpus, kFileScanProcedure);
    end.error = counted.tableError;
    end.tableError = static_cast<bool>(counted.tableError);
    if (end.tableError) MatchTotalToTheTable();
    frontEnd.EndReading(end);
    // A part of a collection may hold no file that counts.
    if (counted.filesCounted == 0 && !frontEnd.KeepsCountedWords()) {
        return Refuse(frontEnd,
                      CountRefusal(CountRefusalReason::NoFileCounted, ErrorNotice(kNoFileCounted)));
    }
    return Finish(frontEnd);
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
    if (!Begin(settings, /*document=*/"", {.source = CountSource::PartialTables}, frontEnd,
               result)) {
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
    return Finish(frontEnd);
}

CountRunResult CountSession::Finish(CountFrontEnd& frontEnd) {
    if (!frontEnd.ListAfterReading(run_.StopRequested())) return {};
    if (frontEnd.KeepsCountedWords()) {
        frontEnd.KeepCountedWords();
        return {true, {}};
    }
    frontEnd.BeginOrdering();
    // The sort by sort key and the three steps after it, each shown before it runs.
    if (SystemError error = OrderWordTable(table_, run_, frontEnd.OrderingDisplay())) {
        return {true, error};
    }
    frontEnd.ListCountedWords();
    return {true, {}};
}

}  // namespace zqf
