// The PDF reader over Poppler.
#include "input/PdfReader.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <mutex>
#include <vector>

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

void KeepPopplerError(const std::string& message, void* /*closure*/) {
    // The messages come as "error: Couldn't read xref table", "error (111): ...".
    std::string_view text = message;
    if (text.starts_with("error")) {
        const size_t colon = text.find(": ");
        if (colon != std::string_view::npos && colon < 16) text.remove_prefix(colon + 2);
    }
    lastPopplerError = text;
}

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
    // The limits on the text written so far: TooBig or Declined to end the reading.
    const auto checkSize = [&]() {
        if (lines.Bytes() > lngMaxDocumentSize) return DocumentReading::TooBig;
        if (!asked && lines.Bytes() > lngBigDocumentSize) {
            asked = true;
            if (CheckDocumentSize(path, lines.Bytes(), true) == kDocxBigDeclined) {
                return DocumentReading::Declined;
            }
        }
        return DocumentReading::Written;
    };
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
        // The words in reading order (the library's own page text would join a paragraph's
        // lines and every hyphenated line end).
        std::vector<PdfWord> words;
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::byte_array utf8 = box.text().to_utf8();
            const poppler::rectf area = box.bbox();
            words.push_back({std::string(utf8.data(), utf8.size()), area.x(), area.y(),
                             area.width(), area.height(), box.has_space_after(), box.rotation()});
        }
        lines.AddPage(PdfWordsToLines(words));
        if (const DocumentReading limit = checkSize(); limit != DocumentReading::Written) {
            document_.reset();
            return limit;
        }
    }
    lines.Finish();
    document_.reset();
    if (const DocumentReading limit = checkSize(); limit != DocumentReading::Written) return limit;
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
