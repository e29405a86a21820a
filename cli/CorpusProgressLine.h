// The progress of a count of many files on a terminal (standard error), drawn in place.
#pragma once

#include <iosfwd>

#include "cli/CountCommand.h"
#include "cli/CountCommandMessages.h"
#include "cli/TerminalLine.h"
#include "main_window/run/CorpusCount.h"

namespace zqf {

// Files done, bytes, the current file, cut to the terminal's width. Notices clear the line
// first; it is drawn again with the next progress. Questions of the files' steps are answered
// as the command's message boxes answer them.
class CorpusProgressLine : public CorpusCountHooks {
  public:
    CorpusProgressLine(std::ostream& err, const CountCommandMessages& messages,
                       const CountCommandEnvironment& environment);
    ~CorpusProgressLine() override { Clear(); }
    CorpusProgressLine(const CorpusProgressLine&) = delete;
    CorpusProgressLine& operator=(const CorpusProgressLine&) = delete;

    MsgAnswer Answer(const MessageBoxRequest& request) const override {
        return messages_.Answer(request);
    }
    void Progress(const CorpusProgress& progress) override;
    void BeforeNotices() override { Clear(); }
    // The line emptied, the cursor at its start.
    void Clear() { line_.Clear(); }

  private:
    TerminalLine line_;
    const CountCommandMessages& messages_;
    bool enabled_;
    int columns_;
};

}  // namespace zqf
