// Reading a common-words file into the word table and then the filters' common words.
#include "settings/CommonWordsReader.h"

#include <sys/stat.h>

#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "input/LineReader.h"
#include "input/TextFileClassification.h"
#include "input/Utf8Decoding.h"
#include "input/Utf8Repair.h"
#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

namespace {

// An empty path, a folder or a named pipe counts as missing just like an absent file. stat follows
// symbolic links, so a link to a regular file passes.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whatever way the reading ends, the scanner leaves word-list mode.
class ReadingMode {
  public:
    ReadingMode(WordScanner& scanner, WordTable& table) : scanner_(scanner) {
        scanner.Prepare(ScanSource::WordList);
        table.Reset();
    }
    // Runs on an exception too. It also clears the stop request, so whoever needs to know whether
    // the user stopped must ask while this object still exists.
    ~ReadingMode() {
        scanner_.blnReadingWords = false;
        scanner_.intWithinComment = -1;
        scanner_.run.ClearStop();
    }
    ReadingMode(const ReadingMode&) = delete;
    ReadingMode& operator=(const ReadingMode&) = delete;

  private:
    WordScanner& scanner_;
};

}  // namespace

bool CommonWordsReaderHooks::CheckTextFile(const std::string& path, bool& isUtf8,
                                           MessageBoxService& messages) {
    isUtf8 = false;
    int lineEndingKind = 0;
    return zqf::CheckTextFile(path, true, isUtf8, lineEndingKind, messages);
}

CommonWordsReader::CommonWordsReader(WordScanner& scanner, WordFilters& filters, WordTable& table,
                                     MessageBoxService& messages, CommonWordsReaderHooks* hooks)
    : scanner_(scanner), filters_(filters), table_(table), messages_(messages), hooks_(hooks) {}

bool CommonWordsReader::ReadCommonWords(std::u16string& strCommonWordsFile) {
    CommonWordsReaderHooks defaultHooks;
    CommonWordsReaderHooks& hooks = hooks_ != nullptr ? *hooks_ : defaultHooks;
    RunControl& run = scanner_.run;
    // A stop request left from earlier work would otherwise end the loop below before its first
    // line.
    run.ClearStop();
    readError = {};
    // The name is trimmed but keeps its letter case: file names are case-sensitive here.
    strCommonWordsFile = std::u16string(TrimSpaces(strCommonWordsFile));
    if (strCommonWordsFile.empty()) return false;
    std::string path = Utf16ToUtf8(strCommonWordsFile);
    if (!IsRegularFile(path)) {
        if (run.blnStartUpCompleted) {
            messages_.Show(u"File for common words not found.", MsgIcon::Exclamation,
                           MsgButtons::OK, u"File not found");
        } else {
            hooks.MissingFileAtStartUp();
        }
        return false;
    }
    bool isUtf8 = false;
    // A refusal returns before BeginReading, so the window has nothing to restore and EndReading
    // is not owed.
    if (!hooks.CheckTextFile(path, isUtf8, messages_)) return false;

    hooks.BeginReading();
    bool ok = false;
    {
        ReadingMode mode(scanner_, table_);
        LineReader reader;
        readError = reader.Open(path);
        if (!readError) {
            try {
                std::string_view bytes;
                const bool unicodeWords = scanner_.options.chkUnicodeWords;
                while (!run.StopRequested() && reader.ReadLine(bytes)) {
                    std::u16string line;
                    if (unicodeWords) {
                        // Decoded whole; the words are folded as they are found.
                        DecodeLineForUnicodeWords(bytes, isUtf8, line);
                    } else {
                        // Each byte becomes one character here, so a UTF-8 "é" (bytes C3 A9)
                        // arrives as the two characters "Ã©" and is put together again below.
                        line = DecodeAnsi(bytes);
                    }
                    line = std::u16string(TrimSpaces(line));
                    if (!line.empty()) {
                        if (!unicodeWords) {
                            // The repair must come before the lower-casing: "Ã" would turn into
                            // "ã", and the pair "ã©" no longer stands for the bytes C3 A9.
                            if (isUtf8) line = FixUtf8Punctuation(RepairUtf8(line));
                            LowerCaseWithAccentsInPlace(line);
                        }
                        scanner_.ScanLine(std::move(line));
                    }
                    // Blank lines yield as well, so a long run of them does not block the window.
                    // A stop requested during the yield is seen by the loop condition before
                    // another line is read.
                    run.YieldIfStarted();
                }
                // ReadLine returns false both at the end of the file and on a failure; only Error
                // tells the two apart.
                readError = reader.Error();
            } catch (const std::bad_alloc&) {
                readError = MakeSystemError(kErrOutOfMemory);  // the table could not grow
            } catch (const std::length_error&) {
                readError = MakeSystemError(kErrOutOfMemory);
            }
        }
        // Worked out inside the block because the end of mode clears the stop request; after the
        // brace a stopped reading would look complete.
        ok = !run.StopRequested() && !readError;
        if (ok) {
            // List and count are replaced together, and only after a full reading, so they always
            // describe the same file.
            filters_.CommonWords = table_.WordsInTableOrder();
            filters_.lngNumCommonWords = table_.lngNumWords;
        }
    }
    hooks.EndReading();
    // A stop by the user is not an error: it returns false without a message. The window is
    // already restored when an error is shown.
    if (readError) {
        messages_.ShowMessage(
            ErrorReport(readError.number, readError.description, u"ReadCommonWords"));
    }
    return ok;
}

}  // namespace zqf
