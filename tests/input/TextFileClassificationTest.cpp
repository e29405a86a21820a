// Classification codes, encoding marks and declarations, and every notice of the text-file check,
// each on a small fixture file made here; compressed files classified by the text inside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "input/ReadFirstLines.h"
#include "input/TextFileClassification.h"
#include "services/CodePage.h"
#include "services/Formatters.h"
#include "support/CompressedText.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Writes small files with chosen bytes and checks the encoding mark, the classification code and
// the message boxes they lead to. The helpers at the top build the bytes; the table tests then
// classify them from a file, and in the first two tables also from memory and compressed, and
// expect the same answer each way. The CheckTextFile tests go one level up: a scripted box service
// records the notices, and the fixture resets the results before each check made through its
// helper. The flag for the Mac notice lives outside the fixture, so it has to be cleared for each
// test.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The lines are never empty, which matters to the tests that fill up the ten non-empty lines
// searched for a declaration.
std::string Lines(const std::string& lineEnd, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += "line of text " + lineEnd;
    return out;
}

// A file of exactly size bytes whose lines end in lineEnd.
std::string SizedText(size_t size, const std::string& lineEnd) {
    // Whole lines are added until the size is reached, then the surplus is cut. With CR LF a line
    // is 19 bytes, so a size of 18 would end in a lone CR; that byte is replaced, not removed, and
    // the size stays exact. The size must be at least 1, because back() needs a character.
    std::string out;
    while (out.size() < size) out += "words words words" + lineEnd;
    out.resize(size);
    if (out.back() == '\r') out.back() = 'x';  // keep the line-end kind of the whole file
    return out;
}

// The order must match the suffixes in the function below, as both are picked by the same index.
constexpr CompressionFormat kFormats[] = {CompressionFormat::Gzip, CompressionFormat::Xz,
                                          CompressionFormat::Bzip2, CompressionFormat::Zstd};

// The bytes compressed (in each format in turn, by the case's number) under the name with the
// format's suffix classify as the bytes do under the name; without decompressing, such a file
// is binary.
void ExpectCompressedClassifiesAsPlain(const TempFolder& folder, size_t caseNumber,
                                       const std::string& fileName, const std::string& bytes,
                                       int code, bool utf8Expected) {
    static constexpr const char* kSuffixes[] = {".gz", ".xz", ".bz2", ".zst"};
    // Case 0 is gzip, case 1 xz, case 2 bzip2, case 3 zstd, case 4 gzip again. Adding a case in
    // the middle of a table therefore changes the format of the ones after it.
    const CompressionFormat format = kFormats[caseNumber % 4];
    const std::string name = fileName + kSuffixes[caseNumber % 4];
    const std::string path = folder.Write(name, Compress(format, bytes));
    double share = -1;
    bool utf8 = false;
    TextFileContent content;
    // The code is that of the text inside, even for the size codes: an empty text must give -2
    // although the compressed file itself has bytes.
    EXPECT_EQ(ClassifyTextFile(path, kClassificationLimit, 0, share, utf8, true, content), code)
        << name;
    EXPECT_EQ(utf8, utf8Expected) << name;
    EXPECT_EQ(content.compression, format);
    // The inner name is the path without the compression suffix, so page.htm.gz is still judged as
    // page.htm.
    EXPECT_EQ(content.innerName, folder.File(fileName));
    EXPECT_FALSE(content.failure);
    // Reset because the call above may have set it. The content object is reused on purpose: the
    // second call must put its compression back to None.
    utf8 = false;
    EXPECT_EQ(ClassifyTextFile(path, kClassificationLimit, 0, share, utf8, false, content),
              kClassNotText);
    EXPECT_EQ(content.compression, CompressionFormat::None);
    ::unlink(path.c_str());
}

TEST(ClassifyTextFile, CodesForMarksDeclarationsAndLineEnds) {
    // The NUL is added as a string of length 1, since a literal converted to std::string would end
    // at it.
    const std::string nulInside = "text\r\n" + std::string(1, '\0') + "more text\r\n";
    // The NUL is at offset 16384, after exactly 16384 bytes of ordinary text, and must not turn
    // the file into a binary one.
    const std::string nulAfterLimit = SizedText(16384, "\r\n") + std::string(1, '\0') + "x";
    // Ten non-empty lines use up the search, so the declaration on the eleventh goes unseen and
    // the mark stays 0.
    const std::string declared11th = Lines("\r\n", 10) + "<meta charset=UTF-8>\r\n";
    // The mark is what DetectEncodingMark returns, the code what ClassifyTextFile makes of it. In
    // this table -2, -4 and 6 pass through unchanged, the wide encodings 1, 2 and 5 become 7, and
    // 3 becomes 1 with utf8 set, even when the lines end in LF. With mark 0 the contents decide: 0
    // for binary, otherwise 1, 2 or 3 by the line ends.
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
        int mark;
        int code;
        bool utf8;
    } cases[] = {
        {"zero-length", "a.txt", "", -2, -2, false},
        {"four bytes", "a.txt", "abcd", -4, -4, false},
        {"rtf signature", "a.txt", "{\\rtf", 6, 6, false},
        {"rtf signature is case-sensitive", "a.txt", "{\\RTF", 0, 1, false},
        {"UTF-16 LE mark", "a.txt", Bytes({0xFF, 0xFE, 'a', 0, 'b', 0}), 1, 7, false},
        {"UTF-32 LE mark", "a.txt", Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0}), 1, 7, false},
        {"UTF-16 BE mark", "a.txt", Bytes({0xFE, 0xFF, 0, 'a', 0, 'b'}), 2, 7, false},
        {"UTF-32 BE mark", "a.txt", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'a'}), 5, 7, false},
        {"UTF-8 mark with LF lines", "a.txt", "\xEF\xBB\xBFone\ntwo\n", 3, 1, true},
        {"xml first bytes", "data.xml", "<?xml version=\"1.0\"?>\n<a/>", 3, 1, true},
        {"xml, UTF-16 LE", "data.XML", Bytes({'<', 0, '?', 0, 'x', 0}), 1, 7, false},
        {"xml, UTF-16 BE", "data.xml", Bytes({0, '<', 0, '?', 0, 'x'}), 2, 7, false},
        {"no xml test for txt", "data.txt", "<?xml version=\"1.0\"?>\r\n", 0, 1, false},
        {"charset declaration", "page.htm", "<html>\r\n\r\n<meta charset=UTF-8>\r\n", 3, 1, true},
        {"quoted charset", "page.html", "<meta charset=\"UTF-8\">\r\n", 3, 1, true},
        {"lower-case charset stays ANSI", "page.htm", "<meta charset=utf-8>\r\n", 0, 1, false},
        {"E2 80 punctuation", "notes.log", "It\xE2\x80\x99s here\r\n", 3, 1, true},
        {"no declaration test for doc", "notes.doc", "<meta charset=UTF-8>\r\n", 0, 1, false},
        {"declaration after ten lines", "page.htm", declared11th, 0, 1, false},
        {"empty lines do not count", "page.htm",
         "\r\n\r\n\r\n" + Lines("\r\n", 9) + "charset=UTF-8\r\n", 3, 1, true},
        {"CR LF", "a.txt", Lines("\r\n", 3), 0, 1, false},
        {"neither CR nor LF", "a.txt", "one line only", 0, 1, false},
        {"CR LF with lone LFs", "a.txt", "a\r\nb\nc\r\n", 0, 1, false},
        {"LF alone", "a.txt", Lines("\n", 3), 0, 2, false},
        {"CR alone", "a.txt", Lines("\r", 3), 0, 3, false},
        {"tab, form feed, backspace are text", "a.txt", "a\tb\fc\bd\r\n", 0, 1, false},
        {"one NUL byte", "a.txt", nulInside, 0, 0, false},
        {"control byte after the limit", "a.txt", nulAfterLimit, 0, 1, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.Write(c.fileName, c.bytes);
        EXPECT_EQ(DetectEncodingMark(path), c.mark);
        // A share is never negative, so -1 shows that a call left it alone.
        double share = -1;
        bool utf8 = false;
        EXPECT_EQ(ClassifyTextFile(path, kClassificationLimit, 0, share, utf8), c.code);
        EXPECT_EQ(utf8, c.utf8);
        // The same file's bytes, read whole already, classify alike.
        double bytesShare = -1;
        bool bytesUtf8 = false;
        EXPECT_EQ(
            ClassifyTextFileBytes(path, c.bytes, kClassificationLimit, 0, bytesShare, bytesUtf8),
            c.code);
        EXPECT_EQ(bytesUtf8, c.utf8);
        // Both start at -1, so this also demands that the two functions agree on whether to set
        // the share at all.
        EXPECT_EQ(bytesShare, share);
        ::unlink(path.c_str());
        // The index comes from the address of the element, so the loop variable has to stay a
        // reference; a copy would not lie inside the array.
        ExpectCompressedClassifiesAsPlain(folder, static_cast<size_t>(&c - cases), c.fileName,
                                          c.bytes, c.code, c.utf8);
    }
    // An empty path has a code of its own, apart from a path where no file is found.
    EXPECT_EQ(DetectEncodingMark(""), -5);
    EXPECT_EQ(DetectEncodingMark(folder.File("missing.txt")), -1);
    EXPECT_EQ(DetectEncodingMark(folder.Path()), -1) << "a folder is not a file";
}

// Text without a mark or a declaration was never taken as UTF-8, so "café" was counted as "cafã".
// Text is UTF-8 when its examined bytes are valid UTF-8 with a multi-byte sequence, whatever its
// name; the control-character test comes first, so a binary file never is.
TEST(ClassifyTextFile, TextThatIsValidUtf8LooksUtf8) {
    // The literal is split after 9F because a hex escape takes every hex digit that follows, and
    // the "e" would become part of it.
    const std::string accents =
        "caf\xC3\xA9 na\xC3\xAFve stra\xC3\x9F"
        "e\n";
    // Fills the head up to the given size, so that the tail starts exactly at that offset. A head
    // longer than the size would be cut.
    auto padded = [](std::string head, int64_t size, const std::string& tail) {
        head.resize(static_cast<size_t>(size), 'a');
        return head + tail;
    };
    // The code still follows the line ends (LF 2, CR 3, otherwise 1), unlike files with a mark,
    // which give 1; only the utf8 flag tells the encoding. A sequence cut by the end of the file
    // makes the text invalid, but one cut by the examined limit does not: there C3 is the last
    // byte examined and A9 the first one after it.
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
        int code;
        bool utf8;
    } cases[] = {
        {"txt", "notes.txt", accents, 2, true},
        {"md", "README.md", accents, 2, true},
        {"no extension", "README", "caf\xC3\xA9 na\xC3\xAFve\r\n", 1, true},
        {"CR line ends", "notes", "caf\xC3\xA9\rna\xC3\xAFve\r", 3, true},
        {"four-byte sequence", "notes", "smile \xF0\x9F\x98\x80 here\n", 2, true},
        {"ASCII only", "notes.md", "plain words\n", 2, false},
        {"ANSI accents", "notes.md", "caf\xE9 na\xEFve\n", 2, false},
        {"a lone continuation byte", "notes", "caf\xC3\xA9 \xA9\n", 2, false},
        {"overlong form", "notes", "caf\xC3\xA9 \xC0\xAF\n", 2, false},
        {"surrogate", "notes", "\xED\xA0\x80 caf\xC3\xA9\n", 2, false},
        {"sequence cut by the end of the file", "notes", "caf\xC3\xA9 x\xC3", 1, false},
        {"sequence cut by the examined limit", "notes",
         padded(accents, kUtf8ExaminedBytes - 1, "\xC3\xA9\n"), 2, true},
        {"invalid after the examined bytes", "notes", padded(accents, kUtf8ExaminedBytes, "\xFF\n"),
         2, true},
        {"first accent after the control scan", "notes", padded("ascii\n", 100000, accents), 2,
         true},
        {"binary with multi-byte sequences", "table.txt",
         "caf\xC3\xA9" + std::string(3, '\0') + "\xC3\xA9\n", 0, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.Write(c.fileName, c.bytes);
        // No mark is found in these files, so a true utf8 below comes from the validity test
        // alone.
        EXPECT_EQ(DetectEncodingMark(path), 0);
        double share = -1;
        bool utf8 = false;
        EXPECT_EQ(ClassifyTextFile(path, kClassificationLimit, 0, share, utf8), c.code);
        EXPECT_EQ(utf8, c.utf8);
        // The same file's bytes, read whole already, classify alike.
        double bytesShare = -1;
        bool bytesUtf8 = false;
        EXPECT_EQ(
            ClassifyTextFileBytes(path, c.bytes, kClassificationLimit, 0, bytesShare, bytesUtf8),
            c.code);
        EXPECT_EQ(bytesUtf8, c.utf8);
        EXPECT_EQ(bytesShare, share);
        ::unlink(path.c_str());
        ExpectCompressedClassifiesAsPlain(folder, static_cast<size_t>(&c - cases), c.fileName,
                                          c.bytes, c.code, c.utf8);
    }
}

// What the text inside a compressed file cannot be counted for: a document, a stream damaged
// before anything can be classified. A stream damaged further on is classified by the text
// before the damage, and a bomb by its first megabyte; their reading ends them.
TEST(ClassifyTextFile, CompressedDocumentsDamagedStreamsAndBombs) {
    TempFolder folder;
    std::string text;
    // Long enough that half of the compressed stream still gives text with line ends and accents,
    // which the truncated case needs for its code 2 and utf8.
    for (int i = 0; i < 2000; ++i) text += "caf\xC3\xA9 line " + std::to_string(i) + "\n";
    const std::string gzip = Compress(CompressionFormat::Gzip, text);
    // The byte at index 3 of a gzip header holds the flags. With FF there the header is refused
    // before any text comes out.
    std::string badHeader = gzip;
    badHeader[3] = '\xFF';  // reserved flags
    const std::string bomb = SpacesBomb(CompressionFormat::Bzip2);
    // A compressed document needs both signs, the inner name and the zip signature: with a .txt
    // name the same bytes are merely not text, and a .docx name over plain words is classified as
    // text. The fault is reported beside the code, so the cut file has a usable code 2 and
    // Truncated together.
    const struct {
        const char* name;
        std::string bytes;
        int code;
        DecompressionFault fault;
        bool utf8;
    } cases[] = {
        {"report.docx.gz", Compress(CompressionFormat::Gzip, "PK\x03\x04 a zip archive"),
         kClassCompressedDocument, DecompressionFault::None, false},
        {"report.txt.gz", Compress(CompressionFormat::Gzip, "PK\x03\x04 a zip archive"),
         kClassNotText, DecompressionFault::None, false},
        {"notes.docx.xz", Compress(CompressionFormat::Xz, "not a zip\n"), 2,
         DecompressionFault::None, false},
        {"header.gz", badHeader, kClassDecompressionFailed, DecompressionFault::Damaged, false},
        {"cut.gz", gzip.substr(0, gzip.size() / 2), 2, DecompressionFault::Truncated, true},
        // A bomb passes its first megabyte (its reading ends it).
        {"spaces.bz2", bomb, kClassText, DecompressionFault::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.bytes);
        double share = -1;
        bool utf8 = false;
        // A new object for each case, so that no fault is carried over from the case before.
        TextFileContent content;
        EXPECT_EQ(ClassifyTextFile(path, kClassificationLimit, 0, share, utf8, true, content),
                  c.code);
        EXPECT_EQ(content.failure.fault, c.fault);
        EXPECT_EQ(utf8, c.utf8);
    }
}

// The declaration test searches the first ten non-empty lines as they stream past; it must
// agree with searching those lines read and joined, wherever the lines end (CR, LF or CR LF)
// and however long they are, across the reading blocks too.
TEST(DetectEncodingMark, DeclarationSearchAgreesWithTheJoinedFirstLines) {
    // The slow but simple way to the same answer: read the first ten non-empty lines, join them
    // and search the result. A read error counts as not found.
    auto joinedSearch = [](const std::string& path) {
        std::u16string errorText;
        int32_t errorNumber = 0;
        int32_t linesRead = 0;
        std::u16string head = ReadFirstLines(path, errorText, errorNumber, linesRead, true, 10,
                                             false, false, false, false);
        // 226 and 128 are the bytes E2 80, which begin UTF-8 punctuation such as ’ (E2 80 99).
        // They are turned into characters because the lines come back as UTF-16 text, one
        // character per byte.
        const std::u16string lead = {AnsiChr(226), AnsiChr(128)};
        return errorNumber == 0 && (head.find(u"charset=UTF-8") != std::u16string::npos ||
                                    head.find(u"charset=\"UTF-8\"") != std::u16string::npos ||
                                    head.find(lead) != std::u16string::npos);
    };
    // Seven bytes short of 65536: in the text that goes on with charset="UTF-8", the word
    // "charset" fills the first 65536 bytes and the "=" comes after them. With "abcdef" in
    // between, E2 is the last byte before that border and the CR the first after it.
    const std::string padding(65536 - 7, 'p');
    const std::string cases[] = {
        "plain\r\ntext\r\n",
        "one long line\nwith LF ends\n" + padding + "\nthen <meta charset=UTF-8>\n",
        padding + "charset=\"UTF-8\" across the first block's end\r\n",
        padding + "ab\xE2\x80\x9Cquoted\r\n",
        padding + "abcdef\xE2\r\x80 split by a line end\r\n",
        "charset=UTF\r\n-8 split by a line end\r\n",
        Lines("\r\n", 9) + "\r\n\r\n\n\r\n" + "charset=UTF-8\r\n",
        Lines("\r\n", 9) + "\r\n\r\n" + "charset=UTF-8\r\n",
        Lines("\r", 10) + "\xE2\x80\r",
        Lines("\r", 9) + "\xE2\x80",
        Lines("\r\n", 5) + "\r" + std::string(70000, '\n') + "charset=UTF-8\r\n",
        "\r\n\r\n\r\n" + padding + "\r\n\nchar\nset=UTF-8 charset=UTF-8\r\n",
    };
    TempFolder folder;
    // Counts the texts with a declaration, because the comparison alone would also pass if both
    // searches found nothing anywhere.
    int found = 0;
    for (const std::string& text : cases) {
        // Only the last 80 bytes are shown, as some texts are longer than 65000.
        SCOPED_TRACE(text.substr(text.size() > 80 ? text.size() - 80 : 0));
        const std::string path = folder.Write("page.txt", text);
        const bool expected = joinedSearch(path);
        EXPECT_EQ(DetectEncodingMark(path) == kClassUtf8, expected);
        found += expected ? 1 : 0;
    }
    // Four of the twelve hold none: the plain one, the two whose marker is split by a line end,
    // and the one with E2 80 on its eleventh line.
    EXPECT_EQ(found, 8);
}

TEST(ClassifyTextFile, ThresholdAndTheEarlyRefusal) {
    TempFolder folder;
    // One control byte in 200: 81 of them among the 16384 bytes examined, under 1 per cent.
    std::string text;
    // A control byte ends each group of 200, and the whole is 20000 bytes, so the limit of 16384
    // falls inside the text.
    for (int i = 0; i < 100; ++i) text += std::string(199, 'a') + '\x01';
    std::string path = folder.Write("a.txt", text);
    double share = 0;
    bool utf8 = false;
    EXPECT_EQ(ClassifyTextFile(path, 16384, 1, share, utf8), 1);
    // 81 groups take 16200 bytes, and the 82nd control byte would be byte 16400, past the limit.
    // The share is about 0.49 per cent, under the threshold of 1.
    EXPECT_DOUBLE_EQ(share, 81 * 100.0 / 16384);
    // Threshold 0: refused at the first byte past a fifth of the limit, with the running share.
    EXPECT_EQ(ClassifyTextFile(path, 16384, 0, share, utf8), 0);
    // A fifth of 16384 is 3276.8, so the first byte past it is number 3277. By then 16 whole
    // groups (3200 bytes) have gone by, and the share is worked out over the bytes read so far,
    // not over the limit.
    EXPECT_DOUBLE_EQ(share, 16 * 100.0 / 3277);

    // 150 control bytes in the first 3000: over 1 per cent early on, refused under threshold
    // 0.1 (ten times it is 1 per cent)...
    std::string dense;
    // One control byte in 20 makes 5 per cent over these 3000 bytes; the filler added next has
    // none and thins the share out.
    for (int i = 0; i < 150; ++i) dense += std::string(19, 'a') + '\x02';
    path = folder.Write("b.txt", dense + std::string(20000, 'a'));
    EXPECT_EQ(ClassifyTextFile(path, 16384, 0.1, share, utf8), 0);
    // About 4.58 per cent at byte 3277, well over the 1 per cent that ten times the threshold
    // allows.
    EXPECT_DOUBLE_EQ(share, 150 * 100.0 / 3277);
    // ...but text under threshold 1: the running test needs over 10 per cent, and over the
    // whole limit the share is under 1.
    EXPECT_EQ(ClassifyTextFile(path, 16384, 1, share, utf8), 1);
    // About 0.92 per cent once all 16384 bytes are counted. The share after a pass is the one over
    // the full limit, while a refusal leaves the running one.
    EXPECT_DOUBLE_EQ(share, 150 * 100.0 / 16384);
}

TEST(IsTextOrMarkupExtension, TheListedExtensionsInAnyCase) {
    for (const char* path : {"a.prn", "a.csv", "a.xhtml", "a.xhtm", "a.shtml", "a.shtm", "a.html",
                             "a.HTM", "x/a.xml", "a.log", "a.Txt"}) {
        EXPECT_TRUE(IsTextOrMarkupExtension(path)) << path;
    }
    // Only what follows the last dot of the file name counts: "dir.txt/a" has its dot in the
    // folder, and "a.txt.bak" ends in bak.
    for (const char* path : {"a.doc", "a.php", "a", "dir.txt/a", "a.txt.bak"}) {
        EXPECT_FALSE(IsTextOrMarkupExtension(path)) << path;
    }
}

// Runs CheckTextFile against a temporary folder and a message box service that records its
// requests. The members hold the outputs of the latest check, so a test reads them right after
// calling Check.
class CheckTextFileTest : public ::testing::Test {
  protected:
    // The flag is not a member and outlives a test, so a Mac notice shown in one test would
    // otherwise silence it in the next.
    void SetUp() override { blnMacNoticeShown = false; }

    // Sets the outputs back before each call; 99 is a kind that none of these tests expects, so a
    // check that fails to set it is noticed. The recorded boxes are left alone, and tests that
    // count them per case clear them first.
    bool Check(const std::string& path, bool noLineEndNotices = false) {
        utf8 = false;
        kind = 99;
        cleared = 0;
        return CheckTextFile(path, noLineEndNotices, utf8, kind, boxes, [this] { ++cleared; });
    }

    std::string Path(const std::string& name) { return folder.File(name); }
    // The path as UTF-16, the form in which the notices quote it.
    std::u16string P(const std::string& name) { return U(folder.File(name)); }

    TempFolder folder;
    ScriptedMessageBoxService boxes;
    bool utf8 = false;
    int kind = 99;
    // How often the callback ran during the latest check.
    int cleared = 0;
};

TEST_F(CheckTextFileTest, RefusalNotices) {
    // The kind handed back is the classification code itself, and the notice is the full path
    // between "File " and this tail.
    const struct {
        const char* name;
        std::string bytes;
        int code;
        const char* tail;
    } cases[] = {
        {"zero.txt", "", -2, " is zero-length."},
        {"four.txt", "abcd", -4, "\r\ncontains only from 1 to 4 bytes."},
        {"doc.rtf", "{\\rtf1 hello}", 6, "\r\nis an RTF file."},
        {"wide.txt", Bytes({0xFF, 0xFE, 'a', 0, 'b', 0}), 7,
         "\r\nis a Unicode file but not UTF-8 encoded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        folder.Write(c.name, c.bytes);
        EXPECT_FALSE(Check(Path(c.name)));
        EXPECT_EQ(kind, c.code);
        // A refusal calls the callback exactly once.
        EXPECT_EQ(cleared, 1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0],
                  (MessageBoxRequest{u"File " + P(c.name) + U(c.tail), u"Fatal error",
                                     MsgIcon::Information, MsgButtons::OK, MsgDefault::First}));
    }
    boxes.shown.clear();
    EXPECT_FALSE(Check(Path("missing.txt")));
    EXPECT_EQ(kind, -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"File " + P("missing.txt") + u" not found.");

    boxes.shown.clear();
    // Refused like the others, but with a code of its own and without a box.
    EXPECT_FALSE(Check(""));
    EXPECT_EQ(kind, -5);
    EXPECT_TRUE(boxes.shown.empty()) << "an empty path gives no notice";
}

TEST_F(CheckTextFileTest, CompressedFilesThatCannotBeCounted) {
    std::string badHeader = Compress(CompressionFormat::Gzip, "some text\n");
    badHeader[3] = '\xFF';
    // The two refusals differ in their title too, and the first notice names both the inner file
    // type and the tool for the format used.
    const struct {
        const char* name;
        std::string bytes;
        const char16_t* tail;
        const char16_t* title;
    } cases[] = {
        {"report.docx.zst", Compress(CompressionFormat::Zstd, "PK\x03\x04..."),
         u"\r\nis a docx document compressed with zstd. Decompress it first (unzstd), then count "
         u"the document.",
         u"Compressed document"},
        {"header.gz", badHeader,
         u"\r\ncannot be counted: the gzip data is damaged (unknown header flags set).",
         u"Damaged compressed file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        const std::string path = folder.Write(c.name, c.bytes);
        // CheckTextFile is called directly here because the fixture's helper has no way to ask for
        // decompression. So utf8 is reset by hand, and the callback is left empty.
        utf8 = false;
        EXPECT_FALSE(CheckTextFile(path, false, utf8, kind, boxes, {}, /*decompress=*/true));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0], (MessageBoxRequest{u"File " + P(c.name) + c.tail, c.title,
                                                     MsgIcon::Information, MsgButtons::OK}));
    }
    boxes.shown.clear();
    // Lone CRs inside the gzip data: the file passes, and the Mac notice appears because neither
    // refusal above has used it up.
    const std::string text =
        folder.Write("notes.txt.gz", Compress(CompressionFormat::Gzip, "one\rtwo\r"));
    EXPECT_TRUE(CheckTextFile(text, false, utf8, kind, boxes, {}, true));
    EXPECT_EQ(kind, kClassMacText) << "the text inside decides, its notices too";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, u"This is a Mac-style text file");
}

TEST_F(CheckTextFileTest, PermissionDenied) {
    // Removing the permissions does not stop root from reading, so the refusal could not be
    // brought about.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = folder.Write("locked.txt", "some text\r\n");
    ::chmod(path.c_str(), 0);
    EXPECT_FALSE(Check(path));
    EXPECT_EQ(kind, -3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              u"File " + U(path) + u"\r\n cannot be opened (permission denied).");
}

TEST_F(CheckTextFileTest, BinaryFileNoticeWithAndWithoutTheCopyHint) {
    const std::u16string hint =
        u"\r\n\r\nYou could try reading it using its associated application, then copying the "
        u"text and pasting it into the textbox (then copy it to the clipboard and select "
        u"'Clipboard' as the source).";
    // The hint is given only for a small file with few control bytes. A size of 102400 is already
    // too large: 5 bytes of "text\x01" and 102395 of text reach it exactly. The 60000 NULs are
    // under that size but lose the hint by their share. A single control byte is enough for the
    // refusal itself.
    const struct {
        const char* name;
        std::string bytes;
        bool hint;
    } cases[] = {
        {"few.txt", "text\x01" + SizedText(50000, "\r\n"), true},
        {"large.txt", "text\x01" + SizedText(200000, "\r\n"), false},
        {"dense.bin", std::string(60000, '\0'), false},                // share 100 per cent
        {"limit.txt", "text\x01" + SizedText(102395, "\r\n"), false},  // 102400 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        folder.Write(c.name, c.bytes);
        EXPECT_FALSE(Check(Path(c.name)));
        EXPECT_EQ(kind, 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        std::u16string text = P(c.name) +
                              u"\r\nis not an ANSI or UTF-8 encoded text file.\r\n"
                              u"It appears to be a binary file." +
                              (c.hint ? hint : u"");
        EXPECT_EQ(boxes.shown[0], (MessageBoxRequest{text, u"Not a text file", MsgIcon::Information,
                                                     MsgButtons::OK, MsgDefault::First}));
    }
}

// The first check shows the box and sets the flag, the second passes silently, and clearing the
// flag brings the box back. The kind stays 3 and the file is accepted throughout.
TEST_F(CheckTextFileTest, MacNoticeOnceUntilCleared) {
    std::string path = folder.Write("mac.txt", Lines("\r", 5));
    const MessageBoxRequest notice{
        u"File " + P("mac.txt") +
            u"\r\nhas Macintosh-type line endings (CR).\r\n\r\nYou might wish to use a program "
            u"such as Notepad++\r\nto convert the line endings to Windows-type (CR+LF).",
        u"This is a Mac-style text file", MsgIcon::Information, MsgButtons::OK, MsgDefault::First};
    EXPECT_TRUE(Check(path));
    EXPECT_EQ(kind, 3);
    EXPECT_TRUE(blnMacNoticeShown);
    EXPECT_TRUE(Check(path));
    // Still one box after two checks.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], notice);
    blnMacNoticeShown = false;
    EXPECT_TRUE(Check(path));
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// Files whose lines end in LF alone were refused over 512000 bytes and warned about over 256000,
// with advice to convert them: they are this system's ordinary text.
TEST_F(CheckTextFileTest, LfLineEndsAreOrdinaryTextAtAnySize) {
    // 256001 and 512001 are one byte past the old limits for the warning and the refusal.
    for (size_t size : {100u, 256001u, 512001u, 2000000u}) {
        SCOPED_TRACE(size);
        std::string path = folder.Write("unix.txt", SizedText(size, "\n"));
        // Asking for no line-end notices must make no difference here, as there is none to leave
        // out.
        for (bool noLineEndNotices : {false, true}) {
            EXPECT_TRUE(Check(path, noLineEndNotices));
            EXPECT_EQ(kind, 2);
            EXPECT_FALSE(utf8);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The flag must stay false as well: a notice that was held back does not count as shown, and a
// later check with notices can still give it.
TEST_F(CheckTextFileTest, NoLineEndNoticesWhenAskedForNone) {
    folder.Write("mac.txt", Lines("\r", 5));
    EXPECT_TRUE(Check(Path("mac.txt"), true));
    EXPECT_EQ(kind, 3);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(blnMacNoticeShown);
}

TEST_F(CheckTextFileTest, Utf8FilesPassAsKindOne) {
    // The mark outweighs the line ends: LF alone would give kind 2, but a marked file gives 1, and
    // at 600003 bytes its size brings up no notice either.
    folder.Write("marked.txt", "\xEF\xBB\xBF" + SizedText(600000, "\n"));
    EXPECT_TRUE(Check(Path("marked.txt")));
    EXPECT_TRUE(utf8);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(boxes.shown.empty());
    // ANSI text with CR LF has the same kind 1, so only utf8 tells the two files apart. Check has
    // put it back to false, and this file must leave it so.
    folder.Write("plain.txt", Lines("\r\n", 4));
    EXPECT_TRUE(Check(Path("plain.txt")));
    EXPECT_FALSE(utf8);
    EXPECT_EQ(kind, 1);
}

}  // namespace
}  // namespace zqf
