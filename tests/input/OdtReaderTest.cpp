// The OpenDocument text reader: the body's text as lines, notes and annotations on lines of
// their own, the refusals, the checksum question and the size limits.
#include <gtest/gtest.h>

#include "input/DocumentReaderSupport.h"
#include "input/OdtReader.h"

namespace zqf {
namespace {

using Lines = std::vector<std::string>;

// content.xml around a body's text.
std::string Content(const std::string& body) {
    // The styles element holds text outside the body, so each test built on this also fails if
    // such text gets into the lines. The office and text prefixes are declared here; a body that
    // uses another prefix must declare it itself.
    return "<?xml version=\"1.0\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
           "<office:automatic-styles>Not text</office:automatic-styles><office:body>"
           "<office:text>" +
           body + "</office:text></office:body></office:document-content>";
}

TEST(OdtContentTest, ParagraphsRunsAndSpacesBecomeLines) {
    struct Case {
        const char* name;
        std::string body;
        Lines lines;
    };
    // A paragraph's end adds a space and closes the line only if the text ends in a full stop, so
    // "One. Two" and "three." share a line. The end of a run closes a line likewise but adds no
    // space: "Two words." stops at the span's end and " More" starts the next line. CR, LF and tab
    // inside the XML become one space apiece, which gives three before "three". Space counts stop
    // at 1000, also for a number too large for 32 bits. A body without paragraphs gives no line,
    // not an empty one.
    const Case cases[] = {
        {"a sentence ends its line",
         "<text:p>One. Two</text:p><text:p>three.</text:p>",
         {"One. Two three. "}},
        {"a run ending in a full stop ends the line",
         "<text:p>One.</text:p><text:p>Two <text:span>words.</text:span> More</text:p>",
         {"One. ", "Two words.", " More "}},
        {"a word split by a span", "<text:h>Cof<text:span>fee</text:span></text:h>", {"Coffee "}},
        {"spaces, tabs and line breaks",
         "<text:p>a<text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e</text:p>",
         {"a b   c d e "}},
        {"line ends inside the XML are spaces",
         "<text:p>one\ntwo\r\n\tthree</text:p>",
         {"one two   three "}},
        {"a list label and a soft page break are not text",
         "<text:list><text:list-item><text:number>1.</text:number><text:p>first</text:p>"
         "</text:list-item></text:list><text:soft-page-break/><text:p>second</text:p>",
         {"first second "}},
        {"text outside paragraphs and deleted text",
         "stray<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p>"
         "</text:deletion></text:changed-region></text:tracked-changes><text:p>kept</text:p>",
         {"kept "}},
        {"a huge space count is capped",
         "<text:p>a<text:s text:c=\"99999999999\"/>b</text:p>",
         {"a" + std::string(1000, ' ') + "b "}},
        {"no body", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OdtWalk walk = OdtContentToLines(Content(c.body));
        EXPECT_EQ(walk.lines, c.lines);
        // Without a callback nothing can end the walk early.
        EXPECT_FALSE(walk.stopped);
    }
}

TEST(OdtContentTest, NotesAndAnnotationsFollowTheirParagraph) {
    const OdtWalk walk = OdtContentToLines(Content(
        "<text:p>The cat<text:note><text:note-citation>1</text:note-citation><text:note-body>"
        "<text:p>A note</text:p><text:p>in two paragraphs.</text:p></text:note-body></text:note>"
        " sat<office:annotation><dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Ann"
        "</dc:creator><text:p>A comment</text:p></office:annotation> down</text:p>"
        "<text:p>Next</text:p>"));
    // The paragraph goes on around its note and its annotation, so "The cat", " sat" and " down"
    // stay together. Their texts are held back and follow in the order of appearance, each on a
    // line of its own even though "A comment" ends without a full stop. The two paragraphs of the
    // note share a line. The citation mark and the comment's author are left out.
    EXPECT_EQ(walk.lines,
              (Lines{"The cat sat down ", "A note in two paragraphs. ", "A comment ", "Next "}));
}

TEST(OdtContentTest, TheProgressCallbackCanEndTheWalk) {
    std::vector<size_t> positions;
    const std::string xml = Content("<text:p>one</text:p><text:p>two</text:p><text:p>3</text:p>");
    // The callback receives a position in the XML and returns whether to go on. It says yes at the
    // first call and no at the second, so exactly two positions are recorded and the third
    // paragraph is not reported.
    const OdtWalk walk = OdtContentToLines(xml, [&](size_t position) {
        positions.push_back(position);
        return positions.size() < 2;
    });
    EXPECT_TRUE(walk.stopped);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_LT(positions[0], positions[1]);
    // The position lies just behind a paragraph's end tag. The inner substr cuts the XML there,
    // and the outer one keeps the last 9 characters, the length of that tag.
    EXPECT_EQ(xml.substr(0, positions[1]).substr(positions[1] - 9), "</text:p>");
}

class OdtReaderTest : public DocumentReaderTest {};

// The fixtures are made by tests/data/documents/make-fixtures.sh.
TEST_F(OdtReaderTest, ScriptMadeDocument) {
    // The heading ends without a full stop, so it shares a line with the first paragraph; the line
    // closes at "coffee.". The three spaces after "sleeps;" are kept. The literal is broken before
    // "e and strong" so that the hex escape does not take in the letter e.
    EXPECT_EQ(TextLines(readers.odt, kDocumentData + "known-words.odt"),
              (Lines{"Counting Words in Documents The quick brown fox jumps over the lazy dog. "
                     "The dog sleeps;   the fox runs away. A caf\xC3\xA9 in K\xC3\xB6ln serves "
                     "na\xC3\xAFve visitors cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e and strong coffee. ",
                     "Lists and Tables Apples, oranges and pears are fruit. ",
                     "Carrots and potatoes are vegetables. ",
                     "Paris is the capital of France, Berlin the capital of Germany. ",
                     "Every paragraph ends here, and the document ends with this sentence. "}));
    EXPECT_TRUE(text.utf8);
    // An empty extension says that the result is plain text. The markup is already gone, so a "<"
    // in a line is a character of the text and not the start of a tag.
    EXPECT_EQ(text.markupExtension, u"");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OdtReaderTest, NotesCommentsChangesAndFrames) {
    // The footnote and the comment come after the line of their paragraph, whereas the framed text
    // stays inside the line that surrounds it.
    EXPECT_EQ(TextLines(readers.odt, kDocumentData + "notes.odt"),
              (Lines{"Harbour walls hold the sea back. ", "Footnote about granite. ",
                     "Comment about tides ", "Boats Framed lighthouse return. "}));
}

TEST_F(OdtReaderTest, MadeByLibreOfficeFromTheDocx) {
    // XML cannot hold "&" and "<" as plain characters in text, so "fish & chips <cheap>" also
    // shows that entities are decoded. The table's cells follow row by row and, lacking full
    // stops, run on into the last paragraph.
    EXPECT_EQ(TextLines(readers.odt, kDocumentData + "from-docx.odt"),
              (Lines{"First paragraph with caf\xC3\xA9, na\xC3\xAFve and \xC3\x86r\xC3\xB8sk"
                     "\xC3\xB8"
                     "bing. ",
                     "Second paragraph: fish & chips <cheap> \xE2\x80\x9Cquoted\xE2\x80\x9D "
                     "text \xE2\x80\x94 with a dash. After a line break Name Town Zo\xC3\xAB "
                     "K\xC3\xB6ln Ann Oslo Last paragraph. "}));
}

TEST_F(OdtReaderTest, Refusals) {
    EXPECT_EQ(Refusal(readers.odt, kDocumentData + "not-an-odt.odt"),
              u"This zip archive is not an OpenDocument text: it holds no content.xml.");
    EXPECT_EQ(Refusal(readers.odt, kDocumentData + "encrypted.odt"),
              u"This OpenDocument text is encrypted: its text cannot be read without its "
              u"password.");
    // The media type found in the archive is quoted in the message, so the user sees what the file
    // is instead.
    EXPECT_EQ(Refusal(readers.odt, kDocumentData + "spreadsheet.odt"),
              u"This zip archive is not an OpenDocument text but another OpenDocument file "
              u"(application/vnd.oasis.opendocument.spreadsheet).");
    // Not a zip archive at all (the count never takes such a file for a document).
    EXPECT_EQ(readers.odt.Prepare(std::string(ZQF_TEST_DATA_DIR) + "/docx/truncated.docx"),
              kDocxUnreadable);
    // This failure takes another way than the refusals above: Prepare returns an error code and
    // the reason is left in lastError.
    EXPECT_EQ(readers.odt.lastError.number, kErrInvalidFileFormat);
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OdtReaderTest, SizeLimitsOnTheContent) {
    const std::string path = kDocumentData + "known-words.odt";
    ASSERT_GT(readers.odt.Prepare(path), 0);
    // The limits apply to the unpacked content.xml, not to the archive. Its length must be taken
    // before the temporary folder is deleted in the next line.
    const int64_t length = FileLength(readers.odt.TempFolder() + "content.xml");
    readers.odt.DeleteTempFolder();

    readers.odt.lngMaxDocumentSize = length - 1;
    // One byte over the maximum is refused without a question, and the reader leaves nothing
    // behind.
    EXPECT_EQ(readers.odt.Prepare(path), kDocxTooBig);
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());

    // A length equal to the maximum is allowed, so this run gets as far as the question, which the
    // lower second limit sets off.
    readers.odt.lngMaxDocumentSize = length;
    readers.odt.lngBigDocumentSize = length - 1;
    boxes.QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(readers.odt.Prepare(path), kDocxBigDeclined);
    // Answering No brings up a second box with advice, so one queued answer goes with two boxes
    // shown.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, u"Big file");
    EXPECT_EQ(boxes.shown[1].text,
              u"You could try saving it as a text file\r\nand applying this program to that "
              u"file.");
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());

    boxes.QueueAnswer(MsgAnswer::Yes);
    // After a Yes the preparation goes on and returns the same length that was measured on the
    // file above.
    EXPECT_EQ(readers.odt.Prepare(path), length);
    readers.odt.DeleteTempFolder();
}

TEST_F(OdtReaderTest, TheChecksumQuestion) {
    const std::string path = kDocumentData + "corrupted.odt";
    boxes.QueueAnswer(MsgAnswer::No);
    // A No to this question is followed by no second box, unlike a No to the question about big
    // files.
    EXPECT_EQ(readers.odt.Prepare(path), kDocxChecksumDeclined);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"Invalid checksum found when processing\r\n" +
                                       Utf8ToUtf16(path) +
                                       u"\r\n\r\nDo you wish to scan this file anyway?");
    readers.odt.DeleteTempFolder();
    boxes.QueueAnswer(MsgAnswer::Yes);
    // A result of 0 or more means the preparation succeeded. The exact length does not matter for
    // a damaged file.
    EXPECT_GE(readers.odt.Prepare(path), 0);
    std::u16string error;
    // Having agreed to the scan, the user must get a text in spite of the wrong checksum.
    EXPECT_EQ(readers.odt.WriteText(path, text, error), DocumentReading::Written);
    readers.odt.DeleteTempFolder();
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
}

TEST_F(OdtReaderTest, AStopRequestEndsTheReading) {
    ASSERT_GT(readers.odt.Prepare(kDocumentData + "known-words.odt"), 0);
    // The stop is requested between the two steps, so it is WriteText that has to notice it.
    run.RequestStop();
    std::u16string error;
    EXPECT_EQ(readers.odt.WriteText(kDocumentData + "known-words.odt", text, error),
              DocumentReading::Stopped);
    EXPECT_TRUE(boxes.shown.empty()) << "within the first 10 seconds no question";
    readers.odt.DeleteTempFolder();
    EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
}

}  // namespace
}  // namespace zqf
