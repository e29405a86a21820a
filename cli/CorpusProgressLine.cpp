// Drawing the progress of a corpus count on a terminal.
#include "cli/CorpusProgressLine.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "services/CodePage.h"
#include "services/Formatters.h"
#include "services/NumberFormat.h"

namespace zqf {

CorpusProgressLine::CorpusProgressLine(std::ostream& err, const CountCommandMessages& messages,
                                       const CountCommandEnvironment& environment)
    : err_(err),
      messages_(messages),
      enabled_(environment.stderrIsTerminal),
      columns_(std::max(environment.terminalColumns, 20)) {}

void CorpusProgressLine::Progress(const CorpusProgress& progress) {
    if (!enabled_) return;
    std::u16string line = FormatGroupedInteger(progress.filesDone) + u" of " +
                          FormatGroupedInteger(progress.files) + u" files, " +
                          FormatFileSize(progress.bytesDone, 1) + u": " + progress.currentFile;
    // One column stays free, so that the line never wraps.
    const size_t room = static_cast<size_t>(columns_) - 1;
    if (line.size() > room) line = line.substr(0, room - 1) + u"\u2026";
    std::string text = Utf16ToUtf8(line);
    const size_t shown = line.size();
    if (shown < width_) text.append(width_ - shown, ' ');
    width_ = std::max(width_, shown);
    err_ << '\r' << text << std::flush;
}

void CorpusProgressLine::Clear() {
    if (width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

}  // namespace zqf
