// What a count knows of its input file, found out once per run and in the order the steps ask
// for it: the name (extension, the document test), then whether the file is there, what it is and
// its size, then its classification (text or not, its line ends, whether it looks UTF-8; of a
// compressed file, the text inside). The steps of the count read these facts instead of looking
// at the file again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "input/ByteSource.h"
#include "input/DocumentKind.h"
#include "input/TextFileClassification.h"
#include "services/FileIdentity.h"

namespace zqf {

// Stream: standard input read as a stream (ExamineStream), classified from its first bytes.
enum class InputKind { Missing, Unreachable, Regular, Folder, NamedPipe, Socket, Device, Stream };

struct InputFacts {
    std::string path;
    std::string extension;  // lower-cased; empty when the name has none
    // A document: a docx, odt or epub name on a zip archive, a pdf name on a PDF.
    DocumentKind documentKind = DocumentKind::None;
    bool blnDocxInput = false;  // a docx name on a zip archive
    // A copy of standard input: no extension, and fewer than 5 bytes are a short text rather
    // than a file too short to classify.
    bool fromStandardInput = false;

    InputKind kind = InputKind::Missing;
    int statErrno = 0;  // why it cannot be reached (Unreachable)
    int64_t size = 0;   // the length of a regular file
    dev_t device = 0;   // with inode, the file the path names
    ino_t inode = 0;
    timespec modified{};  // when it was last written
    // A stream (kind Stream): its first bytes are looked at through it, and it is read once.
    PeekableSource* stream = nullptr;

    // Whether a file whose content is compressed is classified and read as the text inside (the
    // run's setting, given before the classification); false reads its bytes as they are.
    bool decompress = true;

    // ClassifyInput's answer.
    bool classified = false;
    int classification = 0;  // ClassifyTextFile's code, also the line-ending kind of a text file
    double share = 0;        // the control characters' share in percent
    bool looksUtf8 = false;
    // A compressed file's format and inner name, and what ended its text within the bytes
    // examined (see TextFileContent); the codes above are those of the text inside.
    TextFileContent content;
    // A small regular file (at most kReadWholeBytes) is read whole by the classification, which
    // looks at those bytes, and the count reads them instead of opening the file again: one
    // open and one read for a file of a corpus of thousands. Left false (the file is read as a
    // large one is) when the file could not be read so, or is compressed and read as the text
    // inside. The bytes are the file examined only while UnchangedSinceExamined(): the count
    // asks that before it uses them, which also sees a file written or replaced while it was
    // read.
    bool readWhole = false;
    std::string contents;

    bool IsRegularFile() const { return kind == InputKind::Regular; }
    // What the count knows of a regular file, to see it change while it is read; nothing for a
    // stream or a file that is not there.
    FileIdentity Identity() const;
    bool IsDocument() const { return documentKind != DocumentKind::None; }
    // The file is read as the text its compressed content decompresses to (once classified).
    bool IsCompressed() const { return content.compression != CompressionFormat::None; }
    // The extension that chooses the markup: a compressed file's inner name's ("html" for
    // "index.html.gz"), lower-cased; standard input has none.
    std::string MarkupExtension() const;
    // A copy of standard input too short for the classification.
    bool IsShortStandardInput() const;
    // The path still names the file examined, with the size and modification time it had.
    bool UnchangedSinceExamined() const;
    // The other path names this file too (the same name, another name, a link).
    bool SameFileAs(const std::string& otherPath) const;
};

// Everything but the classification, with one look at the file (two for a document's name,
// whose first bytes decide whether it is the document it says).
InputFacts ExamineInput(const std::string& path, bool fromStandardInput = false);

// A stream's path, which is what the notices about it call it.
inline constexpr std::string_view kStreamPath = "standard input";
// Bytes of a stream looked at to classify it (and to guess its language): as many as the UTF-8
// test of a file examines.
inline constexpr size_t kStreamExaminedBytes = size_t{1} << 20;
// A stream, examined from its first bytes: fromStandardInput, kind Stream, its size the bytes
// looked at (all of it when it ended within them).
InputFacts ExamineStream(PeekableSource& stream);

// Why the path names no regular file, in a sentence that starts with what (u"Input file"):
// "Input file does not exist.", "... is a folder, not a file." and so on for a named pipe, a
// device and a socket; empty for a regular file.
std::u16string WhyNotARegularFile(const InputFacts& facts, std::u16string_view what);
std::u16string WhyNotARegularFile(const std::string& path, std::u16string_view what);

// The largest file the classification reads whole (InputFacts::readWhole).
inline constexpr int64_t kReadWholeBytes = int64_t{1} << 16;

// The classification of ClassifyTextFile (limit kClassificationLimit; threshold 0 for a text
// file, as its check uses, and 1 for a document; decompressing as facts.decompress says): made
// at the first call, kept for the others. A short standard input is text, UTF-8 when its bytes
// look it. A small regular file that is no document, and not compressed with decompression on,
// is classified from its bytes, read whole (readWhole); any other file from the file itself.
const InputFacts& ClassifyInput(InputFacts& facts);

}  // namespace zqf
