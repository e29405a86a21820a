// Test helper: for its life, the user's configuration folder (XDG_CONFIG_HOME) and the temporary
// folder (TMPDIR) are fresh, empty folders of a temporary folder of their own, so a test never
// reads or writes the real user's state and leaves nothing behind.
#pragma once

#include <filesystem>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {

class IsolatedUserFolders {
  public:
    IsolatedUserFolders()
        : configHome_(MakeFolder("config")),
          tmpDir_(MakeFolder("tmp")),
          configEnv_("XDG_CONFIG_HOME", configHome_),
          tmpEnv_("TMPDIR", tmpDir_) {}

    // $XDG_CONFIG_HOME: the data folder of the program goes inside it.
    const std::string& ConfigHome() const { return configHome_; }
    // $TMPDIR.
    const std::string& TmpDir() const { return tmpDir_; }

  private:
    std::string MakeFolder(const char* name) const {
        std::string path = root_.File(name);
        std::filesystem::create_directory(path);
        return path;
    }

    // Made before TMPDIR moves into it, removed after it is put back.
    TempFolder root_;
    std::string configHome_;
    std::string tmpDir_;
    ScopedEnv configEnv_;
    ScopedEnv tmpEnv_;
};

}  // namespace zqf
