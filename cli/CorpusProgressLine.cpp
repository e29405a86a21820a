// Drawing the progress of a corpus count on a terminal.
#include "cli/CorpusProgressLine.h"

#include <algorithm>
#include <string>

#include "services/CodePage.h"
#include "services/Formatters.h"
#include "services/NumberFormat.h"

namespace zqf {

CorpusProgressLine::CorpusProgressLine(std::ostream& err, const CountCommandMessages& messages,
                                       const CountCommandEnvironment& environment)
    : line_(err),
      messages_(messages),
      enabled_(environment.stderrIsTerminal),
      columns_(std::max(environment.terminalColumns, 20)) {}

void CorpusProgressLine::Progress(const CorpusProgress& progress) {
    if (!enabled_) return;
    std::u16string line = FormatGroupedInteger(progress.filesDone) + u" of " +
                          FormatGroupedInteger(progress.files) + u" files, " +
                          FormatBinaryFileSize(progress.bytesDone, UserNumberSeparators()) + u": " +
                          progress.currentFile;
    // One column stays free, so that the line never wraps.
    const size_t room = static_cast<size_t>(columns_) - 1;
    if (line.size() > room) line = line.substr(0, room - 1) + u"\u2026";
    line_.Draw(Utf16ToUtf8(line), line.size());
}

}  // namespace zqf
