// Replacing a file through a temporary file in its folder: the new content arrives whole or not
// at all, the file keeps its permissions, a link keeps pointing at it, what cannot be replaced
// (a device) is written directly, a file whose folder takes no new file is never written in
// place, and what a killed process left is swept later.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "services/CodePage.h"
#include "services/FileReplacement.h"
#include "services/TemporaryPaths.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

TEST(FileReplacement, NewContentReplacesTheFileWhole) {
    TempFolder folder;
    const std::string path = folder.Write("list.txt", "old content");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    FileReplacement file(path);
    ASSERT_FALSE(file.Begin());
    EXPECT_FALSE(file.Write("new "));
    EXPECT_EQ(FolderEntries(folder.Path()).size(), 2u)
        << "the temporary file sits beside the target";
    EXPECT_EQ(ReadWholeFile(path), "old content") << "nothing changes before the commit";
    EXPECT_FALSE(file.Write("content"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadWholeFile(path), "new content");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"list.txt"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    EXPECT_FALSE(ReplaceFile(folder.File("new.txt"), "made"));
    EXPECT_EQ(ReadWholeFile(folder.File("new.txt")), "made");
}

TEST(FileReplacement, FailedOrAbandonedWritesKeepThePreviousFile) {
    TempFolder folder;
    const std::string path = folder.Write("list.txt", "previous");
    FileReplacementSeams saved = FileWriteSeams();
    FileWriteSeams().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    EXPECT_EQ(ReplaceFile(path, "lost"), (SystemError{61, u"Disk full"}));
    FileWriteSeams() = saved;
    EXPECT_EQ(ReadWholeFile(path), "previous");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"list.txt"});

    {
        FileReplacement abandoned(path);
        ASSERT_FALSE(abandoned.Begin());
        EXPECT_FALSE(abandoned.Write("half"));
    }
    EXPECT_EQ(ReadWholeFile(path), "previous");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"list.txt"});
}

TEST(FileReplacement, LinksDevicesFoldersAndMissingFolders) {
    TempFolder folder;
    const std::string target = folder.Write("real.txt", "old");
    const std::string link = folder.File("link.txt");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(ReplaceFile(link, "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(target), "through the link");

    EXPECT_FALSE(ReplaceFile("/dev/null", "gone"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    EXPECT_EQ(ReplaceFile(folder.Path(), "x"), (SystemError{75, u"Path/File access error"}));
    EXPECT_EQ(ReplaceFile(folder.File("gone/list.txt"), "x"), (SystemError{76, u"Path not found"}));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(FileReplacement, ReadOnlyFilesAndFolders) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    TempFolder folder;
    const std::string locked = folder.Write("locked.txt", "kept");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFile(locked, "x"), (SystemError{70, u"Permission denied"}));
    EXPECT_EQ(ReadWholeFile(locked), "kept");
    const std::string shared = folder.File("shared");
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0555), 0);
    EXPECT_EQ(ReplaceFile(shared + "/other.txt", "x"), (SystemError{70, u"Permission denied"}));
    ::chmod(shared.c_str(), 0755);
}

// Makes the temporary file's creation fail as a folder that takes no new file does, for root
// too (whom a folder's permissions never stop).
class FolderTakesNoNewFile {
  public:
    FolderTakesNoNewFile() : saved_(FileWriteSeams()) {
        FileWriteSeams().open = [](const char*, int, mode_t) {
            errno = EACCES;
            return -1;
        };
    }
    ~FolderTakesNoNewFile() { FileWriteSeams() = saved_; }
    FolderTakesNoNewFile(const FolderTakesNoNewFile&) = delete;
    FolderTakesNoNewFile& operator=(const FolderTakesNoNewFile&) = delete;

  private:
    FileReplacementSeams saved_;
};

// A writable file in a folder that takes no new file was written in place (emptied first), so a
// full disk or a signal left half a list where the previous one had been, and the message said
// the file was left as it was. It is refused now, before a byte is written.
TEST(FileReplacement, AFileWhoseFolderTakesNoNewFileIsNeverWrittenInPlace) {
    TempFolder folder;
    const std::string path = folder.Write("list.txt", "the previous list");
    FolderTakesNoNewFile refusing;
    const std::u16string expected =
        u"Permission denied: the folder of " + Utf8ToUtf16(path) +
        u" takes no new file, and the file is only ever replaced by a complete new one written "
        u"beside it; it is left as it was";
    FileReplacement file(path);
    EXPECT_EQ(file.Begin(), (SystemError{70, expected}));
    EXPECT_TRUE(file.FolderTakesNoNewFile());
    EXPECT_TRUE(file.Write("new"));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadWholeFile(path), "the previous list");

    // The check before a run says the same, and makes nothing.
    const ReplacementProblem checked = CheckFileReplacement(path);
    EXPECT_TRUE(checked.folderTakesNoNewFile);
    EXPECT_EQ(checked.error, (SystemError{70, expected}));
    EXPECT_EQ(CheckFileReplacement(folder.File("new.txt")).error,
              (SystemError{70, u"Permission denied"}));
    EXPECT_FALSE(CheckFileReplacement(folder.File("new.txt")).folderTakesNoNewFile);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"list.txt"});
}

// The start-of-run check opened the output file for appending, which made it when it did not
// exist, and removed it again by name: another run's complete list written there meanwhile was
// removed with it. The check makes nothing at the path now.
TEST(FileReplacement, TheCheckBeforeARunMakesNothingAtThePath) {
    TempFolder folder;
    const std::string path = folder.File("list.txt");
    std::vector<std::string> seen;
    FileReplacementSeams saved = FileWriteSeams();
    FileWriteSeams().open = [&](const char* made, int flags, mode_t mode) {
        seen.emplace_back(made);
        return ::open(made, flags, mode);
    };
    EXPECT_FALSE(CheckFileReplacement(path));
    FileWriteSeams() = saved;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], path) << "the folder is tried with a temporary file of its own";
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());

    folder.Write("list.txt", "another run's list");
    EXPECT_FALSE(CheckFileReplacement(path));
    EXPECT_EQ(ReadWholeFile(path), "another run's list");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"list.txt"});
    EXPECT_EQ(CheckFileReplacement(folder.Path()).error,
              (SystemError{75, u"Path/File access error"}));
    EXPECT_EQ(CheckFileReplacement(folder.File("gone/list.txt")).error,
              (SystemError{76, u"Path not found"}));
    EXPECT_FALSE(CheckFileReplacement("/dev/null"));
}

// The temporary file was made 0644 and made 0600 only afterwards, so another user could open it
// in between and read the list as it was written; and it was renamed over the target without a
// flush, so a crash could leave an empty file under the target's name. It is made with the
// target's permissions now, and the file is flushed before the rename, the folder after it.
TEST(FileReplacement, TheTemporaryFileIsMadePrivateAndFlushedBeforeTheRename) {
    TempFolder folder;
    const std::string path = folder.Write("list.txt", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const mode_t mask = ::umask(022);
    std::vector<std::string> events;
    FileReplacementSeams saved = FileWriteSeams();
    FileWriteSeams().open = [&](const char* made, int flags, mode_t mode) {
        events.push_back("open " + std::string(made).substr(folder.Path().size() + 1) + " " +
                         std::to_string(mode));
        return ::open(made, flags, mode);
    };
    FileWriteSeams().sync = [&](int fd) {
        struct stat info {};
        ::fstat(fd, &info);
        events.push_back(S_ISDIR(info.st_mode) ? "sync folder, target " + ReadWholeFile(path)
                                               : "sync file, target " + ReadWholeFile(path));
        return ::fsync(fd);
    };
    const SystemError error = ReplaceFile(path, "new");
    FileWriteSeams() = saved;
    ::umask(mask);
    EXPECT_FALSE(error);
    const std::string temporary = ".list.txt.zqf-" + std::to_string(::getpid()) + "-";
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].starts_with("open " + temporary)) << events[0];
    EXPECT_TRUE(events[0].ends_with(" " + std::to_string(0600))) << events[0];
    EXPECT_EQ(events[1], "sync file, target old");
    EXPECT_EQ(events[2], "sync folder, target new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// After a SIGKILL (or a crash) the temporary files beside a target and the temporary folders
// stayed for good. Their names say which process made them; a later replacement of the same
// file, and a later start, remove those of processes that are gone, once they are a day old.
TEST(FileReplacement, LeftOversOfProcessesThatAreGoneAreSwept) {
    TempFolder folder;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    const std::string outside = folder.File("outside");
    std::filesystem::create_directory(outside);
    folder.Write("outside/kept.txt", "not a left-over");
    const auto old = [&](const std::string& name) {
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {std::time(nullptr) - std::time_t{2} * 24 * 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.File(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    folder.Write("list.txt", "the list");
    for (const std::string& name : std::vector<std::string>{
             ".list.txt.zqf-" + dead + "-aB3dE5", ".list.txt.zqf-" + dead + "-young1",
             ".list.txt.zqf-" + alive + "-mine01", ".list.txt.zqf-1-init01",
             ".list.txt.zqf-" + dead + "-short", ".other.txt.zqf-" + dead + "-Zz9Zz9",
             ".list.txt.a1b2c3"}) {
        folder.Write(name, "half a list");
        if (name.find("young") == std::string::npos) old(name);
    }
    std::filesystem::create_directory(folder.File("ZQF-" + dead + "-Fold3r"));
    folder.Write("ZQF-" + dead + "-Fold3r/document.xml", "a document's text");
    old("ZQF-" + dead + "-Fold3r");
    ASSERT_EQ(::symlink(outside.c_str(), folder.File("ZQF-" + dead + "-L1nk00").c_str()), 0);
    old("ZQF-" + dead + "-L1nk00");
    std::filesystem::create_directory(folder.File("ZQFabcdef"));
    old("ZQFabcdef");

    ASSERT_FALSE(ReplaceFile(folder.File("list.txt"), "the new list"));
    ScopedEnv tmpdir("TMPDIR", folder.Path());
    SweepLeftoverTemporaryFolders();
    std::vector<std::string> kept = {".list.txt.a1b2c3",
                                     ".list.txt.zqf-" + dead + "-short",
                                     ".list.txt.zqf-" + dead + "-young1",
                                     ".list.txt.zqf-" + alive + "-mine01",
                                     ".list.txt.zqf-1-init01",
                                     ".other.txt.zqf-" + dead + "-Zz9Zz9",
                                     "ZQFabcdef",
                                     "list.txt",
                                     "outside"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderEntries(folder.Path()), kept);
    EXPECT_EQ(ReadWholeFile(folder.File("outside/kept.txt")), "not a left-over");
}

}  // namespace
}  // namespace zqf
