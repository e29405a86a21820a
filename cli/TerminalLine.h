// A line of standard error on a terminal that is redrawn in place: each text is padded to the
// widest one drawn since the line was last cleared, so that nothing of a longer text stays
// behind. The file count's progress bar and the corpus count's progress line use it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace zqf {

class TerminalLine {
  public:
    explicit TerminalLine(std::ostream& err) : err_(err) {}

    // Redraws the line with text (UTF-8), which a terminal shows in shownWidth columns.
    void Draw(std::string text, size_t shownWidth);
    // Blanks the line and puts the cursor at its start; nothing when it is clear.
    void Clear();

  private:
    std::ostream& err_;
    size_t width_ = 0;  // the widest text drawn since the line was last clear; 0 when clear
};

}  // namespace zqf
