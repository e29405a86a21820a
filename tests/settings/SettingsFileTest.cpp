// The 39-line settings layout: exact bytes, round trips, and every kind of bad file; the options
// stored after line 39.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "services/FileReplacement.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// A record with a distinct value on every line, far from the defaults.
SavedSettings Distinct() {
    SavedSettings s;
    s.txbInputFile = U("/home/anne/Bücher/roman.txt");
    s.txbOutputFile = u"/tmp/out.txt";
    s.txbWordsToIgnore = u"cat dog the";
    s.txbStartComment0 = u"<!--";
    s.txbEndComment0 = u"-->";
    s.txbStartComment1 = u"#";
    s.txbEndComment1 = u"!";
    // The highest index the reader takes: 8 is refused in the bad-file rows below. The same holds
    // for the display format of 9 further down, where 10 is refused.
    s.intThresholdIndex = 7;
    s.chkIgnoreInfrequentWords = 1;
    s.chkIgnoreCommonWords = 1;
    s.chkCaseSignificant = 1;
    s.chkDropFinalS = 1;
    s.chkAllowWordsWithHyphens = 0;
    s.chkAllowWordsWithApostrophes = 1;
    s.chkAllowWordsWithNumerals = 1;
    s.chkOutputWithCommas = 1;
    s.chkWarnOnOverwrite = 1;
    s.chkSaveStateOnQuit = 1;
    s.chkSuppressWords = 1;
    s.chkDisableOutputToFile = 1;
    s.intWordOrder = 0;
    s.intDisplayFormat = 9;
    s.strCommonWordsFile = u"/usr/share/zqf/cwds_de.txt";
    s.chkOnly7bitASCII = 1;
    s.chkIgnoreNoVowel = 0;
    return s;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Compares byte for byte, because the position of a value is all that identifies it: a line added,
// dropped or moved would shift the meaning of those after it. Texts stand between double quotes,
// numbers do not.
TEST(SettingsFile, DefaultsGiveTheExactLayout) {
    std::string bytes = SettingsFileBytes(SavedSettings{});
    const char* expected =
        "\"\"\r\n\"\"\r\n\"\"\r\n\"/*\"\r\n\"*/\"\r\n\"//\"\r\n\"\"\r\n"  // 1-7
        "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"                   // 8-16
        "0\r\n0\r\n1\r\n0\r\n"                                            // 17-20
        "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"                                  // 21-26
        "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n"                        // 27-34
        "1\r\n0\r\n\"\"\r\n0\r\n1\r\n";                                   // 35-39
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Lines(bytes).size(), 39u);
}

TEST(SettingsFile, EveryValueSitsOnItsLine) {
    std::vector<std::string> lines = Lines(SettingsFileBytes(Distinct()));
    ASSERT_EQ(lines.size(), 39u);
    // The literal is split after \xFC because the next letter, c, is a hexadecimal digit and would
    // be taken into the escape.
    EXPECT_EQ(lines[0],
              "\"/home/anne/B\xFC"
              "cher/roman.txt\"");  // Windows-1252
    EXPECT_EQ(lines[2], "\"cat dog the\"");
    EXPECT_EQ(lines[9], "7");
    EXPECT_EQ(lines[34], "0");
    EXPECT_EQ(lines[35], "9");
    EXPECT_EQ(lines[36], "\"/usr/share/zqf/cwds_de.txt\"");
    EXPECT_EQ(lines[37], "1");
    EXPECT_EQ(lines[38], "0");
    // These numbers count from 1, as the layout does, hence the subtraction. The lines stay 0 even
    // for a record that is far from the defaults.
    for (int zero : {8, 9, 11, 14, 15, 16, 21, 22, 23, 24, 25, 26, 29}) {
        EXPECT_EQ(lines[static_cast<size_t>(zero) - 1], "0") << zero;
    }
}

TEST(SettingsFile, RoundTripsThroughTheFile) {
    TempFolder folder;
    std::string path = folder.File("mine.zqf");
    SavedSettings written = Distinct();
    ASSERT_EQ(WriteSettingsFile(path, written), u"");
    // Read over a default record, so the distinct values can only have come from the file.
    SettingsFileReadResult read = ReadSettingsFile(path, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.linesRead, 39);
    // Reading restores this option as on whatever the file says, so the expected record is given 1
    // as well.
    written.chkAllowCommentMarkers = 1;
    EXPECT_EQ(read.values, written);
}

// Double quotes inside, alone, doubled and at the end of a text. A reader that took the first
// inner quote for the closing one would cut the first text down to "say ".
TEST(SettingsFile, TextsWithDoubleQuotesReadBackUnchanged) {
    SavedSettings s;
    s.txbWordsToIgnore = u"say \"hi\" now";
    s.txbStartComment0 = u"\"";
    s.txbEndComment0 = u"\"\"";
    s.txbStartComment1 = u"ends with \"";
    SettingsFileReadResult read = ParseSettingsFile(SettingsFileBytes(s), SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values.txbWordsToIgnore, u"say \"hi\" now");
    EXPECT_EQ(read.values.txbStartComment0, u"\"");
    EXPECT_EQ(read.values.txbEndComment0, u"\"\"");
    EXPECT_EQ(read.values.txbStartComment1, u"ends with \"");
}

// A raw line break would split the value over two lines and shift those after it. CR and LF become
// one space each, so the CR LF after "one" gives two spaces and the lone LF after "two" gives one.
TEST(SettingsFile, LineBreaksInATextAreWrittenAsSpaces) {
    SavedSettings s;
    s.txbWordsToIgnore = u"one\r\ntwo\nthree";
    SettingsFileReadResult read = ParseSettingsFile(SettingsFileBytes(s), SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values.txbWordsToIgnore, u"one  two three");
}

// Puts a raw value on one line, counted from 1, and writes the others back as they were. Nothing
// is quoted here, so a caller who wants a quoted text has to pass the quotes too.
std::string Replace(std::string bytes, int line, const std::string& value) {
    std::vector<std::string> lines = Lines(bytes);
    lines[static_cast<size_t>(line) - 1] = value;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// One damaged file and what reading it must report. linesRead counts the lines taken before the
// failure, so errorLine is mostly one more; an index of -1 is the exception, as it is reported
// only after all 39 lines were read.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string message;
    int linesRead;
    int errorLine;  // the line the command line names
};

class BadFiles : public ::testing::TestWithParam<ReadCase> {};

// Each file is read over the distinct record, whose values differ from the defaults in the files.
// A value that is still distinct afterwards was therefore not touched by the reading.
TEST_P(BadFiles, GiveTheirMessageAndKeepTheRest) {
    const ReadCase& c = GetParam();
    SavedSettings current = Distinct();
    SettingsFileReadResult read = ParseSettingsFile(c.bytes, current);
    EXPECT_EQ(Utf16ToUtf8(read.message), c.message);
    EXPECT_EQ(read.linesRead, c.linesRead);
    EXPECT_EQ(read.errorLine, c.errorLine);
    // Values after the failing line keep the record's values.
    if (c.linesRead < 39) {
        EXPECT_EQ(read.values.chkIgnoreNoVowel, current.chkIgnoreNoVowel);
    }
    if (c.linesRead < 36) {
        EXPECT_EQ(read.values.intDisplayFormat, current.intDisplayFormat);
    }
    if (c.linesRead < 21) {
        EXPECT_EQ(read.values.chkAllowWordsWithNumerals, 1);
    }
}

// The first n lines of the default layout, each with its line end, for a file that stops early; n
// may be 39 at most.
std::string FirstLines(int n) {
    std::vector<std::string> lines = Lines(SettingsFileBytes(SavedSettings{}));
    std::string out;
    for (int i = 0; i < n; ++i) out += lines[static_cast<size_t>(i)] + "\r\n";
    return out;
}

const std::string kDefaults = SettingsFileBytes(SavedSettings{});
const std::string kRestore = "Error when attempting to restore settings: ";

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, BadFiles,
    ::testing::Values(
        ReadCase{"TwentyLines", FirstLines(20), kRestore + "Input past end of file", 20, 21},
        ReadCase{"Empty", "", kRestore + "Input past end of file", 0, 1},
        ReadCase{"NoDisplayFormat", Replace(kDefaults, 36, "-1"), "Invalid combo box index", 39,
                 36},
        ReadCase{"NoThreshold", Replace(kDefaults, 10, "-1"), "Invalid combo box index", 39, 10},
        ReadCase{"DisplayFormatOutOfRange", Replace(kDefaults, 36, "10"),
                 kRestore + "Invalid property value", 35, 36},
        ReadCase{"ThresholdOutOfRange", Replace(kDefaults, 10, "8"),
                 kRestore + "Invalid property value", 9, 10},
        ReadCase{"WordOrderNotANumber", Replace(kDefaults, 35, "alpha"), kRestore + "Type mismatch",
                 34, 35},
        ReadCase{"SkippedNumberNotANumber", Replace(kDefaults, 8, "x"), kRestore + "Type mismatch",
                 7, 8},
        ReadCase{"CheckBoxTwo", Replace(kDefaults, 17, "2"), kRestore + "Invalid property value",
                 16, 17},
        ReadCase{"Binary", std::string("\x00\xFF\x01\r\n\x80", 6),
                 kRestore + "Input past end of file", 2, 3}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

TEST(SettingsFile, LenientReadingOfOlderAndHandEditedFiles) {
    std::string bytes = Replace(kDefaults, 17, "1 (case)");
    bytes = Replace(bytes, 18, "");
    bytes = Replace(bytes, 19, "yes");
    // A check box read as a text: between double quotes too.
    bytes = Replace(bytes, 20, "\"1\"");
    bytes = Replace(bytes, 30, "0");
    bytes = Replace(bytes, 3, "  unquoted words ");
    bytes = Replace(bytes, 1, "\"/a/b.txt\"  ");
    // A line after the 39 that is no option is passed over without a message.
    bytes += "extra line\r\n";
    SettingsFileReadResult read = ParseSettingsFile(bytes, Distinct());
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values.chkCaseSignificant, 1);
    EXPECT_EQ(read.values.chkDropFinalS, 0);
    EXPECT_EQ(read.values.chkAllowWordsWithHyphens, 0);
    EXPECT_EQ(read.values.chkAllowWordsWithApostrophes, 1);
    EXPECT_EQ(read.values.chkAllowCommentMarkers, 1);  // always restored as on
    EXPECT_EQ(read.values.txbWordsToIgnore, u"unquoted words");
    EXPECT_EQ(read.values.txbInputFile, u"/a/b.txt");
}

TEST(SettingsFile, LfAndCrLineEndsReadAlike) {
    std::string crlf = SettingsFileBytes(Distinct());
    std::string lf, cr;
    // Makes both variants from the same bytes: leaving out every CR gives LF ends, leaving out
    // every LF gives CR ends.
    for (char c : crlf) {
        if (c != '\r') lf += c;
        if (c != '\n') cr += c;
    }
    EXPECT_EQ(ParseSettingsFile(lf, SavedSettings{}).values,
              ParseSettingsFile(crlf, SavedSettings{}).values);
    EXPECT_EQ(ParseSettingsFile(cr, SavedSettings{}).values,
              ParseSettingsFile(crlf, SavedSettings{}).values);
}

// Saving over a settings file opened it emptied, so a full disk lost the settings saved before.
TEST(SettingsFile, AFailedSaveKeepsThePreviousFile) {
    TempFolder folder;
    const std::string path = folder.File("mine.zqf");
    ASSERT_EQ(WriteSettingsFile(path, Distinct()), u"");
    const std::string saved = ReadWholeFile(path);
    // A copy of the functions the file writing goes through, to be put back below. FileWriteSeams
    // gives access to shared ones, so a replacement left in place would also fail the saves of
    // later tests.
    FileReplacementSeams seams = FileWriteSeams();
    // Acts like a disk that fills up midway: a write of more than 10 bytes puts 10 on the disk and
    // then fails with ENOSPC. Something has thus been written when the error comes, and the former
    // file must still be whole.
    FileWriteSeams().write = [](int fd, const void* bytes, size_t count) -> ssize_t {
        if (count > 10) {
            (void)!::write(fd, bytes, 10);
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, bytes, count);
    };
    EXPECT_EQ(WriteSettingsFile(path, SavedSettings{}),
              u"Error when attempting to save settings: Disk full");
    FileWriteSeams() = seams;
    EXPECT_EQ(ReadWholeFile(path), saved);
}

TEST(SettingsFile, FileFailures) {
    TempFolder folder;
    EXPECT_EQ(WriteSettingsFile(folder.File("missing/x.zqf"), SavedSettings{}),
              u"Error when attempting to save settings: Path not found");
    // The path names the folder itself, which exists but cannot be written as a file, hence
    // another message than for the missing folder above.
    EXPECT_EQ(WriteSettingsFile(folder.Path(), SavedSettings{}),
              u"Error when attempting to save settings: Path/File access error");
    SettingsFileReadResult missing = ReadSettingsFile(folder.File("none.zqf"), Distinct());
    EXPECT_EQ(missing.message, u"Error when attempting to restore settings: File not found");
    EXPECT_EQ(missing.linesRead, 0);
    // A file that could not be opened changes nothing: the whole record passed in comes back.
    EXPECT_EQ(missing.values, Distinct());
    EXPECT_EQ(ReadSettingsFile(folder.Path(), Distinct()).message,
              u"Error when attempting to restore settings: Path/File access error (a folder, not "
              u"a file)");
}

// A named pipe as a settings file waited forever for a writer, a device or a file of gigabytes
// was read until memory ran out, and every line got a view of its own: only a regular file of at
// most 16 MB is read now, line by line.
TEST(SettingsFile, OnlyRegularFilesOfAtMostSixteenMegabytesAreRead) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe.zqf");
    // Nothing ever opens this pipe for writing, so a reader that opened it in the plain way would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.Write("large.zqf", SettingsFileBytes(Distinct()));
    // The file starts with 39 good lines and is one byte over the limit, so its size alone is the
    // reason for refusing it.
    std::filesystem::resize_file(large, kLargestSettingsFile + 1);
    const struct {
        std::string path;
        std::u16string message;
    } refused[] = {
        {pipe, u"Path/File access error (a named pipe, not a file)"},
        {"/dev/zero", u"Path/File access error (a device, not a file)"},
        {large, u"File too large (more than 16777216 bytes, far more than a settings file holds)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        SettingsFileReadResult read = ReadSettingsFile(c.path, Distinct());
        EXPECT_EQ(read.message, u"Error when attempting to restore settings: " + c.message);
        EXPECT_TRUE(read.fileRefused);
        EXPECT_EQ(read.linesRead, 0);
        EXPECT_EQ(read.values, Distinct());
    }
    // A missing file has a flag of its own, apart from fileRefused, so a caller can tell the two
    // without comparing messages.
    EXPECT_TRUE(ReadSettingsFile(folder.File("none.zqf"), Distinct()).fileMissing);

    // The 39 lines and a great many empty ones after them, within the limit: read to the end.
    std::string padded = SettingsFileBytes(Distinct());
    // Filled up to exactly the limit, the largest size still accepted; together with the file one
    // byte larger above, this fixes the bound on both sides.
    padded.resize(kLargestSettingsFile, '\n');
    const std::string path = folder.Write("padded.zqf", padded);
    SettingsFileReadResult read = ReadSettingsFile(path, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values, Distinct());
}

// The options after line 39.

SavedSettings WithNewOptions(SavedSettings s) {
    // Every option gets a value other than its default, as only such values are written. The
    // spreadsheet guard and decompressing are on by default, so here they are 0.
    s.intOutputFileFormat = 2;  // CSV with a byte-order mark
    s.csvDelimiter = u';';
    s.chkRelativeColumns = 1;
    s.chkUnicodeWords = 1;
    s.chkTurkicCaseFolding = 1;
    s.chkWordFamilies = 1;
    s.chkFamilyMembers = 1;
    s.intWordSequenceLength = 3;
    s.intWordFamilyLanguage = 5;  // French
    s.chkSpreadsheetGuard = 0;
    s.chkDecompress = 0;
    return s;
}

// Puts the options back to their defaults so that two records can be compared by their 39 values
// alone. An option added to WithNewOptions has to be reset here as well, or those comparisons
// fail.
SavedSettings WithoutNewOptions(SavedSettings s) {
    const SavedSettings defaults;
    s.intOutputFileFormat = defaults.intOutputFileFormat;
    s.csvDelimiter = defaults.csvDelimiter;
    s.chkRelativeColumns = defaults.chkRelativeColumns;
    s.chkUnicodeWords = defaults.chkUnicodeWords;
    s.chkTurkicCaseFolding = defaults.chkTurkicCaseFolding;
    s.chkWordFamilies = defaults.chkWordFamilies;
    s.chkFamilyMembers = defaults.chkFamilyMembers;
    s.intWordSequenceLength = defaults.intWordSequenceLength;
    s.intWordFamilyLanguage = defaults.intWordFamilyLanguage;
    s.chkSpreadsheetGuard = defaults.chkSpreadsheetGuard;
    s.chkDecompress = defaults.chkDecompress;
    return s;
}

TEST(SettingsFileOptions, FollowTheThirtyNineLinesUnchanged) {
    std::string bytes = SettingsFileBytes(WithNewOptions(Distinct()));
    std::string layout = SettingsFileBytes(Distinct());
    // The layout comes first and unchanged, then one Key=value line for each option, in a fixed
    // order. The file format and the family language are written as names, csv-bom for 2 and fr
    // for 5, not as numbers.
    EXPECT_EQ(bytes, layout +
                         "OutputFileFormat=csv-bom\r\nCsvDelimiter=;\r\nRelativeColumns=1\r\n"
                         "UnicodeWords=1\r\nTurkicCaseFolding=1\r\nWordFamilies=1\r\n"
                         "FamilyMembers=1\r\nSpreadsheetGuard=0\r\nDecompress=0\r\n"
                         "WordSequences=3\r\nWordFamilyLanguage=fr\r\n");
    // Only the options that differ from their defaults are written.
    SavedSettings json = Distinct();
    json.intOutputFileFormat = 4;
    EXPECT_EQ(SettingsFileBytes(json), layout + "OutputFileFormat=json\r\n");
    SavedSettings unicode = Distinct();
    unicode.chkUnicodeWords = 1;
    EXPECT_EQ(SettingsFileBytes(unicode), layout + "UnicodeWords=1\r\n");
    SavedSettings pairs = Distinct();
    pairs.intWordSequenceLength = 2;
    EXPECT_EQ(SettingsFileBytes(pairs), layout + "WordSequences=2\r\n");
}

TEST(SettingsFileOptions, RestoreTheThirtyNineValuesAsBefore) {
    TempFolder folder;
    std::string path = folder.File("mine.zqf");
    SavedSettings written = WithNewOptions(Distinct());
    ASSERT_EQ(WriteSettingsFile(path, written), u"");
    SettingsFileReadResult read = ReadSettingsFile(path, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.linesRead, 39);
    written.chkAllowCommentMarkers = 1;
    EXPECT_EQ(read.values, written);
    // The 39 values are those the same file without the options gives.
    SettingsFileReadResult layoutOnly =
        ParseSettingsFile(SettingsFileBytes(Distinct()), SavedSettings{});
    // The options must not influence the 39 values: with them reset, the record equals the one
    // read from the bare layout.
    EXPECT_EQ(WithoutNewOptions(read.values), layoutOnly.values);
}

TEST(SettingsFileOptions, AThirtyNineLineFileGivesThemTheirDefaults) {
    // The record starts with every option away from its default, so the defaults found below were
    // set by the reading and not simply left there.
    SavedSettings current = WithNewOptions(SavedSettings{});
    SettingsFileReadResult read = ParseSettingsFile(SettingsFileBytes(Distinct()), current);
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values.intOutputFileFormat, 0);
    EXPECT_EQ(read.values.csvDelimiter, u',');
    EXPECT_EQ(read.values.chkRelativeColumns, 0);
    EXPECT_EQ(read.values.chkUnicodeWords, 0);
    EXPECT_EQ(read.values.chkTurkicCaseFolding, 0);
    EXPECT_EQ(read.values.intWordSequenceLength, 0);
    EXPECT_EQ(read.values.chkWordFamilies, 0);
    EXPECT_EQ(read.values.intWordFamilyLanguage, -1);
    EXPECT_EQ(read.values.chkFamilyMembers, 0);
    EXPECT_EQ(read.values.chkSpreadsheetGuard, 1);
    EXPECT_EQ(read.values.chkDecompress, 1);
    // A file that ends early keeps them as they were, like every line it did not reach.
    SettingsFileReadResult shortFile = ParseSettingsFile(FirstLines(20), current);
    EXPECT_EQ(shortFile.values.intOutputFileFormat, 2);
    EXPECT_EQ(shortFile.values.chkRelativeColumns, 1);
    EXPECT_EQ(shortFile.values.chkUnicodeWords, 1);
    EXPECT_EQ(shortFile.values.chkDecompress, 0);
}

TEST(SettingsFileOptions, UnknownKeysAndOtherLinesAreSkipped) {
    // An empty line, a line without an equals sign and an unknown key are skipped. Spaces around
    // key and value are ignored, and the last line counts although no line end follows it.
    std::string bytes = kDefaults +
                        "\r\nextra line\r\nColour=blue\r\n  OutputFileFormat = tsv \r\n"
                        "RelativeColumns=1\r\nUnicodeWords=1";
    SettingsFileReadResult read = ParseSettingsFile(bytes, SavedSettings{});
    EXPECT_EQ(read.message, u"");
    EXPECT_EQ(read.values.intOutputFileFormat, 3);
    EXPECT_EQ(read.values.chkRelativeColumns, 1);
    EXPECT_EQ(read.values.chkUnicodeWords, 1);
    EXPECT_EQ(read.values.chkTurkicCaseFolding, 0);
    // The right side is read over a quite different record and still gives the same values, so a
    // complete file decides them all, whatever was set before.
    EXPECT_EQ(WithoutNewOptions(read.values), ParseSettingsFile(kDefaults, Distinct()).values);
}

// Names are matched with their case, so "CSV" is refused, and a check box option takes only 0 or
// 1, unlike the lenient lines of the layout. Sequence lengths of 1, 6 and 22 are out of range.
TEST(SettingsFileOptions, ValuesTheyDoNotTakeAreRefused) {
    for (const char* line :
         {"OutputFileFormat=xml", "OutputFileFormat=CSV", "CsvDelimiter=|", "CsvDelimiter=",
          "RelativeColumns=yes", "RelativeColumns=2", "UnicodeWords=on", "TurkicCaseFolding=-1",
          "Decompress=no", "WordSequences=1", "WordSequences=6", "WordSequences=22",
          "WordFamilies=2", "WordFamilyLanguage=nl", "WordFamilyLanguage=all", "FamilyMembers=x"}) {
        SCOPED_TRACE(line);
        SettingsFileReadResult read =
            ParseSettingsFile(kDefaults + "CsvDelimiter=;\r\n" + line + "\r\n", Distinct());
        EXPECT_EQ(Utf16ToUtf8(read.message), kRestore + "Invalid property value");
        // The count stays at 39 because it covers the lines of the layout, not the options after
        // them.
        EXPECT_EQ(read.linesRead, 39);
        EXPECT_EQ(read.values.csvDelimiter, u';');  // read before the bad line
    }
}

}  // namespace
}  // namespace zqf
