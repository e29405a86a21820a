// File and folder helpers: existence, deletion with retries, temporary and data folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "services/FileSystem.h"
#include "services/TemporaryPaths.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Replaces the deletion seams for one test.
class ScopedDeleteSeams {
  public:
    // The member initializer runs before the body, so saved_ holds the seams in force until now
    // when the new ones are moved into the shared object.
    explicit ScopedDeleteSeams(DeleteFileSeams seams) : saved_(FileDeletionSeams()) {
        FileDeletionSeams() = std::move(seams);
    }
    // Restoring in the destructor also covers a test that leaves its block early. The lambdas put
    // in place capture locals of the test by reference, so they must not stay installed once those
    // locals are gone.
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
    // Spaces around a folder's path do not count, so the path made of spaces alone, further down,
    // comes to nothing and names no folder.
    EXPECT_TRUE(FolderExists("  " + folder.Path() + " "));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists("   "));
}

TEST(FileSystem, FolderOfAndExtensions) {
    EXPECT_EQ(FolderOf("/home/Ann/Notes.TXT", true), "/home/Ann/");
    // With a folder in the path the flag makes no difference: the closing slash and the letter
    // case stay either way.
    EXPECT_EQ(FolderOf("/home/Ann/Notes.TXT", false), "/home/Ann/");
    EXPECT_EQ(FolderOf("Notes.txt", false), "");
    EXPECT_EQ(ExtensionOf("/a.b/Report.DOCX"), "DOCX");
    EXPECT_EQ(LowerCaseExtensionOf("/a.b/Report.DOCX"), "docx");
    // The extension is looked for in the last part of the path only; the dot in the folder a.b
    // gives README none.
    EXPECT_EQ(ExtensionOf("/a.b/README"), "");
    EXPECT_EQ(ExtensionOf("page.tar.gz"), "gz");
}

TEST(FileSystem, DeleteFileRetriesFourTimesWithPauses) {
    TempFolder folder;
    std::string file = folder.Write("held.txt", "x");
    std::vector<std::chrono::milliseconds> pauses;
    int attempts = 0;
    {
        // The first seam stands for the pause and only notes its length, so the test does not
        // really wait; the second stands for the deletion, counts the call and, through the comma
        // operator, reports failure each time.
        ScopedDeleteSeams seams({[&](std::chrono::milliseconds pause) { pauses.push_back(pause); },
                                 [&](const std::string&) { return ++attempts, false; }});
        EXPECT_FALSE(DeleteFile(file, true, true, true));
    }
    EXPECT_EQ(attempts, 4);
    // Pauses lie between attempts and none follows the last: four attempts make three gaps of 500
    // ms, or 1.5 seconds in a real run.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(500)));
    EXPECT_TRUE(FileExists(file));

    // The second attempt succeeds: one pause.
    pauses.clear();
    attempts = 0;
    {
        ScopedDeleteSeams seams({[&](std::chrono::milliseconds pause) { pauses.push_back(pause); },
                                 [&](const std::string& path) {
                                     // The first call raises the count to 1, and && then skips the
                                     // unlink and reports failure; the second makes it 2 and
                                     // really removes the file, which the existence check below
                                     // relies on.
                                     return ++attempts == 2 && ::unlink(path.c_str()) == 0;
                                 }});
        EXPECT_TRUE(DeleteFile(file, false, false, false));
    }
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(FileExists(file));
    // The block above has ended, so this call runs with the restored seams.
    EXPECT_TRUE(DeleteFile(file, false, false, false)) << "a missing file counts as deleted";
}

// A folder at the path is no file: there is nothing to delete, and the folder stays.
TEST(FileSystem, DeleteFileOfAFolderDoesNothing) {
    TempFolder folder;
    const std::string sub = folder.File("sub");
    std::filesystem::create_directory(sub);
    int attempts = 0;
    {
        // A deletion through this seam could only fail, so the true expected below has to come
        // from DeleteFile returning before it tries; the count of 0 confirms it.
        ScopedDeleteSeams seams({[](std::chrono::milliseconds) {},
                                 [&](const std::string&) { return ++attempts, false; }});
        EXPECT_TRUE(DeleteFile(sub, true, true, true));
    }
    EXPECT_EQ(attempts, 0);
    EXPECT_TRUE(FolderExists(sub));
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
    // Starts with a text in it, so that the empty string expected after a success shows that
    // DeleteFolder clears what an earlier call left.
    std::u16string error = u"old";
    // The inner folder is 0555, which keeps any user but root from taking document.xml out of it,
    // so for them a success needs its permissions changed first. The doubled slash at the end is
    // accepted too.
    EXPECT_TRUE(DeleteFolder(folder.File("x//"), error, true));
    EXPECT_EQ(error, u"");
    EXPECT_FALSE(FolderExists(folder.File("x")));
    EXPECT_FALSE(DeleteFolder(folder.File("x"), error, true));
    EXPECT_EQ(error, u"Path not found");
    std::string file = folder.Write("f.txt", "x");
    // A file at the path gets the same answer as a missing folder, and is left alone.
    EXPECT_FALSE(DeleteFolder(file, error, true));
    EXPECT_EQ(error, u"Path not found");
    EXPECT_TRUE(FileExists(file));
}

// Numbered names (ZQF001, ZQF002 ...) could be foreseen and used up by another user; the names
// are random now, and the folder is the owner's alone.
TEST(FileSystem, CreateTempFolderNamesCannotBeForeseen) {
    TempFolder tmp;
    // The variable ends in a slash here, while the names expected below have a single one between
    // the folder and ZQF.
    ScopedEnv env("TMPDIR", tmp.Path() + "/");
    std::filesystem::create_directory(tmp.File("ZQF001"));
    const std::string first = CreateTempFolder("ZQF", true);
    const std::string second = CreateTempFolder("ZQF", false);
    // The first name was asked for with a closing slash, which is cut off so that both can be
    // measured alike.
    for (const std::string& made : {first.substr(0, first.size() - 1), second}) {
        SCOPED_TRACE(made);
        // The name says which process made it, so that a later start can tell a left-over.
        const std::string marked = tmp.File("ZQF") + "-" + std::to_string(::getpid()) + "-";
        ASSERT_TRUE(made.starts_with(marked));
        // Six characters follow the marker: for process 4321 the name is ZQF-4321- and six more.
        EXPECT_EQ(made.size(), marked.size() + 6);
        struct stat info {};
        // lstat does not follow a link, so a link to a folder would not pass as the folder itself.
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    EXPECT_TRUE(first.ends_with("/"));
    EXPECT_NE(first.substr(0, first.size() - 1), second);
    std::u16string error;
    EXPECT_TRUE(DeleteFolder(first, error, true));
    EXPECT_TRUE(DeleteFolder(second, error, true));

    ScopedEnv missing("TMPDIR", tmp.File("missing"));
    // A TMPDIR that does not exist gives an empty name, not a folder somewhere else; callers have
    // to check for it.
    EXPECT_EQ(CreateTempFolder("ZQF", true), "");
}

// What the program leaves of its temporary folders and files goes when it quits or a signal
// ends it; a folder already deleted is not touched again.
TEST(FileSystem, RegisteredTemporaryPathsAreRemovedTogether) {
    TempFolder tmp;
    ScopedEnv env("TMPDIR", tmp.Path());
    const std::string kept = CreateTempFolder("ZQF", true);
    // Write takes a name relative to the test's folder, so that folder's path and the slash after
    // it are cut from kept, whose own closing slash then joins it to stdin.
    tmp.Write(kept.substr(tmp.Path().size() + 1) + "stdin", "copied input");
    std::filesystem::create_directory(kept + "word");
    const std::string deleted = CreateTempFolder("ZQF", false);
    std::u16string error;
    // Deleting the folder must also take it off the list of paths to remove, or the new folder
    // made under the same name just below would go with the rest.
    ASSERT_TRUE(DeleteFolder(deleted, error, true));
    std::filesystem::create_directory(deleted);  // someone else's now
    const std::string file = tmp.Write(".list.txt.a1b2c3", "half a list");
    // A file has to be registered by hand, whereas kept is removed below without such a call:
    // CreateTempFolder sees to its own folders.
    RegisterTemporaryPath(file);

    RemoveTemporaryPaths();
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(FolderExists(deleted));
}

TEST(FileSystem, AppDataFilePathUsesXdgConfigHomeAndCreatesTheFolder) {
    TempFolder tmp;
    {
        ScopedEnv env("XDG_CONFIG_HOME", tmp.File("config"));
        // Neither config nor ZQF exists yet; asking for the path makes both, but the file itself
        // is not checked for.
        EXPECT_EQ(AppDataFilePath("zqf.usr", "ZQF"), tmp.File("config/ZQF/zqf.usr"));
        EXPECT_TRUE(FolderExists(tmp.File("config/ZQF")));
    }
    {
        // The XDG rules accept absolute paths only, so a relative value counts as unset and
        // .config under HOME is used, made along with its parents.
        ScopedEnv relative("XDG_CONFIG_HOME", "not/absolute");
        ScopedEnv home("HOME", tmp.File("home"));
        EXPECT_EQ(AppDataFilePath("zqf.usr", "ZQF"), tmp.File("home/.config/ZQF/zqf.usr"));
        EXPECT_TRUE(FolderExists(tmp.File("home/.config/ZQF")));
    }
}

}  // namespace
}  // namespace zqf
