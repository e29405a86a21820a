// The PDF reader on PDF files made by LibreOffice and on damaged ones: the text lines, the
// refusals, progress by page, the stop request and the size limits.
#include <gtest/gtest.h>

#include "input/DocumentReaderSupport.h"
#include "input/PdfReader.h"

namespace zqf {
namespace {

using Lines = std::vector<std::string>;

class PdfReaderTest : public DocumentReaderTest {};

TEST_F(PdfReaderTest, TextLinesOfAPrintedText) {
    // Headings stand on lines of their own and no space is added at the end of a line. The
    // OpenDocument reader differs in both.
    EXPECT_EQ(TextLines(readers.pdf, kDocumentData + "known-words.pdf"),
              (Lines{"Counting Words in Documents",
                     "The quick brown fox jumps over the lazy dog. The dog sleeps; the fox runs "
                     "away.",
                     "A caf\xC3\xA9 in K\xC3\xB6ln serves na\xC3\xAFve visitors cr\xC3\xA8me "
                     "br\xC3\xBBl\xC3\xA9"
                     "e and strong coffee.",
                     "Lists and Tables", "Apples, oranges and pears are fruit.",
                     "Carrots and potatoes are vegetables.",
                     "Paris is the capital of France, Berlin the capital of Germany.",
                     "Every paragraph ends here, and the document ends with this sentence."}));
    EXPECT_TRUE(text.utf8);
    // Exactly one progress position is reported for this document, and it is 0.
    EXPECT_EQ(hooks.positions, (std::vector<int64_t>{0}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PdfReaderTest, HyphenatedLineEndsJoined) {
    // A hyphen at a line's end is dropped and the word joined when a small letter follows, so even
    // "well-" and "known" become "wellknown". Before a capital both the hyphen and the line break
    // stay, as in "Anglo-" and "Saxon". A dash with a space before it does not divide a word and
    // is left alone.
    EXPECT_EQ(TextLines(readers.pdf, kDocumentData + "hyphenated.pdf"),
              (Lines{"The library keeps information about every book, and the reader finds "
                     "wellknown titles quickly.",
                     "This line ends with a hyphen before a capital: Anglo-", "Saxon stays apart.",
                     "A dash at the end -", "stays a dash."}));
}

TEST_F(PdfReaderTest, ATableMadeFromTheDocx) {
    // The line break inside a paragraph starts a new line here. Below the header the table comes
    // column by column, both names and then both towns, where the OpenDocument reader gives the
    // same cells row by row.
    EXPECT_EQ(TextLines(readers.pdf, kDocumentData + "from-docx.pdf"),
              (Lines{"First paragraph with caf\xC3\xA9, na\xC3\xAFve and \xC3\x86r\xC3\xB8sk"
                     "\xC3\xB8"
                     "bing.",
                     "Second paragraph: fish & chips <cheap> \xE2\x80\x9Cquoted\xE2\x80\x9D text "
                     "\xE2\x80\x94 with a dash.",
                     "After a line break", "Name Town", "Zo\xC3\xAB", "Ann", "K\xC3\xB6ln", "Oslo",
                     "Last paragraph."}));
}

TEST_F(PdfReaderTest, RefusedBeforeReading) {
    struct Case {
        const char* file;
        std::u16string refusal;
    };
    // The two files without a readable cross-reference table get the same message, with the cause
    // in brackets. A document without pages counts as one without text, not as a damaged one.
    const Case cases[] = {
        {"encrypted.pdf", u"This PDF is encrypted: its text cannot be read without its password."},
        {"damaged/header-only.pdf",
         u"This PDF is damaged and cannot be read (Couldn't read xref table)."},
        {"damaged/truncated.pdf",
         u"This PDF is damaged and cannot be read (Couldn't read xref table)."},
        {"damaged/no-pages.pdf", u"This PDF holds no text to count; it may be scanned pages."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Refusal(readers.pdf, kDocumentData + c.file), c.refusal);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PdfReaderTest, RefusedAfterReading) {
    for (const char* file : {"image-only.pdf", "damaged/flipped-stream.pdf"}) {
        SCOPED_TRACE(file);
        const std::string path = kDocumentData + file;
        // These files pass the preparation: that no text can be had from them is found out by
        // WriteText. A positive result of Prepare is therefore no promise that there is text.
        ASSERT_GT(readers.pdf.Prepare(path), 0);
        std::u16string error;
        EXPECT_EQ(readers.pdf.WriteText(path, text, error), DocumentReading::Refused);
        // The message for the user is in the reader's refusal member, not in the error argument.
        EXPECT_EQ(readers.pdf.refusal,
                  u"This PDF holds no text to count; it may be scanned pages.");
        readers.pdf.DeleteTempFolder();
        EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
    }
}

TEST_F(PdfReaderTest, ADamagedCrossReferenceTableIsRebuilt) {
    // Eight lines are as many as known-words.pdf gives. A missing table alone is thus no ground
    // for refusal, in contrast to the truncated file above.
    EXPECT_EQ(TextLines(readers.pdf, kDocumentData + "damaged/no-xref.pdf").size(), 8u);
}

TEST_F(PdfReaderTest, StopRequestAndSizeLimits) {
    const std::string path = kDocumentData + "known-words.pdf";
    std::u16string error;
    // Prepare must succeed before each WriteText in this test, and DeleteTempFolder ends each
    // round, so that the rounds do not affect one another.
    ASSERT_GT(readers.pdf.Prepare(path), 0);
    run.RequestStop();
    EXPECT_EQ(readers.pdf.WriteText(path, text, error), DocumentReading::Stopped);
    EXPECT_TRUE(boxes.shown.empty());
    readers.pdf.DeleteTempFolder();
    // Without this the stop request would still stand and the next WriteText would end as stopped.
    run.ClearStop();

    ASSERT_GT(readers.pdf.Prepare(path), 0);
    ASSERT_EQ(readers.pdf.WriteText(path, text, error), DocumentReading::Written);
    // The limits are measured against the text written, whose length is known only after a full
    // run. It is read before the temporary folder is deleted.
    const int64_t length = FileLength(text.path);
    readers.pdf.DeleteTempFolder();
    readers.pdf.lngMaxDocumentSize = length - 1;
    // Even with the lower maximum the preparation succeeds, as the text does not exist yet. The
    // size is judged in WriteText, whereas the EPUB and OpenDocument readers refuse in Prepare.
    ASSERT_GT(readers.pdf.Prepare(path), 0);
    EXPECT_EQ(readers.pdf.WriteText(path, text, error), DocumentReading::TooBig);
    readers.pdf.DeleteTempFolder();

    readers.pdf.lngMaxDocumentSize = length;
    readers.pdf.lngBigDocumentSize = length - 1;
    ASSERT_GT(readers.pdf.Prepare(path), 0);
    // No answer is queued, so the question gets its default, No. A length equal to the maximum
    // passes the first limit, as in the other readers.
    EXPECT_EQ(readers.pdf.WriteText(path, text, error), DocumentReading::Declined);
    // The count covers the whole test. As the first box is the question about the big file, the
    // stopped run and the refused one before it opened none.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, u"Big file");
    readers.pdf.DeleteTempFolder();
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
}

}  // namespace
}  // namespace zqf
