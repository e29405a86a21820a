// The program's windows on the headless backend, started as the program starts them, with the
// user's configuration and temporary folders fresh for each test (XDG_CONFIG_HOME and TMPDIR
// name folders of the test's own), and the user's answers to the language chooser.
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

    // The next showing of the language chooser is answered as a user answers it: the item
    // picked in its list and accepted, or Cancel clicked for -1.
    void AnswerLanguageChooser(int index) {
        platform.QueueModalAction([this, index](Form&) {
            frmLanguageSelection& chooser = main->Params().LanguageSelection();
            if (index < 0) {
                EXPECT_TRUE(user.Click(chooser.cmdCancel));
                return;
            }
            EXPECT_TRUE(user.Pick(chooser.cboCommonWordsFiles, index));
            EXPECT_TRUE(user.Click(chooser.cmdAccept));
        });
    }

    IsolatedUserFolders folders;
    ScriptedMessageBoxService messages;
    HeadlessPlatform platform;
    ScriptedUser user;
    std::unique_ptr<frmMain> main;
};

}  // namespace zqf
