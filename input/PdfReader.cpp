// The PDF reader over Poppler.
#include "input/PdfReader.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <mutex>

#include "input/DocumentTextFile.h"
#include "input/PdfTextLines.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/ProgressBar.h"

namespace zqf {
namespace {

// Poppler reports what it finds wrong in a file through one function for the whole process; it
// would print to standard error. The last report of each thread is kept for the refusal.
thread_local std::string lastPopplerError;

void KeepPopplerError(const std::string& message, void* /*closure*/) { lastPopplerError = message; }

void QuietPoppler() {
    static std::once_flag once;
    std::call_once(once, [] { poppler::set_debug_error_function(KeepPopplerError, nullptr); });
}

}  // namespace

PdfReader::PdfReader(MessageBoxService& messageBoxes, RunControl& runControl,
                     DocumentReaderHooks* readerHooks)
    : DocumentReader(messageBoxes, runControl, readerHooks) {}

PdfReader::~PdfReader() = default;

int64_t PdfReader::Prepare(const std::string& path) {
    lastError = {};
    refusal.clear();
    document_.reset();
    pages_ = 0;
    if (!CreateFolder()) return kDocxNoTempFolder;
    QuietPoppler();
    lastPopplerError.clear();
    document_.reset(poppler::document::load_from_file(path));
    if (!document_) {
        std::u16string text(kPdfDamaged);
        if (!lastPopplerError.empty()) text += u" (" + Utf8ToUtf16(lastPopplerError) + u")";
        return Refuse(text + u".");
    }
    // A locked document answers nothing else (not even its number of pages) until unlocked.
    if (document_->is_locked()) {
        document_.reset();
        return Refuse(kPdfEncrypted);
    }
    pages_ = document_->pages();
    if (pages_ <= 0) {
        document_.reset();
        return Refuse(kPdfHoldsNoText);
    }
    return FileLength(path);
}

DocumentReading PdfReader::WriteText(const std::string& path, DocumentText& text,
                                     std::u16string& error) {
    text.path = DocumentTextPath(path, strTempFolder);
    text.utf8 = true;
    text.markupExtension.clear();
    DocumentTextFile file;
    SystemError writeError;
    if (!document_ || !file.Create(text.path, writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    PdfTextLines lines([&file](std::string_view line) { file.WriteLine(line); });
    ProgressTracker tracker;
    bool asked = false;
    for (int i = 0; i < pages_; ++i) {
        run.Yield();
        if (run.StopRequested() && StopWalk()) {
            document_.reset();
            return DocumentReading::Stopped;
        }
        if (int64_t drawn = 0; hooks != nullptr && tracker.MovedTo(i, pages_, drawn)) {
            hooks->DrawProgress(drawn);
        }
        const std::unique_ptr<poppler::page> page(document_->create_page(i));
        // A page that cannot be read has no text to give; the others still count.
        if (!page) continue;
        const poppler::byte_array utf8 =
            page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
        lines.AddPage(std::string_view(utf8.data(), utf8.size()));
        if (lines.Bytes() > lngMaxDocumentSize) {
            document_.reset();
            return DocumentReading::TooBig;
        }
        if (!asked && lines.Bytes() > lngBigDocumentSize) {
            asked = true;
            if (CheckDocumentSize(path, lines.Bytes(), true) == kDocxBigDeclined) {
                document_.reset();
                return DocumentReading::Declined;
            }
        }
    }
    lines.Finish();
    document_.reset();
    if (!file.Close(writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    if (!lines.HasText()) {
        refusal = kPdfHoldsNoText;
        return DocumentReading::Refused;
    }
    return DocumentReading::Written;
}

}  // namespace zqf
