// The windows used with the keyboard alone: Tab and Shift+Tab through every control that can be
// used, the focus left where the user put it by a change made with a key, access keys without
// clashes in every window, and the output box that cannot be typed into.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "forms/ControlTexts.h"
#include "listing/windows/frmChart.h"
#include "main_window/windows/CountWindowFixture.h"
#include "services/windows/frmManual.h"

namespace zqf {
namespace {

using frmMainKeyboardTest = CountWindowFixture;

std::string NameOf(const Control& control) {
    return control.Index() < 0 ? control.Name()
                               : control.Name() + "(" + std::to_string(control.Index()) + ")";
}

// The controls of the form that Tab may stop at now: those that can take the focus, enabled and
// shown.
std::set<std::string> UsableControls(const Form& form) {
    std::set<std::string> names;
    for (const Control* control : form.Controls()) {
        if (control->CanTakeFocus() && control->Enabled() && control->Visible()) {
            names.insert(NameOf(*control));
        }
    }
    return names;
}

// Where Tab (or Shift+Tab) takes the focus, starting at start, for twice as many steps as the
// form has controls.
std::vector<std::string> WalkTabs(ScriptedUser& user, Form& form, Control& start, bool backwards) {
    std::vector<std::string> visited;
    EXPECT_TRUE(user.MoveFocus(start));
    for (size_t step = 0; step < 2 * form.Controls().size(); ++step) {
        EXPECT_TRUE(user.PressTab(form, backwards));
        visited.push_back(form.ActiveControl() ? NameOf(*form.ActiveControl()) : "(none)");
    }
    return visited;
}

// From the input-file box, Tab went to the box's neighbour and the box's check put the focus
// back on the input-file button: the controls after it were never reached, in either direction.
TEST_F(frmMainKeyboardTest, TabAndShiftTabReachEveryUsableControlOfTheMainWindow) {
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    const std::set<std::string> usable = UsableControls(*main);
    ASSERT_GT(usable.size(), 20u);
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        const std::vector<std::string> visited = WalkTabs(user, *main, main->txbFile(0), backwards);
        EXPECT_EQ(std::set<std::string>(visited.begin(), visited.end()), usable);
    }
    // Left to right, top to bottom: the source, the files, the count and the lists, the output
    // box, then the commands at the bottom.
    const std::vector<std::string> forward = WalkTabs(user, *main, main->optInFile, false);
    const std::vector<std::string> start(forward.begin(), forward.begin() + 8);
    EXPECT_EQ(start, (std::vector<std::string>{"optOnClipboard", "cmdFile(0)", "txbFile(0)",
                                               "cmdClearFile(0)", "chkUTF8", "cmdFile(1)",
                                               "txbFile(1)", "chkDisableOutputToFile"}));
}

// The empty box as well: leaving it by Tab checks nothing and moves the focus on.
TEST_F(frmMainKeyboardTest, TabLeavesAnEmptyInputFileBox) {
    // The clear button is on once common words have been read (as every control is then).
    ASSERT_TRUE(main->cmdClearFile(0).Enabled());
    ASSERT_TRUE(user.MoveFocus(main->txbFile(0)));
    ASSERT_TRUE(user.PressTab(*main));
    EXPECT_EQ(main->ActiveControl(), &main->cmdClearFile(0));
    ASSERT_TRUE(user.PressTab(*main));
    EXPECT_EQ(main->ActiveControl(), &main->chkUTF8);
    ASSERT_TRUE(user.PressTab(*main, /*backwards=*/true));
    ASSERT_TRUE(user.PressTab(*main, /*backwards=*/true));
    EXPECT_EQ(main->ActiveControl(), &main->txbFile(0));
    ASSERT_TRUE(user.PressTab(*main, /*backwards=*/true));
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmMainKeyboardTest, TabReachesEveryUsableControlOfTheSecondaryWindows) {
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    params.txbWordsToIgnore.SetText(u"sea");
    params.cmdClearWordsToIgnore.SetEnabled(true);
    ASSERT_TRUE(user.Click(main->cmdHelp));
    for (Form* form : {static_cast<Form*>(&params), static_cast<Form*>(&main->Help())}) {
        SCOPED_TRACE(form->Name());
        const std::set<std::string> usable = UsableControls(*form);
        ASSERT_FALSE(usable.empty());
        for (bool backwards : {false, true}) {
            Control* first = form->NextInTabOrder(false);
            ASSERT_NE(first, nullptr);
            const std::vector<std::string> visited = WalkTabs(user, *form, *first, backwards);
            EXPECT_EQ(std::set<std::string>(visited.begin(), visited.end()), usable);
        }
    }
}

// An arrow key in the order or format list lists again and leaves the focus in the list, so that
// the formats can be stepped through; Space on a check box or an option button leaves it on
// that control.
TEST_F(frmMainKeyboardTest, AChangeMadeWithTheKeyboardLeavesTheFocusWhereItIs) {
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    for (int format = 1; format < 4; ++format) {
        ASSERT_TRUE(user.Pick(main->cboDisplayFormat, format));
        EXPECT_EQ(main->ActiveControl(), &main->cboDisplayFormat) << format;
    }
    ASSERT_TRUE(user.Pick(main->cboWordOrder, 0));
    EXPECT_EQ(main->ActiveControl(), &main->cboWordOrder);
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    EXPECT_EQ(main->ActiveControl(), &main->chkSuppressWords);
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    EXPECT_EQ(main->ActiveControl(), &main->optOnClipboard);
    ASSERT_TRUE(user.Click(main->optInFile));
    EXPECT_EQ(main->ActiveControl(), &main->optInFile);
    // In the settings window too: the threshold list and the box that switches it on.
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    ASSERT_TRUE(user.Click(params.chkIgnoreInfrequentWords));
    EXPECT_EQ(params.ActiveControl(), &params.chkIgnoreInfrequentWords);
    ASSERT_TRUE(user.Pick(params.cboThresholdFrequency, 3));
    EXPECT_EQ(params.ActiveControl(), &params.cboThresholdFrequency);
    params.Hide();
    // A file chosen in the dialog and the end of a run still give the focus to the input-file
    // button.
    ASSERT_TRUE(user.MoveFocus(main->txbOutput));
    ClickCount();
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
}

// Alt and a letter: no letter twice in a window, and each underlined in its own caption; every
// button, check box and option button of the main window has one, and so has every labelled
// list.
TEST_F(frmMainKeyboardTest, EveryWindowsAccessKeysAreDistinctAndInTheirCaptions) {
    main->Chart().Load();
    main->Help().Load();
    main->Manual().Load();
    const Form* forms[] = {main.get(),    &main->Params(), &main->Params().LanguageSelection(),
                           &main->Help(), &main->Chart(),  &main->Manual()};
    for (const Form* form : forms) {
        EXPECT_EQ(AccessKeyFaults(*form), std::vector<std::u16string>{}) << form->Name();
    }
    for (const Form* form :
         {static_cast<const Form*>(main.get()), static_cast<const Form*>(&main->Params())}) {
        for (const Control* control : form->Controls()) {
            const ControlKind kind = control->Kind();
            if (kind != ControlKind::CommandButton && kind != ControlKind::CheckBox &&
                kind != ControlKind::OptionButton) {
                continue;
            }
            // The letters run out in the settings window: the box of compressed files, which
            // Tab reaches after the threshold, and the clear buttons beside the two word-list
            // boxes, which Tab reaches next, go without, and so do the boxes of sequences and
            // word families, last in the Tab order (their captions hold no digit).
            const frmParams& params = main->Params();
            if (form == &params &&
                (control == &params.chkDecompress || control == &params.cmdClearCommonWordsFile ||
                 control == &params.cmdClearWordsToIgnore || control == &params.chkWordSequences ||
                 control == &params.chkWordFamilies || control == &params.chkFamilyMembers)) {
                continue;
            }
            EXPECT_NE(control->AccessKey(), 0) << form->Name() << "." << NameOf(*control);
        }
    }
    EXPECT_EQ(main->lblWordOrder.LabelFor(), &main->cboWordOrder);
    EXPECT_EQ(main->lblDisplayFormat.LabelFor(), &main->cboDisplayFormat);
}

TEST_F(frmMainKeyboardTest, AccessKeysClickButtonsToggleBoxesAndFocusLabelledLists) {
    ASSERT_TRUE(user.PressAccessKey(*main, u'u'));
    EXPECT_EQ(main->chkUTF8.Value(), 1);
    EXPECT_EQ(main->ActiveControl(), &main->chkUTF8);
    ASSERT_TRUE(user.PressAccessKey(*main, u'W'));
    EXPECT_EQ(main->ActiveControl(), &main->cboWordOrder);
    ASSERT_TRUE(user.PressAccessKey(*main, u'm'));
    EXPECT_EQ(platform.webAddressesOpened.size(), 1u) << "the manual's link is opened";
    ASSERT_TRUE(user.PressAccessKey(*main, u's'));
    EXPECT_TRUE(main->Params().Visible());
    main->cmdFile(1).SetEnabled(false);
    EXPECT_FALSE(user.PressAccessKey(*main, u'o')) << "the output-file button is off";
}

// The output box shows the program's text: typing into it changes nothing (Alt and letters
// once went into it as text).
TEST_F(frmMainKeyboardTest, TheOutputBoxCannotBeTypedInto) {
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    const std::u16string list = main->txbOutput.Text();
    EXPECT_TRUE(main->txbOutput.Locked());
    EXPECT_FALSE(user.Type(main->txbOutput, u"typed"));
    EXPECT_EQ(main->txbOutput.Text(), list);
    ASSERT_TRUE(user.SelectText(main->txbOutput, 0, 4));
    EXPECT_EQ(main->txbOutput.SelLength(), 4);
}

}  // namespace
}  // namespace zqf
