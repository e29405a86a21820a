// The files of a corpus: folders in the byte order of their names (their folders at their place
// with recursive), and the entries left out with their reasons: hidden ones, folders within
// folders, links to folders, what is not a file, the output file, a file met twice.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "main_window/run/CorpusFiles.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Each file as "name" or "name | notice".
std::vector<std::string> Shown(const std::vector<CorpusFile>& files, const std::string& root) {
    // The root is cut out so that the expected texts hold wherever the temporary folder lies. It
    // must not be empty: an empty text is found at every place and erasing it changes nothing, so
    // the loop below would not end.
    std::vector<std::string> shown;
    for (const CorpusFile& file : files) {
        std::string line = Utf16ToUtf8(file.Name());
        if (!file.skipped.empty()) line += " | " + Utf16ToUtf8(file.skipped);
        if (line.rfind(root, 0) == 0) line.erase(0, root.size());
        // A notice repeats the path and may name a second one, as in "the same file as", so the
        // root is looked for through the whole line.
        size_t at = 0;
        while ((at = line.find(root, at)) != std::string::npos) line.erase(at, root.size());
        shown.push_back(line);
    }
    return shown;
}

// GoogleTest builds the fixture anew for each test, so a test can add a file or take away a
// folder's permissions without changing the tree another test sees.
class CorpusFilesTest : public ::testing::Test {
  protected:
    CorpusFilesTest() {
        ::mkdir(folder.File("texts").c_str(), 0700);
        ::mkdir(folder.File("texts/sub").c_str(), 0700);
        ::mkdir(folder.File("texts/sub/deeper").c_str(), 0700);
        ::mkdir(folder.File("texts/.git").c_str(), 0700);
        // Written in an order that is not the sorted one (b, a, B), so a list in the order of
        // creation would not pass.
        folder.Write("texts/b.txt", "bee");
        folder.Write("texts/a.txt", "ay");
        folder.Write("texts/B.txt", "capital bee");  // "B" sorts before "a" by its byte
        folder.Write("texts/.profile", "hidden");
        folder.Write("texts/sub/c.txt", "sea");
        folder.Write("texts/sub/.d.txt", "hidden deeper");
        folder.Write("texts/sub/deeper/e.txt", "e");
        folder.Write("texts/.git/config", "never");
        (void)!::symlink("a.txt", folder.File("texts/link.txt").c_str());
        (void)!::symlink("sub", folder.File("texts/link-to-sub").c_str());
        ::mkfifo(folder.File("texts/pipe").c_str(), 0600);
    }

    TempFolder folder;
};

TEST_F(CorpusFilesTest, AFolderGivesItsFilesInTheOrderOfTheirNames) {
    const std::string root = folder.Path() + "/";
    // By bytes '.' (0x2E) comes before 'B' (0x42) and 'a' (0x61), and '-' (0x2D) before '.', which
    // puts link-to-sub ahead of link.txt. Without recursion sub gives one entry for itself and
    // none for its files.
    EXPECT_EQ(Shown(ListCorpusFiles({{folder.File("texts"), {}, false}}, false), root),
              (std::vector<std::string>{
                  "texts/.git | texts/.git: skipped: a hidden folder.",
                  "texts/.profile | texts/.profile: skipped: a hidden file.",
                  "texts/B.txt",
                  "texts/a.txt",
                  "texts/b.txt",
                  "texts/link-to-sub | texts/link-to-sub: skipped: a link to a folder, not "
                  "followed.",
                  // A link to a file is followed; the file it names was listed already.
                  "texts/link.txt | texts/link.txt: skipped: the same file as texts/a.txt.",
                  "texts/pipe | texts/pipe: skipped: a named pipe, not a file.",
                  "texts/sub | texts/sub: skipped: a folder within a folder; " +
                      Utf16ToUtf8(kFolderWithinFolderAdvice) + ".",
              }));
}

TEST_F(CorpusFilesTest, ARecursiveListTakesEachFolderAtThePlaceOfItsName) {
    const std::string root = folder.Path() + "/";
    // The slash at the end of the input is not doubled in the names. sub has no entry of its own
    // here: its files stand in its place, while .git and link-to-sub are still not entered, so
    // .git/config appears nowhere.
    EXPECT_EQ(Shown(ListCorpusFiles({{folder.File("texts/"), {}, false}}, true), root),
              (std::vector<std::string>{
                  "texts/.git | texts/.git: skipped: a hidden folder.",
                  "texts/.profile | texts/.profile: skipped: a hidden file.",
                  "texts/B.txt",
                  "texts/a.txt",
                  "texts/b.txt",
                  "texts/link-to-sub | texts/link-to-sub: skipped: a link to a folder, not "
                  "followed.",
                  "texts/link.txt | texts/link.txt: skipped: the same file as texts/a.txt.",
                  "texts/pipe | texts/pipe: skipped: a named pipe, not a file.",
                  "texts/sub/.d.txt | texts/sub/.d.txt: skipped: a hidden file.",
                  "texts/sub/c.txt",
                  "texts/sub/deeper/e.txt",
              }));
}

// Inputs named on their own are taken as given, whatever their names; what keeps one from
// being counted is left to its count, except that it is the output file or was met before.
TEST_F(CorpusFilesTest, InputsNamedOnTheirOwnAreTakenAsGiven) {
    const std::string root = folder.Path() + "/";
    // It lies in texts/sub, so the listing of that folder comes upon the output file without its
    // being named as an input.
    const std::string output = folder.Write("texts/sub/list.csv", "the previous list");
    // c.txt is met through its folder and then again by the same path, so it is given more than
    // once. ./b.txt and b.txt are two paths to one file, so the second is reported as the same
    // file as the first. stdin-copy is shown by the name given with it.
    const std::vector<CorpusInput> inputs = {
        {folder.File("texts/.profile"), {}, false},
        {folder.File("missing.txt"), {}, false},
        {folder.File("texts/sub"), {}, false},
        {folder.File("texts/sub/c.txt"), {}, false},
        {folder.File("texts/./b.txt"), {}, false},
        {folder.File("texts/b.txt"), {}, false},
        {folder.File("stdin-copy"), u"standard input", true},
    };
    EXPECT_EQ(Shown(ListCorpusFiles(inputs, false, output), root),
              (std::vector<std::string>{
                  "texts/.profile",
                  "missing.txt",
                  "texts/sub/.d.txt | texts/sub/.d.txt: skipped: a hidden file.",
                  "texts/sub/c.txt",
                  "texts/sub/deeper | texts/sub/deeper: skipped: a folder within a folder; " +
                      Utf16ToUtf8(kFolderWithinFolderAdvice) + ".",
                  "texts/sub/list.csv | texts/sub/list.csv: skipped: it is the output file.",
                  "texts/sub/c.txt | texts/sub/c.txt: skipped: it is given more than once.",
                  "texts/./b.txt",
                  "texts/b.txt | texts/b.txt: skipped: the same file as texts/./b.txt.",
                  "standard input",
              }));
    // A link given as an input counts as a folder when it leads to one, though the same link met
    // within a folder is not followed.
    EXPECT_TRUE(IsFolderInput(folder.File("texts/link-to-sub")));
    EXPECT_FALSE(IsFolderInput(folder.File("texts/a.txt")));
    EXPECT_FALSE(IsFolderInput(folder.File("missing")));
}

TEST_F(CorpusFilesTest, AFolderThatCannotBeReadIsSkipped) {
    // Root is not held back by permission bits, so the case could not arise.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    ::chmod(folder.File("texts/sub").c_str(), 0);
    const std::string root = folder.Path() + "/";
    // The list is taken while the folder is closed, and the permissions are given back before the
    // check, so the folder can be cleared away whatever the outcome.
    const std::vector<std::string> shown =
        Shown(ListCorpusFiles({{folder.File("texts/sub"), {}, false}}, true), root);
    ::chmod(folder.File("texts/sub").c_str(), 0700);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "texts/sub | texts/sub: skipped: the folder cannot be read: Permission "
                         "denied (error #70)."}));
}

}  // namespace
}  // namespace zqf
