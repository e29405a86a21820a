// One reader of each document kind, made with the same message-box service, run control and
// hooks; a count takes the one its input's kind needs.
#pragma once

#include "input/DocumentReader.h"
#include "input/DocxReader.h"
#include "input/EpubReader.h"
#include "input/OdtReader.h"
#include "input/PdfReader.h"

namespace zqf {

class DocumentReaders {
  public:
    DocumentReaders(MessageBoxService& messages, RunControl& run,
                    DocumentReaderHooks* hooks = nullptr);

    // The reader of the kind; null for DocumentKind::None.
    DocumentReader* For(DocumentKind kind);
    // Hooks, limits and the run repair of every reader, from another set (a corpus worker's from
    // the run's).
    void CopySettingsFrom(const DocumentReaders& other);
    void SetHooks(DocumentReaderHooks* hooks);
    void SetRepairRuns(bool repair);

    DocxReader docx;
    OdtReader odt;
    EpubReader epub;
    PdfReader pdf;
};

}  // namespace zqf
