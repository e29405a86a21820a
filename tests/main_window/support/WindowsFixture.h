// The program's windows on the headless backend, started as the program starts them, with a
// few program texts in the store.
#pragma once

#include <gtest/gtest.h>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "main_window/frmMain.h"
#include "services/ProgramText.h"
#include "services/frmHelp.h"
#include "services/frmPopUp.h"
#include "settings/frmLanguageSelection.h"
#include "settings/frmParams.h"

namespace zqf {

// Sets up a main window on a headless platform for each test and takes it down afterwards. The
// constructor fills the process-wide text store before it creates and loads the window, so the
// texts are there while the window starts up.
class WindowsFixture : public ::testing::Test {
protected:
    WindowsFixture() {
        ProgramTextStore& texts = ProgramTextStore::Instance();
        // Drops whatever an earlier test left in the shared store.
        texts.Clear();
        texts.Set(9, u"Copy to clipboard");
        texts.Set(14, u"https://zqf.example.org/");
        texts.Set(15, u"https://zqf.example.org/manual/");
        texts.Set(19, u"Intro one.");
        texts.Set(20, u"Intro two.");
        texts.Set(21, u"Intro three.");
        texts.Set(30, u"Intro thirty.");
        texts.Set(22, u"Intro four.");
        texts.Set(23, u"Intro five.");
        texts.Set(73, u"Count words");
        texts.Set(74, u"Stop");
        texts.Set(76, u"Results appear here.");
        main = std::make_unique<frmMain>(platform);
        main->Load();
    }
    ~WindowsFixture() override {
        // The window goes first, while the store still has its texts and the platform it was given
        // still exists.
        main.reset();
        ProgramTextStore::Instance().Clear();
    }

    HeadlessPlatform platform;
    ScriptedUser user;
    std::unique_ptr<frmMain> main;
};

}  // namespace zqf
