// Examining the input of a count once.
#include "input/InputFacts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <utility>

#include "input/DocumentKind.h"
#include "input/TextFileClassification.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"
#include "services/SystemError.h"

namespace zqf {
namespace {

// Files shorter than this are refused by the classification ("contains only from 1 to 4 bytes").
constexpr int64_t kShortestClassifiedFile = 5;

// The mode comes from stat, which follows links, so a link is judged by what it points to. Device
// is what remains after the four tests, character and block devices among it.
InputKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return InputKind::Regular;
    if (S_ISDIR(mode)) return InputKind::Folder;
    if (S_ISFIFO(mode)) return InputKind::NamedPipe;
    if (S_ISSOCK(mode)) return InputKind::Socket;
    return InputKind::Device;
}

// Reads a small regular file whole into facts.contents with one read of one byte more than its
// length, which sees a file that grew: false (the file left to the ordinary reading) when it
// cannot be opened or gives another length. Whether these are the bytes of the file examined
// is for UnchangedSinceExamined to say, after the read.
bool ReadWhole(InputFacts& facts) {
    FileHandle file(facts.path, O_RDONLY | O_CLOEXEC);
    if (!file.IsOpen()) return false;
    // With 100 bytes expected, 101 are asked for: 101 read means the file grew, 60 that it shrank,
    // and -1 that the read failed, so one comparison with the size catches all three. An empty
    // file passes with 0. The caller keeps the size within kReadWholeBytes, which bounds this
    // buffer.
    std::string bytes(static_cast<size_t>(facts.size) + 1, '\0');
    const ssize_t got = file.ReadAt(bytes.data(), bytes.size(), 0);
    if (got != facts.size) return false;
    // Drops the extra byte, so that contents holds exactly the file's bytes.
    bytes.resize(static_cast<size_t>(got));
    facts.contents = std::move(bytes);
    return true;
}

}  // namespace

// Holds for a copy and for a stream alike, since a stream's size is the number of bytes peeked. 4
// bytes are short, 5 are not, and empty input is short too.
bool InputFacts::IsShortStandardInput() const {
    return fromStandardInput && size < kShortestClassifiedFile;
}

// Depends on content, which ClassifyInput fills: for "index.html.gz" this gives "gz" before that
// call and "html" after it.
std::string InputFacts::MarkupExtension() const {
    if (fromStandardInput || !IsCompressed()) return extension;
    return LowerCaseExtensionOf(content.innerName);
}

// An equal path answers true without a look at the disk, even for a missing file. Otherwise device
// and inode are compared together, as an inode number is unique only within its device, and they
// are those recorded by ExamineInput, not looked up again.
bool InputFacts::SameFileAs(const std::string& otherPath) const {
    if (otherPath == path) return true;
    struct stat other {};
    return kind == InputKind::Regular && ::stat(otherPath.c_str(), &other) == 0 &&
           other.st_dev == device && other.st_ino == inode;
}

InputFacts ExamineInput(const std::string& path, bool fromStandardInput) {
    InputFacts facts;
    facts.path = path;
    facts.fromStandardInput = fromStandardInput;
    if (!fromStandardInput) facts.extension = LowerCaseExtensionOf(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        facts.statErrno = errno;
        // ENOTDIR means that a part of the path before the name is no folder, so nothing can exist
        // there. Other errors, such as a denied permission, leave open whether the file exists.
        facts.kind =
            errno == ENOENT || errno == ENOTDIR ? InputKind::Missing : InputKind::Unreachable;
        return facts;
    }
    facts.kind = KindOf(info.st_mode);
    facts.device = info.st_dev;
    facts.inode = info.st_ino;
    facts.modified = info.st_mtim;
    // Other kinds keep size 0, since st_size is a content length only for a regular file.
    if (facts.kind == InputKind::Regular) facts.size = static_cast<int64_t>(info.st_size);
    // The document test looks at the file's first bytes, which must not be tried on a pipe or
    // device, where a read can block or take data away.
    if (!fromStandardInput && facts.kind == InputKind::Regular) {
        facts.documentKind = DocumentKindOf(path, facts.extension);
    }
    facts.blnDocxInput = facts.documentKind == DocumentKind::Docx;
    return facts;
}

// A stat that fails, as when the file was deleted, counts as a change.
bool InputFacts::UnchangedSinceExamined() const {
    struct stat now {};
    return kind == InputKind::Regular && ::stat(path.c_str(), &now) == 0 &&
           ChangeOf(Identity(), now) == FileChange::None;
}

FileIdentity InputFacts::Identity() const {
    // Without known set, LineReader skips its comparisons at the end of the reading.
    if (kind != InputKind::Regular) return {};
    FileIdentity identity;
    identity.known = true;
    identity.device = device;
    identity.inode = inode;
    identity.size = size;
    identity.modified = modified;
    return identity;
}

// The stream is borrowed and must outlive the facts, because ClassifyInput peeks at it again. The
// size stops at kStreamExaminedBytes, so for a longer stream it is not the length.
InputFacts ExamineStream(PeekableSource& stream) {
    InputFacts facts;
    facts.path = std::string(kStreamPath);
    facts.fromStandardInput = true;
    facts.kind = InputKind::Stream;
    facts.stream = &stream;
    facts.size = static_cast<int64_t>(stream.Peek(kStreamExaminedBytes).size());
    return facts;
}

std::u16string WhyNotARegularFile(const InputFacts& facts, std::u16string_view what) {
    const std::u16string sentence(what);
    switch (facts.kind) {
        case InputKind::Regular:
            return {};
        case InputKind::Missing:
            return sentence + u" does not exist.";
        case InputKind::Unreachable: {
            // Uses the number saved by ExamineInput, as errno may have been overwritten since.
            const SystemError error = SystemErrorFromErrno(facts.statErrno, facts.path);
            return sentence + u" cannot be reached: " + ReasonText(error) + u".";
        }
        case InputKind::Folder:
            return sentence + u" is a folder, not a file.";
        case InputKind::NamedPipe:
            return sentence +
                   u" is a named pipe, not a file; to count what comes through it, give - and "
                   u"redirect standard input from it.";
        case InputKind::Socket:
            return sentence + u" is a socket, not a file.";
        case InputKind::Stream:
            return sentence + u" is a stream, not a file.";
        case InputKind::Device:
            break;
    }
    return sentence + u" is a device, not a file.";
}

std::u16string WhyNotARegularFile(const std::string& path, std::u16string_view what) {
    return WhyNotARegularFile(ExamineInput(path), what);
}

const InputFacts& ClassifyInput(InputFacts& facts) {
    if (facts.classified) return facts;
    // Set before the work, so that a failure is kept as the answer and not tried again. Changing
    // decompress after this has no effect.
    facts.classified = true;
    if (facts.kind == InputKind::Stream) {
        const std::string_view head = facts.stream->Peek(kStreamExaminedBytes);
        // Asked before the short-input test: a stream that failed after 3 bytes would otherwise
        // pass for a short text.
        if (facts.stream->Failed()) {
            facts.classification = kClassReadError;
            return facts;
        }
        if (facts.IsShortStandardInput()) {
            facts.classification = kClassText;
            facts.looksUtf8 = !head.empty() && LooksUtf8(head, false);
            return facts;
        }
        const bool more = !facts.stream->EndedWithinPeek();
        // A compressed stream is read as the text it decompresses to, classified from the text
        // of the bytes looked at.
        if (const CompressionFormat format = CompressionOf(head);
            facts.decompress && format != CompressionFormat::None) {
            // Filling content here is what makes IsCompressed true and lets MarkupExtension use
            // the inner name.
            facts.classification =
                ClassifyCompressedTextBytes(head, more, format, kClassificationLimit, 0,
                                            facts.share, facts.looksUtf8, facts.content);
            return facts;
        }
        facts.classification =
            ClassifyTextBytes(head, more, kClassificationLimit, 0, facts.share, facts.looksUtf8);
        return facts;
    }
    if (facts.IsShortStandardInput()) {
        std::array<char, kShortestClassifiedFile> bytes{};
        FileHandle file(facts.path, O_RDONLY | O_CLOEXEC);
        // Five bytes of room hold any input that gets here. If the file cannot be opened or read,
        // the answer is still text, only not UTF-8.
        const ssize_t got = file.IsOpen() ? file.ReadFullyAt(bytes.data(), bytes.size(), 0) : 0;
        facts.classification = kClassText;
        facts.looksUtf8 =
            got > 0 && LooksUtf8(std::string_view(bytes.data(), static_cast<size_t>(got)), false);
        return facts;
    }
    // ReadWhole stands last because it opens the file, which the cheaper tests spare the others. A
    // file of 65536 bytes is still read whole, one of 65537 is not.
    if (facts.IsRegularFile() && !facts.IsDocument() && !facts.fromStandardInput &&
        facts.size <= kReadWholeBytes && ReadWhole(facts)) {
        // A compressed one is classified by the text inside, which the file's own reading
        // decompresses (its bytes read whole are given up).
        if (!facts.decompress || CompressionOf(facts.contents) == CompressionFormat::None) {
            facts.readWhole = true;
            facts.classification = ClassifyTextFileBytes(
                facts.path, facts.contents, kClassificationLimit, 0, facts.share, facts.looksUtf8);
            return facts;
        }
        // Swapping with an empty string releases the memory at once, where clear() may keep it.
        // With readWhole still false, the count opens the file itself.
        std::string().swap(facts.contents);
    }
    // Reached by documents, larger or compressed files, longer copies of standard input and files
    // ReadWhole gave up on. Decompression is off for a document, whose own format its reader
    // unpacks.
    facts.classification =
        ClassifyTextFile(facts.path, kClassificationLimit, facts.IsDocument() ? 1 : 0, facts.share,
                         facts.looksUtf8, facts.decompress && !facts.IsDocument(), facts.content);
    return facts;
}

}  // namespace zqf
