// Writing the output file.
#include "listing/OutputFile.h"

#include <sys/stat.h>

#include <atomic>
#include <vector>

#include "listing/ChunkedListing.h"
#include "listing/ColumnFile.h"
#include "listing/RelativeFrequencies.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileReplacement.h"
#include "services/NumberFormat.h"

namespace zqf {

namespace {

// Bytes collected before they are handed to the file.
constexpr size_t kChunkBytes = size_t{1} << 16;

}  // namespace

// The extern declaration in OutputFile.h gives this constant external linkage; a const at
// namespace scope would otherwise be visible in this source file only.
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
    // With the path as default answer, OK on an untouched box returns the same path, and ListWords
    // then goes on to overwrite that file.
    request.defaultAnswer = std::u16string(path);
    return request;
}

bool OutputFolderExists(std::u16string_view trimmedAnswer) {
    size_t slash = trimmedAnswer.rfind(u'/');
    if (slash == std::u16string_view::npos) return false;
    // The slash stays part of the folder: "/list.txt" gives "/", where cutting before the slash
    // would leave an empty path that stat rejects. stat follows symbolic links, so a link to a
    // folder passes as a folder.
    std::string folder = Utf16ToUtf8(trimmedAnswer.substr(0, slash + 1));
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::u16string UnrepresentableWordsNotice(int64_t count) {
    std::u16string number = FormatGroupedInteger(count);
    return count == 1
               ? u"1 listed word has characters that the Windows (ANSI) output file cannot hold; "
                 u"they were written as \"?\". The UTF-8 output file formats (CSV, TSV, JSON) "
                 u"keep every word intact."
               : number +
                     u" listed words have characters that the Windows (ANSI) output file cannot "
                     u"hold; they were written as \"?\". The UTF-8 output file formats (CSV, "
                     u"TSV, JSON) keep every word intact.";
}

std::u16string OutputFileFirstLine(bool withCommas) {
    std::u16string line = u"\"To open this file in Excel state that it is delimited by ";
    line += withCommas ? u"commas." : u"spaces.";
    return line;
}

OutputFileSink::OutputFileSink(std::function<bool(std::string_view)> write, bool oneLineFormat)
    : write_(std::move(write)), oneLineFormat_(oneLineFormat) {
    // Reserve flushes only after an append has reached 65536 bytes, so the buffer runs past that
    // mark by part of a line. The extra 1024 bytes let usual lines do so without a reallocation.
    buffer_.reserve(kChunkBytes + 1024);
}

OutputFileSink::~OutputFileSink() = default;

// Called after each append, so a chunk ends behind a whole line or, in the one-line format, behind
// a whole word. Flush's result can be ignored here because failed_ keeps it.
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
        CountUnrepresentable(line);
        WriteLine(line);
        return;
    }
    // The separator goes in front of each word but the first, so "a", "b", "c" become "a, b, c"
    // and nothing has to be removed at the end. ContinueLine sets the same flag to make a later
    // chunk begin with ", ".
    if (oneLineStarted_) buffer_ += ", ";
    oneLineStarted_ = true;
    CountUnrepresentable(line);
    AppendAnsi(buffer_, line);
    Reserve();
}

// Counts entries, not characters: the return at the first hit makes a line with three such
// characters add 1. Only Entry calls it, so hint lines and the header never count.
void OutputFileSink::CountUnrepresentable(std::u16string_view line) {
    for (char16_t c : line) {
        if (!IsAnsiCharacter(c)) {
            ++unrepresentable_;
            return;
        }
    }
}

// A failure is permanent: write_ is not called again. The buffer is emptied even then, so a
// listing that runs on after a failed write does not pile up its remaining text in memory.
bool OutputFileSink::Flush() {
    if (!failed_ && !buffer_.empty() && !write_(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

namespace {

bool IsOneLine(const ListingOptions& options) {
    return options.intDisplayFormat == kFormatWordCommas;
}

ListingEnd ListInto(ListingSink& sink, const ListingData& data, const ListingOptions& options,
                    RunControl* run) {
    WordLister lister(data, options, sink);
    lister.blnWritingToFile = true;
    lister.run = run;
    return lister.ListInChosenOrder();
}

// The pass of a long list in chunks laid out on worker threads, each by a sink of the file's
// kind that starts where the chunks before it leave the file.
OutputFilePass WriteInChunks(const std::function<bool(std::string_view)>& write,
                             const ListingData& data, const ListingOptions& options,
                             RunControl* run, const std::vector<uint32_t>& order) {
    OutputFilePass pass;
    // Gives a chunk's sink a writer that appends to that chunk's own string. It always returns
    // true, so real write failures show up only in writeChunk.
    const auto appendTo = [](std::string& bytes) {
        return [&bytes](std::string_view chunk) {
            bytes += chunk;
            return true;
        };
    };
    bool failed = false;
    // The short circuit keeps write from being called again after its first false, so no later
    // chunk can land behind a gap.
    const auto writeChunk = [&](std::string_view bytes) {
        failed = failed || !write(bytes);
        return !failed;
    };
    // Builds a separate lister for each chunk, so that worker threads share no lister, only the
    // data and options they read. The sink passed in must outlive the returned lister.
    const auto lister = [&](ListingSink& sink) {
        WordLister lines(data, options, sink);
        lines.blnWritingToFile = true;
        lines.PrepareColumns();
        return lines;
    };
    if (options.outputFileKind == OutputFileKind::Ansi) {
        OutputFileSink file(write, IsOneLine(options));
        file.HintLines(options.chkOutputWithCommas);
        WordLister header(data, options, file);
        header.blnWritingToFile = true;
        header.ComputeColumnWidths(header.intRankWidth, header.intFreqWidth, header.intWordWidth);
        // Chunks go straight to write and bypass this sink's buffer. Whatever it still holds must
        // therefore go out first, or it would miss its place ahead of the list.
        if (!file.Flush()) {
            pass.writeFailed = true;
            return pass;
        }
        // Chunks may finish on different threads at the same time, each adding its own count,
        // hence the atomic.
        std::atomic<int64_t> unrepresentable{0};
        pass.end = ListInChunks(
            order,
            [&](size_t first, size_t count, std::string& bytes) {
                OutputFileSink chunk(appendTo(bytes), IsOneLine(options));
                // Matters for the one-line format: if the first chunk is "a, b", the next must be
                // ", c" for the two to join correctly. Other formats ignore the flag.
                if (first > 0) chunk.ContinueLine();
                lister(chunk).ListEntries(order.data() + first, count);
                // The destructor writes nothing, so without this call the last bytes below the
                // 65536 mark would be missing from the chunk.
                chunk.Flush();
                unrepresentable += chunk.UnrepresentableEntries();
            },
            writeChunk, run);
        pass.writeFailed = failed;
        pass.lngUnrepresentableWords = unrepresentable.load();
        return pass;
    }
    // The relative columns' total, worked out once for all the chunks.
    const int64_t listed = options.chkRelativeColumns ? ListedOccurrences(data) : 0;
    ColumnFileSink table(write, data, options, listed);
    table.Begin();
    table.FlushRows();
    // Running totals for the cumulative column, one per chunk: a chunk cannot see the rows ahead
    // of it, so it is told their sum. The index is first divided by the chunk size; the third
    // chunk starts at 2 * kListingChunkEntries and reads before[2].
    const std::vector<int64_t> before =
        options.chkRelativeColumns ? OccurrencesBeforeChunks(data, order) : std::vector<int64_t>();
    failed = table.Failed();
    if (!failed) {
        pass.end = ListInChunks(
            order,
            [&](size_t first, size_t count, std::string& bytes) {
                ColumnFileSink chunk(appendTo(bytes), data, options, listed);
                if (first > 0) {
                    chunk.ContinueAfter(before.empty() ? 0 : before[first / kListingChunkEntries]);
                }
                lister(chunk).ListEntries(order.data() + first, count);
                chunk.FlushRows();
            },
            writeChunk, run);
    }
    // The closing step belongs to the whole table, so the outer sink does it once after all
    // chunks. It also runs after a stop, since only a failed write skips it.
    if (!failed) {
        table.Finish(options.intWordOrder != kOrderAlphabetical);
        failed = table.Failed();
    }
    pass.writeFailed = failed;
    return pass;
}

}  // namespace

OutputFilePass WriteOutputFilePass(const std::function<bool(std::string_view)>& write,
                                   const ListingData& data, const ListingOptions& options,
                                   RunControl* run) {
    OutputFilePass pass;
    // An empty order means the list is not to be chunked, and the single-threaded pass below is
    // used. Declared in the if, the order lives until WriteInChunks, which holds it by reference,
    // has returned.
    if (const std::vector<uint32_t> order = ChunkedListingOrder(data, options); !order.empty()) {
        return WriteInChunks(write, data, options, run, order);
    }
    if (options.outputFileKind == OutputFileKind::Ansi) {
        OutputFileSink file(write, IsOneLine(options));
        file.HintLines(options.chkOutputWithCommas);
        pass.end = ListInto(file, data, options, run);
        // OutputFileSink does not override Finish, so the tail of the list is still buffered here.
        // Failed must be read after this call, as the last write may be the one that fails.
        file.Flush();
        pass.writeFailed = file.Failed();
        pass.lngUnrepresentableWords = file.UnrepresentableEntries();
        return pass;
    }
    ColumnFileSink table(write, data, options);
    table.Begin();
    pass.end = ListInto(table, data, options, run);
    pass.writeFailed = table.Failed();
    return pass;
}

std::string OutputFileBytes(const ListingData& data, const ListingOptions& options,
                            RunControl* run) {
    std::string bytes;
    // The returned pass can be dropped for write errors, because this writer never returns false.
    WriteOutputFilePass(
        [&bytes](std::string_view chunk) {
            bytes += chunk;
            return true;
        },
        data, options, run);
    return bytes;
}

OutputFileResult WriteOutputFile(const std::string& path, const ListingData& data,
                                 const ListingOptions& options, RunControl* run) {
    OutputFileResult result;
    FileReplacement replacement(path);
    result.error = replacement.Begin();
    // Both flags are copied before the early return because ListWords words its error report by
    // them, also when Begin itself failed.
    result.writtenDirectly = replacement.WritesDirectly();
    result.folderTakesNoNewFile = replacement.FolderTakesNoNewFile();
    if (result.error) return result;
    SystemError writeError;
    OutputFilePass pass;
    // The sinks learn only true or false, so the error behind a false is kept here for the result.
    auto write = [&replacement, &writeError](std::string_view chunk) {
        writeError = replacement.Write(chunk);
        return !writeError;
    };
    // If memory runs out, the assignments inside are skipped and end still reads Completed.
    // Callers must look at error before trusting the other fields.
    result.error = TrapOutOfMemory([&] {
        pass = WriteOutputFilePass(write, data, options, run);
        result.end = pass.end;
        result.lngUnrepresentableWords = pass.lngUnrepresentableWords;
    });
    // An error already trapped takes precedence; the write error is used only when there is none.
    if (!result.error && pass.writeFailed) result.error = writeError;
    // A stopped pass keeps the lines written so far, as a file that counts as written.
    if (result.error) {
        replacement.Abandon();
    } else {
        result.error = replacement.Commit();
    }
    // Taken after Commit, whose own error also means the file does not count as written.
    result.blnOutputFileWritten = !result.error;
    return result;
}

}  // namespace zqf
