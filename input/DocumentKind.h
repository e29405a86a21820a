// The document kinds the count reads besides text files (docx, OpenDocument text, EPUB, PDF):
// which kind a file is by its name and first bytes, and the notice for a document name on a
// file of another kind.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

enum class DocumentKind { None, Docx, Odt, Epub, Pdf };

// The kind of the file at path by its lower-cased extension and its first bytes: a zip archive
// named docx, odt or epub, a PDF (its "%PDF-" header in the first 1024 bytes) named pdf. None for
// every other file, which is read as a text file.
DocumentKind DocumentKindOf(const std::string& path, std::string_view extension);
// "%PDF-" in the first 1024 bytes of the file, where readers look for it.
bool PdfSignatureTest(const std::string& path);
// The extensions of the documents, lower-cased: "docx", "odt", "epub", "pdf".
bool IsDocumentExtension(std::string_view extension);
// A file of one of the document kinds (DocumentKindOf its name's extension is not None).
bool IsDocumentFile(const std::string& path);
// The notice for a file named as a document that is not one ("The file … has a 'pdf' extension
// but does not appear to be a PDF file."); empty for any other file.
std::u16string DocumentNameMismatch(const std::string& path);
// The documents' name patterns, as a file dialog's filter lists them.
inline constexpr std::u16string_view kDocumentPatterns = u"*.docx;*.odt;*.epub;*.pdf";

}  // namespace zqf
