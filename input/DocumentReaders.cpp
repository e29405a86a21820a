// The set of document readers.
#include "input/DocumentReaders.h"

namespace zqf {

DocumentReaders::DocumentReaders(MessageBoxService& messages, RunControl& run,
                                 DocumentReaderHooks* hooks)
    : docx(messages, run, hooks),
      odt(messages, run, hooks),
      epub(messages, run, hooks),
      pdf(messages, run, hooks) {}

DocumentReader* DocumentReaders::For(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Docx:
            return &docx;
        case DocumentKind::Odt:
            return &odt;
        case DocumentKind::Epub:
            return &epub;
        case DocumentKind::Pdf:
            return &pdf;
        case DocumentKind::None:
            break;
    }
    return nullptr;
}

void DocumentReaders::CopySettingsFrom(const DocumentReaders& other) {
    const DocumentReader* from[] = {&other.docx, &other.odt, &other.epub, &other.pdf};
    DocumentReader* to[] = {&docx, &odt, &epub, &pdf};
    for (size_t i = 0; i < 4; ++i) {
        to[i]->lngBigDocumentSize = from[i]->lngBigDocumentSize;
        to[i]->lngMaxDocumentSize = from[i]->lngMaxDocumentSize;
        to[i]->blnRepairRuns = from[i]->blnRepairRuns;
    }
}

void DocumentReaders::SetHooks(DocumentReaderHooks* hooks) {
    docx.hooks = odt.hooks = epub.hooks = pdf.hooks = hooks;
}

void DocumentReaders::SetRepairRuns(bool repair) {
    docx.blnRepairRuns = odt.blnRepairRuns = epub.blnRepairRuns = pdf.blnRepairRuns = repair;
}

}  // namespace zqf
