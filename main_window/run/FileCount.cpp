// The steps of a file count.
#include "main_window/run/FileCount.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "input/CountWordsInFileInParallel.h"
#include "input/TextFileClassification.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/FileSystem.h"

namespace zqf {

namespace {

constexpr std::u16string_view kDocumentErrorTitle = u"Error";

// "<error> when processing " and the path on a line of its own: a document that cannot be read.
std::u16string DocumentError(std::u16string_view error, const std::string& path) {
    return std::u16string(error) + u" when processing \r\n" + Utf8ToUtf16(path);
}

}  // namespace

MessageBoxRequest LargeInputQuestion() {
    return {
        u"The input file is quite large.  It is advisable to specify an output file "
        u"before continuing, in case the text window will not hold the result. "
        u"Do you wish to specify an output file?",
        std::u16string(kLargeInputTitle), MsgIcon::None, MsgButtons::YesNoCancel,
        MsgDefault::First};
}

std::u16string TempFolderFailureText(int errnoValue) {
    std::u16string text = Utf8ToUtf16(TempFolderBase()) + u": Unable to create temporary folder";
    if (errnoValue != 0) text += u": " + ReasonText(SystemErrorFromErrno(errnoValue));
    return text + u".";
}

bool OutputIsInput(const std::string& outputPath, const InputFacts& input, bool anotherName) {
    // A stream has no file for the output to be.
    if (input.kind == InputKind::Stream) return false;
    return outputPath == input.path || (anotherName && input.SameFileAs(outputPath));
}

bool OutputIsDocx(const std::string& outputPath) {
    return LowerCaseExtensionOf(outputPath) == "docx";
}

MessageBoxRequest DocumentRefusalNotice(const std::string& path, std::u16string_view refusal) {
    return {Utf8ToUtf16(path) + u"\r\n" + std::u16string(refusal),
            std::u16string(kDocumentErrorTitle), MsgIcon::Exclamation, MsgButtons::OK};
}

MessageBoxRequest DocumentTooBigNotice(const std::string& path) {
    return {Utf8ToUtf16(path) +
                u"\r\nis too large to be scanned directly.\r\n\r\n"
                u"Recommend saving it as a text file and\r\n"
                u"applying this program to that file.",
            u"File too big", MsgIcon::Information, MsgButtons::OK};
}

FileCount::FileCount(WordScanner& scanner, WordFilters& filters, WordTable& table,
                     DocumentReaders& readers, MessageBoxService& messages, FileCountHooks* hooks)
    : scanner_(scanner),
      filters_(filters),
      table_(table),
      readers_(readers),
      messages_(messages),
      hooks_(hooks) {}

FileCount::~FileCount() {
    if (DocumentReader* reader = Reader()) reader->DeleteTempFolder();
}

InputFacts& FileCount::Examine(const std::string& path, bool fromStandardInput) {
    facts_ = ExamineInput(path, fromStandardInput);
    readers_.docx.blnDocxInput = facts_.blnDocxInput;
    return facts_;
}

InputFacts& FileCount::ExamineStream(PeekableSource& stream) {
    facts_ = zqf::ExamineStream(stream);
    readers_.docx.blnDocxInput = false;
    return facts_;
}

int64_t FileCount::PrepareDocument() {
    DocumentReader* reader = Reader();
    if (reader == nullptr) return kDocumentRefused;
    const int64_t size = reader->Prepare(facts_.path);
    prepareErrno_ = errno;
    if (size == kDocxTooBig) {
        messages_.ShowMessage(DocumentTooBigNotice(facts_.path));
    } else if (size == kDocxUnreadable) {
        messages_.Show(DocumentError(reader->lastError.description, facts_.path),
                       MsgIcon::Exclamation, MsgButtons::OK, std::u16string(kDocumentErrorTitle));
    } else if (size == kDocumentRefused) {
        messages_.ShowMessage(DocumentRefusalNotice(facts_.path, reader->refusal));
    }
    if (size < 0) {
        reader->DeleteTempFolder();
        return size;
    }
    documentBytes_ = size;
    return size;
}

void FileCount::SetDecompression(bool decompress) { facts_.decompress = decompress; }

bool FileCount::CheckTextFile() {
    const InputFacts& facts = ClassifyInput(facts_);
    return CheckTextFileClass(facts.path, facts.classification, facts.share,
                              facts.IsRegularFile() ? facts.size : 0,
                              /*noLineEndNotices=*/false, messages_, facts.content);
}

bool FileCount::DecideEncoding(SavedSettings& settings) {
    const bool looksUtf8 = ClassifyInput(facts_).looksUtf8;
    std::u16string question;
    if (settings.chkUTF8 != 1 && looksUtf8) {
        question =
            u"This file seems to be UTF-8 encoded.\r\n"
            u"Click 'Yes' to scan it as UTF-8 encoded or 'No' to scan it as ANSI.";
    } else if (settings.chkUTF8 == 1 && !looksUtf8) {
        question =
            u"This file does not seem to be UTF-8 encoded.\r\n"
            u"Click 'Yes' to scan it as UTF-8 encoded (not advisable)\r\n"
            u"or 'No' to scan it as ANSI.";
    }
    if (!question.empty()) {
        switch (messages_.Show(question, MsgIcon::None, MsgButtons::YesNoCancel,
                               std::u16string(kEncodingQuestionTitle))) {
            case MsgAnswer::Cancel:
                return false;
            case MsgAnswer::Yes:
                settings.chkUTF8 = 1;
                settings.chkOnly7bitASCII = 0;
                filters_.options.chkOnly7bitASCII = false;
                break;
            default:
                settings.chkUTF8 = 0;
                break;
        }
    }
    blnUtf8_ = settings.chkUTF8 == 1;
    return true;
}

bool FileCount::ReadDocument(FileScanSettings& scan) {
    FileCountHooks& hooks = hooks_ != nullptr ? *hooks_ : noHooks_;
    RunControl& run = scanner_.run;
    DocumentReader& reader = *Reader();
    hooks.BeginDocumentReading();
    // The Unicode word mode decodes the document's UTF-8 whole, so the docx's runs keep their
    // bytes.
    readers_.SetRepairRuns(!scanner_.options.chkUnicodeWords);
    DocumentText text;
    std::u16string error;
    const DocumentReading reading = reader.WriteText(facts_.path, text, error);
    hooks.EndDocumentReading();
    switch (reading) {
        case DocumentReading::Written:
            break;
        case DocumentReading::Failed:
            // Reported as a reading error is, rather than counting an empty text.
            messages_.Show(DocumentError(error, facts_.path), MsgIcon::Exclamation, MsgButtons::OK,
                           std::u16string(kDocumentErrorTitle));
            break;
        case DocumentReading::Refused:
            messages_.ShowMessage(DocumentRefusalNotice(facts_.path, reader.refusal));
            break;
        case DocumentReading::TooBig:
            messages_.ShowMessage(DocumentTooBigNotice(facts_.path));
            break;
        case DocumentReading::Stopped:
        case DocumentReading::Declined:
            break;
    }
    if (reading != DocumentReading::Written) {
        run.ClearStop();
        reader.DeleteTempFolder();
        return false;
    }
    scan.path = text.path;
    if (!text.markupExtension.empty()) scan.extension = text.markupExtension;
    // The docx's runs are ANSI; the other documents' text is UTF-8, read as a UTF-8 file is.
    scan.blnDocxText = !text.utf8;
    scan.blnUtf8 = text.utf8;
    // The docx's text is measured by the document's classification, as specified; the others'
    // text files end their lines with CR LF.
    scan.intLineEndingKind =
        facts_.blnDocxInput ? ClassifyInput(facts_).classification : kClassText;
    scan.totalBytes = FileLength(text.path);
    // A docx's runs were repaired as they were read (its text file holds Windows-1252 only).
    scanner_.lngLettersOutsideAnsi += text.lettersOutsideAnsi;
    hooks.DocumentTextWritten(scan.totalBytes);
    return true;
}

FileCountResult FileCount::Scan(bool keepWords) {
    FileCountResult result;
    FileScanSettings scan;
    scan.extension = Utf8ToUtf16(facts_.MarkupExtension());
    scan.showProgress = ShowsProgress();
    scan.split = split_;
    scan.wordsShownAsFound = hooks_ != nullptr && hooks_->ShowsWordsAsFound();
    if (!keepWords) table_.Reset();
    if (sequences_ != nullptr) sequences_->Reset();
    scanner_.run.ClearStop();
    const int64_t lettersBefore = scanner_.lngLettersOutsideAnsi;
    // A small file read whole by its classification is counted from those bytes while it is
    // still the file examined; one that changed while it was read or since (while a question
    // was asked, say) is read again, which reports the change.
    std::optional<MemorySource> whole;
    if (facts_.IsDocument()) {
        if (!ReadDocument(scan)) return result;
    } else {
        scan.path = facts_.path;
        if (ClassifyInput(facts_).readWhole && facts_.UnchangedSinceExamined()) {
            whole.emplace(facts_.contents);
            scan.source = &*whole;
            scan.sourceLength = std::ssize(facts_.contents);
        } else {
            scan.expected = facts_.Identity();
            scan.source = facts_.stream;
        }
        scan.blnUtf8 = blnUtf8_;
        scan.intLineEndingKind = ClassifyInput(facts_).classification;
        // A stream's length is not known: no progress, and no split.
        scan.totalBytes = facts_.kind == InputKind::Stream ? 0 : facts_.size;
        scan.compression = facts_.content.compression;
    }
    result.gathered = true;
    result.tableError = TrapOutOfMemory([&] {
        // Big files are read by all cores when that gives the same count. (Small ones are not
        // looked at again, which matters when thousands are counted.)
        const bool big = scan.totalBytes >= kParallelScanMinimumBytes;
        result.scan = big && CanCountInParallel(scan, scanner_)
                          ? CountWordsInFileInParallel(scan, scanner_, filters_, table_, messages_,
                                                       hooks_, {}, sequences_)
                          : CountWordsInFile(scan, scanner_, table_, messages_, hooks_);
    });
    // Memory running out is the count's failure, not the file's.
    if (!result.tableError && result.scan.outOfMemory) {
        result.tableError = result.scan.error;
        result.scan.error = {};
    }
    if (DocumentReader* reader = Reader()) {
        reader->DeleteTempFolder();
        // The words came from the document as it was read; one that changed meanwhile may have
        // given them from two versions.
        struct stat now {};
        const FileChange change = ::stat(facts_.path.c_str(), &now) == 0
                                      ? ChangeOf(facts_.Identity(), now)
                                      : FileChange::Replaced;
        if (change != FileChange::None && !result.scan.error && !result.tableError) {
            result.scan.error = FileChangedError(change, facts_.path);
            result.scan.change = change;
        }
    }
    if (scan.compression != CompressionFormat::None && hooks_ != nullptr) {
        hooks_->CompressedTextRead(result.scan.textBytes);
    }
    result.lettersOutsideAnsi = scanner_.lngLettersOutsideAnsi - lettersBefore;
    return result;
}

}  // namespace zqf
