// The isolated user folders: fresh and empty for the test's life, the environment put back after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/IsolatedUserFolders.h"

namespace zqf {
namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST(IsolatedUserFolders, PointConfigAndTemporaryFoldersAtFreshFoldersForTheirLife) {
    std::optional<std::string> configBefore = Env("XDG_CONFIG_HOME");
    std::optional<std::string> tmpBefore = Env("TMPDIR");
    std::string root;
    {
        IsolatedUserFolders folders;
        EXPECT_EQ(Env("XDG_CONFIG_HOME"), folders.ConfigHome());
        EXPECT_EQ(Env("TMPDIR"), folders.TmpDir());
        for (const std::string& folder : {folders.ConfigHome(), folders.TmpDir()}) {
            SCOPED_TRACE(folder);
            EXPECT_TRUE(std::filesystem::is_directory(folder));
            EXPECT_TRUE(std::filesystem::is_empty(folder));
        }
        // A temporary folder made during the test goes inside the isolated one.
        TempFolder scratch;
        EXPECT_EQ(scratch.Path().rfind(folders.TmpDir() + "/", 0), 0u) << scratch.Path();
        std::filesystem::create_directories(folders.ConfigHome() + "/zqf");
        root = std::filesystem::path(folders.ConfigHome()).parent_path();
    }
    EXPECT_EQ(Env("XDG_CONFIG_HOME"), configBefore);
    EXPECT_EQ(Env("TMPDIR"), tmpBefore);
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace zqf
