// Reading and joining the first lines of a file.
#include "input/ReadFirstLines.h"

#include "input/LineReader.h"
#include "input/Utf8Repair.h"
#include "services/CodePage.h"

namespace zqf {

std::u16string ReadFirstLines(const std::string& path, std::u16string& errorText,
                              int32_t& errorNumber, int32_t& linesRead, bool skipEmpty,
                              int32_t maximum, bool repair, bool fix, bool joinWithSpace,
                              bool joinWithSlash, bool decompress) {
    errorText.clear();
    errorNumber = 0;
    linesRead = 0;
    std::u16string result;
    // The lines wanted are short and few: small blocks keep the read small.
    LineReader reader(4096);
    SystemError error =
        reader.Open(path, {}, decompress ? CompressionOfFile(path) : CompressionFormat::None);
    std::string_view bytes;
    while (!error && reader.ReadLine(bytes)) {
        // Lines passed over do not count towards maximum: with maximum 2, the lines "", "a", "",
        // "b" give "a" and "b". A line of spaces is not empty and counts.
        if (skipEmpty && bytes.empty()) continue;
        ++linesRead;
        std::u16string line = DecodeAnsi(bytes);
        if (repair) {
            line = RepairUtf8(line);
            if (fix) line = FixUtf8Punctuation(line);
        }
        // The count is tested, not whether result is empty, so a kept empty first line still gets
        // its separator: "" and "a" give CR LF and "a". joinWithSpace wins when both flags are
        // set.
        if (linesRead > 1) result += joinWithSpace ? u" " : joinWithSlash ? u" / " : u"\r\n";
        result += line;
        if (maximum > 0 && linesRead >= maximum) break;
    }
    // An error from Open has skipped the loop and is kept; otherwise the reader is asked whether
    // reading failed.
    if (!error) error = reader.Error();
    if (error) {
        errorText = error.description;
        errorNumber = error.number;
    }
    return result;
}

}  // namespace zqf
