// The count run of the command line. It follows the window's run step by step (settings checks,
// the file checks and questions, the document preparation, the reading loop, the ordering steps,
// the listing) with the same core routines; questions are answered as a user who wants the
// count to go on would answer them, and every notice goes to standard error.
#include "cli/CountCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

#include "cli/CommandWordLists.h"
#include "cli/CountCommandMessages.h"
#include "cli/CountCommandOptions.h"
#include "cli/DescriptorStreamBuffer.h"
#include "cli/TerminalLine.h"
#include "input/DocxReader.h"
#include "input/TextFileClassification.h"
#include "listing/FileColumnsSink.h"
#include "listing/FileFrequencies.h"
#include "listing/ListingOptions.h"
#include "listing/NoWordsMessage.h"
#include "listing/OutputFile.h"
#include "listing/OutputFileKind.h"
#include "listing/RelativeColumnsSink.h"
#include "listing/StatisticsTexts.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "main_window/CorpusCount.h"
#include "main_window/CorpusFiles.h"
#include "main_window/CountOrdering.h"
#include "main_window/CountRun.h"
#include "main_window/CountSettings.h"
#include "main_window/CountStatistics.h"
#include "main_window/FileCount.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"
#include "services/Formatters.h"
#include "services/NumberFormat.h"
#include "services/ProgramFolder.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "services/SystemError.h"
#include "services/TemporaryPaths.h"
#include "services/TextFunctions.h"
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

// Draws the 37-position bar on a terminal, in place. Bars differ in length (the one at 0 is a
// character longer than the next), so each is padded to the longest drawn before it: the line
// is redrawn whole and nothing of an earlier bar stays behind.
class TerminalProgress : public FileCountHooks {
  public:
    TerminalProgress(std::ostream& err, bool enabled) : line_(err), enabled_(enabled) {}
    ~TerminalProgress() override { Clear(); }
    // The file scan and the document reader draw the same bar.
    void DrawProgress(int64_t position) override { Draw(position); }

    void Draw(int64_t position) {
        if (!enabled_) return;
        std::string bar = Utf16ToUtf8(ProgressBarCaption(position));
        const size_t shown = bar.size();
        line_.Draw(std::move(bar), shown);
    }
    void Clear() { line_.Clear(); }

  private:
    TerminalLine line_;
    bool enabled_;
};

// The progress of a corpus count on a terminal, in place: files done, bytes, the current file,
// cut to the terminal's width. Notices clear the line first; it is drawn again with the next
// progress.
class CorpusProgressLine : public CorpusCountHooks {
  public:
    CorpusProgressLine(std::ostream& err, const CountCommandMessages& messages,
                       const CountCommandEnvironment& environment)
        : line_(err),
          messages_(messages),
          enabled_(environment.stderrIsTerminal),
          columns_(std::max(environment.terminalColumns, 20)) {}
    ~CorpusProgressLine() override { Clear(); }
    CorpusProgressLine(const CorpusProgressLine&) = delete;
    CorpusProgressLine& operator=(const CorpusProgressLine&) = delete;

    MsgAnswer Answer(const MessageBoxRequest& request) const override {
        return messages_.Answer(request);
    }
    void Progress(const CorpusProgress& progress) override {
        if (!enabled_) return;
        std::u16string line = FormatGroupedInteger(progress.filesDone) + u" of " +
                              FormatGroupedInteger(progress.files) + u" files, " +
                              FormatFileSize(progress.bytesDone, 1) + u": " + progress.currentFile;
        // One column stays free, so that the line never wraps.
        const size_t room = static_cast<size_t>(columns_) - 1;
        if (line.size() > room) line = line.substr(0, room - 1) + u"\u2026";
        line_.Draw(Utf16ToUtf8(line), line.size());
    }
    void BeforeNotices() override { Clear(); }
    void Clear() { line_.Clear(); }

  private:
    TerminalLine line_;
    const CountCommandMessages& messages_;
    bool enabled_;
    int columns_;
};

// Writes standard input into a file so that it can be checked and read like any input.
class StandardInputCopy {
  public:
    ~StandardInputCopy() {
        if (folder_.empty()) return;
        std::u16string ignored;
        DeleteFolder(folder_, ignored, true);
    }
    // The copy's path, or empty when it could not be made (error says why).
    std::string Make(std::istream& in, std::u16string& error) {
        folder_ = CreateTempFolder("ZQF", true);
        if (folder_.empty()) {
            error = TempFolderFailureText(errno);
            return {};
        }
        std::string path = folder_ + "stdin";
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
        if (!file) {
            error = FromUtf8(path) + u": " + ReasonText(SystemErrorFromErrno(errno, path));
            return {};
        }
        std::vector<char> block(1 << 20);
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) ||
               in.gcount() > 0) {
            if (std::fwrite(block.data(), 1, static_cast<size_t>(in.gcount()), file.get()) !=
                    static_cast<size_t>(in.gcount()) ||
                std::fflush(file.get()) != 0) {
                error = FromUtf8(path) + u": Standard input cannot be copied here: " +
                        ReasonText(SystemErrorFromErrno(errno, path));
                return {};
            }
        }
        return path;
    }

  private:
    std::string folder_;
};

// "-o -": the output file's bytes go to standard output.
bool IsStandardOutput(const std::optional<std::string>& outputFile) {
    return outputFile && *outputFile == "-";
}

class CountCommand {
  public:
    CountCommand(std::istream& in, std::ostream& out, std::ostream& err,
                 const CountCommandEnvironment& environment)
        : in_(in),
          out_(out),
          err_(err),
          environment_(environment),
          messages_(err),
          scanner_(table_, run_),
          progress_(err, environment.stderrIsTerminal),
          reader_(messages_, run_, &progress_) {}
    ~CountCommand() { RemoveCreatedOutputFile(); }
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
    void ReportUnrepresentableWords(int64_t count) {
        if (count == 0) return;
        messages_.Notice(UnrepresentableWordsNotice(count) +
                         u" Use --output-format csv, csv-bom, tsv or json.");
    }
    bool SettingsAllowTheInput(bool docx);
    bool OutputFileCanBeOpened(const std::string& path);
    void RemoveCreatedOutputFile();
    bool OutputFileRefused(const InputFacts& input);
    bool InputRefused(FileCount& count);
    int CountFile(const std::string& path, bool fromStandardInput);
    std::string UsageOfFileColumns() const;
    std::string FirstTextFile(const std::vector<CorpusFile>& files, bool& looksUtf8) const;
    int CountInputs();
    bool ReportCount(const FileCountResult& result, const std::string& path);
    bool ListWords();
    int ListAndReport(bool countFailed);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    CountCommandEnvironment environment_;
    CountCommandMessages messages_;
    CountCommandOptions options_;
    SavedSettings settings_;
    CommonWordsChoice commonWords_;
    WordTable table_;
    RunControl run_;
    WordScanner scanner_;
    TerminalProgress progress_;
    DocxReader reader_;
    // The output file the run's check made (it did not exist before): removed again unless a
    // list is written to it, and removed by a signal before that.
    std::string createdOutputFile_;
    // A count of several inputs or a folder; its totals of files.
    bool corpus_ = false;
    int64_t filesCounted_ = 0;
    int64_t filesSkipped_ = 0;
    // How the words are spread over the files, when a column of it is asked for.
    std::optional<FileFrequencies> files_;
    std::u16string singleFileName_;  // what the column of a single input's file is called
};

int CountCommand::Run(const std::vector<std::string>& args) {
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
        ReportProgramTextFailure(messages_, status, ProgramTextPath("zqf.dat"));
        return kExitRefused;
    }
    std::u16string settingsError = ApplySteps(options_, settings_, commonWords_);
    if (!settingsError.empty()) return Refuse(settingsError);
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

    if (std::string usage = UsageOfFileColumns(); !usage.empty()) return Usage(usage);

    corpus_ = options_.inputs.size() > 1 || IsFolderInput(options_.inputs[0]);
    if (corpus_) return CountInputs();
    const std::string& input = options_.inputs[0];
    if (input == "-") {
        StandardInputCopy copy;
        std::u16string error;
        std::string path = copy.Make(in_, error);
        if (path.empty()) return Refuse(error);
        messages_.NamePath(path, std::u16string(kStandardInputName));
        singleFileName_ = kStandardInputName;
        return CountFile(path, true);
    }
    singleFileName_ = FromUtf8(input);
    return CountFile(input, false);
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

// The first file of the list that is a text file, for the language guess of
// --common-words auto; empty when there is none.
std::string CountCommand::FirstTextFile(const std::vector<CorpusFile>& files,
                                        bool& looksUtf8) const {
    for (const CorpusFile& file : files) {
        if (!file.skipped.empty()) continue;
        InputFacts facts = ExamineInput(file.path, file.fromStandardInput);
        if (!facts.IsRegularFile() || facts.blnDocxInput || facts.size == 0) continue;
        const int code = ClassifyInput(facts).classification;
        if (code != kClassText && code != kClassUnixText && code != kClassMacText) continue;
        looksUtf8 = options_.encoding == EncodingChoice::Utf8 ||
                    (options_.encoding == EncodingChoice::Auto && facts.looksUtf8);
        return file.path;
    }
    return {};
}

// A count of several inputs or folders: the list of their files, the word lists and the
// output file's check as for one file, then every file counted into one table and listed once.
// A file that cannot be counted is skipped with its notice; the count fails only when no file
// could be counted.
int CountCommand::CountInputs() {
    StandardInputCopy copy;
    std::vector<CorpusInput> inputs;
    for (const std::string& input : options_.inputs) {
        if (input != "-") {
            inputs.push_back({input, {}, false});
            continue;
        }
        std::u16string error;
        std::string path = copy.Make(in_, error);
        if (path.empty()) return Refuse(error);
        messages_.NamePath(path, std::u16string(kStandardInputName));
        inputs.push_back({path, std::u16string(kStandardInputName), true});
    }
    // What would refuse every file: UTF-8 with 7-bit ASCII, an output file that is a document.
    if (!SettingsAllowTheInput(false)) return kExitRefused;
    const bool toFile = options_.outputFile && !IsStandardOutput(options_.outputFile);
    if (toFile && OutputIsDocx(*options_.outputFile)) {
        return RefuseFile(*options_.outputFile, std::u16string(kOutputCannotBeDocx));
    }
    const std::vector<CorpusFile> files =
        ListCorpusFiles(inputs, options_.recursive, toFile ? *options_.outputFile : std::string());

    ConfigureScan(settings_, scanner_, table_);
    // The language guess of --common-words auto reads the first text file of the list.
    bool guessAsUtf8 = false;
    const std::string guessFrom = commonWords_.kind == CommonWordsChoice::Kind::Auto
                                      ? FirstTextFile(files, guessAsUtf8)
                                      : std::string();
    WordListsResult lists = PrepareWordLists(settings_.txbWordsToIgnore, commonWords_, guessFrom,
                                             guessAsUtf8, scanner_, table_, messages_);
    if (!lists.ok) return kExitRefused;
    if (lists.languageSelected) scanner_.intLanguageSelected = *lists.languageSelected;
    if (toFile && !OutputFileCanBeOpened(*options_.outputFile)) return kExitRefused;
    StartCountRun(scanner_, table_);
    // Each file's encoding question is answered as --encoding says, as for a single file.
    settings_.chkUTF8 = options_.encoding == EncodingChoice::Utf8 ? 1 : 0;
    messages_.AnswerEncodingQuestion(options_.encoding == EncodingChoice::Ansi ? MsgAnswer::No
                                                                               : MsgAnswer::Yes);

    CorpusCountOptions corpusOptions;
    corpusOptions.settings = settings_;
    corpusOptions.fileCounts = options_.documentFrequency;
    corpusOptions.perFileCounts = options_.perFile;
    CorpusCountResult result;
    {
        CorpusProgressLine progress(err_, messages_, environment_);
        result = CountCorpus(files, corpusOptions, scanner_, table_, reader_, messages_, progress);
    }
    filesCounted_ = result.filesCounted;
    filesSkipped_ = result.filesSkipped;
    if (result.tableError) {
        messages_.ShowMessage(ErrorReport(result.tableError.number, result.tableError.description,
                                          kFileScanProcedure));
    }
    if (result.filesCounted == 0) {
        if (!result.tableError) Refuse(u"No file was counted.");
        return kExitRefused;
    }
    if (options_.documentFrequency || options_.perFile) files_ = std::move(result.files);
    return ListAndReport(result.readErrors || static_cast<bool>(result.tableError));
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

// The count button's refusal of incompatible settings. A document is read as UTF-8, as the
// window ticks its UTF-8 box for one.
bool CountCommand::SettingsAllowTheInput(bool docx) {
    const bool chkUTF8 = docx || options_.encoding == EncodingChoice::Utf8;
    if (auto refusal = IncompatibleSettings(chkUTF8, settings_.chkOnly7bitASCII != 0, docx)) {
        messages_.ShowMessage(*refusal);
        return false;
    }
    return true;
}

// The run opens the output file for appending and closes it again before anything is read, so
// that a file that cannot be written is reported before the count and an existing one is kept.
bool CountCommand::OutputFileCanBeOpened(const std::string& path) {
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    FileHandle file;
    // A file made here is registered as it is made, so that a signal never leaves it behind.
    createdOutputFile_ = MakeTemporaryPath([&]() -> std::string {
        file = FileHandle(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        return file.IsOpen() && !existed ? path : "";
    });
    if (!file.IsOpen()) {
        RefuseFile(path, u"Output file cannot be written: " +
                             ReasonText(SystemErrorFromErrno(file.OpenErrno(), path)) + u".");
        return false;
    }
    file.Reset();
    return true;
}

void CountCommand::RemoveCreatedOutputFile() {
    if (createdOutputFile_.empty()) return;
    ForgetTemporaryPath(createdOutputFile_);
    ::unlink(createdOutputFile_.c_str());
    createdOutputFile_.clear();
}

// The refusals of an output file that would destroy the input or be a document. Two names of
// one file (./a.txt and a.txt, a link) are the same file too.
bool CountCommand::OutputFileRefused(const InputFacts& input) {
    if (!options_.outputFile || IsStandardOutput(options_.outputFile)) return false;
    const std::string& output = *options_.outputFile;
    if (OutputIsInput(output, input, /*anotherName=*/true)) {
        RefuseFile(output, std::u16string(kOutputSameAsInput));
        return true;
    }
    if (OutputIsDocx(output)) {
        RefuseFile(output, std::u16string(kOutputCannotBeDocx));
        return true;
    }
    return false;
}

// The document's preparation, or the text-file check and the encoding question that --encoding
// answers (auto: as the file looks). False when the input is refused.
bool CountCommand::InputRefused(FileCount& count) {
    const InputFacts& input = count.Facts();
    if (input.blnDocxInput) {
        const int64_t size = count.PrepareDocument();
        if (size == kDocxNoTempFolder) Refuse(TempFolderFailureText(count.PrepareErrno()));
        return size < 0;
    }
    if (!input.fromStandardInput && input.size == 0) {
        RefuseFile(input.path, u"Input file is zero-length.");
        return true;
    }
    if (!count.CheckTextFile()) return true;
    settings_.chkUTF8 = options_.encoding == EncodingChoice::Utf8 ? 1 : 0;
    messages_.AnswerEncodingQuestion(options_.encoding == EncodingChoice::Ansi ? MsgAnswer::No
                                                                               : MsgAnswer::Yes);
    return !count.DecideEncoding(settings_);
}

// The count of one input in the order of the window's count run, with the command line's
// refusals before any work.
int CountCommand::CountFile(const std::string& path, bool fromStandardInput) {
    FileCount count(scanner_, table_, reader_, messages_, &progress_);
    InputFacts& input = count.Examine(path, fromStandardInput);
    if (!SettingsAllowTheInput(input.blnDocxInput)) return kExitRefused;
    if (std::u16string notAFile = WhyNotARegularFile(input, u"Input file");
        !fromStandardInput && !notAFile.empty()) {
        return RefuseFile(path, notAFile);
    }
    ConfigureScan(settings_, scanner_, table_);
    // The language guess of --common-words auto decodes the first lines as the count will.
    const bool guessAsUtf8 =
        commonWords_.kind == CommonWordsChoice::Kind::Auto && !input.blnDocxInput &&
        (options_.encoding == EncodingChoice::Utf8 ||
         (options_.encoding == EncodingChoice::Auto && ClassifyInput(input).looksUtf8));
    WordListsResult lists = PrepareWordLists(settings_.txbWordsToIgnore, commonWords_, path,
                                             guessAsUtf8, scanner_, table_, messages_);
    if (!lists.ok) return kExitRefused;
    if (lists.languageSelected) scanner_.intLanguageSelected = *lists.languageSelected;
    const bool toFile = options_.outputFile && !IsStandardOutput(options_.outputFile);
    if (toFile && !OutputFileCanBeOpened(*options_.outputFile)) return kExitRefused;
    StartCountRun(scanner_, table_);
    if (OutputFileRefused(input) || InputRefused(count)) return kExitRefused;

    FileCountResult result = count.Scan();
    progress_.Clear();
    if (!result.gathered) return kExitRefused;
    return ListAndReport(!ReportCount(result, path));
}

// The notices of a reading that ended early; false when there was one.
bool CountCommand::ReportCount(const FileCountResult& result, const std::string& path) {
    if (result.tableError) {
        messages_.ShowMessage(ErrorReport(result.tableError.number, result.tableError.description,
                                          kFileScanProcedure));
        return false;
    }
    if (result.scan.error) {
        RefuseFile(path, u"Input file cannot be read to its end: " + ReasonText(result.scan.error) +
                             u"; the words read before the error are listed.");
        return false;
    }
    return true;
}

// The listing: the no-words message, the output file's bytes on standard output, the output
// file, or the output box's lines on standard output. False when the output file failed.
bool CountCommand::ListWords() {
    ListingOptions listing = ListingOptionsOf(settings_, options_.top);
    listing.blnFileColumns = options_.documentFrequency;
    listing.blnPerFileColumns = options_.perFile;
    ListingData data = ListingData::Of(table_);
    if (files_) data.files = &*files_;
    auto writeOut = [this](std::string_view bytes) {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out_);
    };
    bool listed = true;
    if (table_.lngNumWordsIncluded == 0) {
        std::string text =
            Utf16ToUtf8(NoWordsMessage(table_.lngNumWords, settings_.chkIgnoreInfrequentWords != 0,
                                       settings_.intThresholdIndex));
        (options_.outputFile ? err_ : out_) << text << "\n";
    } else if (IsStandardOutput(options_.outputFile)) {
        OutputFilePass pass = WriteOutputFilePass(writeOut, data, listing, &run_);
        out_.flush();
        ReportUnrepresentableWords(pass.lngUnrepresentableWords);
    } else if (options_.outputFile) {
        OutputFileResult written = WriteOutputFile(*options_.outputFile, data, listing, &run_);
        if (written.error) {
            RefuseFile(*options_.outputFile, u"Output file cannot be written: " +
                                                 ReasonText(written.error) +
                                                 u"; the file is left as it was.");
            listed = false;
        } else {
            ForgetTemporaryPath(createdOutputFile_);
            createdOutputFile_.clear();
            ReportUnrepresentableWords(written.lngUnrepresentableWords);
        }
    } else {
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
        lister.run = &run_;
        lister.ListInChosenOrder();
        out_.flush();
    }
    return listed;
}

int CountCommand::ListAndReport(bool countFailed) {
    if (SystemError error = OrderWordTable(table_, run_)) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"DoIt"));
        return kExitRefused;
    }
    if (SystemError error = TrapOutOfMemory([this] {
            if (files_) {
                files_->IndexBy(table_);
            } else if (options_.documentFrequency || options_.perFile) {
                files_ = FileFrequencies::OfOneFile(table_, singleFileName_, options_.perFile);
            }
        })) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"DoIt"));
        return kExitRefused;
    }
    bool listed = false;
    if (SystemError error = TrapOutOfMemory([this, &listed] { listed = ListWords(); })) {
        messages_.ShowMessage(ErrorReport(error.number, error.description, u"ListWords"));
    }
    if (options_.stats) {
        StatisticsTexts texts =
            CountStatistics(table_, scanner_.lngTotalNumOccurrences, /*blnListingAfterStop=*/false);
        for (const std::u16string* line :
             {&texts.lblNumberOfWords, &texts.lblNumWordsExcluded, &texts.lblNumOccurrences,
              &texts.lblTotalNumOccurrences}) {
            if (!line->empty()) err_ << Utf16ToUtf8(*line) << "\n";
        }
        if (corpus_) {
            for (const std::u16string& line : FileTotalsTexts(filesCounted_, filesSkipped_)) {
                err_ << Utf16ToUtf8(line) << "\n";
            }
        }
    }
    return listed && !countFailed ? kExitListed : kExitRefused;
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
