// EPUB books (epub): a zip archive whose META-INF/container.xml names the package document,
// whose spine lists the book's XHTML documents in reading order. The reader extracts those
// documents into a temporary folder as the docx reader extracts its part (the same checksum
// question, and the size limits on their sum), and writes the body of each, its head left out,
// into one text file that the reading loop reads with the web-page rules (markup skipped,
// entities decoded). The book's metadata (title, author, identifiers) is not counted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/DocumentReader.h"

namespace zqf {

// The package document's path named by a container.xml (the first rootfile of the package
// media type, else the first rootfile); empty when it names none.
std::string EpubPackagePath(std::string_view containerXml);

// The archive paths of the spine's documents, in reading order, from a package document at
// packagePath: each itemref's manifest item of an XHTML or HTML media type, its href resolved
// against the package's folder (percent escapes decoded, a fragment dropped).
std::vector<std::string> EpubSpineDocuments(std::string_view packageXml,
                                            const std::string& packagePath);

// A href resolved against a folder ("OEBPS/"): "../" and "./" segments applied, percent escapes
// decoded, a query or fragment dropped. Empty when it leaves the archive or is an absolute
// address.
std::string ResolveEpubHref(std::string_view folder, std::string_view href);

// The part of an XHTML document the reading loop counts: what lies inside its body element (or,
// without one, the document with its head cut out), ending with a line break.
std::string_view EpubDocumentBody(std::string_view xhtml);

class EpubReader : public DocumentReader {
  public:
    EpubReader(MessageBoxService& messages, RunControl& run, DocumentReaderHooks* hooks = nullptr);

    DocumentKind Kind() const override { return DocumentKind::Epub; }
    // Reads the container and the package, extracts the spine's documents (one checksum question
    // for the book), and checks the size of them all. Refuses an archive without a container, a
    // package without a spine, an encrypted book.
    int64_t Prepare(const std::string& path) override;
    // The documents' bodies, one after another, into the text file (markupExtension "xhtml").
    DocumentReading WriteText(const std::string& path, DocumentText& text,
                              std::u16string& error) override;

  private:
    std::vector<std::string> extracted_;  // the documents' files in the temporary folder
};

}  // namespace zqf
