// The encoding-mark test, the control-character classification and the check with its notices.
#include "input/TextFileClassification.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "input/DecompressingReader.h"
#include "input/DocumentKind.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"

namespace zqf {

bool blnMacNoticeShown = false;

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// Reads count bytes from the start (fewer only at the end of the file); false with errno set on
// a read error.
template <class Source>
bool ReadStart(Source& file, std::vector<unsigned char>& bytes, size_t count) {
    bytes.resize(count);
    const ssize_t got = file.ReadFullyAt(bytes.data(), count, 0);
    if (got < 0) return false;
    bytes.resize(static_cast<size_t>(got));
    return true;
}

int CodeForErrno(int error) {
    return error == EACCES || error == EPERM ? kClassPermissionDenied : kClassReadError;
}

// Bytes 0 to 31 other than backspace, tab, line feed, form feed and carriage return.
bool IsControlByte(unsigned char b) {
    return b < 32 && b != 8 && b != 9 && b != 10 && b != 12 && b != 13;
}

std::u16string PathText(const std::string& path) { return Utf8ToUtf16(path); }

// The bytes the tests look at: a file's own, or the text a compressed file's content
// decompresses to. Of that text the first kKeptBytes at most are kept, decompressed as the tests
// ask for them: the control-character scan settles a compressed binary file (a PDF, a tar
// archive) after its first kClassificationLimit bytes, only text goes on to the UTF-8 test's
// megabyte, and the search for a declaration reads on beyond that. Its length is known when it
// ends within the bytes decompressed at the start, and is otherwise taken as longer than any
// test reads (the UTF-8 test then finds the end where it is).
class ClassifiedBytes {
  public:
    static constexpr int64_t kKeptBytes = kUtf8ExaminedBytes + 1;
    static constexpr int64_t kLongText = INT64_MAX;

    explicit ClassifiedBytes(const FileHandle& file) : file_(file) {}

    // Decompresses the start of the text; false when the file could not be read from its start.
    bool Decompress(CompressionFormat format) {
        if (::lseek(file_.Get(), 0, SEEK_SET) < 0) return false;
        decompressor_ = std::make_unique<DecompressingReader>(
            format, [this](char* into, size_t count) { return file_.Read(into, count); });
        Grow(kClassificationLimit + 1);
        return true;
    }

    bool Decompressed() const { return decompressor_ != nullptr; }
    // What ended the text early, if anything did.
    const DecompressionFailure& Failure() const { return decompressor_->Failure(); }
    std::string_view Start() const { return kept_; }

    int64_t Length() const {
        if (!decompressor_) return file_.Length();
        return textEnded_ ? std::ssize(kept_) : kLongText;
    }

    // As pread: the bytes read, 0 at the end, -1 with errno set.
    ssize_t ReadAt(void* into, size_t count, int64_t offset) {
        if (!decompressor_) return file_.ReadAt(into, count, offset);
        Grow(std::min(offset + static_cast<int64_t>(count), kKeptBytes));
        if (offset < std::ssize(kept_)) {
            const size_t n = std::min(count, kept_.size() - static_cast<size_t>(offset));
            std::copy_n(kept_.data() + offset, n, static_cast<char*>(into));
            return static_cast<ssize_t>(n);
        }
        // Beyond the kept bytes the text is read on, as the one test that goes there reads it:
        // from where the kept bytes end, onwards.
        if (textEnded_ || offset != streamPosition_) return 0;
        const ssize_t got = decompressor_->Read(static_cast<char*>(into), count);
        if (got <= 0) {
            textEnded_ = true;
            return 0;
        }
        streamPosition_ += got;
        return got;
    }

    // count bytes from offset, fewer only at the end; -1 with errno set.
    ssize_t ReadFullyAt(void* into, size_t count, int64_t offset) {
        if (!decompressor_) return file_.ReadFullyAt(into, count, offset);
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ReadAt(static_cast<char*>(into) + done, count - done,
                                       offset + static_cast<int64_t>(done));
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        return static_cast<ssize_t>(done);
    }

  private:
    // Decompresses the text on to size kept bytes, or to its end.
    void Grow(int64_t size) {
        char block[1 << 14];
        while (std::ssize(kept_) < size && !textEnded_) {
            const auto want =
                static_cast<size_t>(std::min<int64_t>(size - std::ssize(kept_), sizeof block));
            const ssize_t got = decompressor_->Read(block, want);
            if (got <= 0) {
                textEnded_ = true;
                break;
            }
            kept_.append(block, static_cast<size_t>(got));
        }
        streamPosition_ = std::ssize(kept_);
    }

    const FileHandle& file_;
    std::unique_ptr<DecompressingReader> decompressor_;
    std::string kept_;
    bool textEnded_ = false;  // the text ended, or failed, within what was read of it
    int64_t streamPosition_ = 0;
};

}  // namespace

bool IsTextOrMarkupExtension(const std::string& path) {
    static constexpr std::array<std::string_view, 11> kExtensions = {
        "prn", "csv", "xhtml", "xhtm", "shtml", "shtm", "html", "htm", "xml", "log", "txt"};
    std::string extension = LowerCaseExtensionOf(path);
    for (std::string_view known : kExtensions) {
        if (extension == known) return true;
    }
    return false;
}

namespace {

// Whether one of the first ten non-empty lines (CR, LF and CR LF end a line) holds
// "charset=UTF-8", "charset="UTF-8"" or the lead bytes of the UTF-8 punctuation (E2 80). The
// lines are searched as they stream past, so that a file of long lines costs a read, not a copy;
// no search can match across a line end, as no pattern holds a CR or an LF. The LF of a CR LF
// pair ends an empty line, which does not count, so it needs no test of its own. A read error
// counts as no such line. The file is read up to its length as classified; the block is no
// larger than that, as many files are small and some counts classify thousands.
template <class Source>
bool FirstLinesSuggestUtf8(Source& file, int64_t length) {
    static constexpr std::string_view kPatterns[] = {"charset=UTF-8", "charset=\"UTF-8\"",
                                                     "\xE2\x80"};
    constexpr size_t kCarried = 14;  // one less than the longest pattern
    constexpr int kLines = 10;
    std::vector<char> block(static_cast<size_t>(std::clamp<int64_t>(length, 1, int64_t{1} << 16)));
    std::string text;  // the end of the current line seen so far
    int lines = 0;
    bool lineStarted = false;
    for (int64_t offset = 0; offset < length;) {
        const ssize_t got = file.ReadAt(block.data(), block.size(), offset);
        if (got < 0) return false;
        if (got == 0) return false;
        offset += got;
        const std::string_view bytes(block.data(), static_cast<size_t>(got));
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t lineEnd = std::min(bytes.find_first_of("\r\n", at), bytes.size());
            if (lineEnd > at) {
                lineStarted = true;
                text.append(bytes.substr(at, lineEnd - at));
                for (std::string_view pattern : kPatterns) {
                    if (text.find(pattern) != std::string::npos) return true;
                }
                if (text.size() > kCarried) text.erase(0, text.size() - kCarried);
            }
            if (lineEnd == bytes.size()) break;
            if (lineStarted && ++lines >= kLines) return false;
            lineStarted = false;
            text.clear();
            at = lineEnd + 1;
        }
    }
    return false;
}

// Follows UTF-8 through the bytes given block by block: well-formed sequences only (no overlong
// forms, no surrogates, nothing above U+10FFFF).
class Utf8Validation {
  public:
    void Add(std::string_view bytes) {
        for (size_t at = 0; at < bytes.size(); ++at) {
            if (invalid_) return;
            // ASCII between sequences, eight bytes at a time.
            if (pending_ == 0) {
                while (bytes.size() - at >= 8) {
                    uint64_t eight = 0;
                    std::memcpy(&eight, bytes.data() + at, 8);
                    if ((eight & 0x8080808080808080U) != 0) break;
                    at += 8;
                }
                if (at == bytes.size()) return;
            }
            const auto b = static_cast<unsigned char>(bytes[at]);
            if (pending_ > 0) {
                if (b < low_ || b > high_) {
                    invalid_ = true;
                    return;
                }
                --pending_;
                low_ = 0x80;
                high_ = 0xBF;
                continue;
            }
            if (b < 0x80) continue;
            multiByte_ = true;
            low_ = 0x80;
            high_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                pending_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                pending_ = 2;
                if (b == 0xE0) low_ = 0xA0;   // overlong
                if (b == 0xED) high_ = 0x9F;  // surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                pending_ = 3;
                if (b == 0xF0) low_ = 0x90;   // overlong
                if (b == 0xF4) high_ = 0x8F;  // above U+10FFFF
            } else {
                invalid_ = true;
            }
        }
    }
    // cutAtEnd: more bytes follow the ones given, so a sequence they cut off is not a fault.
    bool LooksUtf8(bool cutAtEnd) const {
        return !invalid_ && multiByte_ && (pending_ == 0 || cutAtEnd);
    }

  private:
    int pending_ = 0;  // continuation bytes still due
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
    bool invalid_ = false;
    bool multiByte_ = false;
};

// Whether the file, whose first bytes are start, looks UTF-8 over its first kUtf8ExaminedBytes.
template <class Source>
bool ContentLooksUtf8(Source& file, const std::vector<unsigned char>& start, int64_t length) {
    Utf8Validation validation;
    validation.Add(std::string_view(reinterpret_cast<const char*>(start.data()), start.size()));
    const int64_t examined = std::min<int64_t>(length, kUtf8ExaminedBytes);
    const auto from = static_cast<int64_t>(start.size());
    std::vector<char> block(
        static_cast<size_t>(std::clamp<int64_t>(examined - from, 0, int64_t{1} << 16)));
    for (int64_t offset = from; offset < examined;) {
        const size_t wanted =
            static_cast<size_t>(std::min<int64_t>(examined - offset, std::ssize(block)));
        const ssize_t got = file.ReadAt(block.data(), wanted, offset);
        // A compressed text whose length was not known yet has ended.
        if (got == 0 && file.Decompressed()) return validation.LooksUtf8(false);
        if (got <= 0) return false;  // a read error: ANSI, as without this test
        validation.Add(std::string_view(block.data(), static_cast<size_t>(got)));
        offset += got;
    }
    if (file.Decompressed()) {
        char next = 0;
        return validation.LooksUtf8(file.ReadAt(&next, 1, examined) > 0);
    }
    return validation.LooksUtf8(examined < length);
}

// Opens a file to be classified: 0 with file open, or the code of a file that cannot be. A path
// that names no regular file is never opened, so a named pipe cannot block the test.
int OpenForClassification(const std::string& path, FileHandle& file) {
    if (path.empty()) return kClassEmptyPath;
    if (!FileExists(path)) return kClassNotFound;
    file = FileHandle(path, O_RDONLY | O_CLOEXEC);
    if (!file.IsOpen()) return CodeForErrno(file.OpenErrno());
    return 0;
}

// The marks the first five bytes carry: RTF, the byte-order marks and, for an XML name, the
// first bytes of XML; kClassNoMark without one.
int MarkOfFirstBytes(const std::array<unsigned char, 5>& b, bool xmlName) {
    if (b[0] == '{' && b[1] == '\\' && b[2] == 'r' && b[3] == 't' && b[4] == 'f') return kClassRtf;
    if (b[0] == 0xFF && b[1] == 0xFE) return kClassUtf16LittleEndian;
    if (b[0] == 0xFE && b[1] == 0xFF) return kClassUtf16BigEndian;
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return kClassUtf8;
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) return kClassUtf32BigEndian;
    if (xmlName) {
        if (b[0] == '<' && b[1] != 0) return kClassUtf8;
        if (b[0] == '<' && b[1] == 0) return kClassUtf16LittleEndian;
        if (b[0] == 0 && b[1] == '<') return kClassUtf16BigEndian;
    }
    return kClassNoMark;
}

// DetectEncodingMark on the open file, whose length is given; name decides the tests by name.
template <class Source>
int EncodingMarkOf(Source& file, int64_t length, const std::string& name) {
    std::array<unsigned char, 5> b{};
    if (length < 0) return kClassReadError;
    if (length == 0) return kClassZeroLength;
    if (length <= 4) return kClassOneToFourBytes;
    {
        std::vector<unsigned char> start;
        if (!ReadStart(file, start, b.size())) return CodeForErrno(errno);
        if (start.size() < b.size()) return kClassReadError;  // shrank since its length was read
        std::copy(start.begin(), start.end(), b.begin());
    }
    if (const int mark = MarkOfFirstBytes(b, LowerCaseExtensionOf(name) == "xml");
        mark != kClassNoMark) {
        return mark;
    }
    if (IsTextOrMarkupExtension(name) && FirstLinesSuggestUtf8(file, length)) return kClassUtf8;
    return kClassNoMark;
}

// The code of a marked file that is not counted as marked text (kClassUnicodeNotUtf8 for the
// UTF-16 and UTF-32 marks), or 0 for UTF-8 (utf8Flag set) and for no mark.
int MarkedClass(int mark, bool& utf8Flag) {
    if (mark == kClassUtf8) {
        utf8Flag = true;
        return kClassText;
    }
    if (mark == kClassUtf16LittleEndian || mark == kClassUtf16BigEndian ||
        mark == kClassUtf32BigEndian) {
        return kClassUnicodeNotUtf8;
    }
    return 0;
}

// The control-character scan of the first bytes (at most limit of them): kClassNotText when
// their share is above the threshold, else the kind of line ends seen (kClassText,
// kClassUnixText, kClassMacText).
int ClassifyByControlCharacters(const unsigned char* bytes, size_t n, long limit, double threshold,
                                double& share) {
    share = 0;
    bool crSeen = false;
    bool lfSeen = false;
    long count = 0;
    // Once a fifth of the limit has been seen, a share ten times the threshold settles it. The
    // share only falls between two control bytes, so it is tested at the first byte past that
    // fifth and after each control byte from there on, which settles it at the same byte as a
    // test after every byte would.
    const double fifth = static_cast<double>(limit) / 5;
    const size_t first = fifth < 1                         ? 1
                         : fifth >= static_cast<double>(n) ? n + 1
                                                           : static_cast<size_t>(fifth) + 1;
    for (size_t i = 1; i <= n; ++i) {
        const unsigned char c = bytes[i - 1];
        bool control = false;
        if (c < 32) {
            if (c == 10) {
                lfSeen = true;
            } else if (c == 13) {
                crSeen = true;
            } else if (IsControlByte(c)) {
                ++count;
                control = true;
            }
        }
        if (i >= first && (control || i == first)) {
            share = static_cast<double>(count) * 100 / static_cast<double>(i);
            if (share > 10 * threshold) return kClassNotText;
        }
    }
    share = count != 0 && n >= 1 ? static_cast<double>(count) * 100 / static_cast<double>(n) : 0;
    if (share > threshold) return kClassNotText;
    if (crSeen == lfSeen) return kClassText;
    return lfSeen ? kClassUnixText : kClassMacText;
}

// The classification of an open file (or of its bytes) of the given length.
template <class Source>
int ClassifyOpenFile(Source& file, int64_t length, const std::string& path, long limit,
                     double threshold, double& share, bool& utf8Flag) {
    const int mark = EncodingMarkOf(file, length, path);
    if (mark < 0 || mark == kClassRtf) return mark;
    if (const int marked = MarkedClass(mark, utf8Flag); marked != 0) return marked;
    std::vector<unsigned char> bytes;
    if (!ReadStart(file, bytes,
                   static_cast<size_t>(std::min<int64_t>(length, std::max<long>(limit, 0))))) {
        return CodeForErrno(errno);
    }
    const int code =
        ClassifyByControlCharacters(bytes.data(), bytes.size(), limit, threshold, share);
    if (code == kClassNotText) return code;
    // Text without a mark or a declaration may still be UTF-8, as most text here is; only text
    // gets this test, so a binary file never passes as UTF-8.
    if (ContentLooksUtf8(file, bytes, length)) utf8Flag = true;
    return code;
}

// A file's bytes read already, looked at as the classification looks at an open file.
class BytesAt {
  public:
    explicit BytesAt(std::string_view bytes) : bytes_(bytes) {}
    // The bytes are the file's own, never a text decompressed from them.
    static bool Decompressed() { return false; }
    ssize_t ReadAt(void* into, size_t count, int64_t offset) const {
        if (offset < 0 || offset >= std::ssize(bytes_)) return 0;
        const size_t n = std::min(count, bytes_.size() - static_cast<size_t>(offset));
        std::memcpy(into, bytes_.data() + offset, n);
        return static_cast<ssize_t>(n);
    }
    ssize_t ReadFullyAt(void* into, size_t count, int64_t offset) const {
        return ReadAt(into, count, offset);
    }

  private:
    std::string_view bytes_;
};

}  // namespace

int DetectEncodingMark(const std::string& path) {
    FileHandle file;
    if (int code = OpenForClassification(path, file); code != 0) return code;
    ClassifiedBytes bytes(file);
    return EncodingMarkOf(bytes, file.Length(), path);
}

bool LooksUtf8(std::string_view bytes, bool cutAtEnd) {
    Utf8Validation validation;
    validation.Add(bytes);
    return validation.LooksUtf8(cutAtEnd);
}

int ClassifyTextFile(const std::string& path, long limit, double threshold, double& share,
                     bool& utf8Flag) {
    TextFileContent content;
    return ClassifyTextFile(path, limit, threshold, share, utf8Flag, /*decompress=*/false, content);
}

int ClassifyTextFileBytes(const std::string& path, std::string_view bytes, long limit,
                          double threshold, double& share, bool& utf8Flag) {
    const BytesAt file{bytes};
    return ClassifyOpenFile(file, std::ssize(bytes), path, limit, threshold, share, utf8Flag);
}

namespace {

// The classification of the bytes (a file's, or the text inside a compressed one, whose name
// is given).
int ClassifyBytes(ClassifiedBytes& file, const std::string& name, long limit, double threshold,
                  double& share, bool& utf8Flag) {
    return ClassifyOpenFile(file, file.Length(), name, limit, threshold, share, utf8Flag);
}

// A document inside a compressed file: a document's name on a zip archive (docx, odt, epub) or
// on a PDF, as DocumentKindOf tells a document by its name and first bytes.
bool IsCompressedDocument(const std::string& innerName, std::string_view start) {
    const std::string extension = LowerCaseExtensionOf(innerName);
    if (!IsDocumentExtension(extension)) return false;
    if (extension == "pdf") return start.substr(0, 1024).find("%PDF-") != std::string_view::npos;
    return start.starts_with("PK\x03\x04");
}

// A text that grows without end is refused at once, and so is one too damaged to classify; a
// text damaged further on is classified by its start, and its reading reports the damage.
bool TooDamagedToClassify(const DecompressionFailure& failure, std::string_view start) {
    return failure.fault == DecompressionFault::Bomb ||
           failure.fault == DecompressionFault::TooLarge || (failure && start.size() < 5);
}

}  // namespace

int ClassifyTextFile(const std::string& path, long limit, double threshold, double& share,
                     bool& utf8Flag, bool decompress, TextFileContent& content) {
    content = {};
    FileHandle file;
    if (int code = OpenForClassification(path, file); code != 0) return code;
    ClassifiedBytes bytes(file);
    if (decompress) {
        std::array<char, kCompressionSignatureBytes> start{};
        const ssize_t got = file.ReadFullyAt(start.data(), start.size(), 0);
        if (got < 0) return CodeForErrno(errno);
        content.compression =
            CompressionOf(std::string_view(start.data(), static_cast<size_t>(got)));
    }
    if (content.compression == CompressionFormat::None) {
        return ClassifyBytes(bytes, path, limit, threshold, share, utf8Flag);
    }
    content.innerName = InnerFileName(path);
    if (!bytes.Decompress(content.compression)) return CodeForErrno(errno);
    content.failure = bytes.Failure();
    if (TooDamagedToClassify(content.failure, bytes.Start())) return kClassDecompressionFailed;
    if (IsCompressedDocument(content.innerName, bytes.Start())) return kClassCompressedDocument;
    return ClassifyBytes(bytes, content.innerName, limit, threshold, share, utf8Flag);
}

int ClassifyCompressedTextBytes(std::string_view head, bool more, CompressionFormat format,
                                long limit, double threshold, double& share, bool& utf8Flag,
                                TextFileContent& content) {
    content = {};
    content.compression = format;
    // The text of the bytes looked at, as much of it as a stream's classification examines.
    const DecompressedStart start =
        DecompressStart(format, head, static_cast<size_t>(kUtf8ExaminedBytes) + 1);
    // Where the bytes looked at run out while the stream goes on, so may the text: that is no
    // damage, and more text follows.
    const DecompressionFailure& failure = start.failure;
    const bool cutByTheHead = more && start.consumed >= head.size() &&
                              (!failure || failure.fault == DecompressionFault::Truncated);
    if (!cutByTheHead) content.failure = failure;
    if (TooDamagedToClassify(content.failure, start.text)) return kClassDecompressionFailed;
    return ClassifyTextBytes(start.text, !start.ended || cutByTheHead, limit, threshold, share,
                             utf8Flag);
}

int ClassifyTextBytes(std::string_view head, bool more, long limit, double threshold, double& share,
                      bool& utf8Flag) {
    if (head.empty()) return kClassZeroLength;
    if (head.size() <= 4 && !more) return kClassOneToFourBytes;
    std::array<unsigned char, 5> b{};
    std::copy_n(head.begin(), std::min<size_t>(head.size(), b.size()), b.begin());
    const int mark = MarkOfFirstBytes(b, /*xmlName=*/false);
    if (mark == kClassRtf) return mark;
    if (const int marked = MarkedClass(mark, utf8Flag); marked != 0) return marked;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    const size_t n = std::min(head.size(), static_cast<size_t>(std::max<long>(limit, 0)));
    const int code = ClassifyByControlCharacters(bytes, n, limit, threshold, share);
    if (code == kClassNotText) return code;
    const std::string_view examined = head.substr(0, static_cast<size_t>(kUtf8ExaminedBytes));
    if (LooksUtf8(examined, more || examined.size() < head.size())) utf8Flag = true;
    return code;
}

bool CheckTextFile(const std::string& path, bool noLineEndNotices, bool& utf8Flag,
                   int& lineEndingKind, MessageBoxService& messages,
                   const std::function<void()>& clearOutput, bool decompress) {
    if (clearOutput) clearOutput();
    int64_t size = FileExists(path) ? std::max<int64_t>(FileLength(path), 0) : 0;
    double share = 0;
    TextFileContent content;
    int code =
        ClassifyTextFile(path, kClassificationLimit, 0, share, utf8Flag, decompress, content);
    lineEndingKind = code;
    return CheckTextFileClass(path, code, share, size, noLineEndNotices, messages, content);
}

namespace {

std::u16string DecompressionTitle(const DecompressionFailure& failure) {
    const bool limit =
        failure.fault == DecompressionFault::Bomb || failure.fault == DecompressionFault::TooLarge;
    return limit ? u"File too big" : u"Damaged compressed file";
}

}  // namespace

MessageBoxRequest DecompressionRefusal(const std::string& path,
                                       const DecompressionFailure& failure) {
    return {u"File " + PathText(path) + u"\r\ncannot be counted: " +
                DecompressionFailureText(failure) + u".",
            DecompressionTitle(failure), MsgIcon::Information, MsgButtons::OK};
}

MessageBoxRequest DecompressionEndedNotice(const std::string& path,
                                           const DecompressionFailure& failure) {
    return {u"File " + PathText(path) + u"\r\ncannot be read to its end: " +
                DecompressionFailureText(failure) + u".\r\nThe words read before are listed.",
            DecompressionTitle(failure), MsgIcon::Exclamation, MsgButtons::OK};
}

std::u16string CompressedDocumentReason(CompressionFormat format, const std::string& innerName) {
    const std::string extension = LowerCaseExtensionOf(innerName);
    const std::u16string article = extension == "odt" || extension == "epub" ? u"an " : u"a ";
    return u"is " + article + Utf8ToUtf16(extension) + u" document compressed with " +
           std::u16string(CompressionName(format)) + u". Decompress it first (" +
           std::u16string(DecompressCommand(format)) + u"), then count the document.";
}

MessageBoxRequest CompressedDocumentRefusal(const std::string& path, CompressionFormat format,
                                            const std::string& innerName) {
    return {u"File " + PathText(path) + u"\r\n" + CompressedDocumentReason(format, innerName),
            u"Compressed document", MsgIcon::Information, MsgButtons::OK};
}

bool CheckTextFileClass(const std::string& path, int code, double share, int64_t size,
                        bool noLineEndNotices, MessageBoxService& messages,
                        const TextFileContent& content) {
    const std::u16string filePath = PathText(path);
    if (code == kClassDecompressionFailed) {
        messages.ShowMessage(DecompressionRefusal(path, content.failure));
        return false;
    }
    if (code == kClassCompressedDocument) {
        messages.ShowMessage(
            CompressedDocumentRefusal(path, content.compression, content.innerName));
        return false;
    }

    std::u16string refusal;
    switch (code) {
        case kClassNotFound:
            refusal = u" not found.";
            break;
        case kClassZeroLength:
            refusal = u" is zero-length.";
            break;
        case kClassPermissionDenied:
            refusal = std::u16string(kLineBreak) + u" cannot be opened (permission denied).";
            break;
        case kClassOneToFourBytes:
            refusal = std::u16string(kLineBreak) + u"contains only from 1 to 4 bytes.";
            break;
        case kClassReadError:
            refusal = std::u16string(kLineBreak) + u"cannot be opened.";
            break;
        case kClassRtf:
            refusal = std::u16string(kLineBreak) + u"is an RTF file.";
            break;
        case kClassUnicodeNotUtf8:
            refusal = std::u16string(kLineBreak) + u"is a Unicode file but not UTF-8 encoded.";
            break;
        case kClassEmptyPath:
            return false;
        default:
            break;
    }
    if (!refusal.empty()) {
        messages.Show(u"File " + filePath + refusal, MsgIcon::Information, MsgButtons::OK,
                      u"Fatal error");
        return false;
    }

    if (code == kClassNotText) {
        std::u16string text = filePath + u"\r\nis not an ANSI or UTF-8 encoded text file.";
        if (share > 0) text += u"\r\nIt appears to be a binary file.";
        if (share < 9 && size > 0 && size < 102400) {
            text += u"\r\n\r\n";
            text += kCopyTextAdvice;
        }
        messages.Show(text, MsgIcon::Information, MsgButtons::OK, u"Not a text file");
        return false;
    }

    if (noLineEndNotices) return true;

    // Lines that end in LF alone are this system's own and need no notice; a CR alone is
    // rarer and is pointed out once.
    if (code == kClassMacText && !blnMacNoticeShown) {
        blnMacNoticeShown = true;
        messages.Show(u"File " + filePath + u"\r\nhas Macintosh-type line endings (CR).\r\n\r\n" +
                          std::u16string(kConvertMacLineEndsAdvice),
                      MsgIcon::Information, MsgButtons::OK, u"This is a Mac-style text file");
    }
    return true;
}

}  // namespace zqf
