// Word-processor documents (docx): the test for one, the extraction of its text part
// "word/document.xml" into a temporary folder, the walk of that XML's text elements into text
// runs, the writing of runs into a text file, and the removal of the temporary files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/DocumentReader.h"
#include "input/ZipArchive.h"
#include "services/RunControl.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// A docx name (any letter case) on a zip archive.
bool IsDocxFile(const std::string& path);
// 1 zip archive, 0 not one, -1 no such file, -2 the first 16 bytes could not be read.
int ZipSignatureTest(const std::string& path);

// The text file a document's runs are written into: the input's file name without its folder,
// lower-cased, its extension replaced by "txt" (".txt" added when it has none), in tempFolder.
inline std::string DocxTextFilePath(const std::string& inputPath, const std::string& tempFolder) {
    return DocumentTextPath(inputPath, tempFolder);
}

// Writes list[first..last] as ANSI text. With breakAfterSentences an entry is followed by CR LF
// only when it ends, before trailing spaces, with "."; otherwise each entry is followed by
// CR LF unless noLineBreaks. Returns the error text, empty on success.
std::u16string WriteLinesToFile(const std::string& path, const std::vector<std::u16string>& list,
                                int64_t first, int64_t last, bool noLineBreaks,
                                bool breakAfterSentences);

// The module state of the document being read, with the operations on it.
class DocxReader : public DocumentReader {
  public:
    // run: the stop request (read and cleared here) and the yielding of the run.
    DocxReader(MessageBoxService& messages, RunControl& run, DocxReaderHooks* hooks = nullptr);

    DocumentKind Kind() const override { return DocumentKind::Docx; }
    // PrepareDocx as the file scan calls it: prefix "ZQF", both questions asked.
    int64_t Prepare(const std::string& path) override;
    // The runs (ReadDocxText, keeping the folder), written with a line break after each
    // sentence (WriteLinesToFile) into DocxTextFilePath's file.
    DocumentReading WriteText(const std::string& path, DocumentText& text,
                              std::u16string& error) override;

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

    bool blnDocxInput = false;
    // The reader's temporary folder (ends in "/"). blnRepairRuns false keeps each run as the
    // document's bytes, one ANSI character per byte, without the UTF-8 repairs: the text file
    // written from the runs then holds the document's UTF-8, which the Unicode word mode
    // decodes whole.
    std::string& strDocxTempFolder = strTempFolder;
    std::string strDocumentXmlPath;  // strDocxTempFolder + "word/document.xml"
    int64_t lngDocumentXmlLength = 0;
    std::vector<std::u16string> DocxTextRuns{std::u16string()};
    // The letters of the runs walked last that Windows-1252 cannot hold, when the runs are
    // repaired (the default rules then do not count them as letters).
    int64_t lngLettersOutsideAnsi = 0;
};

}  // namespace zqf
