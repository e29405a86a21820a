// The language chooser: nothing selected when shown, the accept command's caption, accept and
// cancel.
#include <gtest/gtest.h>

#include "support/WindowsFixture.h"

namespace zqf {
namespace {

// Drives the language chooser both directly and through the settings window's button. A modal
// showing blocks the click that opens it, so each test first queues an action, which the platform
// runs while the chooser is up; that action must hide the chooser for the click to return. The
// outcome is then read from intLanguageSelected, which holds the accepted item's index or -1 when
// nothing was accepted.
class frmLanguageSelectionTest : public WindowsFixture {
  protected:
    // Declared before chooser, whose initialiser uses it; members are initialised in order of
    // declaration.
    frmParams& params = main->Params();
    frmLanguageSelection& chooser = params.LanguageSelection();
};

TEST_F(frmLanguageSelectionTest, ItemsTitleAndStartingValue) {
    // Zero is the value before any showing. It is also the index of English, so it does not mean
    // "nothing chosen"; showing the chooser sets -1.
    EXPECT_EQ(chooser.intLanguageSelected, 0);
    EXPECT_EQ(chooser.Caption(), u"Select common words in some language");
    // The order matters, because the selected language is the index in this list: 0 is English and
    // 6 is all six.
    EXPECT_EQ(chooser.cboCommonWordsFiles.Items(),
              (std::vector<std::u16string>{u"English", u"German", u"Spanish", u"Portuguese",
                                           u"Italian", u"French", u"All six languages"}));
    EXPECT_EQ(chooser.lblQuestion.Caption(), u"Ignore common words in which language?");
    EXPECT_EQ(chooser.cmdCancel.Caption(), u"Cancel");
    EXPECT_EQ(chooser.cboCommonWordsFiles.Font().name, "Arial");
}

TEST_F(frmLanguageSelectionTest, ShowingSelectsNothingAndFocusesCancel) {
    // This first round accepts item 2, so that the second has an old choice to clear.
    platform.QueueModalAction([&](Form&) {
        user.Pick(chooser.cboCommonWordsFiles, 2);
        user.Click(chooser.cmdAccept);
    });
    params.Show();
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    EXPECT_EQ(chooser.intLanguageSelected, 2);
    platform.QueueModalAction([&](Form&) {
        // The 2 accepted last time is gone as soon as the chooser is shown, before any user
        // action.
        EXPECT_EQ(chooser.intLanguageSelected, -1);
        EXPECT_EQ(chooser.cboCommonWordsFiles.ListIndex(), -1);
        EXPECT_FALSE(chooser.cmdAccept.Enabled());
        EXPECT_EQ(chooser.ActiveControl(), &chooser.cmdCancel);
        user.Click(chooser.cmdCancel);
    });
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    EXPECT_EQ(chooser.intLanguageSelected, -1);
    EXPECT_FALSE(chooser.Visible());
    EXPECT_EQ(platform.modalFormsShown,
              (std::vector<std::string>{"frmLanguageSelection", "frmLanguageSelection"}));
}

TEST_F(frmLanguageSelectionTest, PickingNamesTheAcceptCommand) {
    platform.QueueModalAction([&](Form&) {
        // Item 6 stands for several languages and gets the plural caption; going back to item 5,
        // French, must restore the singular.
        ASSERT_TRUE(user.Pick(chooser.cboCommonWordsFiles, 6));
        EXPECT_TRUE(chooser.cmdAccept.Enabled());
        EXPECT_EQ(chooser.cmdAccept.Caption(), u"Load common words file for these languages");
        EXPECT_EQ(chooser.ActiveControl(), &chooser.cmdAccept);
        ASSERT_TRUE(user.Pick(chooser.cboCommonWordsFiles, 5));
        EXPECT_EQ(chooser.cmdAccept.Caption(), u"Load common words file for this language");
        user.Close(chooser);
    });
    chooser.Show(true);
    // Item 5 was picked but not accepted, so closing the window leaves -1.
    EXPECT_EQ(chooser.intLanguageSelected, -1);
}

// Escape is Cancel: nothing is chosen and the chooser is hidden, which ends its modal showing.
TEST_F(frmLanguageSelectionTest, EscapeCancelsAsCancelDoes) {
    platform.QueueModalAction([&](Form&) {
        // An item is picked first, so that Escape has something to discard.
        user.Pick(chooser.cboCommonWordsFiles, 3);
        user.PressEscape(chooser);
    });
    params.Show();
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    EXPECT_EQ(chooser.intLanguageSelected, -1);
    EXPECT_FALSE(chooser.Visible());
    // No file name has reached the settings window, so the cancelled pick loaded nothing.
    EXPECT_TRUE(params.txbCommonWordsFile.Text().empty());
}

// The chooser opens centred over the settings window that asks, wherever that window is now.
TEST_F(frmLanguageSelectionTest, OpensCentredOverTheSettingsWindow) {
    EXPECT_EQ(chooser.ParentForm(), &params);
    params.Show();
    // Two positions are tried because a place worked out once, at the first showing, would fail in
    // the second round.
    for (int left : {0, 6000}) {
        SCOPED_TRACE(left);
        params.Move(left, 1500, params.Width(), params.Height());
        int shownLeft = -1, shownTop = -1;
        // The position is read while the chooser is up, since that is the placement the user sees.
        platform.QueueModalAction([&](Form&) {
            shownLeft = chooser.Left();
            shownTop = chooser.Top();
            user.Click(chooser.cmdCancel);
        });
        ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
        // Half the difference in width is added to the parent's left edge: with a parent 9000 wide
        // at 6000 and a chooser 5000 wide, the result is 6000 + 2000 = 8000.
        EXPECT_EQ(shownLeft, params.Left() + (params.Width() - chooser.Width()) / 2);
        EXPECT_EQ(shownTop, params.Top() + (params.Height() - chooser.Height()) / 2);
    }
}

}  // namespace
}  // namespace zqf
