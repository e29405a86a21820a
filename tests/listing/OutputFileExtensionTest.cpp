// The notice about an output file's extension, for each kind of file.
#include <gtest/gtest.h>

#include <string>

#include "listing/OutputFileExtension.h"

namespace zqf {
namespace {

// Runs a table of extensions, comma settings and file kinds through OutputFileExtensionNotice and
// compares the whole notice, where an empty one means the extension is accepted. The comma flag
// widens the choice for Ansi from 'txt' to 'txt' or 'csv'. It does not help CsvWithBom: 'txt' with
// commas still gets the 'csv' notice.
TEST(OutputFileExtension, EachKindWantsItsExtension) {
    struct Case {
        std::string extension;
        bool commas;
        OutputFileKind kind;
        std::u16string notice;
    };
    const std::u16string txt = u"The output file should have extension 'txt'.";
    const std::u16string txtOrCsv = u"The output file should have extension 'txt' or 'csv'.";
    const std::u16string csv = u"The output file should have extension 'csv'.";
    // Extensions are given without the dot. An empty one counts as wrong: "" for Ansi without
    // commas gets the same notice as "csv" does.
    const Case cases[] = {
        {"txt", false, OutputFileKind::Ansi, u""},
        {"csv", false, OutputFileKind::Ansi, txt},
        {"", false, OutputFileKind::Ansi, txt},
        {"csv", true, OutputFileKind::Ansi, u""},
        {"txt", true, OutputFileKind::Ansi, u""},
        {"dat", true, OutputFileKind::Ansi, txtOrCsv},
        {"csv", false, OutputFileKind::Csv, u""},
        {"txt", true, OutputFileKind::CsvWithBom, csv},
        {"tsv", false, OutputFileKind::Tsv, u""},
        {"txt", false, OutputFileKind::Tsv, u"The output file should have extension 'tsv'."},
        {"json", false, OutputFileKind::Json, u""},
        {"csv", false, OutputFileKind::Json, u"The output file should have extension 'json'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension + (c.commas ? " with commas" : "") + " " +
                     std::string(OutputFileKindName(c.kind)));
        EXPECT_EQ(OutputFileExtensionNotice(c.extension, c.commas, c.kind), c.notice);
    }
}

}  // namespace
}  // namespace zqf
