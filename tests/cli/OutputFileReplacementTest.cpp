// zqf-count's output file on a full disk: the list goes to a temporary file that replaces the
// output file only when complete, so the previous file survives a failed write; a folder that
// takes no new file is refused before the count; another run's list is never removed; and an
// input file that changes while it is read is an error of its own. Shown on a small
// tmpfs where the test may mount one, and always with a write failure put in by the test.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CountCommand.h"
#include "cli/support/RunCount.h"
#include "input/TextFileClassification.h"
#include "services/FileReplacement.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// 17576 distinct words of six letters: the list runs to some 300 KB.
std::string ManyWords() {
    std::string text;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            for (char c = 'a'; c <= 'z'; ++c) text += std::string("zoa") + a + b + c + ' ';
            text += "\n";
        }
    }
    return text;
}

// The previous list stays whole, nothing else is left in its folder, and the message names the
// file and the reason.
void ExpectPreviousFileKept(const std::string& folder, const std::string& input) {
    const std::string list = folder + "/list.txt";
    const std::string previous = "\"the previous list\r\n";
    {
        std::FILE* file = std::fopen(list.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(previous.data(), 1, previous.size(), file);
        std::fclose(file);
    }
    RunResult result = RunCount({"-o", list, input});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "zqf-count: " + list +
                              ": Output file cannot be written: Disk full (error #61); the file "
                              "is left as it was.\n");
    EXPECT_EQ(ReadWholeFile(list), previous);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"list.txt"});
}

TEST(OutputFileReplacement, FullTmpfsKeepsThePreviousFile) {
    TempFolder folder;
    const std::string input = folder.Write("words.txt", ManyWords());
    const std::string small = folder.File("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    ExpectPreviousFileKept(small, input);
    ::umount2(small.c_str(), MNT_DETACH);
}

TEST(OutputFileReplacement, InjectedWriteFailureKeepsThePreviousFile) {
    TempFolder folder;
    const std::string input = folder.Write("words.txt", ManyWords());
    const std::string out = folder.File("out");
    std::filesystem::create_directory(out);
    FileReplacementSeams saved = FileWriteSeams();
    size_t room = 100000;  // the disk fills part way through the list
    FileWriteSeams().write = [&room](int fd, const void* bytes, size_t count) -> ssize_t {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t taken = std::min(room, count);
        room -= taken;
        return ::write(fd, bytes, taken);
    };
    ExpectPreviousFileKept(out, input);
    FileWriteSeams() = saved;
    RunResult written = RunCount({"-o", out + "/list.txt", input});
    EXPECT_EQ(written.status, 0);
    EXPECT_GT(ReadWholeFile(out + "/list.txt").size(), 300000u);
}

// The run's check makes nothing at the output file's path; with nothing to list no file is left.
TEST(OutputFileReplacement, NoWordsLeavesNoNewFile) {
    TempFolder folder;
    const std::string input = folder.Write("short.txt", "a an to\n");
    RunResult result = RunCount({"-o", folder.File("list.txt"), input});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "No words satisfying the conditions were found.\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("list.txt")));
}

// Standard error that runs an action at its first write: another program at work while this
// run is between its check of the output file and its end.
class ActionAtFirstWrite : public std::stringbuf {
  public:
    explicit ActionAtFirstWrite(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        Act();
        return std::stringbuf::xsputn(bytes, count);
    }
    int_type overflow(int_type c) override {
        Act();
        return std::stringbuf::overflow(c);
    }

  private:
    void Act() {
        if (action_) std::exchange(action_, nullptr)();
    }
    std::function<void()> action_;
};

// Run A made the empty output file at its start-of-run check and removed it by name when it
// ended with nothing to list; run B's complete list, written there meanwhile, was removed with
// it. A's check makes nothing now, so B's list stays.
TEST(OutputFileReplacement, ARunWithNothingToListLeavesAnotherRunsListInPlace) {
    TempFolder folder;
    // Lines ending in CR alone: the run's notice about them comes between its check and its end.
    const std::string input = folder.Write("short.txt", "a an to\ron it\r");
    const std::string list = folder.File("list.txt");
    blnMacNoticeShown = false;
    ActionAtFirstWrite errBuffer([&] {
        // Run B's list arrives whole, as a replacement does it.
        folder.Write("b.tmp", "\"run B's list\r\n");
        std::filesystem::rename(folder.File("b.tmp"), list);
    });
    std::istringstream in;
    std::ostringstream out;
    std::ostream err(&errBuffer);
    EXPECT_EQ(RunCountCommand({"-o", list, input}, in, out, err), 0);
    EXPECT_TRUE(errBuffer.str().ends_with("No words satisfying the conditions were found.\n"))
        << errBuffer.str();
    EXPECT_EQ(ReadWholeFile(list), "\"run B's list\r\n");
}

// A file whose folder takes no new file would be written in place; it is refused before the
// count instead, and says why and what became of the file.
TEST(OutputFileReplacement, AFolderThatTakesNoNewFileIsRefusedBeforeTheCount) {
    TempFolder folder;
    const std::string input = folder.Write("words.txt", ManyWords());
    const std::string list = folder.Write("list.txt", "\"the previous list\r\n");
    FileReplacementSeams saved = FileWriteSeams();
    FileWriteSeams().open = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    RunResult result = RunCount({"-o", list, input});
    FileWriteSeams() = saved;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "zqf-count: " + list +
                  ": Output file cannot be replaced: its folder takes no new file (Permission "
                  "denied (error #70)), and the list is only ever written to a new file beside "
                  "it that replaces it when complete; nothing was counted, and the file is left "
                  "as it was.\n");
    EXPECT_EQ(ReadWholeFile(list), "\"the previous list\r\n");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"list.txt", "words.txt"}));
}

// A device is written directly: after a failed write the message does not claim that it is as
// it was.
TEST(OutputFileReplacement, AFailedDeviceSaysPartOfTheListMayHaveReachedIt) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempFolder folder;
    const std::string input = folder.Write("words.txt", ManyWords());
    RunResult result = RunCount({"-o", "/dev/full", input});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "zqf-count: /dev/full: Output file cannot be written: Disk full (error #61); part of "
              "the list may have reached it.\n");
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// A file that grew while it was read was counted as if nothing had happened, with status 0; it
// is an error of the reading now, with its own notice: the words read before are listed.
TEST(InputFileChange, AFileThatGrowsWhileItIsReadIsAnErrorThatNamesIt) {
    TempFolder folder;
    std::string text;
    while (text.size() < 600000) text += "the harbour and the ships\r";
    const std::string input = folder.Write("growing.txt", text);
    blnMacNoticeShown = false;
    // Its notice about the CR line ends comes before the reading: the file grows then.
    ActionAtFirstWrite errBuffer(
        [&] { std::ofstream(input, std::ios::binary | std::ios::app) << "more words\r"; });
    std::istringstream in;
    std::ostringstream out;
    std::ostream err(&errBuffer);
    EXPECT_EQ(RunCountCommand({"--format", "9", input}, in, out, err), 1);
    EXPECT_TRUE(errBuffer.str().ends_with(
        "zqf-count: " + input +
        ": Input file changed while it was read: it grew; the words read before the change was "
        "seen are listed.\n"))
        << errBuffer.str();
    EXPECT_EQ(out.str(), "and, harbour, ships, the\n");
}

// A small file is read whole when it is classified; one that grows after that, before its
// words are read, is read again, so that the change is seen as in a large file.
TEST(InputFileChange, ASmallFileThatGrowsAfterItsClassificationIsAnError) {
    TempFolder folder;
    const std::string input = folder.Write("small.txt", "the harbour\rand the ships\r");
    blnMacNoticeShown = false;
    ActionAtFirstWrite errBuffer(
        [&] { std::ofstream(input, std::ios::binary | std::ios::app) << "more words\r"; });
    std::istringstream in;
    std::ostringstream out;
    std::ostream err(&errBuffer);
    EXPECT_EQ(RunCountCommand({"--format", "9", input}, in, out, err), 1);
    EXPECT_NE(errBuffer.str().find(input + ": Input file changed while it was read: it grew"),
              std::string::npos)
        << errBuffer.str();
}

}  // namespace
}  // namespace zqf

namespace zqf {
namespace {

// When memory ran out the words counted so far were listed as if they were the count, replacing
// the previous output file with a partial list that did not say so (and the totals described
// more words than were listed). Nothing is listed now: the previous file stays, the status is 1,
// and the message says how far the count got.
TEST(OutOfMemory, NothingIsListedAndThePreviousOutputFileStays) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word" + std::string(1, static_cast<char>('a' + i % 26)) +
                std::string(1, static_cast<char>('a' + i / 26)) + "\r\n";
    const std::string input = folder.Write("words.txt", text);
    const std::string list = folder.Write("list.txt", "\"the previous list\r\n");
    CountCommandEnvironment environment;
    environment.tableWordLimit = 10;
    const auto run = [&](const std::vector<std::string>& args, const std::string& stdinText) {
        return RunCount(args, stdinText, environment);
    };
    // The eleventh word is the one that does not fit: the lines up to it are read.
    const std::string howFar =
        "Out of memory (error #7) after 88 bytes with 10 different words counted; nothing was "
        "listed";
    const RunResult toFile = run({"-o", list, input}, "");
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err,
              "zqf-count: " + input + ": " + howFar + ", and the output file is left as it was.\n");
    EXPECT_EQ(ReadWholeFile(list), "\"the previous list\r\n");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"list.txt", "words.txt"}));

    const RunResult listing = run({"-"}, text);
    EXPECT_EQ(listing.status, 1);
    EXPECT_EQ(listing.out, "");
    EXPECT_EQ(listing.err, "zqf-count: standard input: " + howFar + ".\n");

    const RunResult corpus = run({input, input + "/../words.txt", "-o", list}, "");
    EXPECT_EQ(corpus.status, 1);
    EXPECT_EQ(ReadWholeFile(list), "\"the previous list\r\n");
}

}  // namespace
}  // namespace zqf
