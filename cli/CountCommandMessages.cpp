// Answers to the scan's questions on the command line.
#include "cli/CountCommandMessages.h"

#include <sys/stat.h>

#include <cerrno>

#include "input/TextFileClassification.h"
#include "main_window/run/CorpusFiles.h"
#include "main_window/run/FileCount.h"
#include "services/CodePage.h"
#include "services/PathText.h"
#include "services/SystemError.h"
#include "services/TextFunctions.h"

namespace zqf {

const std::u16string_view CountCommandMessages::kCopyTextAdvice =
    u"If it holds text, you could save that as a text file with its associated application and "
    u"count the text file.";
const std::u16string_view CountCommandMessages::kConvertMacLineEndsAdvice =
    u"Each CR ends a line, so the file is counted as it is;\r\n"
    u"tr '\\r' '\\n' converts its line ends to LF.";
const std::u16string_view CountCommandMessages::kFolderWithinFolderAdvice =
    u"--recursive counts its files";

// The path is kept in UTF-16 because Shown looks for it inside message texts and NameOf compares
// it whole. Entries are not checked for duplicates: when a path is named twice, the earlier name
// is the one found.
void CountCommandMessages::NamePath(const std::string& path, std::u16string name) {
    names_.emplace_back(Utf8ToUtf16(path), std::move(name));
}

void CountCommandMessages::AboutFile(std::u16string pathText, std::u16string name) {
    filePath_ = std::move(pathText);
    fileName_ = std::move(name);
}

std::u16string CountCommandMessages::NameOf(const std::string& path) const {
    const std::u16string text = Utf8ToUtf16(path);
    for (const auto& [named, name] : names_) {
        if (named == text) return name;
    }
    return PathShown(path);
}

// Unqualified names in here are this class's own texts, and those with zqf:: are the window's. A
// text that holds none of the window's three pieces of advice comes back unchanged.
std::u16string CountCommandMessages::Advised(std::u16string text) {
    ReplaceAll(text, zqf::kCopyTextAdvice, kCopyTextAdvice);
    ReplaceAll(text, zqf::kConvertMacLineEndsAdvice, kConvertMacLineEndsAdvice);
    ReplaceAll(text, zqf::kFolderWithinFolderAdvice, kFolderWithinFolderAdvice);
    return text;
}

std::u16string CountCommandMessages::Shown(std::u16string text) const {
    text = Advised(std::move(text));
    // An empty filePath_ would be found in every text, so it is tested first. The file of
    // AboutFile goes before the paths of NamePath, and among those the first one that occurs in
    // the text gives the name.
    if (!filePath_.empty() && text.find(filePath_) != std::u16string::npos) {
        return FileNotice(text, filePath_, fileName_);
    }
    for (const auto& [path, name] : names_) {
        if (text.find(path) != std::u16string::npos) return FileNotice(text, path, name);
    }
    // A corpus's notices name their files already.
    return OneLineNotice(text);
}

// The encoding question is known by its title and gets the stored answer before its buttons are
// looked at. A box with just an OK button needs no policy. What is left is a question, answered No
// when the text speaks of an invalid checksum and Yes otherwise.
MsgAnswer CountCommandMessages::Answer(const MessageBoxRequest& request) const {
    if (request.title == kEncodingQuestionTitle) return encodingAnswer_;
    if (request.buttons == MsgButtons::OK) return MsgAnswer::OK;
    // Reading a document whose checksum failed could count damaged text: stop instead. (The
    // question may come with the name of its file in front.)
    const bool damagedDocument =
        request.text.find(u"Invalid checksum found") != std::u16string::npos;
    return AnswerByPolicy(damagedDocument ? AnswerPolicy::No : AnswerPolicy::Yes, request.buttons,
                          request.defaultButton);
}

MsgAnswer CountCommandMessages::ShowMessage(const MessageBoxRequest& request) {
    if (request.title == kEncodingQuestionTitle) return encodingAnswer_;
    MessageBoxRequest shown = request;
    shown.text = Shown(request.text);
    // The answer is worked out from the request as it came, not from the rewritten text, so it is
    // the one Answer gives for the same request.
    const MsgAnswer answer = Answer(request);
    if (request.buttons != MsgButtons::OK) {
        // Every answer other than No is reported as Yes.
        shown.text += answer == MsgAnswer::No ? u" (answered No)" : u" (answered Yes)";
    }
    printer_.ShowMessage(shown);
    return answer;
}

std::optional<std::u16string> CountCommandMessages::ShowInputBox(const InputBoxRequest& request) {
    return printer_.ShowInputBox(request);
}

}  // namespace zqf
