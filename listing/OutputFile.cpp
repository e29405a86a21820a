// Writing the output file.
#include "listing/OutputFile.h"

#include <sys/stat.h>

#include <new>

#include "services/CodePage.h"
#include "services/FileReplacement.h"

namespace zqf {

namespace {

// Bytes collected before they are handed to the file.
constexpr size_t kChunkBytes = size_t{1} << 16;

}  // namespace

const std::u16string_view kOutputFileSecondLine =
    u"\"Set File Origin: Windows (ANSI) & Text qualifier: double-quote.";

InputBoxRequest OverwriteQuestion(std::u16string_view path) {
    InputBoxRequest request;
    request.title = u"The output file exists.";
    request.prompt =
        u"To overwrite the current output file click on 'OK'.\r\n"
        u"To write to a different file edit the filepath below.\r\n"
        u"To disable output to file click on 'Cancel'.\r\n\r\n"
        u"(This 'warn on overwrite' can be disabled\r\n"
        u"in the 'Settings' window.)";
    request.defaultAnswer = std::u16string(path);
    return request;
}

bool OutputFolderExists(std::u16string_view trimmedAnswer) {
    size_t slash = trimmedAnswer.rfind(u'/');
    if (slash == std::u16string_view::npos) return false;
    std::string folder = Utf16ToUtf8(trimmedAnswer.substr(0, slash + 1));
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::u16string OutputFileFirstLine(bool withCommas) {
    std::u16string line = u"\"To open this file in Excel state that it is delimited by ";
    line += withCommas ? u"commas." : u"spaces.";
    return line;
}

OutputFileSink::OutputFileSink(std::function<bool(std::string_view)> write, bool oneLineFormat)
    : write_(std::move(write)), oneLineFormat_(oneLineFormat) {
    buffer_.reserve(kChunkBytes + 1024);
}

OutputFileSink::~OutputFileSink() = default;

void OutputFileSink::Reserve() {
    if (buffer_.size() >= kChunkBytes) Flush();
}

void OutputFileSink::WriteLine(std::u16string_view line) {
    AppendAnsi(buffer_, line);
    buffer_ += "\r\n";
    Reserve();
}

void OutputFileSink::HintLines(bool withCommas) {
    WriteLine(OutputFileFirstLine(withCommas));
    WriteLine(kOutputFileSecondLine);
    WriteLine(u"");
}

void OutputFileSink::Header(std::u16string_view line) { WriteLine(line); }

void OutputFileSink::Entry(int64_t /*index*/, std::u16string_view line) {
    if (!oneLineFormat_) {
        WriteLine(line);
        return;
    }
    if (oneLineStarted_) buffer_ += ", ";
    oneLineStarted_ = true;
    AppendAnsi(buffer_, line);
    Reserve();
}

bool OutputFileSink::Flush() {
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

namespace {

ListingEnd RunFilePass(OutputFileSink& file, const ListingData& data, const ListingOptions& options,
                       const bool* blnStop, YieldThrottle* yield) {
    file.HintLines(options.chkOutputWithCommas);
    WordLister lister(data, options, file);
    lister.blnWritingToFile = true;
    lister.blnStop = blnStop;
    lister.yield = yield;
    ListingEnd end = lister.ListInChosenOrder();
    file.Flush();
    return end;
}

bool IsOneLine(const ListingOptions& options) {
    return options.intDisplayFormat == kFormatWordCommas;
}

}  // namespace

std::string OutputFileBytes(const ListingData& data, const ListingOptions& options,
                            const bool* blnStop, YieldThrottle* yield) {
    std::string bytes;
    OutputFileSink file(
        [&bytes](std::string_view chunk) {
            bytes += chunk;
            return true;
        },
        IsOneLine(options));
    RunFilePass(file, data, options, blnStop, yield);
    return bytes;
}

OutputFileResult WriteOutputFile(const std::string& path, const ListingData& data,
                                 const ListingOptions& options, const bool* blnStop,
                                 YieldThrottle* yield) {
    OutputFileResult result;
    FileReplacement replacement(path);
    result.error = replacement.Begin();
    if (result.error) return result;
    SystemError writeError;
    OutputFileSink file(
        [&replacement, &writeError](std::string_view chunk) {
            writeError = replacement.Write(chunk);
            return !writeError;
        },
        IsOneLine(options));
    try {
        result.end = RunFilePass(file, data, options, blnStop, yield);
    } catch (const std::bad_alloc&) {
        result.error = MakeSystemError(kErrOutOfMemory);
    }
    if (!result.error && file.Failed()) result.error = writeError;
    // A stopped pass keeps the lines written so far, as a file that counts as written.
    if (result.error) {
        replacement.Abandon();
    } else {
        result.error = replacement.Commit();
    }
    result.blnOutputFileWritten = !result.error;
    return result;
}

ListingEnd StreamOutputFile(const std::function<bool(std::string_view)>& write,
                            const ListingData& data, const ListingOptions& options,
                            const bool* blnStop, YieldThrottle* yield) {
    OutputFileSink file(write, IsOneLine(options));
    return RunFilePass(file, data, options, blnStop, yield);
}

}  // namespace zqf
