// The shape every document reader has (docx, OpenDocument text, EPUB, PDF): the document kind
// of a file by its name and first bytes; the preparation, which extracts or opens the document in
// a temporary folder of its own and asks the document's questions (a checksum failure, the size
// limits); the reading, which writes the document's text into a text file in that folder for
// the reading loop; the removal of the folder. The questions they share, the stop question of a
// long walk and the limits live here once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/DocumentKind.h"
#include "services/RunControl.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// The text file a document's text is written into: the input's file name without its folder,
// lower-cased, its extension replaced by "txt" (".txt" added when it has none), in tempFolder.
std::string DocumentTextPath(const std::string& inputPath, const std::string& tempFolder);
// The whole file into bytes; false with error set (the system error naming path).
bool ReadWholeFileBytes(const std::string& path, std::string& bytes, SystemError& error);

// Results of a preparation; 0 or more is the size of what the reading will read in bytes.
inline constexpr int64_t kDocxNoTempFolder = -1;
inline constexpr int64_t kDocxChecksumDeclined = -2;
inline constexpr int64_t kDocxChecksumFailed = -3;  // no question was asked
inline constexpr int64_t kDocxTooBig = -4;
inline constexpr int64_t kDocxBigDeclined = -5;
// The archive could not be read, or lacks the part the document needs: lastError says what
// (number and description, as an error report shows them). Nothing has been shown.
inline constexpr int64_t kDocxUnreadable = -6;
// The document is not one the reader can count (encrypted, damaged, without text, an archive of
// another kind): refusal says why in a sentence. Nothing has been shown.
inline constexpr int64_t kDocumentRefused = -7;

// The refusals of the readers.
inline constexpr std::u16string_view kPdfHoldsNoText =
    u"This PDF holds no text to count; it may be scanned pages.";
inline constexpr std::u16string_view kPdfEncrypted =
    u"This PDF is encrypted: its text cannot be read without its password.";
inline constexpr std::u16string_view kPdfDamaged = u"This PDF is damaged and cannot be read";
inline constexpr std::u16string_view kOdtNotOpenDocumentText =
    u"This zip archive is not an OpenDocument text: it holds no content.xml.";
inline constexpr std::u16string_view kOdtEncrypted =
    u"This OpenDocument text is encrypted: its text cannot be read without its password.";
inline constexpr std::u16string_view kEpubNotEpub =
    u"This zip archive is not an EPUB book: it holds no META-INF/container.xml.";
inline constexpr std::u16string_view kEpubNoPackage =
    u"This EPUB book names no package document in its META-INF/container.xml.";
inline constexpr std::u16string_view kEpubNoSpine =
    u"This EPUB book has no spine: its package document lists no documents to read.";
inline constexpr std::u16string_view kEpubEncrypted =
    u"This EPUB book is encrypted (protected by DRM): its text cannot be read.";

// What the reader shows in the main window while it walks a document. Every hook does nothing
// by default.
class DocumentReaderHooks {
  public:
    virtual ~DocumentReaderHooks() = default;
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

// The text a reading wrote.
struct DocumentText {
    std::string path;  // the text file, in the reader's temporary folder
    // Its lines are UTF-8, which the default rules repair and the Unicode word mode decodes
    // whole; false for the docx's runs, written as ANSI (their bytes in the Unicode word mode).
    bool utf8 = true;
    // The extension whose markup rules read it ("xhtml" for a book's pages); empty for the
    // input's own.
    std::u16string markupExtension;
    // The letters the reading met that Windows-1252 cannot hold and the text file no longer
    // holds as such: the docx's repaired runs' (a UTF-8 text's are counted as it is read).
    int64_t lettersOutsideAnsi = 0;
};

enum class DocumentReading {
    Written,   // the text file is there
    Stopped,   // a stop request ended the reading
    Failed,    // error says why (reported as a reading error)
    Refused,   // refusal says why (a document without text, say)
    TooBig,    // the text passed lngMaxDocumentSize
    Declined,  // the text passed lngBigDocumentSize and the user chose not to go on
};

class DocumentReader {
  public:
    // run: the stop request (read and cleared here) and the yielding of the run.
    DocumentReader(MessageBoxService& messages, RunControl& run, DocumentReaderHooks* hooks);
    virtual ~DocumentReader();
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    virtual DocumentKind Kind() const = 0;
    // Extracts or opens the document at path in a new temporary folder and checks it, with its
    // questions. Returns the size of what the reading reads, or one of the codes above; on a
    // negative code the temporary folder is gone, except after a checksum failure.
    virtual int64_t Prepare(const std::string& path) = 0;
    // After a preparation: the document's text written into a text file in the temporary
    // folder, whose name is made from path's. The extraction is removed; the folder stays.
    virtual DocumentReading WriteText(const std::string& path, DocumentText& text,
                                      std::u16string& error) = 0;

    // Removes the temporary folder with everything in it, when there is one.
    bool DeleteTempFolder();
    const std::string& TempFolder() const { return strTempFolder; }

    int64_t lngBigDocumentSize = 10485760;
    int64_t lngMaxDocumentSize = 20971520;
    SystemError lastError;   // why the document could not be read (kDocxUnreadable)
    std::u16string refusal;  // why it is refused (kDocumentRefused, DocumentReading::Refused)
    // The Unicode word mode reads the text whole: the docx reader then keeps the document's
    // bytes in its runs instead of repairing them.
    bool blnRepairRuns = true;

    MessageBoxService& messages;
    RunControl& run;             // not owned
    DocumentReaderHooks* hooks;  // not owned; null shows nothing

  protected:
    // A new temporary folder (prefix "ZQF", ending in "/") in strTempFolder; false when none
    // could be made (errno says why).
    bool CreateFolder();
    // The checksum question: true when the user chooses to scan the document anyway.
    bool ScanDespiteChecksum(const std::string& path);
    // The size limits for what the reading will read: length, or kDocxTooBig, or kDocxBigDeclined
    // after the big-file question (asked when askWhenBig) and its advice.
    int64_t CheckDocumentSize(const std::string& path, int64_t length, bool askWhenBig);
    // A stop request seen during a walk: true when the walk ends (at once within the first 10
    // seconds of the run, else when the user says so), false when it goes on.
    bool StopWalk();
    // Refuses with the text: kDocumentRefused, the folder removed.
    int64_t Refuse(std::u16string_view text);
    // Cannot read: kDocxUnreadable with error, the folder removed.
    int64_t Unreadable(const SystemError& error);

    std::string strTempFolder;  // ends in "/"; empty when there is none
};

// Renamed for the documents after the docx: the hooks of every reader.
using DocxReaderHooks = DocumentReaderHooks;

}  // namespace zqf
