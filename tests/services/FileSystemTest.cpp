// File and folder helpers: existence, deletion with retries, temporary and data folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "services/FileSystem.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Replaces the deletion seams for one test.
class ScopedDeleteSeams {
  public:
    explicit ScopedDeleteSeams(DeleteFileSeams seams) : saved_(FileDeletionSeams()) {
        FileDeletionSeams() = std::move(seams);
    }
    ~ScopedDeleteSeams() { FileDeletionSeams() = saved_; }

  private:
    DeleteFileSeams saved_;
};

TEST(FileSystem, FileAndFolderExistence) {
    TempFolder folder;
    std::string file = folder.Write("a.txt", "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(folder.File("b.txt")));
    EXPECT_TRUE(FolderExists(folder.Path()));
    EXPECT_TRUE(FolderExists("  " + folder.Path() + " "));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists("   "));
}

TEST(FileSystem, FolderOfAndExtensions) {
    EXPECT_EQ(FolderOf("/home/Ann/Notes.TXT", true), "/home/Ann/");
    EXPECT_EQ(FolderOf("/home/Ann/Notes.TXT", false), "/home/Ann/");
    EXPECT_EQ(FolderOf("Notes.txt", false), "");
    EXPECT_EQ(ExtensionOf("/a.b/Report.DOCX"), "DOCX");
    EXPECT_EQ(LowerCaseExtensionOf("/a.b/Report.DOCX"), "docx");
    EXPECT_EQ(ExtensionOf("/a.b/README"), "");
    EXPECT_EQ(ExtensionOf("page.tar.gz"), "gz");
}

TEST(FileSystem, DeleteFileRetriesFourTimesWithPauses) {
    TempFolder folder;
    std::string file = folder.Write("held.txt", "x");
    std::vector<std::chrono::milliseconds> pauses;
    int attempts = 0;
    {
        ScopedDeleteSeams seams({[&](std::chrono::milliseconds pause) { pauses.push_back(pause); },
                                 [&](const std::string&) { return ++attempts, false; }});
        EXPECT_FALSE(DeleteFile(file, true, true, true));
    }
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(500)));
    EXPECT_TRUE(FileExists(file));

    // The second attempt succeeds: one pause.
    pauses.clear();
    attempts = 0;
    {
        ScopedDeleteSeams seams({[&](std::chrono::milliseconds pause) { pauses.push_back(pause); },
                                 [&](const std::string& path) {
                                     return ++attempts == 2 && ::unlink(path.c_str()) == 0;
                                 }});
        EXPECT_TRUE(DeleteFile(file, false, false, false));
    }
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file, false, false, false)) << "a missing file counts as deleted";
}

TEST(FileSystem, DeleteFileClearsReadOnly) {
    TempFolder folder;
    std::string file = folder.Write("ro.txt", "x");
    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(DeleteFile(file, false, true, false));
    EXPECT_FALSE(FileExists(file));
}

TEST(FileSystem, DeleteFolderRemovesContentsAndReportsMissingFolders) {
    TempFolder folder;
    std::filesystem::create_directories(folder.File("x/word"));
    folder.Write("x/word/document.xml", "<w/>");
    ::chmod(folder.File("x/word").c_str(), 0555);
    std::u16string error = u"old";
    EXPECT_TRUE(DeleteFolder(folder.File("x//"), error, true));
    EXPECT_EQ(error, u"");
    EXPECT_FALSE(FolderExists(folder.File("x")));
    EXPECT_FALSE(DeleteFolder(folder.File("x"), error, true));
    EXPECT_EQ(error, u"Path not found");
    std::string file = folder.Write("f.txt", "x");
    EXPECT_FALSE(DeleteFolder(file, error, true));
    EXPECT_EQ(error, u"Path not found");
    EXPECT_TRUE(FileExists(file));
}

TEST(FileSystem, CreateTempFolderTakesTheFirstFreeNameOwnerOnly) {
    TempFolder tmp;
    ScopedEnv env("TMPDIR", tmp.Path());
    std::filesystem::create_directory(tmp.File("ZQF001"));
    tmp.Write("ZQF002", "a file takes the name too");
    std::string made = CreateTempFolder("ZQF", true);
    EXPECT_EQ(made, tmp.File("ZQF003") + "/");
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(CreateTempFolder("ZQF", false), tmp.File("ZQF004"));
}

TEST(FileSystem, CreateTempFolderGivesUpAfter999Names) {
    TempFolder tmp;
    ScopedEnv env("TMPDIR", tmp.Path());
    for (int i = 1; i <= 999; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d", i);
        tmp.Write(name, "");
    }
    EXPECT_EQ(CreateTempFolder("T", true), "");
}

TEST(FileSystem, AppDataFilePathUsesXdgConfigHomeAndCreatesTheFolder) {
    TempFolder tmp;
    {
        ScopedEnv env("XDG_CONFIG_HOME", tmp.File("config"));
        EXPECT_EQ(AppDataFilePath("zqf.usr", "ZQF"), tmp.File("config/ZQF/zqf.usr"));
        EXPECT_TRUE(FolderExists(tmp.File("config/ZQF")));
    }
    {
        ScopedEnv relative("XDG_CONFIG_HOME", "not/absolute");
        ScopedEnv home("HOME", tmp.File("home"));
        EXPECT_EQ(AppDataFilePath("zqf.usr", "ZQF"), tmp.File("home/.config/ZQF/zqf.usr"));
        EXPECT_TRUE(FolderExists(tmp.File("home/.config/ZQF")));
    }
}

}  // namespace
}  // namespace zqf
