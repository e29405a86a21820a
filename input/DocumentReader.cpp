// What the document readers share.
#include "input/DocumentReader.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "input/DocxReader.h"
#include "recognition/CharacterClasses.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"

namespace zqf {

bool ReadWholeFileBytes(const std::string& path, std::string& bytes, SystemError& error) {
    FileHandle file(path, O_RDONLY | O_CLOEXEC);
    if (!file.IsOpen()) {
        error = SystemErrorFromErrno(file.OpenErrno(), path);
        return false;
    }
    bytes.clear();
    if (const int64_t length = file.Length(); length > 0) {
        bytes.reserve(static_cast<size_t>(length));
    }
    std::array<char, 65536> block{};
    for (;;) {
        const ssize_t n = file.Read(block.data(), block.size());
        if (n < 0) {
            error = SystemErrorFromErrno(errno, path);
            return false;
        }
        if (n == 0) break;
        bytes.append(block.data(), static_cast<size_t>(n));
    }
    return true;
}

std::string DocumentTextPath(const std::string& inputPath, const std::string& tempFolder) {
    size_t slash = inputPath.find_last_of('/');
    std::string name = slash == std::string::npos ? inputPath : inputPath.substr(slash + 1);
    name = Utf16ToUtf8(LowerCaseWithAccents(Utf8ToUtf16(name)));
    size_t dot = name.find_last_of('.');
    name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".txt";
    std::string folder = tempFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

DocumentReader::DocumentReader(MessageBoxService& messageBoxes, RunControl& runControl,
                               DocumentReaderHooks* readerHooks)
    : messages(messageBoxes), run(runControl), hooks(readerHooks) {}

DocumentReader::~DocumentReader() = default;

bool DocumentReader::CreateFolder() {
    strTempFolder = CreateTempFolder("ZQF", true);
    return !strTempFolder.empty();
}

bool DocumentReader::DeleteTempFolder() {
    if (!strTempFolder.empty() && FolderExists(strTempFolder)) {
        std::u16string ignored;
        DeleteFolder(strTempFolder, ignored, true);
    }
    return true;
}

bool DocumentReader::ScanDespiteChecksum(const std::string& path) {
    // An empty title: the box carries the application's title.
    const MsgAnswer answer =
        messages.Show(u"Invalid checksum found when processing\r\n" + Utf8ToUtf16(path) +
                          u"\r\n\r\nDo you wish to scan this file anyway?",
                      MsgIcon::None, MsgButtons::YesNo, u"");
    return answer == MsgAnswer::Yes;
}

int64_t DocumentReader::CheckDocumentSize(const std::string& path, int64_t length,
                                          bool askWhenBig) {
    if (length > lngMaxDocumentSize) return kDocxTooBig;
    if (length > lngBigDocumentSize && askWhenBig) {
        const MsgAnswer answer =
            messages.Show(Utf8ToUtf16(path) +
                              u"\r\nis rather large.  It may take awhile to scan.\r\n"
                              u"Do you wish to continue?",
                          MsgIcon::None, MsgButtons::YesNo, u"Big file", MsgDefault::Second);
        if (answer != MsgAnswer::Yes) {
            messages.Show(
                u"You could try saving it as a text file\r\n"
                u"and applying this program to that file.",
                MsgIcon::None, MsgButtons::OK, u"Big file");
            return kDocxBigDeclined;
        }
    }
    return length;
}

bool DocumentReader::StopWalk() {
    if (hooks == nullptr || hooks->SecondsElapsed() < 10) return true;
    const MsgAnswer answer = messages.Show(
        GetProgramText(kTextLargeDocument) + u"\r\n" + GetProgramText(kTextStopReadingQuestion),
        MsgIcon::None, MsgButtons::YesNo, GetProgramText(kTextStopReadingTitle));
    if (answer == MsgAnswer::Yes) return true;
    run.ClearStop();
    hooks->ResumeElapsedTimer();
    return false;
}

int64_t DocumentReader::Refuse(std::u16string_view text) {
    refusal = text;
    DeleteTempFolder();
    return kDocumentRefused;
}

int64_t DocumentReader::Unreadable(const SystemError& error) {
    lastError = error;
    DeleteTempFolder();
    return kDocxUnreadable;
}

}  // namespace zqf
