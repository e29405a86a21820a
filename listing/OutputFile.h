// The output file: two hint lines for a spreadsheet, an empty line, and the list in the display
// format's space or comma layout, in Windows-1252 with CR LF line ends. Format 9 puts all words
// on one line with no line end after it. The other kinds of file are UTF-8 tables (ColumnFile.h);
// every kind is written by the same file pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "listing/ListingData.h"
#include "listing/ListingOptions.h"
#include "listing/ListingSink.h"
#include "listing/WordLister.h"
#include "services/RunControl.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// Collects the file's bytes and hands them on in chunks.
class OutputFileSink : public ListingSink {
  public:
    // write gets the bytes; returning false (a failed write) stops further output. In the
    // one-line format the entries are words joined by ", ".
    OutputFileSink(std::function<bool(std::string_view)> write, bool oneLineFormat);
    ~OutputFileSink() override;

    void HintLines(bool withCommas);
    // The entries go on a line that others have started (a chunk of a longer listing in the
    // one-line format): the first one is joined to it with ", " too.
    void ContinueLine() { oneLineStarted_ = true; }
    void Header(std::u16string_view line) override;
    void Entry(int64_t index, std::u16string_view line) override;
    // Hands on what is still buffered; false when a write failed.
    bool Flush();
    bool Failed() const { return failed_; }
    // Entries so far whose line had a character the code page cannot hold (written as "?").
    int64_t UnrepresentableEntries() const { return unrepresentable_; }

  private:
    void WriteLine(std::u16string_view line);
    void Reserve();
    void CountUnrepresentable(std::u16string_view line);

    std::function<bool(std::string_view)> write_;
    std::string buffer_;
    bool oneLineFormat_;
    bool oneLineStarted_ = false;
    bool failed_ = false;
    int64_t unrepresentable_ = 0;
};

struct OutputFileResult {
    SystemError error;  // the error that ended the file pass, or none
    ListingEnd end = ListingEnd::Completed;
    // blnOutputFileWritten: the file was closed after a complete or a stopped pass.
    bool blnOutputFileWritten = false;
    // Windows-1252 file: the listed words that lost characters to "?" (see
    // UnrepresentableWordsNotice); the UTF-8 kinds lose none.
    int64_t lngUnrepresentableWords = 0;
    // The target is a device or a pipe, written directly: after an error part of the list may
    // have reached it. Any other file is left as it was by an error.
    bool writtenDirectly = false;
    // The error: the file's folder takes no new file, so it was not written at all.
    bool folderTakesNoNewFile = false;
};

// The file pass of options.outputFileKind: the whole file, handed to write in chunks. A write
// that returns false stops the output (writeFailed); the pass then ends as usual.
struct OutputFilePass {
    ListingEnd end = ListingEnd::Completed;
    bool writeFailed = false;
    int64_t lngUnrepresentableWords = 0;
};
OutputFilePass WriteOutputFilePass(const std::function<bool(std::string_view)>& write,
                                   const ListingData& data, const ListingOptions& options,
                                   RunControl* run = nullptr);

// The exact bytes of the output file.
std::string OutputFileBytes(const ListingData& data, const ListingOptions& options,
                            RunControl* run = nullptr);

// Writes the list as the new content of the file. The file is replaced only when the pass ends
// (completed or stopped); a failure (memory running out among them) leaves the previous file as
// it was.
OutputFileResult WriteOutputFile(const std::string& path, const ListingData& data,
                                 const ListingOptions& options, RunControl* run = nullptr);

// The question before an existing output file is replaced (with chkWarnOnOverwrite): an input
// box whose default answer is the path. An empty answer disables the output file.
InputBoxRequest OverwriteQuestion(std::u16string_view path);
// The answer, trimmed, names a file in an existing folder. A bare file name has no folder and is
// refused. Letter case is kept: file names are case-sensitive here.
bool OutputFolderExists(std::u16string_view trimmedAnswer);
// Shown (exclamation icon, title program text 34) when OutputFolderExists is false.
inline constexpr std::u16string_view kFolderDoesNotExist = u"Folder does not exist.";

// Said after a Windows-1252 file in which count listed words (count > 0) had characters the code
// page cannot hold: how many, and that the UTF-8 kinds keep them. Each front end adds where the
// kind is chosen.
std::u16string UnrepresentableWordsNotice(int64_t count);

// The hint lines, without their line ends.
std::u16string OutputFileFirstLine(bool withCommas);
extern const std::u16string_view kOutputFileSecondLine;

}  // namespace zqf
