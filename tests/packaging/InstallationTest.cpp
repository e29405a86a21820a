// The installation: the desktop entry and the AppStream metadata pass their validators and
// agree with each other and with what is installed; `cmake --install` into a staging prefix
// lays out exactly the expected files, and the installed programs find their data files there.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "packaging/support/ShellCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

namespace fs = std::filesystem;

const std::string kPackaging = std::string(ZQF_SOURCE_DIR) + "/packaging/";
const std::string kDesktopFile = "org.example.zqf.desktop";
const std::string kMetainfoFile = "org.example.zqf.metainfo.xml";

// The value of a key of the desktop entry's group, or empty.
std::string DesktopValue(const std::string& entry, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(entry, match, std::regex("\n" + key + "=([^\n]*)"))) return {};
    return match[1].str();
}

// The texts of every <tag> element of the metadata.
std::set<std::string> XmlTexts(const std::string& xml, const std::string& tag) {
    std::set<std::string> texts;
    std::regex element("<" + tag + "(?: [^>]*)?>([^<]*)</" + tag + ">");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element);
         it != std::sregex_iterator(); ++it) {
        texts.insert((*it)[1].str());
    }
    return texts;
}

std::set<std::string> SplitList(const std::string& list) {
    std::set<std::string> items;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) items.insert(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

TEST(InstallationTest, DesktopEntryPassesItsValidator) {
    if (!ProgramOnPath("desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    }
    ShellCommandResult check =
        RunShellCommand("desktop-file-validate " + ShellQuoted(kPackaging + kDesktopFile));
    EXPECT_EQ(check.status, 0);
    // Hints too, such as a second main category that lists the program twice in menus.
    EXPECT_EQ(check.out + check.err, "");
}

TEST(InstallationTest, MetainfoPassesItsValidator) {
    if (!ProgramOnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    ShellCommandResult check = RunShellCommand("appstreamcli validate --no-net --pedantic " +
                                               ShellQuoted(kPackaging + kMetainfoFile));
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "\u2714 Validation was successful.\n");
}

TEST(InstallationTest, DesktopEntryAndMetainfoAgree) {
    std::string entry = ReadWholeFile(kPackaging + kDesktopFile);
    std::string metainfo = ReadWholeFile(kPackaging + kMetainfoFile);
    std::string id = kDesktopFile.substr(0, kDesktopFile.size() - std::string(".desktop").size());
    EXPECT_EQ(XmlTexts(metainfo, "id"), std::set<std::string>{id});
    EXPECT_EQ(XmlTexts(metainfo, "launchable"), std::set<std::string>{kDesktopFile});
    // The icon both name is the one installed into the hicolor theme.
    std::string icon = DesktopValue(entry, "Icon");
    EXPECT_TRUE(fs::is_regular_file(kPackaging + icon + ".svg")) << icon;
    EXPECT_EQ(XmlTexts(metainfo, "icon"), std::set<std::string>{icon});
    // The window opens the file the desktop hands it; the binaries are the installed programs.
    EXPECT_EQ(DesktopValue(entry, "Exec"), "zqf %f");
    EXPECT_EQ(XmlTexts(metainfo, "binary"), (std::set<std::string>{"zqf", "zqf-count"}));
    // No file type is claimed: where no program is set for a type, the desktop's opener takes
    // one that claims it, so a claim would make the counter the program that opens text files
    // and web pages (and the manual itself). The counter opens files given to it all the same.
    EXPECT_EQ(DesktopValue(entry, "MimeType"), "");
    EXPECT_EQ(XmlTexts(metainfo, "mediatype"), std::set<std::string>{});
    EXPECT_EQ(XmlTexts(metainfo, "project_license").size(), 1u);
    EXPECT_EQ(XmlTexts(metainfo, "category"), SplitList(DesktopValue(entry, "Categories")));
    std::smatch release;
    ASSERT_TRUE(
        std::regex_search(metainfo, release, std::regex(R"re(<release version="([^"]*)")re")));
    EXPECT_EQ(release[1].str(), ZQF_VERSION) << "the newest release is listed first";
}

// The package's changelog starts with the version being packaged.
TEST(InstallationTest, TheChangelogStartsWithTheProjectVersion) {
    std::string changelog = ReadWholeFile(kPackaging + "changelog");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')),
              "zqf (" ZQF_VERSION ") unstable; urgency=medium");
}

// Every file under a folder, as paths relative to it.
std::set<std::string> FilesUnder(const std::string& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), folder).string());
    }
    return files;
}

TEST(InstallationTest, InstalledProgramsFindTheirDataInAnyPrefix) {
    TempFolder scratch;
    // A staging prefix with a space, far from the build tree.
    std::string prefix = scratch.File("stage area/usr");
    ShellCommandResult install =
        RunShellCommand(std::string(ZQF_CMAKE_COMMAND) + " --install " +
                        ShellQuoted(ZQF_BINARY_DIR) + " --prefix " + ShellQuoted(prefix));
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    prefix = fs::canonical(prefix).string();

    std::set<std::string> expected = {"bin/zqf-count", "share/man/man1/zqf-count.1.gz",
                                      "share/bash-completion/completions/zqf-count",
                                      "share/doc/zqf/copyright", "share/doc/zqf/changelog.gz"};
    for (const std::string& name : FilesUnder(std::string(ZQF_SOURCE_DIR) + "/data")) {
        expected.insert("share/zqf/" + name);
    }
#ifdef ZQF_EXECUTABLE
    expected.insert({"bin/zqf", "share/man/man1/zqf.1.gz", "share/applications/" + kDesktopFile,
                     "share/icons/hicolor/scalable/apps/zqf.svg",
                     "share/metainfo/" + kMetainfoFile});
#endif
    EXPECT_EQ(FilesUnder(prefix), expected);

    // The installed zqf-count counts as the built one, common words (a data file) included,
    // started from a folder that holds nothing of the program.
    std::string input = std::string(ZQF_TEST_DATA_DIR) + "/utf8_text.txt";
    std::string arguments = " --order freq --common-words en " + ShellQuoted(input);
    std::string inScratch = "cd " + ShellQuoted(scratch.Path()) + " && ";
    ShellCommandResult built = RunShellCommand(ShellQuoted(ZQF_COUNT_EXECUTABLE) + arguments);
    ShellCommandResult installed =
        RunShellCommand(inScratch + ShellQuoted(prefix + "/bin/zqf-count") + arguments);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(installed.status, 0) << installed.err;
    // Its notices name the installed data files where the built one names the build tree's.
    std::string expectedErr = built.err;
    const std::string buildData = std::string(ZQF_BINARY_DIR) + "/data/";
    for (size_t at = 0; (at = expectedErr.find(buildData, at)) != std::string::npos;) {
        expectedErr.replace(at, buildData.size(), prefix + "/share/zqf/");
    }
    EXPECT_NE(expectedErr, built.err) << "the notices name no data file";
    EXPECT_EQ(installed.err, expectedErr);
    EXPECT_EQ(installed.out, built.out);

#ifdef ZQF_EXECUTABLE
    std::string window =
        "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + ShellQuoted(scratch.File("config")) + " " +
        ShellQuoted(prefix + "/bin/zqf") + " --start-up-check";
    ShellCommandResult started = RunShellCommand(inScratch + window);
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(started.out, "zqf: the main window started with " + prefix + "/share/zqf/zqf.dat\n");
#endif

    // Without its program texts neither program starts, and each says which file it missed.
    fs::remove(prefix + "/share/zqf/zqf.dat");
    std::string missed = prefix + "/bin/data/zqf.dat";
    ShellCommandResult count =
        RunShellCommand(inScratch + ShellQuoted(prefix + "/bin/zqf-count") + arguments);
    EXPECT_EQ(count.status, 1);
    EXPECT_EQ(count.out, "");
    EXPECT_EQ(count.err, "zqf-count: " + missed + ": Cannot open file containing program text.\n");
#ifdef ZQF_EXECUTABLE
    ShellCommandResult refused = RunShellCommand(inScratch + window);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(
        refused.err.find("zqf: Cannot open file containing program text.\nzqf: " + missed + "\n"),
        std::string::npos)
        << refused.err;
#endif
}

}  // namespace
}  // namespace zqf
