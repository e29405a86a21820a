// Each document counts the words of the text it was made from: the script-made ODT and EPUB and
// the PDF that LibreOffice printed hold known-words.txt; the ODT, EPUB and PDF that LibreOffice
// made from the docx fixture hold that docx's text. The documents' text files go through the
// reading loop as a count reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/CountWordsInFile.h"
#include "input/DocumentReaderSupport.h"
#include "packaging/support/ShellCommand.h"
#include "support/TableWords.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

class DocumentWordsTest : public DocumentReaderTest {
  protected:
    DocumentWordsTest() : scanner(table, run) { scanner.SetExtraWordChars(); }

    TableWordCounts Count(const FileScanSettings& settings) {
        table.Reset();
        const FileScanResult result = CountWordsInFile(settings, scanner, table, boxes);
        EXPECT_FALSE(result.error) << Utf16ToUtf8(result.error.description);
        return WordsOf(table);
    }

    // A document's words, read by its reader as the count reads them.
    TableWordCounts DocumentWords(const std::string& path) {
        const std::string extension = LowerCaseExtensionOf(path);
        DocumentReader* reader = readers.For(DocumentKindOf(path, extension));
        EXPECT_NE(reader, nullptr) << path;
        if (reader == nullptr || reader->Prepare(path) < 0) return {};
        std::u16string error;
        EXPECT_EQ(reader->WriteText(path, text, error), DocumentReading::Written);
        FileScanSettings settings;
        settings.path = text.path;
        settings.extension = text.markupExtension.empty() ? U(extension) : text.markupExtension;
        settings.blnUtf8 = text.utf8;
        settings.blnDocxText = !text.utf8;
        TableWordCounts words = Count(settings);
        reader->DeleteTempFolder();
        return words;
    }

    WordTable table;
    WordScanner scanner;
};

TEST_F(DocumentWordsTest, ScriptMadeDocumentsAndAPrintedPdfCountTheirText) {
    FileScanSettings source;
    source.path = kDocumentData + "known-words.txt";
    source.extension = u"txt";
    source.blnUtf8 = true;
    const TableWordCounts words = Count(source);
    ASSERT_EQ(words.size(), 47u);
    EXPECT_EQ(DocumentWords(kDocumentData + "known-words.odt"), words);
    EXPECT_EQ(DocumentWords(kDocumentData + "known-words.pdf"), words);
    // The book's pages are read with the web-page rules, by which a tag inside a word parts it,
    // as on a web page: "cof<span>fee</span>" gives "cof" and "fee".
    TableWordCounts book = words;
    book.erase(u"coffee");
    book[u"cof"] = 1;
    book[u"fee"] = 1;
    EXPECT_EQ(DocumentWords(kDocumentData + "known-words.epub"), book);
}

TEST_F(DocumentWordsTest, LibreOfficeConversionsOfTheDocxCountItsWords) {
    const TableWordCounts docx =
        DocumentWords(std::string(ZQF_TEST_DATA_DIR) + "/docx/sample.docx");
    ASSERT_EQ(docx.size(), 24u);
    EXPECT_EQ(DocumentWords(kDocumentData + "from-docx.odt"), docx);
    EXPECT_EQ(DocumentWords(kDocumentData + "from-docx.pdf"), docx);
    // LibreOffice's EPUB export leaves out the table's heading row.
    TableWordCounts withoutHeading = docx;
    withoutHeading.erase(u"name");
    withoutHeading.erase(u"town");
    EXPECT_EQ(DocumentWords(kDocumentData + "from-docx.epub"), withoutHeading);
}

// The same with the documents that the LibreOffice installed here makes now: the committed ones
// may have been made by another version.
TEST_F(DocumentWordsTest, DocumentsMadeByLibreOfficeNow) {
    if (!ProgramOnPath("soffice")) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/install-deps installs "
                        "libreoffice-writer-nogui";
    }
    TempFolder made;
    const std::string docx = std::string(ZQF_TEST_DATA_DIR) + "/docx/sample.docx";
    const std::string knownWords = kDocumentData + "known-words.txt";
    // A profile of its own, so that runs in parallel and the user's settings stay apart.
    const auto convert = [&](const std::string& kind, const std::string& input) {
        const ShellCommandResult done =
            RunShellCommand("timeout 300 soffice -env:UserInstallation=file://" + made.Path() +
                            "/profile --headless --norestore --convert-to " + kind + " --outdir " +
                            ShellQuoted(made.Path()) + " " + ShellQuoted(input));
        EXPECT_EQ(done.status, 0) << done.out << done.err;
    };
    convert("pdf", knownWords);
    convert("odt", docx);
    convert("epub", docx);
    const std::string textPdf = made.File("known-words.pdf");
    const std::string docxPdf = made.File("sample.pdf");
    ASSERT_TRUE(std::filesystem::copy_file(textPdf, made.File("text.pdf")));
    convert("pdf", docx);

    FileScanSettings source;
    source.path = knownWords;
    source.extension = u"txt";
    source.blnUtf8 = true;
    EXPECT_EQ(DocumentWords(made.File("text.pdf")), Count(source));
    const TableWordCounts words = DocumentWords(docx);
    EXPECT_EQ(DocumentWords(made.File("sample.odt")), words);
    EXPECT_EQ(DocumentWords(docxPdf), words);
    TableWordCounts withoutHeading = words;
    withoutHeading.erase(u"name");
    withoutHeading.erase(u"town");
    EXPECT_EQ(DocumentWords(made.File("sample.epub")), withoutHeading);
}

}  // namespace
}  // namespace zqf
