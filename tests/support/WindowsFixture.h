// The program's windows on the headless backend, started as the program starts them, with the
// user's configuration and temporary folders fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "main_window/windows/frmMain.h"
#include "services/ProgramText.h"
#include "services/windows/frmHelp.h"
#include "services/windows/frmPopUp.h"
#include "settings/windows/frmLanguageSelection.h"
#include "settings/windows/frmParams.h"
#include "support/IsolatedUserFolders.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf {

class WindowsFixture : public ::testing::Test {
  protected:
    // Start-up loads the program texts from the data file beside the test program.
    WindowsFixture() {
        platform.SetMessages(messages);
        main = std::make_unique<frmMain>(platform);
        main->Load();
    }
    ~WindowsFixture() override {
        main.reset();
        ProgramTextStore::Instance().Clear();
    }

    IsolatedUserFolders folders;
    ScriptedMessageBoxService messages;
    HeadlessPlatform platform;
    ScriptedUser user;
    std::unique_ptr<frmMain> main;
};

}  // namespace zqf
