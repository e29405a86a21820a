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
#include "input/CountWordsInFile.h"
#include "input/CountWordsInFileInParallel.h"
#include "input/DocxReader.h"
#include "input/TextFileClassification.h"
#include "listing/ListingOptions.h"
#include "listing/NoWordsMessage.h"
#include "listing/OutputFile.h"
#include "listing/OutputFileKind.h"
#include "listing/RelativeColumnsSink.h"
#include "listing/StatisticsTexts.h"
#include "listing/StreamListing.h"
#include "listing/WordLister.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/ProgramFolder.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "services/SystemError.h"
#include "services/TemporaryPaths.h"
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
constexpr int64_t kProgressThreshold = 10240;
// Files shorter than this are refused by the text-file check ("contains only from 1 to 4 bytes").
constexpr int64_t kShortestClassifiedFile = 5;

std::u16string FromUtf8(const std::string& text) { return Utf8ToUtf16(text); }

// "Disk full (error #61)": the reason and the number the window's reports carry.
std::u16string ErrorText(const SystemError& error) {
    return error.description + u" (error #" + FromUtf8(std::to_string(error.number)) + u")";
}

// The bytes of a file too short for the text-file check.
std::string ShortFileBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[16];
        bytes.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    return bytes;
}

// The notice when no temporary folder can be made, with the reason when errno gives one.
std::u16string TempFolderFailure(int errnoValue) {
    std::u16string text = FromUtf8(TempFolderBase()) + u": Unable to create temporary folder";
    if (errnoValue != 0) text += u": " + ErrorText(SystemErrorFromErrno(errnoValue));
    return text + u".";
}

// Applies the options in their order to the record the windows would hold.
std::u16string ApplySteps(const CountCommandOptions& options, SavedSettings& settings,
                          CommonWordsChoice& commonWords) {
    using Kind = SettingStep::Kind;
    for (const SettingStep& step : options.steps) {
        switch (step.kind) {
            case Kind::Format:
                settings.intDisplayFormat = step.number;
                break;
            case Kind::Order:
                settings.intWordOrder = step.number == 1 ? kOrderByFrequency : kOrderAlphabetical;
                break;
            case Kind::Commas:
                settings.chkOutputWithCommas = 1;
                break;
            case Kind::Case:
                settings.chkCaseSignificant = 1;
                break;
            case Kind::Hyphens:
                settings.chkAllowWordsWithHyphens = 1;
                break;
            case Kind::NoHyphens:
                settings.chkAllowWordsWithHyphens = 0;
                break;
            case Kind::Apostrophes:
                settings.chkAllowWordsWithApostrophes = 1;
                break;
            case Kind::Numerals:
                settings.chkAllowWordsWithNumerals = 1;
                break;
            case Kind::Plurals:
                settings.chkDropFinalS = 1;
                break;
            case Kind::AsciiOnly:
                settings.chkOnly7bitASCII = 1;
                break;
            case Kind::KeepNoVowel:
                settings.chkIgnoreNoVowel = 0;
                break;
            case Kind::MinFrequency:
                settings.chkIgnoreInfrequentWords = 1;
                settings.intThresholdIndex = step.number - 2;
                break;
            case Kind::Ignore:
                settings.txbWordsToIgnore = FromUtf8(step.text);
                break;
            case Kind::CommonWords:
                commonWords = CommonWordsChoice::Parse(step.text);
                settings.chkIgnoreCommonWords = 1;
                break;
            case Kind::OutputFormat:
                settings.intOutputFileFormat = step.number;
                break;
            case Kind::Delimiter:
                settings.csvDelimiter = static_cast<char16_t>(step.number);
                break;
            case Kind::Relative:
                settings.chkRelativeColumns = 1;
                break;
            case Kind::SettingsFile: {
                SettingsFileReadResult read = ReadSettingsFile(step.text, settings);
                if (!read.message.empty()) {
                    std::u16string where = FromUtf8(step.text) + u": ";
                    if (read.errorLine > 0) {
                        where += u"line " + FromUtf8(std::to_string(read.errorLine)) + u": ";
                    }
                    return where + read.message;
                }
                settings = read.values;
                commonWords =
                    settings.chkIgnoreCommonWords != 0
                        ? CommonWordsChoice::File(Utf16ToUtf8(settings.strCommonWordsFile))
                        : CommonWordsChoice{};
                break;
            }
        }
    }
    return {};
}

// Draws the 37-position bar on a terminal, in place. Bars differ in length (the one at 0 is a
// character longer than the next), so each is padded to the longest drawn before it: the line
// is redrawn whole and nothing of an earlier bar stays behind.
class TerminalProgress : public FileScanHooks, public DocxReaderHooks {
  public:
    TerminalProgress(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
    ~TerminalProgress() override { Clear(); }
    // The file scan and the document reader draw the same bar.
    void DrawProgress(int64_t position) override { Draw(position); }

    void Draw(int64_t position) {
        if (!enabled_) return;
        std::string bar = Utf16ToUtf8(ProgressBarCaption(position));
        width_ = std::max(width_, bar.size());
        bar.resize(width_, ' ');
        err_ << '\r' << bar << std::flush;
    }
    void Clear() {
        if (width_ == 0) return;
        err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
        width_ = 0;
    }

  private:
    std::ostream& err_;
    bool enabled_;
    size_t width_ = 0;  // the longest bar on the line; 0 when the line is clear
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
            error = TempFolderFailure(errno);
            return {};
        }
        std::string path = folder_ + "stdin";
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                             &std::fclose);
        if (!file) {
            error = FromUtf8(path) + u": " + ErrorText(SystemErrorFromErrno(errno, path));
            return {};
        }
        std::vector<char> block(1 << 20);
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) ||
               in.gcount() > 0) {
            if (std::fwrite(block.data(), 1, static_cast<size_t>(in.gcount()), file.get()) !=
                    static_cast<size_t>(in.gcount()) ||
                std::fflush(file.get()) != 0) {
                error = FromUtf8(path) + u": Standard input cannot be copied here: " +
                        ErrorText(SystemErrorFromErrno(errno, path));
                return {};
            }
        }
        return path;
    }

  private:
    std::string folder_;
};

// Both paths name one existing file.
bool SameExistingFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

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
          scanner_(table_) {}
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
    // The output file's kind was last set by --output-format, not by a settings file.
    bool AskedForOutputFormat() const {
        bool asked = false;
        for (const SettingStep& step : options_.steps) {
            if (step.kind == SettingStep::Kind::OutputFormat) asked = true;
            if (step.kind == SettingStep::Kind::SettingsFile) asked = false;
        }
        return asked;
    }
    void ReportUnrepresentableWords(int64_t count) {
        if (count == 0) return;
        messages_.Notice(UnrepresentableWordsNotice(count) +
                         u" Use --output-format csv, csv-bom, tsv or json.");
    }
    bool SettingsAllowTheInput(bool docx);
    bool OutputFileCanBeOpened(const std::string& path);
    void RemoveCreatedOutputFile();
    bool CountsAsUtf8(const std::string& path, bool docx, bool shortStandardInput);
    int CountFile(const std::string& path, bool fromStandardInput);
    int ListAndReport(bool scanFailed);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    CountCommandEnvironment environment_;
    CountCommandMessages messages_;
    CountCommandOptions options_;
    SavedSettings settings_;
    CommonWordsChoice commonWords_;
    WordTable table_;
    WordScanner scanner_;
    // The output file the run's check made (it did not exist before): removed again unless a
    // list is written to it, and removed by a signal before that.
    std::string createdOutputFile_;
};

int CountCommand::Run(const std::vector<std::string>& args) {
    std::string usageError = ParseCountCommandOptions(args, options_);
    if (!usageError.empty()) return Usage(usageError);
    if (options_.help) {
        out_ << kCountCommandUsage;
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
    // The kinds other than the display-format text are kinds of output file; asked for on the
    // command line without one, they would silently give the plain listing instead.
    if (!options_.outputFile && settings_.intOutputFileFormat != 0 && AskedForOutputFormat()) {
        return Usage("--output-format " +
                     std::string(OutputFileKindName(
                         static_cast<OutputFileKind>(settings_.intOutputFileFormat))) +
                     " writes an output file: add -o FILE");
    }

    if (options_.input == "-") {
        StandardInputCopy copy;
        std::u16string error;
        std::string path = copy.Make(in_, error);
        if (path.empty()) return Refuse(error);
        messages_.NamePath(path, u"standard input");
        return CountFile(path, true);
    }
    return CountFile(options_.input, false);
}

int CountCommand::Finish(int status) {
    out_.flush();
    if (int error = StreamWriteErrno(out_); error != 0 && error != EPIPE) {
        err_ << "zqf-count: standard output: "
             << Utf16ToUtf8(ErrorText(SystemErrorFromErrno(error))) << ".\n";
        status = kExitRefused;
    }
    err_.flush();
    if (int error = StreamWriteErrno(err_); error != 0 && error != EPIPE) status = kExitRefused;
    return status;
}

// The count button's refusal of incompatible settings, and the words-to-ignore check.
bool CountCommand::SettingsAllowTheInput(bool docx) {
    if (settings_.chkOnly7bitASCII != 0 && (docx || options_.encoding == EncodingChoice::Utf8)) {
        std::u16string text = docx ? u"Scanning a 'docx' file is not compatible with"
                                   : u"Scanning as UTF-8 is not compatible with";
        messages_.Show(text + u"\r\nallowing only 7-bit ASCII characters.", MsgIcon::Exclamation,
                       MsgButtons::OK, u"Incompatible setting");
        return false;
    }
    return true;
}

// The run opens the output file for appending and closes it again before anything is read, so
// that a file that cannot be written is reported before the count and an existing one is kept.
bool CountCommand::OutputFileCanBeOpened(const std::string& path) {
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        RefuseFile(path, u"Output file cannot be written: " +
                             ErrorText(SystemErrorFromErrno(errno, path)) + u".");
        return false;
    }
    ::close(fd);
    if (!existed) {
        createdOutputFile_ = path;
        RegisterTemporaryPath(path);
    }
    return true;
}

void CountCommand::RemoveCreatedOutputFile() {
    if (createdOutputFile_.empty()) return;
    ForgetTemporaryPath(createdOutputFile_);
    ::unlink(createdOutputFile_.c_str());
    createdOutputFile_.clear();
}

// Whether the count will read the input as UTF-8, as --encoding answers the encoding question;
// the language guess of --common-words auto decodes the first lines the same way.
bool CountCommand::CountsAsUtf8(const std::string& path, bool docx, bool shortStandardInput) {
    if (docx || options_.encoding == EncodingChoice::Ansi) return false;
    if (options_.encoding == EncodingChoice::Utf8) return true;
    if (shortStandardInput) return LooksUtf8(ShortFileBytes(path), false);
    double share = 0;
    bool utf8 = false;
    ClassifyTextFile(path, kClassificationLimit, 0, share, utf8);
    return utf8;
}

int CountCommand::CountFile(const std::string& path, bool fromStandardInput) {
    bool docx = !fromStandardInput && IsDocxFile(path);
    if (!SettingsAllowTheInput(docx)) return kExitRefused;
    if (!fromStandardInput) {
        std::u16string notAFile = WhyNotARegularFile(path, u"Input file");
        if (!notAFile.empty()) return RefuseFile(path, notAFile);
    }
    // Fewer than 5 bytes are too few for the text-file check, which refuses them in a file;
    // piped in, they are a short text like any other (none at all is an empty one).
    const bool shortStandardInput = fromStandardInput && FileLength(path) < kShortestClassifiedFile;

    scanner_.options.chkCaseSignificant = settings_.chkCaseSignificant != 0;
    scanner_.options.chkAllowWordsWithHyphens = settings_.chkAllowWordsWithHyphens != 0;
    scanner_.options.chkAllowWordsWithApostrophes = settings_.chkAllowWordsWithApostrophes != 0;
    scanner_.options.chkAllowWordsWithNumerals = settings_.chkAllowWordsWithNumerals != 0;
    scanner_.options.chkDropFinalS = settings_.chkDropFinalS != 0;
    scanner_.options.chkIgnoreNoVowel = settings_.chkIgnoreNoVowel != 0;

    // The words to ignore and the common words, as the settings window would have them.
    const bool guessAsUtf8 = commonWords_.kind == CommonWordsChoice::Kind::Auto &&
                             CountsAsUtf8(path, docx, shortStandardInput);
    WordListsResult lists = PrepareWordLists(settings_.txbWordsToIgnore, commonWords_, path,
                                             guessAsUtf8, scanner_, table_, messages_);
    if (!lists.ok) return kExitRefused;
    if (lists.languageSelected) scanner_.intLanguageSelected = *lists.languageSelected;
    const bool toFile = options_.outputFile && !IsStandardOutput(options_.outputFile);
    if (toFile && !OutputFileCanBeOpened(*options_.outputFile)) return kExitRefused;

    scanner_.SetExtraWordChars();
    scanner_.blnCharacterEntitiesPossible = false;
    scanner_.lngTotalNumOccurrences = 0;
    table_.options.chkOnly7bitASCII = settings_.chkOnly7bitASCII != 0;
    table_.options.chkIgnoreInfrequentWords = settings_.chkIgnoreInfrequentWords != 0;
    table_.options.intThresholdFrequency = settings_.intThresholdIndex + 2;
    table_.options.chkSuppressWords = true;  // nothing is shown while words are found

    std::string extension = fromStandardInput ? std::string() : LowerCaseExtensionOf(path);
    if (toFile) {
        // Two names of one file (./a.txt and a.txt, a link) are the same file too: writing the
        // list there would destroy the input.
        if (*options_.outputFile == path || SameExistingFile(*options_.outputFile, path)) {
            return RefuseFile(*options_.outputFile,
                              u"Output file cannot be the same as the input file.");
        }
        if (LowerCaseExtensionOf(*options_.outputFile) == "docx") {
            return RefuseFile(*options_.outputFile, u"Output file cannot be a 'docx' file.");
        }
    }
    FileScanSettings scan;
    scan.extension = FromUtf8(extension);
    std::unique_ptr<DocxReader> reader;
    TerminalProgress progress(err_, environment_.stderrIsTerminal);

    if (docx) {
        reader = std::make_unique<DocxReader>(messages_, scanner_.blnStop, &progress);
        int64_t size = reader->PrepareDocx(path, "ZQF", true, true, extension);
        const int prepareErrno = errno;
        reader->DeleteTempFolder();
        if (size < 0) {
            if (size == kDocxNoTempFolder) return Refuse(TempFolderFailure(prepareErrno));
            if (size == kDocxTooBig) {
                return Refuse(FromUtf8(path) +
                              u"\r\nis too large to be scanned directly.\r\n\r\n"
                              u"Recommend saving it as a text file and\r\n"
                              u"applying this program to that file.");
            }
            if (size == kDocxUnreadable) {
                return Refuse(reader->lastError.description + u" when processing \r\n" +
                              FromUtf8(path));
            }
            return kExitRefused;  // the preparation has told the user already
        }
        size = reader->PrepareDocx(path, "ZQF", true, true, extension);
        if (size < 0) return kExitRefused;
        std::u16string text;
        std::u16string error = reader->ReadDocxText(true, text, size, true, true, false);
        if (!error.empty()) {
            reader->DeleteTempFolder();
            return Refuse(error + u" when processing \r\n" + FromUtf8(path));
        }
        std::string textPath = DocxTextFilePath(path, reader->strDocxTempFolder);
        error =
            WriteLinesToFile(textPath, reader->DocxTextRuns, 0,
                             static_cast<int64_t>(reader->DocxTextRuns.size()) - 1, false, true);
        if (!error.empty()) {
            reader->DeleteTempFolder();
            return Refuse(error + u" when processing \r\n" + FromUtf8(path));
        }
        double share = 0;
        bool utf8 = false;
        scan.path = textPath;
        scan.blnDocxText = true;
        scan.intLineEndingKind = ClassifyTextFile(path, kClassificationLimit, 1, share, utf8);
        scan.totalBytes = FileLength(textPath);
    } else {
        if (!fromStandardInput && FileLength(path) == 0) {
            return RefuseFile(path, u"Input file is zero-length.");
        }
        bool looksUtf8 = false;
        int kind = kClassText;
        if (shortStandardInput) {
            looksUtf8 = LooksUtf8(ShortFileBytes(path), false);
        } else if (!CheckTextFile(path, false, looksUtf8, kind, messages_)) {
            return kExitRefused;
        }
        // The encoding question, answered by --encoding (auto: as the file looks).
        bool chkUTF8 = options_.encoding == EncodingChoice::Utf8;
        if (!chkUTF8 && looksUtf8) chkUTF8 = options_.encoding == EncodingChoice::Auto;
        if (chkUTF8 && settings_.chkOnly7bitASCII != 0) {
            // A Yes to "This file seems to be UTF-8 encoded." unticks 7-bit ASCII only.
            settings_.chkOnly7bitASCII = 0;
            table_.options.chkOnly7bitASCII = false;
        }
        scan.path = path;
        scan.blnUtf8 = chkUTF8;
        scan.intLineEndingKind = kind;
        scan.totalBytes = FileLength(path);
    }
    scan.showProgress = environment_.stderrIsTerminal && scan.totalBytes > kProgressThreshold &&
                        (docx ? FileLength(path) : scan.totalBytes) > kProgressThreshold;

    table_.Reset();
    scanner_.blnStop = false;
    // Big files are read by all cores when that gives the same count.
    FileScanResult result = CanCountInParallel(scan, scanner_, table_)
                                ? CountWordsInFileInParallel(scan, scanner_, table_, &progress)
                                : CountWordsInFile(scan, scanner_, table_, messages_, &progress);
    progress.Clear();
    if (reader) reader->DeleteTempFolder();
    if (result.error) {
        RefuseFile(path, u"Input file cannot be read to its end: " + ErrorText(result.error) +
                             u"; the words read before the error are listed.");
    }
    return ListAndReport(static_cast<bool>(result.error));
}

int CountCommand::ListAndReport(bool scanFailed) {
    // The ordering needs memory of its own; without it the run ends with nothing listed.
    try {
        table_.SortWordTable();
        table_.MarkInfrequentWords();
        table_.ComputeTotals();
        table_.ComputeFrequencyOrder();
    } catch (const std::bad_alloc&) {
        return Refuse(u"The words found cannot be ordered: " +
                      ErrorText(MakeSystemError(kErrOutOfMemory)) + u"; nothing is listed.");
    }

    ListingOptions listing;
    listing.intWordOrder = settings_.intWordOrder;
    listing.intDisplayFormat = settings_.intDisplayFormat;
    listing.chkOutputWithCommas = settings_.chkOutputWithCommas != 0;
    listing.outputFileKind =
        OutputFileKindAt(settings_.intOutputFileFormat).value_or(kInitialOutputFileKind);
    listing.csvDelimiter = settings_.csvDelimiter;
    listing.chkRelativeColumns = settings_.chkRelativeColumns != 0;
    listing.lngTop = options_.top;
    ListingData data = ListingData::Of(table_);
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
        OutputFilePass pass = WriteOutputFilePass(writeOut, data, listing);
        out_.flush();
        ReportUnrepresentableWords(pass.lngUnrepresentableWords);
    } else if (options_.outputFile) {
        OutputFileResult written = WriteOutputFile(*options_.outputFile, data, listing);
        if (written.error) {
            RefuseFile(*options_.outputFile, u"Output file cannot be written: " +
                                                 ErrorText(written.error) +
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
        ListingSink& sink = relative ? static_cast<ListingSink&>(*relative) : stream;
        WordLister lister(data, listing, sink);
        lister.ListInChosenOrder();
        out_.flush();
    }
    if (options_.stats) {
        StatisticsTotals totals{table_.lngNumWordsIncluded, table_.lngNumWordsExcluded,
                                table_.lngNumOccurrences, scanner_.lngTotalNumOccurrences};
        bool wordLists = !table_.strWordsToIgnore.empty() || table_.options.chkIgnoreCommonWords;
        StatisticsTexts texts = StatisticsTexts::Of(totals, wordLists, false);
        for (const std::u16string* line :
             {&texts.lblNumberOfWords, &texts.lblNumWordsExcluded, &texts.lblNumOccurrences,
              &texts.lblTotalNumOccurrences}) {
            if (!line->empty()) err_ << Utf16ToUtf8(*line) << "\n";
        }
    }
    return listed && !scanFailed ? kExitListed : kExitRefused;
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
        err << "zqf-count: " << Utf16ToUtf8(ErrorText(MakeSystemError(kErrOutOfMemory))) << ".\n";
    }
    return command.Finish(status);
}

}  // namespace zqf
