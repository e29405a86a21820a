// zqf-count's output file on a full disk: the list goes to a temporary file that replaces the
// output file only when complete, so the previous file survives a failed write. Shown on a small
// tmpfs where the test may mount one, and always with a write failure put in by the test.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/support/RunCount.h"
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

// The run's check makes the output file; with nothing to list it wrote none and left the empty
// file it had made.
TEST(OutputFileReplacement, NoWordsLeavesNoNewFile) {
    TempFolder folder;
    const std::string input = folder.Write("short.txt", "a an to\n");
    RunResult result = RunCount({"-o", folder.File("list.txt"), input});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "No words satisfying the conditions were found.\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("list.txt")));
}

}  // namespace
}  // namespace zqf
