// Word-processor documents (docx): the test for one, the extraction of its text part
// "word/document.xml" into a temporary folder, the walk of that XML's text elements into text
// runs, the writing of runs into a text file, and the removal of the temporary files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/RunControl.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// Results of PrepareDocx; 0 or more is the length of the extracted part in bytes.
inline constexpr int64_t kDocxNoTempFolder = -1;
inline constexpr int64_t kDocxChecksumDeclined = -2;
inline constexpr int64_t kDocxChecksumFailed = -3;  // no question was asked
inline constexpr int64_t kDocxTooBig = -4;
inline constexpr int64_t kDocxBigDeclined = -5;
// The archive could not be read, or has no "word/document.xml": DocxReader::lastError says
// what (number and description, as an error report shows them). Nothing has been shown.
inline constexpr int64_t kDocxUnreadable = -6;

enum class ExtractResult { Extracted, ChecksumFailed, Failed };

// What the reader shows in the main window while it walks a document. Every hook does nothing
// by default.
class DocxReaderHooks {
  public:
    virtual ~DocxReaderHooks() = default;
    // lngSecondsElapsed of the run.
    virtual int64_t SecondsElapsed() { return 0; }
    // Timer2 is enabled again after the user chose to go on reading.
    virtual void ResumeElapsedTimer() {}
    // txbOutput emptied.
    virtual void ClearOutput() {}
    // The text and a line break appended to txbOutput, which gets the focus.
    virtual void AppendOutputLine(std::u16string_view /*text*/) {}
    // lblTotalNumOccurrences drawn at the position as UpdateProgressBar draws it, repainted.
    // Called when the position changes, the first time whatever it is.
    virtual void DrawProgress(int64_t /*position*/) {}
};

// A docx name (any letter case) on a zip archive.
bool IsDocxFile(const std::string& path);
// 1 zip archive, 0 not one, -1 no such file, -2 the first 16 bytes could not be read.
int ZipSignatureTest(const std::string& path);

// The text file a document's runs are written into: the input's file name without its folder,
// lower-cased, its extension replaced by "txt" (".txt" added when it has none), in tempFolder.
std::string DocxTextFilePath(const std::string& inputPath, const std::string& tempFolder);

// Writes list[first..last] as ANSI text. With breakAfterSentences an entry is followed by CR LF
// only when it ends, before trailing spaces, with "."; otherwise each entry is followed by
// CR LF unless noLineBreaks. Returns the error text, empty on success.
std::u16string WriteLinesToFile(const std::string& path, const std::vector<std::u16string>& list,
                                int64_t first, int64_t last, bool noLineBreaks,
                                bool breakAfterSentences);

// The module state of the document being read, with the operations on it.
class DocxReader {
  public:
    // run: the stop request (read and cleared here) and the yielding of the run.
    DocxReader(MessageBoxService& messages, RunControl& run, DocxReaderHooks* hooks = nullptr);

    // Extracts the document's text part into a new temporary folder and checks it: the
    // checksum (asking whether to go on), the size limits (refusing or asking). Returns the
    // part's length or one of the kDocx codes.
    int64_t PrepareDocx(const std::string& path, const std::string& prefix, bool askOnChecksum,
                        bool askWhenBig, const std::string& extension);
    // Extracts "word/document.xml" as destination + "word/document.xml". A checksum failure
    // (the CRC-32 or the compressed data) is told apart from success; any other failure sets
    // lastError.
    ExtractResult ExtractDocumentXml(const std::string& archivePath,
                                     const std::string& destination);
    // Reads the extracted part into text, removes it and turns it into DocxTextRuns. Returns the
    // error text, empty on success. size: on entry the part's length, on return the runs' length.
    std::u16string ReadDocxText(bool showErrors, std::u16string& text, int64_t& size, bool keepRuns,
                                bool keepFolder, bool showProgress);
    // The text elements of xml from the 1-based position on, as runs (runs[0] ... runs[n-1]);
    // returns n, or 0 when a stop request ended the walk.
    int64_t DocxXmlToRuns(std::u16string_view xml, int64_t position,
                          std::vector<std::u16string>& runs, int64_t& size, bool showProgress);
    void DeleteDocxExtraction(bool showErrors, bool keepFolder);
    bool DeleteTempFolder();

    bool blnDocxInput = false;
    std::string strDocxTempFolder;   // ends in "/"
    std::string strDocumentXmlPath;  // strDocxTempFolder + "word/document.xml"
    int64_t lngDocumentXmlLength = 0;
    int64_t lngBigDocumentSize = 10485760;
    int64_t lngMaxDocumentSize = 20971520;
    std::vector<std::u16string> DocxTextRuns{std::u16string()};
    SystemError lastError;
    // False keeps each run as the document's bytes, one ANSI character per byte, without the
    // UTF-8 repairs: the text file written from the runs then holds the document's UTF-8, which
    // the Unicode word mode decodes whole.
    bool blnRepairRuns = true;
    // The letters of the runs walked last that Windows-1252 cannot hold, when the runs are
    // repaired (the default rules then do not count them as letters).
    int64_t lngLettersOutsideAnsi = 0;

    MessageBoxService& messages;
    RunControl& run;         // not owned
    DocxReaderHooks* hooks;  // not owned; null shows nothing

  private:
    bool StopWalk();
};

}  // namespace zqf
