// The command line's message boxes: every notice goes to standard error as the window would show
// it, and each question is answered as a user who wants the count to go on would answer it.
// Advice written for the window is replaced by advice that fits the command line.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/StderrMessageBoxService.h"
#include "input/InputFacts.h"
#include "services/NoticeText.h"

namespace zqf {

class CountCommandMessages : public MessageBoxService {
  public:
    explicit CountCommandMessages(std::ostream& err) : printer_(err) {}

    // Notices are printed; a question is printed with the answer given to it. Questions go on
    // (Yes, OK), except the checksum question of a damaged document, which stops the count.
    MsgAnswer ShowMessage(const MessageBoxRequest& request) override;
    // The answer ShowMessage gives, without printing anything; safe to call from any thread
    // while the encoding answer stays as it is.
    MsgAnswer Answer(const MessageBoxRequest& request) const;
    std::optional<std::u16string> ShowInputBox(const InputBoxRequest& request) override;

    // The answer to the encoding question, which is not printed: --encoding answers it.
    void AnswerEncodingQuestion(MsgAnswer answer) { encodingAnswer_ = answer; }

    // Prints a notice of the command line's own, which names its file itself.
    void Notice(const std::u16string& text) {
        printer_.ShowMessage({OneLineNotice(Advised(text)), {}, {}, {}, {}});
    }

    // Messages name this path as name instead (the copy of standard input as "standard input").
    void NamePath(const std::string& path, std::u16string name);
    // The input a count of one file reads, as the core's messages write it: a message that
    // holds it becomes "NAME: reason" on one line.
    void AboutFile(std::u16string pathText, std::u16string name);
    // What messages call the path: its name, or the path with its control characters and the
    // bytes that are not UTF-8 escaped.
    std::u16string NameOf(const std::string& path) const;

    // The command line's advice in place of the window's.
    static const std::u16string_view kCopyTextAdvice;
    static const std::u16string_view kConvertMacLineEndsAdvice;
    static const std::u16string_view kFolderWithinFolderAdvice;

  private:
    // The text with the command line's advice.
    static std::u16string Advised(std::u16string text);
    // A message of the core as one line, naming its file in front when it is about one.
    std::u16string Shown(std::u16string text) const;

    StderrMessageBoxService printer_;
    std::vector<std::pair<std::u16string, std::u16string>> names_;
    std::u16string filePath_;  // AboutFile
    std::u16string fileName_;
    MsgAnswer encodingAnswer_ = MsgAnswer::Yes;
};

}  // namespace zqf
