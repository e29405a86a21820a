// A small form with one control of each kind, for the toolkit tests.
#pragma once

#include "forms/Chart.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/OptionButton.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"

namespace zqf {

// Provides a ready-made form whose public controls the tests reach directly. Each control
// registers under its name with the form passed as *this, so the Form base is complete before the
// first of them is built. Nothing is shown, loaded or grouped here; each test does that itself.
class TestForm : public Form {
  public:
    explicit TestForm(Platform& platform) : Form(platform, "frmTest") {}

    Label lblInfo{*this, "lblInfo"};
    TextBox txbName{*this, "txbName"};
    CheckBox chkOption{*this, "chkOption"};
    Frame fraSource{*this, "fraSource"};
    OptionButton optFirst{*this, "optFirst"};
    OptionButton optSecond{*this, "optSecond"};
    OptionButton optElsewhere{*this, "optElsewhere"};
    ComboBox cboOrder{*this, "cboOrder"};
    CommandButton cmdGo{*this, "cmdGo"};
    // Two elements with indexes 0 and 1, reached as txbFile(0) and txbFile(1).
    ControlArray<TextBox> txbFile{*this, "txbFile", {0, 1}};
    ControlArray<CommandButton> cmdFile{*this, "cmdFile", {0, 1}};
    // The interval is 1000 on the platform's clock, and the timer doesn't tick until a test
    // enables it.
    Timer tmrTick{*this, "tmrTick", 1000};
    Chart chtCounts{*this, "chtCounts"};
};

}  // namespace zqf
