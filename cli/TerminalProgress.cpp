// Drawing the progress bar on a terminal.
#include "cli/TerminalProgress.h"

#include <cstddef>
#include <string>
#include <utility>

#include "services/CodePage.h"
#include "services/ProgressBar.h"

namespace zqf {

void TerminalProgress::Draw(int64_t position) {
    if (!enabled_) return;
    std::string bar = Utf16ToUtf8(ProgressBarCaption(position));
    const size_t shown = bar.size();
    line_.Draw(std::move(bar), shown);
}

}  // namespace zqf
