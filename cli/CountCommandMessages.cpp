// Answers to the scan's questions on the command line.
#include "cli/CountCommandMessages.h"

#include <sys/stat.h>

#include <cerrno>

#include "input/TextFileClassification.h"
#include "main_window/FileCount.h"
#include "services/CodePage.h"
#include "services/SystemError.h"
#include "services/TextFunctions.h"

namespace zqf {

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

std::u16string WhyNotARegularFile(const InputFacts& facts, std::u16string_view what) {
    const std::u16string sentence(what);
    switch (facts.kind) {
        case InputKind::Regular:
            return {};
        case InputKind::Missing:
            return sentence + u" does not exist.";
        case InputKind::Unreachable: {
            const SystemError error = SystemErrorFromErrno(facts.statErrno, facts.path);
            return sentence + u" cannot be reached: " + error.description + u" (error #" +
                   DecimalText(error.number) + u").";
        }
        case InputKind::Folder:
            return sentence + u" is a folder, not a file.";
        case InputKind::NamedPipe:
            return sentence +
                   u" is a named pipe, not a file; to count what comes through it, give - and "
                   u"redirect standard input from it.";
        case InputKind::Socket:
            return sentence + u" is a socket, not a file.";
        case InputKind::Device:
            break;
    }
    return sentence + u" is a device, not a file.";
}

std::u16string WhyNotARegularFile(const std::string& path, std::u16string_view what) {
    return WhyNotARegularFile(ExamineInput(path), what);
}

MsgAnswer CountCommandMessages::ShowMessage(const MessageBoxRequest& request) {
    if (request.title == kEncodingQuestionTitle) return encodingAnswer_;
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
