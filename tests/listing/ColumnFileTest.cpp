// The UTF-8 tables (CSV, CSV with a byte-order mark, TSV, JSON) as whole files, per kind, column
// set, order and top ranks; the Windows-1252 file of the same words; the field rules.
#include <gtest/gtest.h>

#include "listing/ColumnFile.h"
#include "listing/OutputFile.h"
#include "listing/SpreadsheetText.h"
#include "listing/support/AwkwardWords.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Renders one fixed set of awkward words through the output file code and compares the result byte
// for byte, so a change in quoting, number format, line ends or headings fails a case. Each table
// row is turned into ListingOptions by one parameterized test. The tests after it take paths the
// table leaves out: a stopped run, the Windows-1252 file with its count of damaged words, and a
// device that refuses data. The last tests call the field helpers directly. In a CSV word the
// helpers work in layers: the spreadsheet guard first, then the CSV quoting around its result.
struct FileCase {
    const char* name;
    OutputFileKind kind;
    // Matters to the CSV kinds only: the TSV and JSON rows that pass ";" still expect tabs and
    // plain JSON.
    char16_t delimiter;
    bool relative;
    // Changes the sequence of the rows, not their ranks: in alphabetical order кошка comes last
    // and still has rank 1.
    int order;
    // 0 lists every word. Any other number picks that many words by rank before the order is
    // applied, so the top three in alphabetical order come out with ranks 3, 2, 1.
    int64_t top;
    std::string expected;
    // Last and with a default, so that only the row that turns the guard off has to name it.
    bool guard = true;  // the spreadsheet guard of CSV words
};

// Must stay above the table: objects in one source file are initialized in the order of their
// definitions, and a row of the table joins this string to its text while the table is being
// built.
const std::string kBom = "\xEF\xBB\xBF";

// The counts 8, 4, 2, 2, 1, 1, 1, 1 add up to 20, so кошка has 8/20 = 40 percent, or 400000 per
// million. Words with equal counts take their ranks in alphabetical order. The cumulative column
// adds up the rows in the order they are listed: by frequency it runs 40, 60, 70, and for the top
// three in alphabetical order 10, 30, 70, ending below 100 because the other words are left out.
const FileCase kFileCases[] = {
    {"CsvByFrequency", OutputFileKind::Csv, u',', false, kOrderByFrequency, 0,
     "Rank,Frequency,Word\r\n"
     "1,8,кошка\r\n"
     "2,4,żółć\r\n"
     "3,2,\"=\"\"007\"\"\"\r\n"
     "4,2,\"=\"\"=1+1\"\"\"\r\n"
     "5,1,\"a,b\"\r\n"
     "6,1,\"say \"\"hi\"\"\"\r\n"
     "7,1,\"two\r\nlines\"\r\n"
     "8,1,λέξη\r\n"},
    {"CsvWithBomAndRelativeColumns", OutputFileKind::CsvWithBom, u',', true, kOrderByFrequency, 0,
     kBom + "Rank,Frequency,Word,Percent,Per million,Cumulative percent\r\n"
            "1,8,кошка,40.0000,400000.00,40.0000\r\n"
            "2,4,żółć,20.0000,200000.00,60.0000\r\n"
            "3,2,\"=\"\"007\"\"\",10.0000,100000.00,70.0000\r\n"
            "4,2,\"=\"\"=1+1\"\"\",10.0000,100000.00,80.0000\r\n"
            "5,1,\"a,b\",5.0000,50000.00,85.0000\r\n"
            "6,1,\"say \"\"hi\"\"\",5.0000,50000.00,90.0000\r\n"
            "7,1,\"two\r\nlines\",5.0000,50000.00,95.0000\r\n"
            "8,1,λέξη,5.0000,50000.00,100.0000\r\n"},
    // With ";" a comma needs no quotes, and the numbers get a decimal comma.
    {"CsvSemicolonAlphabeticalRelative", OutputFileKind::Csv, u';', true, kOrderAlphabetical, 0,
     "Rank;Frequency;Word;Percent;Per million;Cumulative percent\r\n"
     "3;2;\"=\"\"007\"\"\";10,0000;100000,00;10,0000\r\n"
     "4;2;\"=\"\"=1+1\"\"\";10,0000;100000,00;20,0000\r\n"
     "5;1;a,b;5,0000;50000,00;25,0000\r\n"
     "6;1;\"say \"\"hi\"\"\";5,0000;50000,00;30,0000\r\n"
     "7;1;\"two\r\nlines\";5,0000;50000,00;35,0000\r\n"
     "2;4;żółć;20,0000;200000,00;55,0000\r\n"
     "8;1;λέξη;5,0000;50000,00;60,0000\r\n"
     "1;8;кошка;40,0000;400000,00;100,0000\r\n"},
    // The three most frequent words, alphabetically; the shares stay shares of all 20.
    {"CsvTopThreeAlphabetical", OutputFileKind::Csv, u',', true, kOrderAlphabetical, 3,
     "Rank,Frequency,Word,Percent,Per million,Cumulative percent\r\n"
     "3,2,\"=\"\"007\"\"\",10.0000,100000.00,10.0000\r\n"
     "2,4,żółć,20.0000,200000.00,30.0000\r\n"
     "1,8,кошка,40.0000,400000.00,70.0000\r\n"},
    // Without the guard a CSV word is only quoted where CSV needs it.
    {"CsvWithoutGuard", OutputFileKind::Csv, u',', false, kOrderByFrequency, 4,
     "Rank,Frequency,Word\r\n"
     "1,8,кошка\r\n"
     "2,4,żółć\r\n"
     "3,2,007\r\n"
     "4,2,=1+1\r\n",
     false},
    // Words as they are; the line break that no counted word can hold becomes spaces; lines end
    // with LF.
    {"TsvAlphabetical", OutputFileKind::Tsv, u';', false, kOrderAlphabetical, 0,
     "Rank\tFrequency\tWord\n"
     "3\t2\t007\n"
     "4\t2\t=1+1\n"
     "5\t1\ta,b\n"
     "6\t1\tsay \"hi\"\n"
     "7\t1\ttwo  lines\n"
     "2\t4\tżółć\n"
     "8\t1\tλέξη\n"
     "1\t8\tкошка\n"},
    {"TsvTopTwoRelative", OutputFileKind::Tsv, u',', true, kOrderByFrequency, 2,
     "Rank\tFrequency\tWord\tPercent\tPer million\tCumulative percent\n"
     "1\t8\tкошка\t40.0000\t400000.00\t40.0000\n"
     "2\t4\tżółć\t20.0000\t200000.00\t60.0000\n"},
    {"JsonByFrequency", OutputFileKind::Json, u';', false, kOrderByFrequency, 0,
     "[\n"
     "{\"rank\": 1, \"frequency\": 8, \"word\": \"кошка\"},\n"
     "{\"rank\": 2, \"frequency\": 4, \"word\": \"żółć\"},\n"
     "{\"rank\": 3, \"frequency\": 2, \"word\": \"007\"},\n"
     "{\"rank\": 4, \"frequency\": 2, \"word\": \"=1+1\"},\n"
     "{\"rank\": 5, \"frequency\": 1, \"word\": \"a,b\"},\n"
     "{\"rank\": 6, \"frequency\": 1, \"word\": \"say \\\"hi\\\"\"},\n"
     "{\"rank\": 7, \"frequency\": 1, \"word\": \"two\\r\\nlines\"},\n"
     "{\"rank\": 8, \"frequency\": 1, \"word\": \"λέξη\"}\n"
     "]\n"},
    {"JsonTopTwoRelative", OutputFileKind::Json, u';', true, kOrderByFrequency, 2,
     "[\n"
     "{\"rank\": 1, \"frequency\": 8, \"word\": \"кошка\", \"percent\": 40.0000, "
     "\"perMillion\": 400000.00, \"cumulativePercent\": 40.0000},\n"
     "{\"rank\": 2, \"frequency\": 4, \"word\": \"żółć\", \"percent\": 20.0000, "
     "\"perMillion\": 200000.00, \"cumulativePercent\": 60.0000}\n"
     "]\n"},
};

class ColumnFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ColumnFiles, AreExactlyTheExpectedBytes) {
    const FileCase& c = GetParam();
    AwkwardWords words;
    ListingOptions options;
    options.outputFileKind = c.kind;
    options.csvDelimiter = c.delimiter;
    options.chkRelativeColumns = c.relative;
    options.intWordOrder = c.order;
    options.lngTop = c.top;
    options.chkSpreadsheetGuard = c.guard;
    // The display format and the comma layout belong to the Windows-1252 file only.
    options.intDisplayFormat = kFormatWordCommas;
    options.chkOutputWithCommas = true;
    // The bytes are compared in memory, so line ends and the byte-order mark count too.
    EXPECT_EQ(OutputFileBytes(words.data, options), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ColumnFile, ColumnFiles, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& row) {
                             // The name becomes part of the test's name, and GoogleTest accepts
                             // only unique names made of letters, digits and underscores.
                             return std::string(row.param.name);
                         });

// The stop flag is up before writing begins, so one entry of the eight comes out. What has to hold
// is that the text still parses: no comma after that entry, and the closing bracket in place.
TEST(ColumnFile, AStoppedJsonFileIsStillAnArray) {
    AwkwardWords words;
    ListingOptions options;
    options.outputFileKind = OutputFileKind::Json;
    options.intWordOrder = kOrderByFrequency;
    RunControl run;
    run.blnStop = true;  // the listing checks after each entry
    EXPECT_EQ(OutputFileBytes(words.data, options, &run),
              "[\n{\"rank\": 1, \"frequency\": 8, \"word\": \"кошка\"}\n]\n");
}

// The top three are кошка, żółć and 007. Each letter without a place in the code page becomes one
// "?", so кошка gives five of them and żółć gives "?", the byte F3, and two more. The heading's 10
// does not come from the listed rows, whose longest word has 5 characters; it fits "two", CR, LF
// and "lines", which the limit of three leaves out.
TEST(AnsiFileOfTheSameWords, LosesTheLettersItCannotHoldAndCountsTheirWords) {
    AwkwardWords words;
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    options.intDisplayFormat = kFormatWord;
    options.lngTop = 3;
    TempFolder folder;
    OutputFileResult result = WriteOutputFile(folder.File("out.txt"), words.data, options);
    EXPECT_FALSE(result.error);
    // ó is in Windows-1252; ż, ł, ć and the Cyrillic letters are not.
    EXPECT_EQ(ReadWholeFile(folder.File("out.txt")),
              "\"To open this file in Excel state that it is delimited by spaces.\r\n"
              "\"Set File Origin: Windows (ANSI) & Text qualifier: double-quote.\r\n\r\n"
              "Word (longest has 10 characters)\r\n?????\r\n?\xF3??\r\n007\r\n");
    // Words are counted, not letters: eight letters were lost here, in two words.
    EXPECT_EQ(result.lngUnrepresentableWords, 2);

    // The same options object is changed step by step from here on, so each write also keeps
    // whatever the earlier steps set.
    options.lngTop = 0;
    options.intDisplayFormat = kFormatWordCommas;
    OutputFileResult all = WriteOutputFile(folder.File("out.txt"), words.data, options);
    EXPECT_EQ(all.lngUnrepresentableWords, 3);  // λέξη too
    // Formats without the word lose nothing.
    options.intDisplayFormat = 2;
    EXPECT_EQ(WriteOutputFile(folder.File("out.txt"), words.data, options).lngUnrepresentableWords,
              0);
    // The UTF-8 kinds keep every word.
    options.outputFileKind = OutputFileKind::Csv;
    EXPECT_EQ(WriteOutputFile(folder.File("out.txt"), words.data, options).lngUnrepresentableWords,
              0);
}

// Only the opening depends on the number, "word has" against "words have"; the rest of the
// sentence is the same for one word and for several.
TEST(AnsiFileOfTheSameWords, NoticeSaysHowManyAndSuggestsUtf8) {
    EXPECT_EQ(UnrepresentableWordsNotice(1),
              u"1 listed word has characters that the Windows (ANSI) output file cannot hold; "
              u"they were written as \"?\". The UTF-8 output file formats (CSV, TSV, JSON) keep "
              u"every word intact.");
    EXPECT_EQ(UnrepresentableWordsNotice(3),
              u"3 listed words have characters that the Windows (ANSI) output file cannot hold; "
              u"they were written as \"?\". The UTF-8 output file formats (CSV, TSV, JSON) keep "
              u"every word intact.");
}

// On Linux /dev/full can be opened like a file, but writing to it fails for lack of space. The
// failure therefore comes after a successful open, and with a table this short a buffered stream
// may notice it only when it is flushed. It has to reach the result as an error, with the written
// flag left false.
TEST(ColumnFile, ATableThatCannotBeWrittenIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    AwkwardWords words;
    ListingOptions options;
    options.outputFileKind = OutputFileKind::Json;
    OutputFileResult result = WriteOutputFile("/dev/full", words.data, options);
    EXPECT_EQ(result.error, (SystemError{61, u"Disk full"}));
    EXPECT_FALSE(result.blnOutputFileWritten);
}

// The text is UTF-8 and is converted before the check, so characters beyond 16 bits arrive there
// as two units.
struct TextCase {
    const char* text;
    bool converted;
};

// Signs such as =, +, -, @ and # count at the start only: "=1+1" is converted, "x=y" and "e-mail"
// are not. A digit counts inside a word as well, in any of the scripts tried here. The truth words
// count as whole words in upper, lower or mixed case, so "truer" is left alone.
TEST(SpreadsheetText, TextsASpreadsheetWouldTakeForSomethingElse) {
    // Some literals are split because a hex escape runs on over every hex digit that follows:
    // "\x9D" directly before "a" would be read as one longer escape. The bold digit 0 is D835 DFCE
    // in UTF-16 and the bold letter A is D835 DC00; the first unit is the same, so only the whole
    // code point tells digit from letter.
    const TextCase cases[] = {
        {"007", true},
        {"1-2", true},
        {"12:30", true},
        {"3.14", true},
        {"1e5", true},
        {"2nd", true},
        {"=1+1", true},
        {"+one", true},
        {"-two", true},
        {"@user", true},
        {"#N/A", true},
        {"TRUE", true},
        {"false", true},
        {"Wahr", true},
        {"faux", true},
        {"falso", true},
        {"\xEF\xBC\x9D"
         "a",
         true},                      // full-width =
        {"\xD9\xA1\xD9\xA2", true},  // Arabic-Indic digits
        // Regression: the check looked at UTF-16 units one by one, and missed a full-width #
        // and the digits outside the 16-bit range.
        {"\xEF\xBC\x83N/A", true},  // full-width #
        {"ab\xF0\x9D\x9F\x8E\xF0\x9D\x9F\x8F"
         "cd",
         true},                       // mathematical bold 0 and 1
        {"\xF0\x91\x81\xA7x", true},  // Brahmi digit zero
        {"\xF0\x9D\x90\x80"
         "bc",
         false},  // mathematical bold A is a letter
        {"\tx", true},
        {"the", false},
        {"café", false},
        {"e-mail", false},
        {"don't", false},
        {"x=y", false},
        {"a@b", false},
        {"truer", false},
        {"żółć", false},
        {"", false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpreadsheetWouldConvert(U(c.text)), c.converted);
    }
    // The digits inside make this text need the guard, although it starts with a letter. Its own
    // quotes are doubled and the whole is wrapped as a formula that yields the text. CSV quoting
    // then doubles the quotes once more: 007 becomes ="007" and, in the file, "=""007""".
    EXPECT_EQ(SpreadsheetSafeText(u"say \"007\""), u"=\"say \"\"007\"\"\"");
    EXPECT_EQ(SpreadsheetSafeText(u"word"), u"word");
}

// A field is quoted if it holds the delimiter in use, a quote, a CR or an LF. The delimiter has to
// be passed in because the same text can need quotes with one and not with the other.
TEST(ColumnFile, CsvFieldsAreQuotedOnlyWhereNeeded) {
    EXPECT_EQ(CsvField(u"plain word", u','), u"plain word");
    EXPECT_EQ(CsvField(u"a,b", u','), u"\"a,b\"");
    EXPECT_EQ(CsvField(u"a,b", u';'), u"a,b");
    EXPECT_EQ(CsvField(u"a;b", u';'), u"\"a;b\"");
    // Four quotes for one: the opening quote, the field's own quote doubled, and the closing
    // quote.
    EXPECT_EQ(CsvField(u"\"", u','), u"\"\"\"\"");
    EXPECT_EQ(CsvField(u"a\rb", u','), u"\"a\rb\"");
    EXPECT_EQ(CsvField(u"a\nb", u';'), u"\"a\nb\"");
}

TEST(ColumnFile, JsonStringsEscapeWhatJsonAndJavaScriptNeed) {
    EXPECT_EQ(JsonString(u"back\\slash \"q\""), u"\"back\\\\slash \\\"q\\\"\"");
    EXPECT_EQ(JsonString(u"\t\b\f\x01\x1F"), u"\"\\t\\b\\f\\u0001\\u001f\"");
    EXPECT_EQ(JsonString(u"a\u2028b\u2029"), u"\"a\\u2028b\\u2029\"");
    EXPECT_EQ(JsonString(U("λέξη/€")), U("\"λέξη/€\""));
}

}  // namespace
}  // namespace zqf
