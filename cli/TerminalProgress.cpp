// Drawing the progress bar on a terminal.
#include "cli/TerminalProgress.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "services/CodePage.h"
#include "services/ProgressBar.h"

namespace zqf {

void TerminalProgress::Draw(int64_t position) {
    if (!enabled_) return;
    std::string bar = Utf16ToUtf8(ProgressBarCaption(position));
    width_ = std::max(width_, bar.size());
    bar.resize(width_, ' ');
    err_ << '\r' << bar << std::flush;
}

void TerminalProgress::Clear() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

}  // namespace zqf
