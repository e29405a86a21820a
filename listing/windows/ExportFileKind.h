// The save dialog's filter and default extension for a file exported in an output file kind, as
// the word list and the concordance windows offer them.
#pragma once

#include <string_view>

#include "listing/OutputFileKind.h"

namespace zqf {

struct ExportFileKind {
    std::u16string_view filter;
    std::u16string_view extension;
};

inline ExportFileKind ExportFileKindOf(OutputFileKind kind) {
    switch (kind) {
        case OutputFileKind::Csv:
        case OutputFileKind::CsvWithBom:
            return {u"CSV files (*.csv)|*.csv|All files (*.*)|*.*", u"csv"};
        case OutputFileKind::Tsv:
            return {u"Tab-separated files (*.tsv)|*.tsv|All files (*.*)|*.*", u"tsv"};
        case OutputFileKind::Json:
            return {u"JSON files (*.json)|*.json|All files (*.*)|*.*", u"json"};
        case OutputFileKind::Ansi:
            break;
    }
    return {u"Text files (*.txt)|*.txt|All files (*.*)|*.*", u"txt"};
}

}  // namespace zqf
