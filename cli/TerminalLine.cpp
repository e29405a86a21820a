// The line redrawn in place on standard error.
#include "cli/TerminalLine.h"

#include <algorithm>

namespace zqf {

void TerminalLine::Draw(std::string text, size_t shownWidth) {
    if (shownWidth < width_) text.append(width_ - shownWidth, ' ');
    width_ = std::max(width_, shownWidth);
    err_ << '\r' << text << std::flush;
}

void TerminalLine::Clear() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

}  // namespace zqf
