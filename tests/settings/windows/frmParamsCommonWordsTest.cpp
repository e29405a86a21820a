// The settings window's common words: a language through the chooser (all six among them, and
// Cancel), any file through the dialog, a typed file name, the filter box and its notices, Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/FileDialog.h"
#include "forms/Platform.h"
#include "services/ProgramFolder.h"
#include "settings/NumberInWords.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "support/WindowsFixture.h"

namespace zqf {
namespace {

class frmParamsCommonWordsTest : public WindowsFixture {
  protected:
    frmParamsCommonWordsTest() {
        // A fresh start names no common-words file; these tests start from the default one.
        main->SetDefaultCommonWordsFile();
        // Words are not shown as found, so that putting the box back after a reading gives no
        // notice of its own.
        main->chkSuppressWords.SetValue(1);
        messages.shown.clear();
        params.Show();
    }

    static std::u16string ProgramFile(const char* name) { return U(ProgramFolder() + "/" + name); }
    static MessageBoxRequest Loaded(int64_t count, const std::u16string& path) {
        return {CommonWordsLoadedMessage(count, path), u"Common words loaded", MsgIcon::Information,
                MsgButtons::OK};
    }
    bool IsCommonWord(const std::u16string& word) const {
        const std::vector<std::u16string>& words = main->Filters().CommonWords;
        return std::binary_search(words.begin() + 1, words.end(), word);
    }

    frmParams& params = main->Params();
    TempFolder files;
};

TEST_F(frmParamsCommonWordsTest, ChoosingALanguageLoadsItsFileAndSwitchesTheFilterOn) {
    AnswerLanguageChooser(1);
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    const std::u16string german = ProgramFile("cwds_de.txt");
    EXPECT_EQ(main->strCommonWordsFile, german);
    EXPECT_EQ(params.txbCommonWordsFile.Text(), german);
    // The reading sets the filter box itself: its handler stands aside, so the only notice is
    // the one of the loaded words.
    EXPECT_EQ(messages.shown,
              std::vector<MessageBoxRequest>{Loaded(main->Filters().lngNumCommonWords, german)});
    EXPECT_GT(main->Filters().lngNumCommonWords, 100);
    EXPECT_TRUE(IsCommonWord(u"und"));
    EXPECT_FALSE(IsCommonWord(u"the"));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);
    EXPECT_TRUE(main->blnCommonWordsLoaded);
    EXPECT_FALSE(main->Scanner().blnReadingWords);
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_EQ(main->Scanner().intLanguageSelected, 1);
    EXPECT_TRUE(params.Visible());
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_EQ(main->txbOutput.Text(), u"");
    EXPECT_EQ(main->lblNumberOfWords.Caption(), u"");
    EXPECT_TRUE(main->cmdFile(0).Enabled());
}

TEST_F(frmParamsCommonWordsTest, AllSixLanguagesAreOneFile) {
    platform.QueueModalAction([&](Form&) {
        frmLanguageSelection& chooser = params.LanguageSelection();
        ASSERT_TRUE(user.Pick(chooser.cboCommonWordsFiles, 6));
        EXPECT_EQ(chooser.cmdAccept.Caption(), u"Load common words file for these languages");
        ASSERT_TRUE(user.Click(chooser.cmdAccept));
    });
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    const std::u16string all = ProgramFile("cwds_en_de_es_pt_it_fr.txt");
    EXPECT_EQ(params.txbCommonWordsFile.Text(), all);
    EXPECT_TRUE(IsCommonWord(u"the"));
    EXPECT_TRUE(IsCommonWord(u"und"));
    EXPECT_TRUE(IsCommonWord(u"pour"));
    EXPECT_EQ(main->Scanner().intLanguageSelected, 6);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);
}

TEST_F(frmParamsCommonWordsTest, CancellingTheChooserLoadsNothingAndEndsPluralConversion) {
    AnswerLanguageChooser(0);
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    EXPECT_EQ(main->Scanner().intLanguageSelected, 0);
    messages.shown.clear();
    const int64_t loaded = main->Filters().lngNumCommonWords;
    AnswerLanguageChooser(-1);
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    EXPECT_EQ(params.LanguageSelection().intLanguageSelected, -1);
    EXPECT_EQ(main->Scanner().intLanguageSelected, -1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->Filters().lngNumCommonWords, loaded);
    EXPECT_EQ(params.txbCommonWordsFile.Text(), ProgramFile("cwds_en.txt"));
    EXPECT_TRUE(params.Visible());
}

// The dialog's request, and the chosen path trimmed with its letter case kept (the file is named
// in capitals and would not be found lower-cased).
TEST_F(frmParamsCommonWordsTest, AnyOtherFileThroughTheDialog) {
    std::string words;
    for (const char* word : {"alpha", "bravo", "charlie", "delta", "echo"}) {
        for (int n = 0; n < 9; ++n) words += std::string(word) + static_cast<char>('a' + n) + " ";
    }
    const std::string path = files.Write("My Words.TXT", words + "\r\n// ab cd\r\n");
    main->strCurrentFolder = U(files.Path() + "/");
    platform.QueueFileDialogAnswer(u"  " + U(path) + u" ");
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(0)));
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    FileDialogRequest request;
    request.title = u"Specify file of common words to ignore";
    request.filter = u"Any file containing only text (*.*)";
    request.flags = kFileMustExist | kPathMustExist | kHideReadOnly;
    request.initialFolder = U(files.Path() + "/");
    EXPECT_EQ(platform.fileDialogsShown[0], request);
    EXPECT_EQ(main->strCommonWordsFile, U(path));
    EXPECT_EQ(params.txbCommonWordsFile.Text(), U(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Forty five common words loaded from " + U(path));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);
    EXPECT_EQ(params.ActiveControl(), &params.cmdClose);

    // Cancel leaves everything as it was.
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(0)));
    EXPECT_EQ(main->strCommonWordsFile, U(path));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(params.Visible());
}

TEST_F(frmParamsCommonWordsTest, OneWordIsOneCommonWord) {
    const std::string path = files.Write("one.txt", "Solitude\r\n");
    platform.QueueFileDialogAnswer(U(path));
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(0)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"One common word loaded from " + U(path));
}

// A name typed into the box is read when the box is left (Enter leaves it) while the filter is
// on; leaving it again with the same name reads nothing.
TEST_F(frmParamsCommonWordsTest, ATypedFileNameIsReadOnLeavingTheBox) {
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));  // reads the English words named
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string path = files.Write("Own.txt", "zebra yak xylophone\r\n");
    main->blnWordsGot = true;
    ASSERT_TRUE(user.Type(params.txbCommonWordsFile, u" " + U(path) + u"  "));
    ASSERT_TRUE(user.PressKey(params.txbCommonWordsFile, kKeyReturn));
    EXPECT_EQ(params.txbCommonWordsFile.Text(), U(path));
    EXPECT_EQ(main->strCommonWordsFile, U(path));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], Loaded(3, U(path)));
    EXPECT_EQ(main->Filters().lngNumCommonWords, 3);
    EXPECT_FALSE(main->blnWordsGot);
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(messages.shown.size(), 2u);

    // A name of no file: the notice, and the filter goes off.
    ASSERT_TRUE(user.Type(params.txbCommonWordsFile, U(files.File("none.txt"))));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2],
              (MessageBoxRequest{u"File for common words not found.", u"File not found",
                                 MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_FALSE(main->blnCommonWordsLoaded);
    EXPECT_EQ(main->Filters().lngNumCommonWords, 3) << "the words read before stay";

    // With the filter off, leaving the box reads nothing.
    ASSERT_TRUE(user.Type(params.txbCommonWordsFile, U(path)));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_EQ(messages.shown.size(), 3u);
}

// Ticking the filter reads the file named unless it is loaded already; with no file named it
// asks for one and goes off again. Unticking keeps the words.
TEST_F(frmParamsCommonWordsTest, TheFilterBoxReadsAsksOrSaysItIsLoaded) {
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    const std::u16string english = ProgramFile("cwds_en.txt");
    EXPECT_EQ(messages.shown,
              std::vector<MessageBoxRequest>{Loaded(main->Filters().lngNumCommonWords, english)});
    EXPECT_EQ(params.ActiveControl(), &params.cmdClose);
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_TRUE(main->blnCommonWordsLoaded);
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1],
              (MessageBoxRequest{u"This file has already been loaded.  Click on 'Clear' and "
                                 u"re-select the file if it has been changed on disk.",
                                 u"Common words loaded", MsgIcon::Information, MsgButtons::OK}));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);

    main->Timer1.Tick();
    ASSERT_TRUE(user.Click(params.cmdClearCommonWordsFile));
    EXPECT_EQ(params.txbCommonWordsFile.Text(), u"");
    EXPECT_EQ(main->strCommonWordsFile, u"");
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_FALSE(main->blnCommonWordsLoaded);

    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(
        messages.shown[2],
        (MessageBoxRequest{u"Please specify the file containing common words.",
                           u"Ignore common words in file:", MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_FALSE(params.blnRevertingOption);
}

// Changing the word mode reads the loaded common words again, as the new mode reads them; the
// filter stays as the user left it.
TEST_F(frmParamsCommonWordsTest, ChangingTheWordModeReadsTheCommonWordsAgain) {
    const std::string path = files.Write("greek.txt", "ΣΟΦΙΑ Straße\r\n");
    platform.QueueFileDialogAnswer(U(path));
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(0)));
    EXPECT_TRUE(IsCommonWord(u"straße"));
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], Loaded(2, U(path)));
    EXPECT_TRUE(IsCommonWord(u"strasse"));
    EXPECT_TRUE(IsCommonWord(u"σοφια"));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    // The Turkish folding matters only in that mode; there it reads them again too.
    ASSERT_TRUE(user.Click(params.chkTurkicCaseFolding));
    EXPECT_EQ(messages.shown.size(), 3u);
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(IsCommonWord(u"straße"));
    ASSERT_TRUE(user.Click(params.chkTurkicCaseFolding));
    EXPECT_EQ(messages.shown.size(), 4u);
}

// Reinitialize with the word mode on sets it back without reading the common words again (the
// reset forgets their file): it announces nothing but its own notices, and the words folded for
// that mode are no longer taken as loaded.
TEST_F(frmParamsCommonWordsTest, ReinitializeInTheUnicodeModeReadsNoCommonWords) {
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));
    ASSERT_TRUE(user.Click(params.chkUnicodeWords));
    ASSERT_EQ(messages.shown.size(), 2u);
    messages.shown.clear();
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    for (const MessageBoxRequest& shown : messages.shown)
        EXPECT_NE(shown.title, u"Common words loaded") << "read again by the reset";
    EXPECT_EQ(params.chkUnicodeWords.Value(), 0);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_FALSE(main->blnCommonWordsLoaded);
    EXPECT_EQ(params.lblParameters.Caption(), u"Program reinitialized.");
}

}  // namespace
}  // namespace zqf
