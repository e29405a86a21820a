// Replacing a file through a temporary file in its folder: the new content arrives whole or not
// at all, the file keeps its permissions, a link keeps pointing at it, and what cannot be
// replaced (a device) is written directly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "services/FileReplacement.h"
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

    // A writable file in a folder that takes no new file is still written, in place.
    const std::string shared = folder.File("shared");
    std::filesystem::create_directory(shared);
    const std::string file = folder.Write("shared/list.txt", "old");
    ASSERT_EQ(::chmod(shared.c_str(), 0555), 0);
    EXPECT_FALSE(ReplaceFile(file, "new"));
    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_EQ(ReplaceFile(shared + "/other.txt", "x"), (SystemError{70, u"Permission denied"}));
    ::chmod(shared.c_str(), 0755);
}

}  // namespace
}  // namespace zqf
