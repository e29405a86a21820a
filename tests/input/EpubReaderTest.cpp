// The EPUB reader: the container, the package and its spine, the documents' bodies in reading
// order, the refusals and the limits.
#include <gtest/gtest.h>

#include "input/DocumentReaderSupport.h"
#include "input/EpubReader.h"

namespace zqf {
namespace {

using Lines = std::vector<std::string>;

TEST(EpubPackageTest, ContainerNamesThePackage) {
    EXPECT_EQ(
        EpubPackagePath("<container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                        "<rootfiles><rootfile full-path=\"a/other.xml\" media-type=\"text/plain\"/>"
                        "<rootfile full-path=\"OEBPS/my%20book.opf\" "
                        "media-type=\"application/oebps-package+xml\"/></rootfiles></container>"),
        "OEBPS/my book.opf");
    // A rootfile without a media-type attribute is still accepted as the package.
    EXPECT_EQ(EpubPackagePath("<container><rootfiles><rootfile full-path=\"x.opf\"/>"
                              "</rootfiles></container>"),
              "x.opf");
    // An empty string stands for no usable package, both for a container without rootfile entries
    // and for a path that climbs out of the archive, as in the next check.
    EXPECT_EQ(EpubPackagePath("<container><rootfiles/></container>"), "");
    EXPECT_EQ(EpubPackagePath("<rootfile full-path=\"../outside.opf\"/>"), "");
}

TEST(EpubPackageTest, SpineInReadingOrder) {
    // The manifest lists c, a, img, b, while the spine asks for a, img, missing, c, b, so a result
    // in manifest order would fail. Two entries drop out without an error: img for its image/png
    // media type and missing because no manifest item has that id. The entry with linear="no"
    // stays in.
    const std::string package =
        "<package xmlns=\"http://www.idpf.org/2007/opf\"><metadata><title>T</title></metadata>"
        "<manifest><item id=\"c\" href=\"c.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"a\" href=\"text/a.xhtml#top\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"img\" href=\"i.png\" media-type=\"image/png\"/>"
        "<item id=\"b\" href=\"../b.html\" media-type=\"text/html\"/></manifest>"
        "<spine><itemref idref=\"a\"/><itemref idref=\"img\"/><itemref idref=\"missing\"/>"
        "<itemref idref=\"c\" linear=\"no\"/><itemref idref=\"b\"/></spine></package>";
    // Hrefs count from the folder of the package, here OPS/: text/a.xhtml#top loses its fragment
    // and gains the folder, and ../b.html climbs one level to the archive's root.
    EXPECT_EQ(EpubSpineDocuments(package, "OPS/content.opf"),
              (Lines{"OPS/text/a.xhtml", "OPS/c.xhtml", "b.html"}));
    EXPECT_EQ(EpubSpineDocuments(package, "content.opf"), (Lines{"text/a.xhtml", "c.xhtml"}))
        << "b.html would leave the archive";
}

TEST(EpubPackageTest, HrefsResolved) {
    struct Case {
        const char* folder;
        const char* href;
        const char* resolved;
    };
    // The query and the fragment are cut off, "." and ".." are worked out, and valid percent
    // escapes are decoded. An empty result means the href names nothing inside the archive: it
    // climbs above the root, is an absolute path or has a URL scheme. Malformed escapes such as
    // %zz and %4 are kept as written rather than refused.
    const Case cases[] = {
        {"OEBPS/", "text/ch%201.xhtml", "OEBPS/text/ch 1.xhtml"},
        {"OEBPS/text/", "../img/./a.png?x=1", "OEBPS/img/a.png"},
        {"", "a.xhtml#frag", "a.xhtml"},
        {"", "../a.xhtml", ""},
        {"OEBPS/", "/etc/passwd", ""},
        {"OEBPS/", "http://example.org/a.xhtml", ""},
        {"OEBPS/", "%zz%4", "OEBPS/%zz%4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        EXPECT_EQ(ResolveEpubHref(c.folder, c.href), c.resolved);
    }
}

TEST(EpubPackageTest, TheBodyWithoutTheHead) {
    // The body tag is found whatever its case and attributes. The text begins right after its
    // closing bracket and stops before the end tag, so the line feeds on both sides are part of
    // the result.
    EXPECT_EQ(EpubDocumentBody("<html><head><title>T</title></head>\n<BODY class=\"x\">\n<p>A"
                               "</p>\n</body></html>"),
              "\n<p>A</p>\n");
    // Without a body tag the text starts after the end of the head and runs to the end of the
    // input, which is why the closing html tag remains.
    EXPECT_EQ(EpubDocumentBody("<html><head><title>T</title></head><p>B</p></html>"),
              "<p>B</p></html>");
    // A tag name that merely begins with "body" does not count, and an end tag inside a comment
    // does not end the body.
    EXPECT_EQ(EpubDocumentBody("<bodyguard>x</bodyguard><body>y<!-- </body> -->z</body>"),
              "y<!-- </body> -->z");
    EXPECT_EQ(EpubDocumentBody("<p>no markup around</p>"), "<p>no markup around</p>");
    // A start tag cut off before its closing bracket leaves no body text, hence the empty string
    // and not the input.
    EXPECT_EQ(EpubDocumentBody("<body"), "");
}

class EpubReaderTest : public DocumentReaderTest {};

TEST_F(EpubReaderTest, ScriptMadeBook) {
    // The book yields two lines, one for each document body. In the expected text the literal is
    // broken before "e and strong", because a hex escape takes in as many hex digits as follow and
    // would swallow the e.
    const Lines lines = TextLines(readers.epub, kDocumentData + "known-words.epub");
    EXPECT_TRUE(text.utf8);
    // The text is handed on as markup: tags, entities such as &eacute; and comments are still in
    // the lines below, and this extension tells what kind of markup they are.
    EXPECT_EQ(text.markupExtension, u"xhtml");
    // Each document's body as it is (its own lines end in LF), then CR LF.
    EXPECT_EQ(lines,
              (Lines{"\n<h1>Counting Words in Documents</h1>\n"
                     "<p>The quick brown fox jumps over the <em>lazy</em> dog. The dog sleeps; "
                     "the fox runs away.<br/>A caf&eacute; in K\xC3\xB6ln serves na\xC3\xAFve "
                     "visitors cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e and strong cof<span>fee"
                     "</span>.</p>\n<!-- a comment of the book maker -->\n",
                     "\n<h2>Lists and Tables</h2>\n"
                     "<ul><li>Apples, oranges and pears are fruit.</li>\n"
                     "<li>Carrots and potatoes are vegetables.</li></ul>\n"
                     "<table><tr><td>Paris is the capital of France,</td><td>Berlin the capital "
                     "of Germany.</td></tr></table>\n"
                     "<p>Every paragraph ends here, and the document ends with this "
                     "sentence.</p>\n"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EpubReaderTest, Refusals) {
    EXPECT_EQ(Refusal(readers.epub, kDocumentData + "no-spine.epub"),
              u"This EPUB book has no spine: its package document lists no documents to read.");
    EXPECT_EQ(Refusal(readers.epub, kDocumentData + "no-container.epub"),
              u"This zip archive is not an EPUB book: it holds no META-INF/container.xml.");
    EXPECT_EQ(Refusal(readers.epub, kDocumentData + "encrypted.epub"),
              u"This EPUB book is encrypted (protected by DRM): its text cannot be read.");
    // Refusals are handed back as text and open no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EpubReaderTest, OneChecksumQuestionForTheBook) {
    boxes.QueueAnswer(MsgAnswer::No);
    // The one queued No is enough to end the preparation of the whole book.
    EXPECT_EQ(readers.epub.Prepare(kDocumentData + "corrupted.epub"), kDocxChecksumDeclined);
    EXPECT_EQ(boxes.shown.size(), 1u);
    readers.epub.DeleteTempFolder();
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
}

TEST_F(EpubReaderTest, SizeLimitsOnAllTheDocuments) {
    const std::string path = kDocumentData + "known-words.epub";
    // A positive result of Prepare is the size the limits are compared with. Taking it from a
    // first run keeps the test independent of the fixture's exact length.
    const int64_t total = readers.epub.Prepare(path);
    ASSERT_GT(total, 0);
    readers.epub.DeleteTempFolder();
    readers.epub.lngMaxDocumentSize = total - 1;
    EXPECT_EQ(readers.epub.Prepare(path), kDocxTooBig);
    // Here DeleteTempFolder is not called first: a Prepare that ends over the size limits must
    // clear up after itself.
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
    // A total equal to the maximum is still allowed, so this run gets past the first limit and
    // reaches the question about big files. With total - 1 as the maximum it was refused outright.
    readers.epub.lngMaxDocumentSize = total;
    readers.epub.lngBigDocumentSize = total - 1;
    EXPECT_EQ(readers.epub.Prepare(path), kDocxBigDeclined) << "No is the default button";
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
}

TEST_F(EpubReaderTest, MadeByLibreOfficeFromTheDocx) {
    const Lines lines = TextLines(readers.epub, kDocumentData + "from-docx.epub");
    // This must be an ASSERT, since lines[0] below would be out of range for an empty result.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("<p class=\"para0\"><span class=\"span0\">First paragraph"))
        << lines[0];
}

}  // namespace
}  // namespace zqf
