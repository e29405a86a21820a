// The progress bar of a count of one file on a terminal (standard error), drawn in place.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "cli/TerminalLine.h"
#include "main_window/run/FileCount.h"

namespace zqf {

// Draws the 37-position bar on a terminal, in place. Bars differ in length (the one at 0 is a
// character longer than the next), so each is padded to the longest drawn before it: the line
// is redrawn whole and nothing of an earlier bar stays behind.
class TerminalProgress : public FileCountHooks {
  public:
    // Draws nothing unless enabled (standard error is a terminal).
    TerminalProgress(std::ostream& err, bool enabled) : line_(err), enabled_(enabled) {}
    ~TerminalProgress() override { Clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The file scan and the document reader draw the same bar.
    void DrawProgress(int64_t position) override { Draw(position); }

    void Draw(int64_t position);
    // The line emptied, the cursor at its start.
    void Clear() { line_.Clear(); }

  private:
    TerminalLine line_;
    bool enabled_;
};

}  // namespace zqf
