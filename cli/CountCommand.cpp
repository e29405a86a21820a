// The count run of the command line: the count session's steps, the same as the window's run,
// with the command line's answers (its refusals name the files they are about; questions are
// answered as a user who wants the count to go on would answer them) and its own listing on
// standard output or into the output file. Every notice goes to standard error.
#include "cli/CountCommand.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "cli/CommandWordLists.h"
#include "cli/CorpusProgressLine.h"
#include "cli/CountCommandMessages.h"
#include "cli/CountCommandOptions.h"
#include "cli/DescriptorStreamBuffer.h"
#include "cli/StandardInput.h"
#include "cli/TerminalProgress.h"
#include "cli/WithoutInformation.h"
#include "input/InputFacts.h"
#include "input/TextFileClassification.h"
#include "listing/Concordance.h"
#include "listing/FileColumnsSink.h"
#include "listing/FileFrequencies.h"
#include "listing/ListingOptions.h"
#include "listing/NoWordsMessage.h"
#include "listing/OutputFile.h"
#include "listing/OutputFileKind.h"
#include "listing/PartialTableWriter.h"
#include "listing/RelativeColumnsSink.h"
#include "listing/StatisticsTexts.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "main_window/run/CorpusCount.h"
#include "main_window/run/CorpusFiles.h"
#include "main_window/run/CountFrontEnd.h"
#include "main_window/run/CountSession.h"
#include "main_window/run/CountSettings.h"
#include "main_window/run/CountStatistics.h"
#include "main_window/run/FileCount.h"
#include "main_window/run/PartialTableRules.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileReplacement.h"
#include "services/FileSystem.h"
#include "services/NumberFormat.h"
#include "services/PathText.h"
#include "services/ProgramFolder.h"
#include "services/ProgramText.h"
#include "services/SystemError.h"
#include "settings/SettingsFile.h"
#include "word_table/WordTable.h"

#ifndef ZQF_VERSION
#define ZQF_VERSION "0"
#endif

namespace zqf {
namespace {

constexpr int kExitListed = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

std::u16string FromUtf8(const std::string& text) { return Utf8ToUtf16(text); }

// What notices and a column call standard input.
constexpr std::u16string_view kStandardInputName = u"standard input";

// Applies the options in their order to the record the windows would hold.
std::u16string ApplySteps(const CountCommandOptions& options, SavedSettings& settings,
                          CommonWordsChoice& commonWords) {
    for (const SettingStep& step : options.steps) {
        if (std::u16string error = ApplySettingStep(step, settings, commonWords); !error.empty()) {
            return error;
        }
    }
    return {};
}

// How --encoding is named in a partial table's word rules.
std::u16string_view EncodingName(EncodingChoice encoding) {
    switch (encoding) {
        case EncodingChoice::Utf8:
            return u"utf8";
        case EncodingChoice::Ansi:
            return u"ansi";
        case EncodingChoice::Auto:
            break;
    }
    return u"auto";
}

// The refusal of a file whose folder takes no new file, up to what became of the count.
std::u16string FolderTakesNoNewFileText(const SystemError& error) {
    return u"Output file cannot be replaced: its folder takes no new file (" +
           ReasonText(MakeSystemError(error.number)) +
           u"), and the list is only ever written to a new file beside it that replaces it "
           u"when complete";
}

// "-o -": the output file's bytes go to standard output.
bool IsStandardOutput(const std::optional<std::string>& outputFile) {
    return outputFile && *outputFile == "-";
}

// The command line's count: the count session's steps for one input or a corpus, with the
// command line's answers at each decision (it implements only those).
class CountCommand : private CountFrontEnd {
  public:
    CountCommand(std::istream& in, std::ostream& out, std::ostream& err,
                 const CountCommandEnvironment& environment)
        : in_(in),
          out_(out),
          err_(err),
          environment_(environment),
          messages_(err),
          progress_(err, environment.stderrIsTerminal),
          session_(messages_) {
        // A document's reading draws the same bar as the file scan.
        session_.Readers().SetHooks(&progress_);
        if (environment.tableWordLimit > 0) {
            session_.Table().SetCapacityLimit(environment.tableWordLimit);
        }
    }
    ~CountCommand() override = default;
    CountCommand(const CountCommand&) = delete;
    CountCommand& operator=(const CountCommand&) = delete;

    int Run(const std::vector<std::string>& args);
    // Flushes both streams; a failed write (other than to a closed pipe) makes the status 1.
    int Finish(int status);

  private:
    int Usage(const std::string& message) {
        err_ << "zqf-count: " << message << "\nTry 'zqf-count --help' for more information.\n";
        return kExitUsage;
    }
    int Refuse(const std::u16string& text) {
        messages_.Notice(text);
        return kExitRefused;
    }
    // A notice about one file: "zqf-count: PATH: text".
    int RefuseFile(const std::string& path, const std::u16string& text) {
        return Refuse(messages_.NameOf(path) + u": " + text);
    }
    // An output file named .csv, .tsv or .json is written as that table when nothing chose a
    // kind or the comma layout (--output-format, --commas, a settings file): a data tool reads
    // such a file as UTF-8 and would choke on the Windows-1252 text and its hint lines.
    void KindByExtension() {
        if (!ToFile() || settings_.intOutputFileFormat != static_cast<int>(OutputFileKind::Ansi) ||
            settings_.chkOutputWithCommas != 0) {
            return;
        }
        for (const SettingStep& step : options_.steps) {
            if (step.flag != nullptr &&
                (step.flag->name == "--output-format" || step.flag->name == "--commas")) {
                return;
            }
        }
        if (std::optional<OutputFileKind> kind =
                OutputFileKindOfExtension(LowerCaseExtensionOf(*options_.outputFile))) {
            settings_.intOutputFileFormat = static_cast<int>(*kind);
        }
    }
    void ReportUnrepresentableWords(int64_t count) {
        if (count == 0) return;
        messages_.Notice(UnrepresentableWordsNotice(count) +
                         u" Use --output-format csv, csv-bom, tsv or json.");
    }
    // -o names a file (not standard output).
    bool ToFile() const { return options_.outputFile && !IsStandardOutput(options_.outputFile); }
    bool OutputFileCanBeWritten(const std::string& path);
    std::string UsageOfFileColumns() const;
    bool ManyFileColumnsConfirmed(const std::vector<CorpusFile>& files);
    bool ManyFileColumnsConfirmed(int64_t counted);
    std::string FirstTextFile(const std::vector<CorpusFile>& files, bool& looksUtf8) const;
    // The corpus of the inputs (standard input as a stream, or a document's copy); false when
    // standard input cannot be read (said why).
    bool CorpusOfInputs(StandardInput& standardInput, CorpusRequest& request);
    int CountInputs();
    int MergePartialTables();
    // --concordance: the lines of the word's places instead of the list, written as they are
    // found, through the count session's steps for the inputs.
    int RunConcordance();
    // The exit status of a run the session ended.
    int StatusOf(const CountRunResult& result);
    bool ListWords();
    void ListOnStandardOutput(const ListingData& data, const ListingOptions& listing,
                              const std::function<bool(std::string_view)>& writeOut);

    // The answers to the count session.
    SavedSettings RunSettings(const CountInput& input) override;
    bool PrepareWordLists(const CountInput& input) override;
    OutputFileCheck CheckOutputFile() override;
    std::string OutputFileNamed() const override { return ToFile() ? *options_.outputFile : ""; }
    void ShowRefusal(const CountRefusal& refusal) override;
    bool CheckFileSource(const InputFacts& input) override;
    FileCountHooks* ReadingDisplay() override { return &progress_; }
    void EndReading(const ReadingEnd& end) override;
    // Memory ran out while the words were counted: nothing is listed (a partial list would
    // replace the previous output file, or stand on standard output, as if it were the count).
    bool ListAfterReading(bool /*stopped*/) override;
    void ListCountedWords() override;
    bool KeepsCountedWords() const override { return options_.partial; }
    void KeepCountedWords() override;
    void ShowLettersNotCounted(const std::vector<LettersNotCounted>& letters) override;

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    CountCommandEnvironment environment_;
    CountCommandMessages messages_;
    CountCommandOptions options_;
    SavedSettings settings_;
    CommonWordsChoice commonWords_;
    // The progress bar outlives the session, whose document reader draws on it.
    TerminalProgress progress_;
    CountSession session_;
    // A count of several inputs or a folder; what its count found, and its progress line.
    bool corpus_ = false;
    bool concordance_ = false;
    CorpusCountResult corpusCount_;
    // A merge of partial tables: what they hold besides their words.
    PartialTablesResult partialTables_;
    std::optional<CorpusProgressLine> corpusProgress_;
    // The reading ended early (a reading error, a table that could not grow): the words before
    // are listed, and the status is 1.
    bool countFailed_ = false;
    bool outOfMemory_ = false;   // the table could not grow: nothing is listed
    bool usageRefused_ = false;  // the count was refused with a usage error
    int listStatus_ = kExitRefused;
    // How the words are spread over the files, when a column of it is asked for.
    std::optional<FileFrequencies> files_;
    std::u16string singleFileName_;  // what the column of a single input's file is called
};

int CountCommand::Run(const std::vector<std::string>& args) {
    options_.standardInputWithoutInputs = !environment_.stdinIsTerminal;
    std::string usageError = ParseCountCommandOptions(args, options_);
    if (!usageError.empty()) return Usage(usageError);
    if (options_.help) {
        out_ << CountCommandUsage();
        return kExitListed;
    }
    if (options_.version) {
        out_ << "zqf-count " << ZQF_VERSION << "\n";
        return kExitListed;
    }
    int32_t status = LoadProgramText("zqf.dat");
    if (status <= 0) {
        const std::string path = ProgramTextPath("zqf.dat");
        messages_.AboutFile(FromUtf8(path), messages_.NameOf(path));
        ReportProgramTextFailure(messages_, status, path);
        return kExitRefused;
    }
    std::u16string settingsError = ApplySteps(options_, settings_, commonWords_);
    if (!settingsError.empty()) return Refuse(settingsError);
    KindByExtension();
    // Common words are dropped only when a list of them is chosen, and nothing is shown while
    // words are found.
    if (commonWords_.kind == CommonWordsChoice::Kind::None) settings_.chkIgnoreCommonWords = 0;
    settings_.chkSuppressWords = 1;
    // The kinds other than the display-format text are kinds of output file; asked for on the
    // command line without one, they would silently give the plain listing instead.
    if (!options_.outputFile && settings_.intOutputFileFormat != 0 && options_.outputFormatAsked) {
        return Usage("--output-format " +
                     std::string(OutputFileKindName(
                         static_cast<OutputFileKind>(settings_.intOutputFileFormat))) +
                     " writes an output file: add -o FILE");
    }

    // A partial table keeps the files' columns asked for, whatever the merge lists.
    if (std::string usage = UsageOfFileColumns(); !usage.empty() && !options_.partial) {
        return Usage(usage);
    }
    // The encoding question of every file is answered as --encoding says (auto: as the file
    // looks).
    messages_.AnswerEncodingQuestion(options_.encoding == EncodingChoice::Ansi ? MsgAnswer::No
                                                                               : MsgAnswer::Yes);

    if (options_.merge) return MergePartialTables();
    corpus_ = options_.inputs.size() > 1 || IsFolderInput(options_.inputs[0]);
    if (options_.concordance) return RunConcordance();
    // A partial table is counted as a corpus, whose files are left out with a notice each (so
    // that a shard's, and a merge's, file totals are the count's).
    if (corpus_ || options_.partial) return CountInputs();
    const std::string& input = options_.inputs[0];
    if (input == "-") {
        // Read as a stream, with no copy, unless it is a document.
        StandardInput standardInput(in_);
        if (std::u16string error = standardInput.Open(); !error.empty()) return Refuse(error);
        singleFileName_ = kStandardInputName;
        if (!standardInput.IsDocument() && !environment_.standardInputFile.empty()) {
            messages_.NamePath(environment_.standardInputFile, std::u16string(kStandardInputName));
            return StatusOf(session_.CountFile(environment_.standardInputFile, true, *this));
        }
        if (!standardInput.IsDocument()) {
            // The stream's messages call it by its name.
            messages_.AboutFile(std::u16string(kStandardInputName),
                                std::u16string(kStandardInputName));
            return StatusOf(session_.CountStream(standardInput.Stream(), *this));
        }
        messages_.NamePath(standardInput.DocumentPath(), std::u16string(kStandardInputName));
        return StatusOf(session_.CountFile(standardInput.DocumentPath(), false, *this));
    }
    singleFileName_ = PathTitle(input);
    messages_.AboutFile(FromUtf8(input), messages_.NameOf(input));
    return StatusOf(session_.CountFile(input, false, *this));
}

// The columns of the files go into the UTF-8 tables (and the document frequency in front of
// the listing on standard output); anywhere else they would silently be missing.
std::string CountCommand::UsageOfFileColumns() const {
    const bool table = options_.outputFile && settings_.intOutputFileFormat != 0;
    if (options_.perFile && !table) {
        return "--per-file adds columns to the csv, csv-bom, tsv and json kinds of output "
               "file: add --output-format KIND -o FILE";
    }
    if (options_.documentFrequency && options_.outputFile && !table) {
        return "--document-frequency adds columns to the csv, csv-bom, tsv and json kinds of "
               "output file and to the listing on standard output: add --output-format KIND";
    }
    return {};
}

// CSV and TSV give every row a column per file, so that their size grows by files times words:
// more than kManyFiles files ask for --per-file=many first (JSON lists only the files that hold
// each word).
bool CountCommand::ManyFileColumnsConfirmed(const std::vector<CorpusFile>& files) {
    // A partial table has no rows: the merge that lists its files asks.
    if (options_.partial) return true;
    return ManyFileColumnsConfirmed(std::count_if(
        files.begin(), files.end(), [](const CorpusFile& file) { return file.skipped.empty(); }));
}

bool CountCommand::ManyFileColumnsConfirmed(int64_t counted) {
    const auto kind = static_cast<OutputFileKind>(settings_.intOutputFileFormat);
    if (!options_.perFile || options_.perFileMany || kind == OutputFileKind::Json) return true;
    if (counted <= kManyFiles) return true;
    const std::string number = Utf16ToUtf8(FormatGroupedInteger(counted));
    Usage("--per-file with " + number + " files gives every row of the " +
          std::string(OutputFileKindName(kind)) + " file " + number +
          " columns, so that it grows by files times words: give --per-file=many to write it "
          "so, or use --output-format json, which lists only the files that hold each word");
    usageRefused_ = true;
    return false;
}

// The first file of the list that is a text file, for the language guess of
// --common-words auto; empty when there is none.
std::string CountCommand::FirstTextFile(const std::vector<CorpusFile>& files,
                                        bool& looksUtf8) const {
    for (const CorpusFile& file : files) {
        if (!file.skipped.empty()) continue;
        InputFacts facts = ExamineInput(file.path, file.fromStandardInput);
        facts.decompress = settings_.chkDecompress != 0;
        if (!facts.IsRegularFile() || facts.IsDocument() || facts.size == 0) continue;
        const int code = ClassifyInput(facts).classification;
        if (code != kClassText && code != kClassUnixText && code != kClassMacText) continue;
        looksUtf8 = options_.encoding == EncodingChoice::Utf8 ||
                    (options_.encoding == EncodingChoice::Auto && facts.looksUtf8);
        return file.path;
    }
    return {};
}

// A count of several inputs or folders: the list of their files, then the session's steps as
// for one file, every file counted into one table and listed once. A file that cannot be
// counted is skipped with its notice; the count fails only when no file could be counted.
bool CountCommand::CorpusOfInputs(StandardInput& standardInput, CorpusRequest& request) {
    bool standardInputListed = false;
    request.recursive = options_.recursive;
    request.shard = options_.shard;
    request.options.fileCounts = options_.documentFrequency;
    request.options.perFileCounts = options_.perFile;
    for (const std::string& input : options_.inputs) {
        if (input != "-") {
            request.inputs.push_back({input, {}, false});
            continue;
        }
        // Standard input is read once: given again, it has nothing left.
        if (standardInputListed) continue;
        standardInputListed = true;
        if (std::u16string error = standardInput.Open(); !error.empty()) {
            Refuse(error);
            return false;
        }
        if (standardInput.IsDocument()) {
            messages_.NamePath(standardInput.DocumentPath(), std::u16string(kStandardInputName));
            request.inputs.push_back(
                {standardInput.DocumentPath(), std::u16string(kStandardInputName), false});
        } else if (!environment_.standardInputFile.empty()) {
            messages_.NamePath(environment_.standardInputFile, std::u16string(kStandardInputName));
            request.inputs.push_back(
                {environment_.standardInputFile, std::u16string(kStandardInputName), true});
        } else {
            request.inputs.push_back({std::string(kStreamPath), std::u16string(kStandardInputName),
                                      true, &standardInput.Stream()});
        }
    }
    corpusProgress_.emplace(err_, messages_, environment_);
    return true;
}

int CountCommand::CountInputs() {
    StandardInput standardInput(in_);
    CorpusRequest request;
    if (!CorpusOfInputs(standardInput, request)) return kExitRefused;
    return StatusOf(session_.CountCorpus(request, *this, *corpusProgress_, corpusCount_));
}

// The partial tables of the INPUTs added up and listed as one count of all their inputs (or,
// with --partial, written as one partial table); one may be read from standard input.
int CountCommand::MergePartialTables() {
    StreamByteSource standardInput(in_);
    PartialTablesRequest request;
    request.fileCounts = options_.documentFrequency;
    request.perFileCounts = options_.perFile;
    for (const std::string& input : options_.inputs) {
        if (input == "-") {
            request.tables.push_back({{}, std::u16string(kStandardInputName), &standardInput});
        } else {
            request.tables.push_back({input, FromUtf8(input), nullptr});
        }
    }
    return StatusOf(session_.CountPartialTables(request, *this, partialTables_));
}

// The lines go to standard output as text (UTF-8, LF), or with -o as a table: TSV unless
// --output-format names another UTF-8 kind. A file is written whole once every line is, or left
// as it was.
int CountCommand::RunConcordance() {
    concordance_ = true;
    const ContextWidth width{ContextUnit::Words, options_.contextWords.value_or(5)};
    auto kind = static_cast<OutputFileKind>(settings_.intOutputFileFormat);
    if (kind == OutputFileKind::Ansi) kind = OutputFileKind::Tsv;
    // CSV fields are guarded as the list's are.
    const bool guard = ListingOptionsOf(settings_).chkSpreadsheetGuard;
    std::optional<FileReplacement> replacement;
    SystemError writeError;
    const auto write = [&](std::string_view bytes) {
        if (writeError) return false;
        if (!ToFile()) {
            out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return static_cast<bool>(out_);
        }
        // Begun at the first bytes, after the run's own check of the file.
        if (!replacement) {
            replacement.emplace(*options_.outputFile);
            writeError = replacement->Begin();
        }
        if (!writeError) writeError = replacement->Write(bytes);
        return !writeError;
    };
    // A table's header and end are the file writer's; the lines come from where they are found.
    std::optional<ConcordanceFileWriter> table;
    if (options_.outputFile) {
        table.emplace(kind, settings_.csvDelimiter, guard, write);
        table->Begin();
        table->Flush();
    }
    Concordance concordance(0);
    concordance.WriteAsFound({!options_.outputFile, kind, settings_.csvDelimiter, guard, width},
                             [&](std::string_view bytes) { write(bytes); });
    const ConcordanceRequest request{FromUtf8(*options_.concordance), &concordance, std::nullopt,
                                     /*asTyped=*/true};
    CountRunResult result;
    StandardInput standardInput(in_);
    if (corpus_) {
        CorpusRequest corpus;
        if (!CorpusOfInputs(standardInput, corpus)) return kExitRefused;
        result =
            session_.ConcordanceOfCorpus(corpus, request, *this, *corpusProgress_, corpusCount_);
    } else if (options_.inputs[0] == "-") {
        // Read as a stream, with no copy, unless it is a document; named "standard input".
        if (std::u16string error = standardInput.Open(); !error.empty()) return Refuse(error);
        concordance.SetFileNames({std::u16string(kStandardInputName)});
        if (standardInput.IsDocument()) {
            messages_.NamePath(standardInput.DocumentPath(), std::u16string(kStandardInputName));
            result =
                session_.ConcordanceOfFile(standardInput.DocumentPath(), false, request, *this);
        } else if (!environment_.standardInputFile.empty()) {
            messages_.NamePath(environment_.standardInputFile, std::u16string(kStandardInputName));
            result =
                session_.ConcordanceOfFile(environment_.standardInputFile, true, request, *this);
        } else {
            result = session_.ConcordanceOfStream(standardInput.Stream(), request, *this);
        }
    } else {
        result = session_.ConcordanceOfFile(options_.inputs[0], false, request, *this);
    }
    if (!result.finished) return StatusOf(result);
    concordance.Flush();
    if (table) table->Finish();
    out_.flush();
    if (ToFile()) {
        if (!replacement) write({});
        if (!writeError) writeError = replacement->Commit();
        if (writeError) {
            const bool direct = replacement->WritesDirectly();
            replacement->Abandon();
            RefuseFile(*options_.outputFile,
                       u"Output file cannot be written: " + ReasonText(writeError) +
                           (direct ? u"; part of the lines may have reached it."
                                   : u"; the file is left as it was."));
            return kExitRefused;
        }
    }
    if (concordance.Found() == 0) {
        messages_.Notice(u"\u201C" + request.word + u"\u201D was not found.");
    }
    return countFailed_ ? kExitRefused : kExitListed;
}

int CountCommand::Finish(int status) {
    out_.flush();
    if (int error = StreamWriteErrno(out_); error != 0 && error != EPIPE) {
        err_ << "zqf-count: standard output: "
             << Utf16ToUtf8(ReasonText(SystemErrorFromErrno(error))) << ".\n";
        status = kExitRefused;
    }
    err_.flush();
    if (int error = StreamWriteErrno(err_); error != 0 && error != EPIPE) status = kExitRefused;
    return status;
}

// The output file is checked before anything is read, without making, changing or removing
// anything at its path: a file that cannot be written is reported before the count, and an
// existing one is kept. (A file made and removed again here could be another run's list by the
// time it is removed.)
bool CountCommand::OutputFileCanBeWritten(const std::string& path) {
    const ReplacementProblem problem = CheckFileReplacement(path);
    if (!problem) return true;
    if (problem.folderTakesNoNewFile) {
        RefuseFile(path, FolderTakesNoNewFileText(problem.error) +
                             u"; nothing was counted, and the file is left as it was.");
    } else {
        RefuseFile(path, u"Output file cannot be written: " + ReasonText(problem.error) + u".");
    }
    return false;
}

// The listing: the no-words message, the output file's bytes on standard output, the output
// file, or the output box's lines on standard output. False when the output file failed.
bool CountCommand::ListWords() {
    ListingOptions listing = ListingOptionsOf(settings_, options_.top);
    listing.blnFileColumns = options_.documentFrequency;
    listing.blnPerFileColumns = options_.perFile;
    WordTable& table = session_.Table();
    ListingData data = session_.ListingOfTable();
    // The spread over the files is of the forms counted, not of their families.
    if (files_ && session_.Families() == nullptr) data.files = &*files_;
    auto writeOut = [this](std::string_view bytes) {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out_);
    };
    bool listed = true;
    if (table.lngNumWordsIncluded == 0) {
        std::string text =
            Utf16ToUtf8(NoWordsMessage(table.lngNumWords, settings_.chkIgnoreInfrequentWords != 0,
                                       settings_.intThresholdIndex));
        (options_.outputFile ? err_ : out_) << text << "\n";
        // A table of no words is still a table: its header row, or an empty array, which a
        // reader of the kind parses where a missing or empty file would fail it.
        if (!options_.outputFile || listing.outputFileKind == OutputFileKind::Ansi) return listed;
    }
    if (!options_.outputFile) {
        ListOnStandardOutput(data, listing, writeOut);
    } else if (IsStandardOutput(options_.outputFile)) {
        OutputFilePass pass = WriteOutputFilePass(writeOut, data, listing, &session_.Run());
        out_.flush();
        ReportUnrepresentableWords(pass.lngUnrepresentableWords);
    } else if (options_.outputFile) {
        OutputFileResult written =
            WriteOutputFile(*options_.outputFile, data, listing, &session_.Run());
        if (written.folderTakesNoNewFile) {
            RefuseFile(*options_.outputFile,
                       FolderTakesNoNewFileText(written.error) +
                           u"; nothing was written, and the file is left as it was.");
            listed = false;
        } else if (written.error) {
            // Only a device or a pipe is written directly; every other file is replaced whole.
            RefuseFile(*options_.outputFile,
                       u"Output file cannot be written: " + ReasonText(written.error) +
                           (written.writtenDirectly ? u"; part of the list may have reached it."
                                                    : u"; the file is left as it was."));
            listed = false;
        } else {
            ReportUnrepresentableWords(written.lngUnrepresentableWords);
        }
    }
    return listed;
}

// The output box's lines on standard output.
void CountCommand::ListOnStandardOutput(const ListingData& data, const ListingOptions& listing,
                                        const std::function<bool(std::string_view)>& writeOut) {
    bool oneLine = listing.intDisplayFormat == kFormatWordCommas;
    StreamListing stream(writeOut, oneLine);
    // The one-line format has no rows to give relative columns.
    std::optional<RelativeColumnsSink> relative;
    if (listing.chkRelativeColumns && !oneLine) relative.emplace(stream, data);
    ListingSink& inner = relative ? static_cast<ListingSink&>(*relative) : stream;
    // The files' columns come after the relative ones, as in the tables.
    std::optional<FileColumnsSink> fileColumns;
    if (listing.blnFileColumns && files_ && !oneLine) fileColumns.emplace(inner, *files_);
    ListingSink& sink = fileColumns ? static_cast<ListingSink&>(*fileColumns) : inner;
    WordLister lister(data, listing, sink);
    lister.run = &session_.Run();
    lister.ListInChosenOrder();
    out_.flush();
}

void CountCommand::ListCountedWords() {
    listStatus_ = kExitRefused;
    if (SystemError error = TrapOutOfMemory([this] {
            if (files_) {
                files_->IndexBy(session_.Table());
            } else if (options_.documentFrequency || options_.perFile) {
                files_ =
                    FileFrequencies::OfOneFile(session_.Table(), singleFileName_, options_.perFile);
            }
        })) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"DoIt"));
        return;
    }
    bool listed = false;
    if (SystemError error = TrapOutOfMemory([this, &listed] { listed = ListWords(); })) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"ListWords"));
    }
    if (options_.stats) {
        StatisticsTexts texts = CountStatistics(session_.Table(), session_.Filters(),
                                                session_.Scanner().lngTotalNumOccurrences,
                                                /*blnListingAfterStop=*/false);
        for (const std::u16string* line :
             {&texts.lblNumberOfWords, &texts.lblNumWordsExcluded, &texts.lblNumOccurrences,
              &texts.lblTotalNumOccurrences}) {
            if (!line->empty()) err_ << Utf16ToUtf8(*line) << "\n";
        }
        if (corpus_) {
            const bool merged = options_.merge;
            for (const std::u16string& line : FileTotalsTexts(
                     merged ? partialTables_.facts.filesCounted : corpusCount_.filesCounted,
                     merged ? partialTables_.facts.filesSkipped : corpusCount_.filesSkipped)) {
                err_ << Utf16ToUtf8(line) << "\n";
            }
        }
    }
    // As wc and sort do, a file named on the command line that could not be counted makes the
    // status 1 even though the others were listed (files left out of a folder do not).
    listStatus_ =
        listed && !countFailed_ && !corpusCount_.namedFileLeftOut ? kExitListed : kExitRefused;
}

// The table as counted (or the sum of the partial tables), with its totals, the files' columns
// asked for and the word rules, written as a partial table to -o PART.
void CountCommand::KeepCountedWords() {
    listStatus_ = kExitRefused;
    const WordTable& table = session_.Table();
    PartialTableFacts facts;
    if (options_.merge) {
        facts = partialTables_.facts;
    } else {
        facts.rules =
            PartialTableRulesOf(settings_, EncodingName(options_.encoding), session_.Filters());
        facts.corpus = corpus_;
        facts.incomplete = countFailed_;
        facts.totalOccurrences = session_.Scanner().lngTotalNumOccurrences;
        facts.filesCounted = corpusCount_.filesCounted;
        facts.filesSkipped = corpusCount_.filesSkipped;
        // Said after the listing of the merge, as one count says it after its own.
        for (const LettersNotCounted& file : corpusCount_.lettersNotCounted) {
            facts.lettersNotCounted.push_back(
                {file.name.empty() ? messages_.NameOf(file.path) : file.name, file.letters});
        }
    }
    facts.fileCounts = options_.documentFrequency || options_.perFile;
    facts.perFileCounts = options_.perFile;
    if (SystemError error = TrapOutOfMemory([&] {
            if (files_) {
                files_->IndexBy(table);
                facts.fileNames = files_->FileNames();
            }
        })) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"DoIt"));
        return;
    }
    const FileFrequencies* files = files_ ? &*files_ : nullptr;
    if (IsStandardOutput(options_.outputFile)) {
        WritePartialTablePass(
            [this](std::string_view bytes) {
                out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                return static_cast<bool>(out_);
            },
            table, files, facts);
        out_.flush();
    } else if (SystemError error = WritePartialTable(*options_.outputFile, table, files, facts)) {
        RefuseFile(*options_.outputFile, u"Partial table cannot be written: " + ReasonText(error) +
                                             u"; the file is left as it was.");
        return;
    }
    listStatus_ = countFailed_ ? kExitRefused : kExitListed;
}

// A merge's files are known once its tables are read: a list of their columns asks as a count
// of as many files does, before anything is listed.
bool CountCommand::ListAfterReading(bool /*stopped*/) {
    if (outOfMemory_) return false;
    return !options_.merge || options_.partial ||
           ManyFileColumnsConfirmed(partialTables_.facts.filesCounted);
}

// One line for each file, after the listing: "FILE: 1,234 letters outside Windows-1252 were not
// counted as letters; --unicode counts words in every script."
void CountCommand::ShowLettersNotCounted(const std::vector<LettersNotCounted>& letters) {
    for (const LettersNotCounted& file : letters) {
        const std::u16string name = file.name.empty() ? messages_.NameOf(file.path) : file.name;
        messages_.Notice(name + u": " + LettersNotCountedText(file.letters) +
                         u"; --unicode counts words in every script.");
    }
}

int CountCommand::StatusOf(const CountRunResult& result) {
    // A step that failed: the ordering of a table too large to order.
    if (result.error) {
        messages_.ShowMessage(ErrorReport(result.error.number, result.error.description, u"DoIt"));
        return kExitRefused;
    }
    if (usageRefused_) return kExitUsage;
    return result.finished ? listStatus_ : kExitRefused;
}

// The record of the options, with the UTF-8 box as --encoding ticks it; a document is read as
// UTF-8, so that 7-bit ASCII only refuses it.
SavedSettings CountCommand::RunSettings(const CountInput& input) {
    SavedSettings settings = settings_;
    const bool document = input.file != nullptr && input.file->IsDocument();
    settings.chkUTF8 = document || options_.encoding == EncodingChoice::Utf8 ? 1 : 0;
    return settings;
}

// The words to ignore and the chosen common words; the language guess of --common-words auto
// reads the input (its first lines, decoded as the count will decode them), or the first text
// file of a corpus.
bool CountCommand::PrepareWordLists(const CountInput& input) {
    // Partial tables hold the word lists they were counted with.
    if (input.source == CountSource::PartialTables) return true;
    if (input.files != nullptr && !ManyFileColumnsConfirmed(*input.files)) return false;
    bool guessAsUtf8 = false;
    std::string guessFrom;
    std::string_view guessStart;
    if (commonWords_.kind == CommonWordsChoice::Kind::Auto) {
        if (input.files != nullptr) {
            guessFrom = FirstTextFile(*input.files, guessAsUtf8);
        } else if (input.file != nullptr && input.file->kind == InputKind::Stream) {
            guessStart = input.file->stream->Peek(kStreamExaminedBytes);
            guessAsUtf8 =
                options_.encoding == EncodingChoice::Utf8 ||
                (options_.encoding == EncodingChoice::Auto && ClassifyInput(*input.file).looksUtf8);
        } else if (input.file != nullptr && input.file->IsRegularFile()) {
            // Anything else is refused before it is read (and a pipe would wait).
            guessFrom = input.file->path;
            guessAsUtf8 =
                !input.file->IsDocument() && (options_.encoding == EncodingChoice::Utf8 ||
                                              (options_.encoding == EncodingChoice::Auto &&
                                               ClassifyInput(*input.file).looksUtf8));
        }
    }
    // Every shard of a count reads the word lists alike; the first says what it read.
    WithoutInformation quiet(messages_);
    MessageBoxService& said = options_.shard && options_.shard->shard > 1
                                  ? static_cast<MessageBoxService&>(quiet)
                                  : messages_;
    WordListsResult lists = zqf::PrepareWordLists(
        settings_.txbWordsToIgnore, commonWords_, guessFrom, guessAsUtf8, session_.Scanner(),
        session_.Filters(), session_.Table(), said, guessStart);
    if (!lists.ok) return false;
    if (lists.languageSelected) session_.Scanner().intLanguageSelected = *lists.languageSelected;
    return true;
}

OutputFileCheck CountCommand::CheckOutputFile() {
    if (ToFile() && !OutputFileCanBeWritten(*options_.outputFile)) return {false, {}};
    return {};
}

// The command line's words for the refusals, which name the files they are about.
void CountCommand::ShowRefusal(const CountRefusal& refusal) {
    switch (refusal.reason) {
        case CountRefusalReason::IncompatibleSettings:
        case CountRefusalReason::NotWords:
            messages_.ShowMessage(refusal.notice);
            break;
        case CountRefusalReason::OutputIsInput:
        case CountRefusalReason::OutputIsDocx:
            RefuseFile(refusal.path, refusal.notice.text);
            break;
        case CountRefusalReason::InputNotNamed:
            RefuseFile(refusal.path, WhyNotARegularFile(refusal.path, u"Input file"));
            break;
        case CountRefusalReason::NoTempFolder:
            Refuse(TempFolderFailureText(refusal.errnoValue));
            break;
        case CountRefusalReason::PartialTable:
        case CountRefusalReason::NotAWord:
            Refuse(refusal.notice.text);
            break;
        case CountRefusalReason::NoFileCounted:
            // A table that could not grow has been reported.
            if (!corpusCount_.tableError) Refuse(refusal.notice.text);
            break;
        default:
            // The step that refused has shown its notices.
            break;
    }
}

// Anything but a regular file with something in it is refused, standard input aside (fewer than
// 5 bytes are a short text).
bool CountCommand::CheckFileSource(const InputFacts& input) {
    if (input.fromStandardInput) return true;
    if (std::u16string notAFile = WhyNotARegularFile(input, u"Input file"); !notAFile.empty()) {
        RefuseFile(input.path, notAFile);
        return false;
    }
    if (input.size == 0) {
        RefuseFile(input.path, u"Input file is zero-length.");
        return false;
    }
    return true;
}

// The notices of a reading that ended early: its words are listed, and the status is 1.
void CountCommand::EndReading(const ReadingEnd& end) {
    if (end.source == CountSource::Corpus) {
        corpusProgress_->Clear();
        countFailed_ = corpusCount_.readErrors;
        if (options_.documentFrequency || options_.perFile) files_ = std::move(corpusCount_.files);
    } else if (end.source == CountSource::PartialTables) {
        corpus_ = partialTables_.facts.corpus;
        if (options_.documentFrequency || options_.perFile) {
            files_ = std::move(partialTables_.files);
        }
        if (partialTables_.facts.incomplete) {
            countFailed_ = true;
            Refuse(
                u"A file of these partial tables could not be read to its end; the words "
                u"read before the error are counted.");
        }
    } else {
        progress_.Clear();
    }
    if (!end.gathered || !end.error) return;
    countFailed_ = true;
    if (end.change != FileChange::None && end.file != nullptr) {
        RefuseFile(end.file->path, u"Input file changed while it was read: " +
                                       FileChangeText(end.change) +
                                       u"; the words read before the change was seen are listed.");
    } else if (end.tableError) {
        // Memory running out is the count's failure: what was counted so far is not the list,
        // so none is written, and the output file stays as it was.
        outOfMemory_ = true;
        std::u16string howFar = u" with " + FormatGroupedInteger(session_.Table().lngNumWords) +
                                u" different words counted";
        if (end.source == CountSource::Corpus) {
            howFar = u" after " + FormatGroupedInteger(corpusCount_.filesCounted) + u" file" +
                     (corpusCount_.filesCounted == 1 ? u"" : u"s") + howFar;
        } else if (end.bytesRead >= 0) {
            howFar = u" after " + FormatGroupedInteger(end.bytesRead) + u" bytes" + howFar;
        }
        std::u16string text = ReasonText(end.error) + howFar + u"; nothing was listed" +
                              (ToFile() ? u", and the output file is left as it was." : u".");
        if (end.file != nullptr) {
            RefuseFile(end.file->path, text);
        } else {
            Refuse(text);
        }
    } else if (end.file != nullptr) {
        // A compressed file's reason is what its library said (or the limit it passed).
        RefuseFile(end.file->path,
                   u"Input file cannot be read to its end: " +
                       (end.decompression ? DecompressionFailureText(end.decompression)
                                          : ReasonText(end.error)) +
                       (concordance_ ? u"; the lines found before the error are listed."
                                     : u"; the words read before the error are listed."));
    }
}

}  // namespace

int RunCountCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err, const CountCommandEnvironment& environment) {
    CountCommand command(in, out, err, environment);
    int status = kExitRefused;
    // The scans and the ordering report memory running out themselves; anywhere else (a
    // listing that cannot grow its lines) the run ends with the same reason.
    try {
        status = command.Run(args);
    } catch (const std::bad_alloc&) {
        err << "zqf-count: " << Utf16ToUtf8(ReasonText(MakeSystemError(kErrOutOfMemory))) << ".\n";
    }
    return command.Finish(status);
}

}  // namespace zqf
