// The docx reader on real documents made by a word processor, and its XML walk, questions,
// limits and clean-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/DocxReader.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Takes the docx reader from single XML strings up to whole archives. The fixture points TMPDIR at
// a folder of its own, scripts the message-box answers and records what the hooks are told. The
// XML tests feed the run walk directly; the archive tests call PrepareDocx, which extracts the
// document part and returns its size or a refusal code, then ReadDocxText, then remove the folder.
// Options set on the reader, such as blnRepairRuns and the size limits, hold until they are
// changed, so the order of steps within a test matters.
const std::string kDocxData = std::string(ZQF_TEST_DATA_DIR) + "/docx/";

using Runs = std::vector<std::u16string>;

// Records what the reader shows.
class RecordingHooks : public DocxReaderHooks {
  public:
    // Returns whatever the test has set, so the ten-second rule for the stop question is tried
    // without waiting.
    int64_t SecondsElapsed() override { return seconds; }
    void ResumeElapsedTimer() override { ++resumed; }
    // Counts the calls as well as emptying the text, since the text alone cannot show how often it
    // was emptied.
    void ClearOutput() override {
        output.clear();
        ++cleared;
    }
    void AppendOutputLine(std::u16string_view text) override {
        output += text;
        output += u"\r\n";
    }
    // Keeps the positions in order, so a test can check the whole course of the bar and not just
    // its end.
    void DrawProgress(int64_t position) override { positions.push_back(position); }

    int64_t seconds = 0;
    int resumed = 0;
    int cleared = 0;
    std::u16string output;
    std::vector<int64_t> positions;
};

class DocxReaderTest : public ::testing::Test {
  protected:
    // Walks the XML from its first character (positions count from 1) and returns the runs. A walk
    // that finds nothing returns 0 but still leaves one element in the list, hence the check
    // against 1; Walk turns that case into an empty list so that tests can compare with Runs{}.
    Runs Walk(std::u16string_view xml) {
        Runs runs;
        int64_t size = static_cast<int64_t>(xml.size());
        int64_t n = reader.DocxXmlToRuns(xml, 1, runs, size, false);
        EXPECT_EQ(n == 0 ? 1u : static_cast<size_t>(n), runs.size());
        return n == 0 ? Runs{} : runs;
    }

    // The order of these members matters: they are built from top to bottom, tmpdir needs the path
    // of tmp, and the reader takes the boxes, the run control and the hooks declared before it.
    TempFolder tmp;
    ScopedEnv tmpdir{"TMPDIR", tmp.Path()};
    ScriptedMessageBoxService boxes;
    RunControl run;
    RecordingHooks hooks;
    DocxReader reader{boxes, run, &hooks};
};

// A paragraph end or a break adds its space to the run before it, and only when another run
// follows: "one", a paragraph end and "two" give "one " and "two", while "Hello" before the last
// paragraph end stays as it is. An empty <w:t></w:t> gives a run of one space, but a self-closing
// <w:t/> gives no run.
TEST_F(DocxReaderTest, TextElementsBecomeRuns) {
    const struct {
        const char* name;
        const char* xml;
        Runs runs;
    } cases[] = {
        {"plain", "<w:p><w:r><w:t>Hello</w:t></w:r></w:p>", {u"Hello"}},
        {"preserved space", "<w:r><w:t xml:space=\"preserve\"> world</w:t></w:r>", {u" world"}},
        {"paragraph end adds a space",
         "<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p>",
         {u"one ", u"two"}},
        {"line break adds a space",
         "<w:r><w:t>one</w:t><w:br/><w:t>two</w:t><w:br w:type=\"page\"/><w:t>three</w:t></w:r>",
         {u"one ", u"two ", u"three"}},
        {"word split over runs",
         "<w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>",
         {u"Hel", u"lo"}},
        {"tab, table and row elements are passed over",
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         {u"cell"}},
        {"empty self-closing element", "<w:r><w:t/></w:r><w:r><w:t>x</w:t></w:r>", {u"x"}},
        {"only spaces become one space", "<w:t>   </w:t><w:t></w:t>", {u" ", u" "}},
        // Regression: the entities were replaced one after the other, so "&amp;lt;" (the
        // document's own text "&lt;") became "<", and &quot; &apos; stayed as words.
        {"entities decoded once, left to right",
         "<w:t>&amp;lt; &lt;b&gt; &amp;amp; &quot;a&quot; &apos;</w:t>",
         {u"&lt; <b> &amp; \"a\" '"}},
        {"UTF-8 letters and punctuation",
         "<w:t>caf\u00C3\u00A9 it\u00E2\u20AC\u2122s</w:t>",
         {U("café it's")}},
        {"no text element", "<w:p><w:r><w:tab/></w:r></w:p>", {}},
    };
    // The UTF-8 case holds é as the two characters U+00C3 U+00A9, the bytes C3 A9 read one
    // character each. A new reader repairs runs by default, so the walk joins them into é again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(U(c.xml)), c.runs);
    }
}

// As first written, the look-ahead for the next run stopped at <w:tab/>, so a tab between two
// runs, or before a paragraph end, glued the words on either side into one.
TEST_F(DocxReaderTest, TabBeforeTheNextRunSeparatesWords) {
    EXPECT_EQ(Walk(u"<w:r><w:t>Name</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>Given</w:t></w:r>"),
              (Runs{u"Name ", u"Given"}));
    // A tab and a paragraph end between the same two runs still give one space, not two.
    EXPECT_EQ(Walk(u"<w:r><w:t>end</w:t></w:r><w:r><w:tab/></w:r></w:p><w:p><w:r><w:t>next"
                   u"</w:t></w:r>"),
              (Runs{u"end ", u"next"}));
    EXPECT_EQ(Walk(u"<w:r><w:t>a</w:t></w:r></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r>"),
              (Runs{u"a", u"b"}))
        << "a table cell alone does not separate (no paragraph end between)";
}

// XML's five entities and its numeric references, in a repaired run and in one that keeps the
// document's bytes for the Unicode word mode, with the letters the default rules cannot hold.
TEST_F(DocxReaderTest, ReferencesOfXmlAreDecodedInBothModes) {
    const struct {
        const char* name;
        const char* text;
        const char* repaired;  // as the default rules read the run
        // Counts characters, not UTF-16 units: &#x10330; takes two units and counts as 1. The œ
        // and ’ of "l'œuvre" are in Windows-1252 and count as 0.
        int64_t lettersOutsideAnsi;
        const char* bytes;  // the run kept as UTF-8 bytes, as the Unicode word mode reads it
    } cases[] = {
        {"entities", "L&apos;&#233;t&#233; &quot;chaud&quot;", "L'été \"chaud\"", 0,
         "L'\xC3\xA9t\xC3\xA9 \"chaud\""},
        {"hex references", "br&#xFB;lant &#x159;", "brûlant ř", 1, "br\xC3\xBBlant \xC5\x99"},
        {"Windows-1252 letters and quotes", "l&#8217;&#339;uvre", "l'œuvre", 0,
         "l\xE2\x80\x99\xC5\x93uvre"},
        {"no character is no reference", "&#0; &#xD800; &#x110000; &#; &nbsp;",
         "&#0; &#xD800; &#x110000; &#; &nbsp;", 0, "&#0; &#xD800; &#x110000; &#; &nbsp;"},
        {"a character beyond the basic plane", "&#x10330;", "\xF0\x90\x8C\xB0", 1,
         "\xF0\x90\x8C\xB0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string xml = u"<w:t>" + U(c.text) + u"</w:t>";
        // Set before each walk because the second half of the loop switches it off and the reader
        // is shared by all the cases.
        reader.blnRepairRuns = true;
        EXPECT_EQ(Walk(xml), Runs{U(c.repaired)});
        EXPECT_EQ(reader.lngLettersOutsideAnsi, c.lettersOutsideAnsi);
        reader.blnRepairRuns = false;
        const Runs runs = Walk(xml);
        ASSERT_EQ(runs.size(), 1u);
        // In this mode a reference becomes the UTF-8 bytes of its character, one character per
        // byte: &#233; turns into U+00C3 U+00A9, which EncodeAnsi writes as C3 A9. It then matches
        // the letters that the document holds directly.
        EXPECT_EQ(EncodeAnsi(runs[0]), c.bytes);
        // The repaired walk just before left 1 here in the hex case, so a 0 shows that each walk
        // starts its count afresh and that kept bytes are not counted.
        EXPECT_EQ(reader.lngLettersOutsideAnsi, 0);
    }
}

// The letters of a document's own UTF-8 that Windows-1252 cannot hold are counted as the runs
// are repaired; those it holds are repaired and not counted.
TEST_F(DocxReaderTest, RepairedRunsCountTheLettersOutsideWindows1252) {
    // Over the three runs the count comes to 3: ř in the first, none in the second, as œ and ž are
    // in Windows-1252, and the two Cyrillic letters in the third.
    Walk(
        DecodeAnsi("<w:t>Dvo\xC5\x99\xC3\xA1k</w:t><w:t>c\xC5\x93ur \xC5\xBE</w:t>"
                   "<w:t>\xD0\xB4\xD0\xB0</w:t>"));
    EXPECT_EQ(reader.lngLettersOutsideAnsi, 3);
}

// Without the repairs a run keeps the document's bytes (read one ANSI character per byte), so
// that writing it as ANSI gives back the UTF-8 of the document: č (C4 8D) is not made a c.
TEST_F(DocxReaderTest, RunsMayKeepTheDocumentsBytes) {
    const std::u16string xml = DecodeAnsi("<w:t>\xC4\x8D\xC3\xADslo it\xE2\x80\x99s</w:t>");
    EXPECT_EQ(Walk(xml), (Runs{U("císlo it's")}));
    // Walking the same XML again with the repairs off shows that the plain c above comes from the
    // repair and not from the decoding.
    reader.blnRepairRuns = false;
    const Runs runs = Walk(xml);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(EncodeAnsi(runs[0]), "\xC4\x8D\xC3\xADslo it\xE2\x80\x99s");
}

TEST_F(DocxReaderTest, SizeIsTheLengthOfTheRuns) {
    Runs runs;
    int64_t size = 0;
    // The size argument goes in as the size of the part and comes back as the total length of the
    // runs: "ab " with its paragraph space is 3 and "cde" is 3, which makes 6.
    EXPECT_EQ(reader.DocxXmlToRuns(u"<w:p><w:t>ab</w:t></w:p><w:t>cde</w:t>", 1, runs, size, false),
              2);
    EXPECT_EQ(size, 6);
    // Position 10 lies inside the first closing tag, which spans positions 8 to 13, so the run
    // "ab" is already behind the walk and only "cde" is found.
    EXPECT_EQ(reader.DocxXmlToRuns(u"<w:t>ab</w:t><w:t>cde</w:t>", 10, runs, size, false), 1)
        << "the walk starts at the given position";
}

TEST_F(DocxReaderTest, StopRequest) {
    const std::u16string xml = u"<w:t>one</w:t><w:t>two</w:t>";
    // The stop request stays set through the first two walks and into the third, since only the
    // answer No clears it. Before ten seconds have passed, the walk simply ends without runs.
    run.blnStop = true;
    hooks.seconds = 9;
    EXPECT_EQ(Walk(xml), Runs{});
    EXPECT_TRUE(boxes.shown.empty()) << "no question within the first 10 seconds";

    // The question's title is program text 25, and its body is texts 362 and 363 joined by a line
    // break.
    ProgramTextStore::Instance().Set(25, u"Stop reading?");
    ProgramTextStore::Instance().Set(362, u"Line one");
    ProgramTextStore::Instance().Set(363, u"Line two");
    hooks.seconds = 10;
    boxes.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(Walk(xml), Runs{});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0],
              (MessageBoxRequest{u"Line one\r\nLine two", u"Stop reading?", MsgIcon::None,
                                 MsgButtons::YesNo, MsgDefault::First}));
    // Yes confirms the stop, so the request stays set for the code that called the walk.
    EXPECT_TRUE(run.blnStop);

    // No withdraws the request: the walk goes on to the end with both runs, and the elapsed timer
    // is resumed once.
    boxes.QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(Walk(xml), (Runs{u"one", u"two"}));
    EXPECT_FALSE(run.blnStop);
    EXPECT_EQ(hooks.resumed, 1);
    // The text store is one instance shared by the whole process, so texts left in it would reach
    // the tests that run later.
    ProgramTextStore::Instance().Clear();
}

TEST_F(DocxReaderTest, ProgressDisplayOnLargeParts) {
    // 800 runs spread evenly over a part of just over 1000000 characters.
    std::u16string xml;
    // The positions expected of the bar, worked out from where each run starts. A repeated
    // position is left out because the bar is drawn only when it moves.
    std::vector<int64_t> expected;
    for (int i = 1; i <= 800; ++i) {
        int64_t position = ProgressPosition(static_cast<int64_t>(xml.size()) + 1, 1000001);
        if (expected.empty() || expected.back() != position) expected.push_back(position);
        xml += u"<w:t>r" + Utf8ToUtf16(std::to_string(i)) + u"</w:t>";
        // Pads the part to the next multiple of 1250, so run i starts at position (i - 1) * 1250 +
        // 1. The first run takes 13 characters and gets 1237 spaces.
        xml.append(1250 - xml.size() % 1250, u' ');
    }
    // The 800 runs fill exactly 1000000 characters; one more takes the part over the limit above
    // which the bar is drawn.
    xml.resize(1000001, u' ');
    Runs runs;
    // One over the 1024000 bytes above which the runs are displayed. This limit goes by the size
    // passed in and not by the length of the XML, so the two can be tried apart.
    int64_t size = 1024001;
    EXPECT_EQ(reader.DocxXmlToRuns(xml, 1, runs, size, true), 800);
    EXPECT_EQ(hooks.cleared, 2) << "emptied at runs 400 and 800";
    // Only run 800 is left because the display is emptied before the run is added, not after it.
    EXPECT_EQ(hooks.output, u"r800\r\n");
    EXPECT_EQ(hooks.positions, expected);
    // The last run starts at 799 * 1250 + 1 = 998751 of 1000001, where the bar stands at 37.
    EXPECT_EQ(hooks.positions.back(), 37);

    // Assigning a fresh value resets the records in place; the reader holds a pointer to this same
    // object and goes on reporting to it.
    hooks = RecordingHooks();
    // Has to be set again, since the walk above replaced it with the total length of the runs.
    size = 1024000;
    reader.DocxXmlToRuns(xml, 1, runs, size, true);
    EXPECT_EQ(hooks.output, u"") << "no display for parts up to 1024000 bytes";

    hooks = RecordingHooks();
    xml.resize(1000000);
    reader.DocxXmlToRuns(xml, 1, runs, size, false);
    EXPECT_TRUE(hooks.positions.empty()) << "no bar for parts up to 1000000 characters";
}

TEST(DocxFileTest, ZipSignatureAndDocxTest) {
    TempFolder tmp;
    std::string zip = ReadWholeFile(kDocxData + "sample.docx");
    EXPECT_EQ(ZipSignatureTest(kDocxData + "sample.docx"), 1);
    EXPECT_EQ(ZipSignatureTest(kDocxData + "not-a-zip.docx"), 0);
    // These ten bytes begin with the zip signature and still give -2: a file can be too short to
    // be judged, which is told apart from a wrong signature (0) and a missing file (-1).
    EXPECT_EQ(ZipSignatureTest(tmp.Write("short.docx", "PK\x03\x04 short")), -2);
    EXPECT_EQ(ZipSignatureTest(tmp.File("missing.docx")), -1);
    // The extension is compared without regard to case, but it must be docx: the same bytes named
    // .zip are not taken for a document.
    EXPECT_TRUE(IsDocxFile(tmp.Write("report.DOCX", zip)));
    EXPECT_FALSE(IsDocxFile(tmp.Write("report.zip", zip)));
    EXPECT_FALSE(IsDocxFile(kDocxData + "not-a-zip.docx"));
}

// The runs of the committed fixtures (see tests/data/docx/make-fixtures.sh).
const Runs kSampleRuns = {
    U("First paragraph with café, naïve and Ærøskøbing. "),
    u"Second paragraph: fish & chips <cheap>",
    u" ",
    u"\"",
    u"quoted",
    u"\"",
    u" ",
    u"text  --  with a dash. ",
    u"After a line break ",
    u"Name ",
    u"Town ",
    U("Zoë "),
    U("Köln "),
    u"Ann ",
    u"Oslo ",
    u"Last paragraph.",
};

TEST_F(DocxReaderTest, RealDocumentToRunsAndTextFile) {
    // "ZQF" begins the name of the temporary folder. The third argument allows the checksum
    // question and the fourth the size question, and the last is the file's extension.
    int64_t size = reader.PrepareDocx(kDocxData + "sample.docx", "ZQF", true, true, "docx");
    ASSERT_GT(size, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(reader.blnDocxInput);
    const std::string folder = reader.strDocxTempFolder;
    ASSERT_TRUE(folder.starts_with(tmp.File("ZQF")) && folder.ends_with("/")) << folder;
    EXPECT_EQ(reader.strDocumentXmlPath, folder + "word/document.xml");
    EXPECT_EQ(size, FileLength(reader.strDocumentXmlPath));

    std::u16string text;
    // With both of these flags true, the runs stay in DocxTextRuns, the text stays empty and the
    // temporary folder is kept. An empty return value means that no error occurred.
    EXPECT_EQ(reader.ReadDocxText(true, text, size, true, true, false), u"");
    EXPECT_EQ(reader.DocxTextRuns, kSampleRuns);
    EXPECT_EQ(text, u"");
    EXPECT_FALSE(FileExists(reader.strDocumentXmlPath));
    EXPECT_FALSE(FolderExists(folder + "word"));
    EXPECT_TRUE(FolderExists(folder)) << "kept for the text file";

    std::string textFile = reader.strDocxTempFolder + "sample.txt";
    // The bounds are indexes from 0 and both are included. With the last flag true, a line break
    // follows only a run that ends in a full stop, so the pieces of one sentence stay on one line.
    EXPECT_EQ(WriteLinesToFile(textFile, reader.DocxTextRuns, 0,
                               static_cast<int64_t>(reader.DocxTextRuns.size()) - 1, false, true),
              u"");
    // The file is written in Windows-1252, so é is the single byte E9. The literal is split after
    // \xF8 because a hex escape takes in every hex digit that follows, and the b of "bing" is one.
    EXPECT_EQ(ReadWholeFile(textFile),
              "First paragraph with caf\xE9, na\xEFve and \xC6r\xF8sk\xF8"
              "bing. \r\n"
              "Second paragraph: fish & chips <cheap> \"quoted\" text  --  with a dash. \r\n"
              "After a line break Name Town Zo\xEB K\xF6ln Ann Oslo Last paragraph.\r\n");
    EXPECT_TRUE(boxes.shown.empty());
    reader.DeleteTempFolder();
    EXPECT_FALSE(FolderExists(folder));
}

TEST_F(DocxReaderTest, EditedDocumentWithSplitRunsTabsAndEntities) {
    int64_t size = reader.PrepareDocx(kDocxData + "edited.docx", "ZQF", true, true, "docx");
    ASSERT_GT(size, 0);
    std::u16string text;
    EXPECT_EQ(reader.ReadDocxText(true, text, size, false, false, false), u"");
    // The runs are joined with nothing between them, since each already carries the space it
    // needs. The &lt;b&gt; is the document's own text, left as it is by decoding only once.
    EXPECT_EQ(text, U("First paragraph with café, naïve and Ærøskøbing. "
                      "Second paragraph: fish & chips <cheap> \"quoted\" text  --  with a dash. "
                      "After a line break Name Given Town Zoë Köln Ann Oslo &lt;b&gt; &amp; "
                      "Last paragraph."));
    // When the joined text is asked for, the list of runs is left with a single empty element, not
    // with none.
    EXPECT_EQ(reader.DocxTextRuns, Runs{u""});
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "removed without keep folder";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DocxReaderTest, ChecksumFailureAsksInsteadOfReadingWrongText) {
    for (const char* name : {"corrupted.docx", "corrupted-stored.docx"}) {
        SCOPED_TRACE(name);
        const std::string path = kDocxData + name;
        const MessageBoxRequest question{u"Invalid checksum found when processing\r\n" + U(path) +
                                             u"\r\n\r\nDo you wish to scan this file anyway?",
                                         u"", MsgIcon::None, MsgButtons::YesNo, MsgDefault::First};
        boxes.shown.clear();
        boxes.QueueAnswer(MsgAnswer::No);
        // Declining has a code of its own, so a caller can tell the user's No from a checksum
        // failure that nobody was asked about.
        EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), kDocxChecksumDeclined);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], question);
        reader.DeleteTempFolder();

        boxes.shown.clear();
        // With the third argument false, the failure is reported by its code alone and no box is
        // shown.
        EXPECT_EQ(reader.PrepareDocx(path, "ZQF", false, true, "docx"), kDocxChecksumFailed);
        EXPECT_TRUE(boxes.shown.empty());
        reader.DeleteTempFolder();

        boxes.QueueAnswer(MsgAnswer::Yes);
        int64_t size = reader.PrepareDocx(path, "ZQF", true, true, "docx");
        EXPECT_GT(size, 0) << "scanned anyway";
        std::u16string text;
        // After a Yes, the extracted part reads like that of any other document, without an error.
        EXPECT_EQ(reader.ReadDocxText(true, text, size, true, false, false), u"");
        reader.DeleteTempFolder();
    }
}

TEST_F(DocxReaderTest, UnreadableArchivesGiveAnErrorAndNoQuestion) {
    const struct {
        const char* name;
        SystemError error;
    } cases[] = {
        {"no-document.docx", {53, u"File not found (word/document.xml)"}},
        {"truncated.docx", {321, u"Invalid file format (Not a zip archive)"}},
        {"not-a-zip.docx", {321, u"Invalid file format (Not a zip archive)"}},
        {"missing.docx", {53, u"File not found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.PrepareDocx(kDocxData + c.name, "ZQF", true, true, "docx"),
                  kDocxUnreadable);
        // The number alone does not tell the cases apart: a missing file and an archive without
        // word/document.xml both give 53, and only the description names the part.
        EXPECT_EQ(reader.lastError, c.error);
        // PrepareDocx removes its own folder when it fails in this way; the test does not call
        // DeleteTempFolder.
        EXPECT_FALSE(FolderExists(reader.strDocxTempFolder)) << "cleaned up";
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The document part's declared size set to 0xFFFFFFFF in its local and central headers, without
// the ZIP64 record such a size calls for.
std::string WithUnknownSize(std::string archive) {
    const std::string name = "word/document.xml";
    // Goes through the headers with the given signature and overwrites the four-byte size where
    // the entry's name is word/document.xml. The positions count from the start of the signature,
    // and the name's length is read first because names vary in length.
    const auto patch = [&](const std::string& signature, size_t nameLengthAt, size_t nameAt,
                           size_t sizeAt) {
        for (size_t at = archive.find(signature); at != std::string::npos;
             at = archive.find(signature, at + 4)) {
            // The length is stored low byte first. The casts matter because char may be signed,
            // and a byte of 0x80 or more would otherwise count as negative.
            const size_t length = static_cast<unsigned char>(archive[at + nameLengthAt]) +
                                  256 * static_cast<unsigned char>(archive[at + nameLengthAt + 1]);
            if (archive.compare(at + nameAt, length, name) == 0) {
                // Four bytes replace four, so the archive keeps its length and the offsets stored
                // in its directory still hold.
                archive.replace(at + sizeAt, 4, "\xFF\xFF\xFF\xFF");
            }
        }
    };
    // In a local header the uncompressed size is at 22, the name's length at 26 and the name at
    // 30; in a central directory header they are at 24, 28 and 46.
    patch(std::string("PK\x03\x04", 4), 26, 30, 22);
    patch(std::string("PK\x01\x02", 4), 28, 46, 24);
    return archive;
}

// An archive whose directory gives a size of 0xFFFFFFFF was refused as "File not found", which
// it is not: it is a damaged archive.
TEST_F(DocxReaderTest, ADeclaredSizeOfFourGigabytesIsADamagedArchive) {
    // Hides the fixture's folder of the same name and holds only the altered archive. The reader
    // still extracts below the fixture's folder, where TMPDIR points.
    TempFolder tmp;
    const std::string path =
        tmp.Write("unknown-size.docx", WithUnknownSize(ReadWholeFile(kDocxData + "sample.docx")));
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), kDocxUnreadable);
    EXPECT_EQ(reader.lastError,
              (SystemError{321, u"Invalid file format (the archive's directory is damaged)"}));
    EXPECT_FALSE(FolderExists(reader.strDocxTempFolder)) << "cleaned up";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DocxReaderTest, SizeLimits) {
    const std::string path = kDocxData + "sample.docx";
    // The size returned here is the measure for all the limits below, so the test does not depend
    // on the exact length of the fixture.
    int64_t length = reader.PrepareDocx(path, "ZQF", true, true, "DOCX");
    EXPECT_FALSE(reader.blnDocxInput) << "only the lower-case extension sets it";
    reader.DeleteTempFolder();

    reader.lngBigDocumentSize = length;
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), length) << "not over the limit";
    reader.DeleteTempFolder();
    EXPECT_TRUE(boxes.shown.empty());

    // One byte below the document's size is enough to count as big, while a limit equal to the
    // size was not.
    reader.lngBigDocumentSize = length - 1;
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, false, "docx"), length) << "no question asked";
    reader.DeleteTempFolder();
    boxes.QueueAnswer(MsgAnswer::No);
    // A No brings a second box with advice, and PrepareDocx removes the folder itself. After a Yes
    // or with no question asked, the folder stays until DeleteTempFolder.
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), kDocxBigDeclined);
    EXPECT_FALSE(FolderExists(reader.strDocxTempFolder));
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The preselected button is the second one, No, unlike the checksum question, where it is Yes.
    EXPECT_EQ(
        boxes.shown[0],
        (MessageBoxRequest{U(path) + u"\r\nis rather large.  It may take awhile to scan.\r\n"
                                     u"Do you wish to continue?",
                           u"Big file", MsgIcon::None, MsgButtons::YesNo, MsgDefault::Second}));
    EXPECT_EQ(boxes.shown[1],
              (MessageBoxRequest{u"You could try saving it as a text file\r\n"
                                 u"and applying this program to that file.",
                                 u"Big file", MsgIcon::None, MsgButtons::OK, MsgDefault::First}));
    boxes.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), length);
    reader.DeleteTempFolder();

    // The document is now over both limits, and the maximum decides: it is refused with
    // kDocxTooBig, although the size question is allowed.
    reader.lngMaxDocumentSize = length - 1;
    EXPECT_EQ(reader.PrepareDocx(path, "ZQF", true, true, "docx"), kDocxTooBig);
    EXPECT_FALSE(FolderExists(reader.strDocxTempFolder));
}

TEST_F(DocxReaderTest, NoTemporaryFolder) {
    ScopedEnv nowhere("TMPDIR", tmp.File("missing"));
    EXPECT_EQ(reader.PrepareDocx(kDocxData + "sample.docx", "ZQF", true, true, "docx"),
              kDocxNoTempFolder);
}

TEST_F(DocxReaderTest, DeletionErrorsAreShownOnlyWhenAsked) {
    // The paths are set by hand and the word folder is never made, so deleting it is bound to
    // fail.
    reader.strDocxTempFolder = tmp.File("ZQF001/");
    reader.strDocumentXmlPath = reader.strDocxTempFolder + "word/document.xml";
    std::filesystem::create_directory(reader.strDocxTempFolder);
    reader.DeleteDocxExtraction(false, false);
    EXPECT_TRUE(boxes.shown.empty());
    // The first argument decides whether a failed deletion is shown; the same failure passed
    // without a box just before.
    reader.DeleteDocxExtraction(true, false);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0],
              (MessageBoxRequest{
                  u"Path not found when attempting to delete folder " + U(tmp.File("ZQF001/word")),
                  u"Error", MsgIcon::Exclamation, MsgButtons::OK, MsgDefault::First}));
    // A failure on the inner word folder leaves the outer folder in place, and DeleteTempFolder
    // can still remove it.
    EXPECT_TRUE(FolderExists(reader.strDocxTempFolder));
    EXPECT_TRUE(reader.DeleteTempFolder());
    EXPECT_FALSE(FolderExists(reader.strDocxTempFolder));
}

TEST_F(DocxReaderTest, NothingToDeleteWithoutATemporaryFolder) {
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the temporary folder goes away.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(tmp.Path());
    std::filesystem::create_directory("word");
    // The reader has prepared nothing, so a path built from its folder would be just "word" and
    // would name the folder made above. The deletion has to be skipped without an error.
    reader.DeleteDocxExtraction(true, false);
    EXPECT_TRUE(FolderExists("word")) << "a relative folder of the working directory survives";
    std::filesystem::current_path(saved);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(DocxTextFilePath, LowerCasedNameWithTxt) {
    // Only the last extension is replaced, and the rest of the name is put in lower case.
    EXPECT_EQ(DocxTextFilePath("/home/Ann/Report.Final.DOCX", "/tmp/ZQF001/"),
              "/tmp/ZQF001/report.final.txt");
    // The dot in the folder name "ann.d" is not taken for an extension, and the slash missing from
    // the target folder is added.
    EXPECT_EQ(DocxTextFilePath("/home/ann.d/REPORT", "/tmp/ZQF001"), "/tmp/ZQF001/report.txt");
    // Lower case goes beyond ASCII: É (C3 89) becomes é (C3 A9).
    EXPECT_EQ(DocxTextFilePath("\xC3\x89T\xC3\x89.docx", "/t/"), "/t/\xC3\xA9t\xC3\xA9.txt");
}

TEST(WriteLinesToFile, LineBreakRules) {
    TempFolder tmp;
    const Runs list = {u"skipped", U("Ende."), u"one ", u"two. ", u"three", u"f\u4E2Dur"};
    std::string path = tmp.File("out.txt");
    // Entries 1 to 5 are written, so "skipped" is left out. Breaks follow "Ende." and "two. ",
    // since a space after the full stop does not matter; "one " and "three" run on into the next
    // entry. The Chinese character has no place in Windows-1252 and becomes a question mark.
    EXPECT_EQ(WriteLinesToFile(path, list, 1, 5, false, true), u"");
    EXPECT_EQ(ReadWholeFile(path), "Ende.\r\none two. \r\nthreef?ur");
    // With both flags false, each entry gets a line break, whatever it ends in.
    EXPECT_EQ(WriteLinesToFile(path, list, 2, 3, false, false), u"");
    EXPECT_EQ(ReadWholeFile(path), "one \r\ntwo. \r\n");
    // With the first flag true, no breaks are written, not even after the full stop of "two. ".
    EXPECT_EQ(WriteLinesToFile(path, list, 2, 3, true, false), u"");
    EXPECT_EQ(ReadWholeFile(path), "one two. ");
    // A file that cannot be opened is reported through the returned text, which is empty on
    // success.
    EXPECT_EQ(WriteLinesToFile(tmp.File("nowhere/out.txt"), list, 0, 1, false, false),
              u"Path not found");
}

}  // namespace
}  // namespace zqf
