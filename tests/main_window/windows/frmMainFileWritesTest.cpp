// The window's writes when they fail: the output file, the state file and a settings file on a
// full disk (a small tmpfs where the test may mount one, and always a write failure put in by
// the test) and the output file under a signal part way. Each time the previous file stays as it
// was, and the message says truthfully what became of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CountWindowFixture.h"
#include "services/FileReplacement.h"
#include "services/TemporaryPaths.h"

namespace zqf {
namespace {

// 17576 distinct words of six letters: the list runs to some 400 KB.
std::string ManyWords() {
    std::string text;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            for (char c = 'a'; c <= 'z'; ++c) text += std::string("zoa") + a + b + c + ' ';
            text += "\r\n";
        }
    }
    return text;
}

const std::string kPrevious = "\"the previous file\r\n";

// Writes that fail with a full disk once room bytes have gone, for the test's life.
class DiskFillsAfter {
  public:
    explicit DiskFillsAfter(size_t room) : saved_(FileWriteSeams()), room_(room) {
        FileWriteSeams().write = [this](int fd, const void* bytes, size_t count) -> ssize_t {
            if (room_ == 0) {
                errno = ENOSPC;
                return -1;
            }
            const size_t taken = std::min(room_, count);
            room_ -= taken;
            return ::write(fd, bytes, taken);
        };
    }
    ~DiskFillsAfter() { FileWriteSeams() = saved_; }
    DiskFillsAfter(const DiskFillsAfter&) = delete;
    DiskFillsAfter& operator=(const DiskFillsAfter&) = delete;

  private:
    FileReplacementSeams saved_;
    size_t room_;
};

// A small tmpfs of its own, where the test may mount one (as root).
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const std::string& folder) : folder_(folder) {
        std::filesystem::create_directory(folder_);
        mounted_ =
            ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
        if (!mounted_) reason_ = std::strerror(errno);
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

class frmMainFileWritesTest : public CountWindowFixture {
  protected:
    // Words are not shown as they are found (which would ask to tick the box).
    frmMainFileWritesTest() { main->chkSuppressWords.SetValue(1); }

    std::string StatePath() const { return folders.ConfigHome() + "/zqf/zqf.usr"; }

    // A count of many words into the output file at path, which holds the previous file.
    std::vector<std::u16string> CountInto(const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kPrevious;
        ChooseInputFile(Write("words.txt", ManyWords()));
        main->txbFile(1).SetText(U(path));
        BoxTexts();
        ClickCount();
        return BoxTexts();
    }

    // The output file's failure: its message, the previous file whole, nothing else left.
    void ExpectOutputFileKept(const std::string& folder, const std::string& path) {
        EXPECT_EQ(CountInto(path),
                  std::vector<std::u16string>{u"At ListWords error #61.\r\nDescription: Disk "
                                              u"full; the output file is left as it was"});
        EXPECT_EQ(ReadWholeFile(path), kPrevious);
        EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"list.txt"});
        EXPECT_FALSE(main->Listing().blnOutputFileWritten);
    }
};

TEST_F(frmMainFileWritesTest, AFullDiskKeepsThePreviousOutputFile) {
    const std::string out = files.File("out");
    std::filesystem::create_directory(out);
    {
        DiskFillsAfter full(100000);
        ExpectOutputFileKept(out, out + "/list.txt");
    }
    SmallFileSystem small(files.File("small"));
    if (!small.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << small.Reason();
    ExpectOutputFileKept(files.File("small"), files.File("small/list.txt"));
}

// A file in a folder that takes no new file would have been written in place; the count is
// refused before it starts, and the report says why and that the file is as it was.
TEST_F(frmMainFileWritesTest, AFolderThatTakesNoNewFileIsRefusedBeforeTheCount) {
    const std::string path = Write("kept.txt", kPrevious);
    FileReplacementSeams saved = FileWriteSeams();
    FileWriteSeams().open = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    // Nothing is counted: the table keeps what it held (the common words read last).
    const int64_t wordsBefore = main->Table().lngNumWords;
    const std::vector<std::u16string> boxes = CountInto(path);
    FileWriteSeams() = saved;
    EXPECT_EQ(boxes, std::vector<std::u16string>{
                         u"At DoIt error #70.\r\nDescription: Permission denied: the folder of " +
                         U(path) +
                         u" takes no new file, and the file is only ever replaced by a complete "
                         u"new one written beside it; it is left as it was"});
    EXPECT_EQ(Output(), u"") << "not the hint about a file another program holds";
    EXPECT_EQ(main->Table().lngNumWords, wordsBefore);
    EXPECT_EQ(ReadWholeFile(path), kPrevious);
}

TEST_F(frmMainFileWritesTest, AFullDiskKeepsThePreviousStateAndSettingsFiles) {
    std::ofstream(StatePath(), std::ios::binary | std::ios::trunc) << kPrevious;
    const std::string settings = Write("mine.zqf", kPrevious);
    main->Params().txbWordsToIgnore.SetText(std::u16string(5000, u'w'));
    DiskFillsAfter full(1000);
    ASSERT_TRUE(user.Click(main->cmdSaveState));
    ASSERT_EQ(BoxTexts(),
              std::vector<std::u16string>{u"Error when attempting to save settings: Disk full"});
    EXPECT_EQ(ReadWholeFile(StatePath()), kPrevious);
    EXPECT_EQ(FolderEntries(folders.ConfigHome() + "/zqf"), std::vector<std::string>{"zqf.usr"});

    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    platform.QueueFileDialogAnswer(U(settings));
    ASSERT_TRUE(user.Click(main->Params().cmdSaveLoadState(0)));
    ASSERT_EQ(BoxTexts(),
              std::vector<std::u16string>{u"Error when attempting to save settings: Disk full"});
    EXPECT_EQ(messages.shown.back().title, u"Save settings");
    EXPECT_EQ(main->Params().lblParameters.Caption(), u"Error saving to");
    EXPECT_EQ(ReadWholeFile(settings), kPrevious);
}

// An input file truncated while it was read gave its words as if nothing had happened; the
// report says now that it changed, and names it, and the words read before are listed.
TEST_F(frmMainFileWritesTest, AnInputFileThatChangesWhileItIsReadIsReported) {
    const std::string text = ManyWords();
    const std::string input = Write("words.txt", text);
    ChooseInputFile(input);
    main->txbFile(1).SetText(U(files.File("list.txt")));
    platform.SetEveryYieldServes(true);
    platform.ScheduleWhen([&] { return Scanning(100); },
                          [&] { std::filesystem::resize_file(input, text.size() / 4); });
    BoxTexts();
    ClickCount();
    const std::vector<std::u16string> boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0],
              u"At DoItFromFile error #75.\r\nDescription: The input file changed "
              u"while it was read (it became shorter): " +
                  U(input));
    // The words read before the change was seen (here the file's one block, read whole before
    // it shrank) are listed.
    EXPECT_GT(main->Table().lngNumWords, 100);
    EXPECT_TRUE(main->Listing().blnOutputFileWritten);
}

// A signal part way through the output file ends the program (the window has no handler of its
// own): the previous file is whole, and the temporary file it left, named after the process, is
// swept by the next write of that file once its process is gone.
TEST_F(frmMainFileWritesTest, ASignalWhileTheOutputFileIsWrittenKeepsThePreviousOne) {
    const std::string folder = files.File("signalled");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/list.txt";
    std::ofstream(path, std::ios::binary) << kPrevious;
    ChooseInputFile(Write("words.txt", ManyWords()));
    main->txbFile(1).SetText(U(path));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Slow writes, the first of them told to the test.
        FileWriteSeams().write = [&](int fd, const void* bytes, size_t count) -> ssize_t {
            const char tick = 1;
            (void)!::write(ready[1], &tick, 1);
            ::usleep(20000);
            return ::write(fd, bytes, std::min<size_t>(count, 4096));
        };
        user.Click(main->cmdListWords);
        ::_exit(0);
    }
    ::close(ready[1]);
    char tick = 0;
    ASSERT_EQ(::read(ready[0], &tick, 1), 1) << "the list began to be written";
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadWholeFile(path), kPrevious);
    const std::vector<std::string> left = FolderEntries(folder);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].rfind(".list.txt.zqf-" + std::to_string(child) + "-", 0), 0u) << left[0];

    const int64_t age = LeftoverAgeSeconds();
    LeftoverAgeSeconds() = 0;
    ClickCount();
    LeftoverAgeSeconds() = age;
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"list.txt"});
    EXPECT_TRUE(main->Listing().blnOutputFileWritten);
    EXPECT_NE(ReadWholeFile(path), kPrevious);
}

}  // namespace
}  // namespace zqf
