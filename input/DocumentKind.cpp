// Telling the documents apart.
#include "input/DocumentKind.h"

#include <fcntl.h>

#include <array>

#include "input/DocxReader.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"

namespace zqf {

bool PdfSignatureTest(const std::string& path) {
    FileHandle file(path, O_RDONLY | O_CLOEXEC);
    if (!file.IsOpen()) return false;
    std::array<char, 1024> head{};
    const ssize_t got = file.ReadFullyAt(head.data(), head.size(), 0);
    return got >= 5 && std::string_view(head.data(), static_cast<size_t>(got)).find("%PDF-") !=
                           std::string_view::npos;
}

bool IsDocumentExtension(std::string_view extension) {
    return extension == "docx" || extension == "odt" || extension == "epub" || extension == "pdf";
}

DocumentKind DocumentKindOf(const std::string& path, std::string_view extension) {
    if (extension == "pdf") return PdfSignatureTest(path) ? DocumentKind::Pdf : DocumentKind::None;
    if (!IsDocumentExtension(extension) || ZipSignatureTest(path) != 1) return DocumentKind::None;
    if (extension == "docx") return DocumentKind::Docx;
    return extension == "odt" ? DocumentKind::Odt : DocumentKind::Epub;
}

bool IsDocumentFile(const std::string& path) {
    return DocumentKindOf(path, LowerCaseExtensionOf(path)) != DocumentKind::None;
}

std::u16string DocumentNameMismatch(const std::string& path) {
    const std::string extension = LowerCaseExtensionOf(path);
    if (!IsDocumentExtension(extension) || DocumentKindOf(path, extension) != DocumentKind::None) {
        return {};
    }
    // The docx notice is the one the window has always shown.
    std::u16string kind = u"a PDF file";
    if (extension == "docx") kind = u"an MS Word 'docx' file";
    if (extension == "odt") kind = u"an OpenDocument text file";
    if (extension == "epub") kind = u"an EPUB book";
    const std::u16string article = extension == "odt" || extension == "epub" ? u"an" : u"a";
    return u"The file " + Utf8ToUtf16(path) + u"\r\nhas " + article + u" '" +
           Utf8ToUtf16(extension) + u"' extension but does not appear to be " + kind + u".";
}

}  // namespace zqf
