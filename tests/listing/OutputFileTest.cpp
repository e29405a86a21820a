// Writing the output file to disk, its failures, and the UTF-8 stream of the command line.
#include <gtest/gtest.h>

#include "listing/OutputFile.h"
#include "listing/StreamListing.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Sends one small word list down two paths: through WriteOutputFile to a real file, and through a
// WordLister into a StreamListing that hands UTF-8 chunks to a callback. The list holds one word
// that fits Windows-1252 and one that does not, so the two encodings give different bytes. File
// failures are checked as error numbers with their descriptions, together with the flag that says
// whether a file was written. The questions asked before writing are checked without touching the
// target file.
struct TwoWords {
    TwoWords() {
        entries.resize(3);
        // Entry 0 stays unused, since index 0 ends the frequency chain. After the two word forms
        // come frequency, rank and the index of the next entry by frequency, so this one leads on
        // to entry 2.
        entries[1] = {U("café"), U("cafe"), 2, 1, 2, true};
        entries[2] = {u"\u4E2Dword", u"\u4E2Dword", 1, 2, 0, true};
        data = ListingData::Of(entries);
        data.lngNumWordsIncluded = 2;
        data.lngFirstFreq = 1;
        data.lngMaxFrequency = 2;
        data.intMaxWordLengthFound = 5;
    }
    std::vector<WordEntry> entries;
    ListingData data;
};

class OutputFileOnDisk : public ::testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(OutputFileOnDisk, WritesWindows1252AndReplacesTheOldFile) {
    TwoWords words;
    ListingOptions options;
    options.intDisplayFormat = kFormatWord;
    std::string path = folder.File("out.txt");
    // The old file is far longer than the new text, so leftover bytes would show if the file were
    // not cut to its new length.
    folder.Write("out.txt", std::string(100000, 'x'));
    OutputFileResult result = WriteOutputFile(path, words.data, options);
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.blnOutputFileWritten);
    std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes, OutputFileBytes(words.data, options));
    // é is one byte; a character the code page lacks becomes "?".
    EXPECT_TRUE(bytes.ends_with("Word (longest has 5 characters)\r\ncaf\xE9\r\n?word\r\n"));
}

TEST_F(OutputFileOnDisk, FailuresGiveTheErrorNumberAndDescription) {
    TwoWords words;
    OutputFileResult missingFolder =
        WriteOutputFile(folder.File("no-such-folder/out.txt"), words.data, {});
    EXPECT_EQ(missingFolder.error, (SystemError{76, u"Path not found"}));
    EXPECT_FALSE(missingFolder.blnOutputFileWritten);
    OutputFileResult aFolder = WriteOutputFile(folder.Path(), words.data, {});
    EXPECT_EQ(aFolder.error, (SystemError{75, u"Path/File access error"}));
}

TEST_F(OutputFileOnDisk, AFullDiskIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TwoWords words;
    // This device opens normally and fails on writing, so the error has to be noticed after a
    // successful open.
    OutputFileResult result = WriteOutputFile("/dev/full", words.data, {});
    EXPECT_EQ(result.error, (SystemError{61, u"Disk full"}));
    EXPECT_FALSE(result.blnOutputFileWritten);
}

TEST_F(OutputFileOnDisk, OverwriteQuestionAndTheFolderOfTheAnswer) {
    InputBoxRequest question = OverwriteQuestion(u"/tmp/out.txt");
    EXPECT_EQ(question.title, u"The output file exists.");
    EXPECT_EQ(question.prompt,
              u"To overwrite the current output file click on 'OK'.\r\n"
              u"To write to a different file edit the filepath below.\r\n"
              u"To disable output to file click on 'Cancel'.\r\n\r\n"
              u"(This 'warn on overwrite' can be disabled\r\nin the 'Settings' window.)");
    EXPECT_EQ(question.defaultAnswer, u"/tmp/out.txt");
    // Only the folder part has to exist: new.txt itself was never created.
    EXPECT_TRUE(OutputFolderExists(U(folder.File("new.txt"))));
    EXPECT_FALSE(OutputFolderExists(U(folder.File("missing/new.txt"))));
    EXPECT_FALSE(OutputFolderExists(u"new.txt"));  // a bare name has no folder
}

TEST(StreamListing, GivesTheBoxLinesAsUtf8WithLf) {
    TwoWords words;
    std::string out;
    auto write = [&out](std::string_view chunk) {
        out += chunk;
        return true;
    };
    ListingOptions options;
    options.intWordOrder = kOrderByFrequency;
    StreamListing lines(write, false);
    WordLister(words.data, options, lines).ListInChosenOrder();
    EXPECT_EQ(out,
              "   Rank    Freq  Word (longest has 5 characters)\n"
              "      1       2  caf\xC3\xA9\n"
              "      2       1  \xE4\xB8\xADword\n");
    // Both listings append to the same string through the same callback, so the first text must go
    // before the second run.
    out.clear();
    options.intDisplayFormat = kFormatWordCommas;
    StreamListing oneLine(write, true);
    WordLister(words.data, options, oneLine).ListInChosenOrder();
    EXPECT_EQ(out, "caf\xC3\xA9, \xE4\xB8\xADword\n");
}

}  // namespace
}  // namespace zqf
