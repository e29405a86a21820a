// PDF documents (pdf), read with Poppler's C++ library: the preparation opens the document and
// refuses one that is damaged, encrypted or without pages; the reading extracts the text page by
// page in reading order (progress by page, the stop request between pages), each text line a
// line with hyphenated line ends joined (PdfTextLines), into a text file in the temporary folder,
// within the document size limits, and refuses a document without text (scanned pages).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "input/DocumentReader.h"

namespace poppler {
class document;
}

namespace zqf {

class PdfReader : public DocumentReader {
  public:
    PdfReader(MessageBoxService& messages, RunControl& run, DocumentReaderHooks* hooks = nullptr);
    ~PdfReader() override;

    DocumentKind Kind() const override { return DocumentKind::Pdf; }
    // Opens the document; returns the file's length.
    int64_t Prepare(const std::string& path) override;
    DocumentReading WriteText(const std::string& path, DocumentText& text,
                              std::u16string& error) override;

    int PageCount() const { return pages_; }

  private:
    std::unique_ptr<poppler::document> document_;
    int pages_ = 0;
};

}  // namespace zqf
