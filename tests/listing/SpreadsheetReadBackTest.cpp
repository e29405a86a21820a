// A CSV file of awkward words read back by Python's csv module and by LibreOffice Calc (converted
// to xlsx in headless mode, then the cells read from the workbook): every reader must see the
// rank, frequency and word the program listed, the words kept as text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "listing/OutputFile.h"
#include "listing/SpreadsheetText.h"
#include "listing/support/AwkwardWords.h"
#include "services/CodePage.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const std::string kCellsScript =
    std::string(ZQF_SOURCE_DIR) + "/tests/listing/support/spreadsheet_cells.py";

// Words a spreadsheet would otherwise take for numbers, dates, times, truth values, error
// values or formulas, with the quoting cases and letters beyond Windows-1252. A line break in a
// cell is LF to a spreadsheet, so the word that holds one has a lone LF.
std::vector<WordEntry> ReadBackEntries() {
    return OrderedEntries({{u"007", 9},    {u"1-2", 8},    {u"12:30", 7},      {u"1e5", 6},
                           {u"3.14", 5},   {u"1/2", 4},    {u"true", 3},       {u"wahr", 3},
                           {u"=1+1", 3},   {u"+one", 2},   {u"-two", 2},       {u"@user", 2},
                           {u"#N/A", 2},   {u"a,b", 2},    {u"say \"hi\"", 1}, {u"two\nlines", 1},
                           {U("żółć"), 1}, {U("λέξη"), 1}, {U("кошка"), 1},    {u"plain", 1}});
}

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command; its standard output, and false when it failed.
bool RunShell(const std::string& command, std::string& output) {
    output.clear();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    return ::pclose(pipe) == 0;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

class SpreadsheetReadBack : public ::testing::Test {
  protected:
    SpreadsheetReadBack() : entries(ReadBackEntries()), data(ViewOf(entries)) {
        options.outputFileKind = OutputFileKind::CsvWithBom;
        options.intWordOrder = kOrderByFrequency;
        options.chkRelativeColumns = true;
        csvPath = folder.Write("words.csv", OutputFileBytes(data, options));
    }

    // The first three cells of each row, as the reader of the listed entries should give them.
    std::string ExpectedCells(bool spreadsheet) const {
        std::string rows =
            spreadsheet ? "s:Rank\ts:Frequency\ts:Word\n" : "Rank\tFrequency\tWord\n";
        for (int64_t current = data.lngFirstFreq; current != 0;
             current = entries[static_cast<size_t>(current)].lngNextByFreq) {
            const WordEntry& entry = entries[static_cast<size_t>(current)];
            std::string rank = std::to_string(entry.lngFreqRank);
            std::string frequency = std::to_string(entry.lngFrequency);
            if (spreadsheet) {
                rows += "n:" + rank + "\tn:" + frequency +
                        "\ts:" + Escape(Utf16ToUtf8(entry.strWord)) + "\n";
            } else {
                rows += rank + "\t" + frequency + "\t" +
                        Escape(Utf16ToUtf8(SpreadsheetSafeText(entry.strWord))) + "\n";
            }
        }
        return rows;
    }

    // The first three cells of each row of the reader's output.
    static std::string FirstThreeCells(const std::string& output) {
        std::stringstream lines(output);
        std::string line;
        std::string rows;
        while (std::getline(lines, line)) {
            size_t end = 0;
            for (int tab = 0; tab < 3 && end != std::string::npos; ++tab) {
                end = line.find('\t', end == 0 ? 0 : end + 1);
            }
            rows += line.substr(0, end) + "\n";
        }
        return rows;
    }

    std::vector<WordEntry> entries;
    ListingData data;
    ListingOptions options;
    TempFolder folder;
    std::string csvPath;
};

TEST_F(SpreadsheetReadBack, PythonCsvModuleReadsTheFieldsAsWritten) {
    std::string output;
    ASSERT_TRUE(
        RunShell("python3 " + Quoted(kCellsScript) + " csv " + Quoted(csvPath) + " ,", output))
        << output;
    EXPECT_EQ(FirstThreeCells(output), ExpectedCells(false));
    // The relative columns came through as six fields on every row.
    std::stringstream lines(output);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent");
    std::getline(lines, line);
    EXPECT_EQ(line, "1\t9\t=\"007\"\t14.0625\t140625.00\t14.0625");
}

TEST_F(SpreadsheetReadBack, LibreOfficeKeepsEveryWordAsText) {
    if (!OnPath("soffice")) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/install-deps installs "
                        "libreoffice-calc-nogui";
    }
    // A profile of its own, so that runs in parallel and the user's settings stay apart. Field
    // separator ",", text delimiter '"', UTF-8, from line 1, English (USA) number reading.
    std::string command = "timeout 300 soffice -env:UserInstallation=file://" + folder.Path() +
                          "/profile --headless --norestore --convert-to xlsx "
                          "--infilter=CSV:44,34,76,1,,1033 --outdir " +
                          Quoted(folder.Path()) + " " + Quoted(csvPath) + " 2>&1";
    std::string log;
    bool converted = RunShell(command, log);
    std::string workbook = folder.File("words.xlsx");
    struct stat info {};
    ASSERT_TRUE(converted && ::stat(workbook.c_str(), &info) == 0) << log;

    std::string output;
    ASSERT_TRUE(RunShell("python3 " + Quoted(kCellsScript) + " xlsx " + Quoted(workbook), output))
        << output;
    EXPECT_EQ(FirstThreeCells(output), ExpectedCells(true));
    // The relative columns are numbers to the spreadsheet.
    std::stringstream lines(output);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "n:1\tn:9\ts:007\tn:14.0625\tn:140625\tn:14.0625");
}

}  // namespace
}  // namespace zqf
