// The document kind of a file by its name and first bytes, and the notice for a document name on
// a file of another kind.
#include <gtest/gtest.h>

#include "input/DocumentReaderSupport.h"

namespace zqf {
namespace {

// Decides a file's kind from its extension and its bytes together, and words the notice for a
// document extension that the content does not bear out. Files are written to a temporary folder,
// so one set of bytes can be tried under several names. An empty notice means that there is
// nothing to tell the user.
TEST(DocumentKindTest, NameAndFirstBytes) {
    TempFolder folder;
    const std::string zip = ReadWholeFile(kDocumentData + "known-words.odt");
    const std::string pdf = ReadWholeFile(kDocumentData + "known-words.pdf");
    struct Case {
        const char* name;
        std::string bytes;
        DocumentKind kind;
    };
    // Once the bytes are a zip, the extension alone picks the kind: the ODT's bytes named a.docx
    // give Docx. A PDF header may come late, after 600 spaces but not after 1100.
    const Case cases[] = {
        {"a.docx", zip, DocumentKind::Docx},
        {"a.ODT", zip, DocumentKind::Odt},
        {"a.Epub", zip, DocumentKind::Epub},
        {"a.pdf", pdf, DocumentKind::Pdf},
        {"late-header.pdf", std::string(600, ' ') + "%PDF-1.4\n", DocumentKind::Pdf},
        {"too-late.pdf", std::string(1100, ' ') + "%PDF-1.4\n", DocumentKind::None},
        {"a.zip", zip, DocumentKind::None},
        {"text.odt", "Plain text with an odt name.\n", DocumentKind::None},
        {"zip.pdf", zip, DocumentKind::None},
        {"short.pdf", "%PDF", DocumentKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.bytes);
        // DocumentKindOf is handed the extension already in lower case, which is how "a.ODT"
        // matches; IsDocumentFile works from the path alone.
        EXPECT_EQ(DocumentKindOf(path, LowerCaseExtensionOf(path)), c.kind);
        EXPECT_EQ(IsDocumentFile(path), c.kind != DocumentKind::None);
    }
    // A file that cannot be read has no kind, even with a fitting extension.
    EXPECT_EQ(DocumentKindOf(folder.File("missing.pdf"), "pdf"), DocumentKind::None);
}

TEST(DocumentKindTest, ADocumentNameOnAnotherFile) {
    TempFolder folder;
    const std::string text = "Plain text.\n";
    EXPECT_EQ(DocumentNameMismatch(folder.Write("a.pdf", text)),
              u"The file " + Utf8ToUtf16(folder.File("a.pdf")) +
                  u"\r\nhas a 'pdf' extension but does not appear to be a PDF file.");
    EXPECT_EQ(DocumentNameMismatch(folder.Write("b.ODT", text)),
              u"The file " + Utf8ToUtf16(folder.File("b.ODT")) +
                  u"\r\nhas an 'odt' extension but does not appear to be an OpenDocument text "
                  u"file.");
    EXPECT_EQ(DocumentNameMismatch(folder.Write("c.epub", text)),
              u"The file " + Utf8ToUtf16(folder.File("c.epub")) +
                  u"\r\nhas an 'epub' extension but does not appear to be an EPUB book.");
    EXPECT_EQ(DocumentNameMismatch(folder.Write("d.docx", text)),
              u"The file " + Utf8ToUtf16(folder.File("d.docx")) +
                  u"\r\nhas a 'docx' extension but does not appear to be an MS Word 'docx' "
                  u"file.");
    // A txt extension promises no document, so plain text under it is no mismatch.
    EXPECT_EQ(DocumentNameMismatch(folder.Write("e.txt", text)), u"");
    EXPECT_EQ(DocumentNameMismatch(kDocumentData + "known-words.pdf"), u"");
}

}  // namespace
}  // namespace zqf
