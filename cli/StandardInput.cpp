// Standard input: a stream, or a document's copy.
#include "cli/StandardInput.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <istream>

#include "input/ZipArchive.h"
#include "main_window/run/FileCount.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"
#include "services/NumberFormat.h"
#include "services/SystemError.h"

namespace zqf {

namespace {

// The first bytes of a zip archive (a docx or OpenDocument text document, an EPUB book) and of a
// PDF document.
constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kPdfSignature = "%PDF-";

// The name a document's copy gets, whose extension the count tells its kind by: an archive's by
// the entry that makes it the document it is (the docx's when none does, whose reader then says
// what is missing).
std::string CopyName(const std::string& copy, bool pdf) {
    if (pdf) return "stdin.pdf";
    ZipArchive archive;
    SystemError ignored;
    if (archive.Open(copy, ignored)) {
        if (archive.Has("content.xml")) return "stdin.odt";
        if (archive.Has("META-INF/container.xml") && !archive.Has("word/document.xml")) {
            return "stdin.epub";
        }
    }
    return "stdin.docx";
}

}  // namespace

ssize_t StreamByteSource::Read(void* into, size_t count) {
    if (count == 0) return 0;
    in_.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
    const std::streamsize got = in_.gcount();
    if (got > 0) return static_cast<ssize_t>(got);
    if (in_.bad()) {
        errno = EIO;
        return -1;
    }
    return 0;
}

StandardInput::~StandardInput() {
    if (folder_.empty()) return;
    std::u16string ignored;
    DeleteFolder(folder_, ignored, true);
}

std::u16string StandardInput::Open() {
    const std::string_view start = stream_.Peek(kPdfSignature.size());
    if (stream_.Failed()) {
        return u"standard input: " + ReasonText(SystemErrorFromErrno(stream_.FailedErrno()));
    }
    const bool pdf = start == kPdfSignature;
    if (!pdf && !start.starts_with(kZipSignature)) return {};
    // Free space first: the copy stops before it would take more than its share of it, and a
    // stream without end never fills the temporary folder.
    struct statvfs space {};
    const std::string base = TempFolderBase();
    const int64_t freeBytes =
        ::statvfs(base.c_str(), &space) == 0
            ? static_cast<int64_t>(space.f_bavail) * static_cast<int64_t>(space.f_frsize)
            : 0;
    const int64_t limit = CopyLimit(freeBytes);
    folder_ = CreateTempFolder("ZQF", true);
    if (folder_.empty()) return TempFolderFailureText(errno);
    const std::string path = folder_ + "stdin";
    FileHandle file(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (!file.IsOpen()) {
        return Utf8ToUtf16(path) + u": " + ReasonText(SystemErrorFromErrno(file.OpenErrno(), path));
    }
    std::array<char, 1 << 16> block{};
    int64_t copied = 0;
    for (;;) {
        const ssize_t got = stream_.Read(block.data(), block.size());
        if (got < 0) {
            return u"standard input: " + ReasonText(SystemErrorFromErrno(errno)) + u".";
        }
        if (got == 0) break;
        copied += got;
        if (copied > limit) {
            return u"standard input: The document is larger than half the free space of " +
                   Utf8ToUtf16(base) + u" (" + FormatGroupedInteger(freeBytes) +
                   u" bytes free), where it would be copied to be read; nothing was counted.";
        }
        if (!file.WriteAll(block.data(), static_cast<size_t>(got))) {
            return Utf8ToUtf16(path) + u": Standard input cannot be copied here: " +
                   ReasonText(SystemErrorFromErrno(errno, path)) + u".";
        }
    }
    if (!file.Close()) {
        return Utf8ToUtf16(path) + u": Standard input cannot be copied here: " +
               ReasonText(SystemErrorFromErrno(errno, path)) + u".";
    }
    documentPath_ = folder_ + CopyName(path, pdf);
    if (::rename(path.c_str(), documentPath_.c_str()) != 0) {
        documentPath_.clear();
        return Utf8ToUtf16(path) + u": " + ReasonText(SystemErrorFromErrno(errno, path)) + u".";
    }
    return {};
}

}  // namespace zqf
