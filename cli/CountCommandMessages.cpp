// Answers to the scan's questions on the command line.
#include "cli/CountCommandMessages.h"

#include <sys/stat.h>

#include <cerrno>

#include "input/TextFileClassification.h"
#include "services/CodePage.h"
#include "services/SystemError.h"

namespace zqf {

namespace {

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::u16string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

const std::u16string_view CountCommandMessages::kCopyTextAdvice =
    u"If it holds text, you could save that as a text file with its associated application and "
    u"count the text file.";
const std::u16string_view CountCommandMessages::kConvertMacLineEndsAdvice =
    u"Each CR ends a line, so the file is counted as it is;\r\n"
    u"tr '\\r' '\\n' converts its line ends to LF.";

void CountCommandMessages::NamePath(const std::string& path, std::u16string name) {
    names_.emplace_back(Utf8ToUtf16(path), std::move(name));
}

std::u16string CountCommandMessages::NameOf(const std::string& path) const {
    return Shown(Utf8ToUtf16(path));
}

std::u16string CountCommandMessages::Shown(std::u16string text) const {
    ReplaceAll(text, zqf::kCopyTextAdvice, kCopyTextAdvice);
    ReplaceAll(text, zqf::kConvertMacLineEndsAdvice, kConvertMacLineEndsAdvice);
    for (const auto& [path, name] : names_) ReplaceAll(text, path, name);
    return text;
}

std::u16string WhyNotARegularFile(const std::string& path, std::u16string_view what) {
    std::u16string sentence(what);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return sentence + u" does not exist.";
        SystemError error = SystemErrorFromErrno(errno, path);
        return sentence + u" cannot be reached: " + error.description + u" (error #" +
               Utf8ToUtf16(std::to_string(error.number)) + u").";
    }
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return sentence + u" is a folder, not a file.";
    if (S_ISFIFO(info.st_mode)) {
        return sentence +
               u" is a named pipe, not a file; to count what comes through it, give - and "
               u"redirect standard input from it.";
    }
    if (S_ISSOCK(info.st_mode)) return sentence + u" is a socket, not a file.";
    return sentence + u" is a device, not a file.";
}

MsgAnswer CountCommandMessages::ShowMessage(const MessageBoxRequest& request) {
    MessageBoxRequest shown = request;
    shown.text = Shown(request.text);
    printer_.ShowMessage(shown);
    if (request.buttons == MsgButtons::OK) return MsgAnswer::OK;
    // Reading a document whose checksum failed could count damaged text: stop instead.
    bool damagedDocument = request.text.rfind(u"Invalid checksum", 0) == 0;
    MsgAnswer answer = AnswerByPolicy(damagedDocument ? AnswerPolicy::No : AnswerPolicy::Yes,
                                      request.buttons, request.defaultButton);
    err_ << "zqf-count: (answered " << (answer == MsgAnswer::No ? "No" : "Yes") << ")\n";
    return answer;
}

std::optional<std::u16string> CountCommandMessages::ShowInputBox(const InputBoxRequest& request) {
    return printer_.ShowInputBox(request);
}

}  // namespace zqf
