// The output file's expected extension.
#include "listing/OutputFileExtension.h"

namespace zqf {

// Each case of the switch compares the extension exactly, so it has to come in lower case and
// without a dot ("TXT" or ".txt" would draw the notice), and an empty result means that it suits
// the kind.
std::u16string OutputFileExtensionNotice(std::string_view extension, bool withCommas,
                                         OutputFileKind kind) {
    switch (kind) {
        case OutputFileKind::Ansi:
            // Read for the ANSI kind alone; the tables ignore the flag.
            if (withCommas) {
                if (extension == "csv" || extension == "txt") return {};
                return u"The output file should have extension 'txt' or 'csv'.";
            }
            if (extension == "txt") return {};
            return u"The output file should have extension 'txt'.";
        case OutputFileKind::Csv:
        case OutputFileKind::CsvWithBom:
            if (extension == "csv") return {};
            return u"The output file should have extension 'csv'.";
        case OutputFileKind::Tsv:
            if (extension == "tsv") return {};
            return u"The output file should have extension 'tsv'.";
        case OutputFileKind::Json:
            if (extension == "json") return {};
            return u"The output file should have extension 'json'.";
    }
    // Each case above returns, so only a value outside the five kinds gets here, and it draws no
    // notice.
    return {};
}

}  // namespace zqf
