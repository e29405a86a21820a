// OpenDocument texts (odt): a zip archive whose text lies in "content.xml". The reader extracts
// that part into a temporary folder as the docx reader extracts its part (the same checksum
// question and size limits), walks the paragraphs, headings, list items and table cells of the
// document body, and writes their text as the docx text is written: runs of text follow each
// other on a line, and a line ends after a run that ends with a full stop. Notes and annotations
// (comments) are taken out of their paragraph and written after it, each on lines of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/DocumentReader.h"

namespace zqf {

struct OdtWalk {
    std::vector<std::string> lines;  // UTF-8
    bool stopped = false;            // the progress callback ended the walk
};

// The text lines of an OpenDocument content.xml (or of a flat document's whole XML: only the
// body is read). progress is called after each paragraph with the position reached in the XML;
// false from it ends the walk.
OdtWalk OdtContentToLines(std::string_view xml,
                          const std::function<bool(size_t position)>& progress = {});

class OdtReader : public DocumentReader {
  public:
    OdtReader(MessageBoxService& messages, RunControl& run, DocumentReaderHooks* hooks = nullptr);

    DocumentKind Kind() const override { return DocumentKind::Odt; }
    // Extracts content.xml (the checksum question, the size limits); refuses an archive without
    // one and an encrypted document. Returns the part's length.
    int64_t Prepare(const std::string& path) override;
    DocumentReading WriteText(const std::string& path, DocumentText& text,
                              std::u16string& error) override;

  private:
    std::string contentPath_;
};

}  // namespace zqf
