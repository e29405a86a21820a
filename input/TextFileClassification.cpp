// The encoding-mark test, the control-character classification and the check with its notices.
#include "input/TextFileClassification.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/Formatters.h"

namespace zqf {

bool blnMacNoticeShown = false;

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// An open file descriptor that closes itself.
class InputFile {
  public:
    explicit InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) openErrno_ = errno;
    }
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int OpenErrno() const { return openErrno_; }
    int64_t Length() const {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
    }
    // Reads exactly count bytes from the start (fewer only at the end of the file); false with
    // errno set on a read error.
    bool ReadStart(std::vector<unsigned char>& bytes, size_t count) const {
        bytes.resize(count);
        size_t got = 0;
        while (got < count) {
            ssize_t n = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
        return true;
    }

    // Like ::pread, retried when interrupted.
    ssize_t ReadAt(void* into, size_t count, int64_t offset) const {
        for (;;) {
            ssize_t n = ::pread(fd_, into, count, static_cast<off_t>(offset));
            if (n >= 0 || errno != EINTR) return n;
        }
    }

  private:
    int fd_;
    int openErrno_ = 0;
};

int CodeForErrno(int error) {
    return error == EACCES || error == EPERM ? kClassPermissionDenied : kClassReadError;
}

// Bytes 0 to 31 other than backspace, tab, line feed, form feed and carriage return.
bool IsControlByte(unsigned char b) {
    return b < 32 && b != 8 && b != 9 && b != 10 && b != 12 && b != 13;
}

std::u16string PathText(const std::string& path) { return Utf8ToUtf16(path); }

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

// Whether one of the first ten non-empty lines (a line ends at CR, an LF right after it
// belongs to the line end) holds "charset=UTF-8", "charset="UTF-8"" or the lead bytes of the
// UTF-8 punctuation (E2 80). The lines are searched as they stream past, so that a file whose
// lines end in LF alone (one line, as read here) costs a read, not a copy of the whole file;
// no search can match across a line end, as no pattern holds a CR. A read error counts as no
// such line.
bool FirstLinesSuggestUtf8(const InputFile& file) {
    static constexpr std::string_view kPatterns[] = {"charset=UTF-8", "charset=\"UTF-8\"",
                                                     "\xE2\x80"};
    constexpr size_t kCarried = 14;  // one less than the longest pattern
    constexpr int kLines = 10;
    std::vector<char> block(size_t{1} << 16);
    std::string text;  // the end of the current line seen so far
    int lines = 0;
    bool lineStarted = false;
    bool afterCarriageReturn = false;
    for (int64_t offset = 0;;) {
        const ssize_t got = file.ReadAt(block.data(), block.size(), offset);
        if (got < 0) return false;
        if (got == 0) return false;
        offset += got;
        const std::string_view bytes(block.data(), static_cast<size_t>(got));
        size_t at = 0;
        while (at < bytes.size()) {
            if (afterCarriageReturn) {
                afterCarriageReturn = false;
                if (bytes[at] == '\n') {
                    ++at;
                    continue;
                }
            }
            const size_t cr = std::min(bytes.find('\r', at), bytes.size());
            if (cr > at) {
                lineStarted = true;
                text.append(bytes.substr(at, cr - at));
                for (std::string_view pattern : kPatterns) {
                    if (text.find(pattern) != std::string::npos) return true;
                }
                if (text.size() > kCarried) text.erase(0, text.size() - kCarried);
            }
            if (cr == bytes.size()) break;
            if (lineStarted && ++lines >= kLines) return false;
            lineStarted = false;
            text.clear();
            afterCarriageReturn = true;
            at = cr + 1;
        }
    }
}

}  // namespace

int DetectEncodingMark(const std::string& path) {
    if (path.empty()) return kClassEmptyPath;
    if (!FileExists(path)) return kClassNotFound;
    std::array<unsigned char, 5> b{};
    InputFile file(path);
    if (!file.IsOpen()) return CodeForErrno(file.OpenErrno());
    int64_t length = file.Length();
    if (length < 0) return kClassReadError;
    if (length == 0) return kClassZeroLength;
    if (length <= 4) return kClassOneToFourBytes;
    {
        std::vector<unsigned char> start;
        if (!file.ReadStart(start, b.size())) return CodeForErrno(errno);
        if (start.size() < b.size()) return kClassReadError;  // shrank since its length was read
        std::copy(start.begin(), start.end(), b.begin());
    }
    if (b[0] == '{' && b[1] == '\\' && b[2] == 'r' && b[3] == 't' && b[4] == 'f') return kClassRtf;
    if (b[0] == 0xFF && b[1] == 0xFE) return kClassUtf16LittleEndian;
    if (b[0] == 0xFE && b[1] == 0xFF) return kClassUtf16BigEndian;
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return kClassUtf8;
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) return kClassUtf32BigEndian;
    if (LowerCaseExtensionOf(path) == "xml") {
        if (b[0] == '<' && b[1] != 0) return kClassUtf8;
        if (b[0] == '<' && b[1] == 0) return kClassUtf16LittleEndian;
        if (b[0] == 0 && b[1] == '<') return kClassUtf16BigEndian;
    }
    if (IsTextOrMarkupExtension(path) && FirstLinesSuggestUtf8(file)) return kClassUtf8;
    return kClassNoMark;
}

int ClassifyTextFile(const std::string& path, long limit, double threshold, double& share,
                     bool& utf8Flag) {
    int mark = DetectEncodingMark(path);
    if (mark < 0 || mark == kClassRtf) return mark;
    if (mark == kClassUtf8) {
        utf8Flag = true;
        return kClassText;
    }
    if (mark == kClassUtf16LittleEndian || mark == kClassUtf16BigEndian ||
        mark == kClassUtf32BigEndian) {
        return kClassUnicodeNotUtf8;
    }
    share = 0;
    std::vector<unsigned char> bytes;
    {
        InputFile file(path);
        if (!file.IsOpen()) return CodeForErrno(file.OpenErrno());
        int64_t length = file.Length();
        if (length <= 0) return kClassZeroLength;
        size_t n = static_cast<size_t>(std::min<int64_t>(length, std::max<long>(limit, 0)));
        if (!file.ReadStart(bytes, n)) return CodeForErrno(errno);
    }
    const size_t n = bytes.size();
    bool crSeen = false;
    bool lfSeen = false;
    long count = 0;
    for (size_t i = 1; i <= n; ++i) {
        unsigned char c = bytes[i - 1];
        if (c == 10) {
            lfSeen = true;
        } else if (c == 13) {
            crSeen = true;
        } else if (IsControlByte(c)) {
            ++count;
        }
        // Once a fifth of the limit has been seen, a share ten times the threshold settles it.
        if (static_cast<double>(i) > static_cast<double>(limit) / 5) {
            share = static_cast<double>(count) * 100 / static_cast<double>(i);
            if (share > 10 * threshold) return kClassNotText;
        }
    }
    share = count != 0 && n >= 1 ? static_cast<double>(count) * 100 / static_cast<double>(n) : 0;
    if (share > threshold) return kClassNotText;
    if (crSeen == lfSeen) return kClassText;
    return lfSeen ? kClassUnixText : kClassMacText;
}

bool CheckTextFile(const std::string& path, bool noLineEndNotices, bool& utf8Flag,
                   int& lineEndingKind, bool askToContinue, MessageBoxService& messages,
                   const std::function<void()>& clearOutput) {
    if (clearOutput) clearOutput();
    int64_t size = FileExists(path) ? std::max<int64_t>(FileLength(path), 0) : 0;
    double share = 0;
    int code = ClassifyTextFile(path, kClassificationLimit, 0, share, utf8Flag);
    lineEndingKind = code;
    const std::u16string filePath = PathText(path);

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
            text +=
                u"\r\n\r\nYou could try reading it using its associated application, then copying "
                u"the text and pasting it into the textbox (then copy it to the clipboard and "
                u"select 'Clipboard' as the source).";
        }
        messages.Show(text, MsgIcon::Information, MsgButtons::OK, u"Not a text file");
        return false;
    }

    if (noLineEndNotices) return true;

    if (code == kClassMacText) {
        if (!blnMacNoticeShown) {
            blnMacNoticeShown = true;
            messages.Show(u"File " + filePath +
                              u"\r\nhas Macintosh-type line endings (CR).\r\n\r\n"
                              u"You might wish to use a program such as Notepad++\r\n"
                              u"to convert the line endings to Windows-type (CR+LF).",
                          MsgIcon::Information, MsgButtons::OK, u"This is a Mac-style text file");
        }
        return true;
    }

    if (code == kClassUnixText && size > 256000) {
        std::u16string text = u"File " + filePath +
                              u"\r\nhas Unix-type line endings (LF).\r\n\r\n"
                              u"The size of this file is " +
                              FileSizeText(path, 2);
        if (size > 512000) {
            text +=
                u"\r\nso processing of this file would take a long time.\r\n\r\n"
                u"You can process this file by first using a program such as Notepad++\r\n"
                u"to convert the line endings to Windows-type (CR+LF).";
            messages.Show(text, MsgIcon::Information, MsgButtons::OK, u"Cannot process this file");
            lineEndingKind = 0;
            return false;
        }
        text +=
            u"\r\nso processing of this file might be rather slow.\r\n\r\n"
            u"It is advisable to use a program such as Notepad++\r\n"
            u"to convert the line endings to Windows-type (CR+LF).";
        if (!askToContinue) {
            messages.Show(text, MsgIcon::Information, MsgButtons::OK, u"This is a Unix-style file");
            return true;
        }
        text += u"\r\n\r\nDo you wish to continue processing this file?";
        MsgAnswer answer = messages.Show(text, MsgIcon::None, MsgButtons::YesNo,
                                         u"This is a Unix-style text file", MsgDefault::Second);
        if (answer != MsgAnswer::Yes) {
            messages.Show(u"Operation canceled.", MsgIcon::None, MsgButtons::OK,
                          u"This is a Unix-style text file");
            lineEndingKind = 0;
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace zqf
