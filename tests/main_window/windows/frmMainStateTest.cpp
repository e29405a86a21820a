// The settings of both windows across a restart and in settings files: the state file written by
// "Save settings" or on quitting and restored at the next start, short and bad state files, the
// settings window's save and load commands through their dialogs, a load after a count, the
// remembered input file at start-up, Quit during a count, and a state file that survives the
// program being killed while it writes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CountWindowFixture.h"
#include "input/TextFileClassification.h"
#include "listing/OutputFileKind.h"
#include "services/FileSystem.h"
#include "settings/SettingsFile.h"

namespace zqf {
namespace {

// A record shows as the file it makes, with the UTF-8 box.
}  // namespace

void PrintTo(const SavedSettings& settings, std::ostream* out) {
    *out << SettingsFileBytes(settings) << "UTF-8 box " << settings.chkUTF8;
}

namespace {

// The comment-marker boxes are not part of a reset: they keep what a restore gave them.
SavedSettings WithoutCommentMarkers(SavedSettings settings) {
    const SavedSettings defaults;
    settings.txbStartComment0 = defaults.txbStartComment0;
    settings.txbEndComment0 = defaults.txbEndComment0;
    settings.txbStartComment1 = defaults.txbStartComment1;
    settings.txbEndComment1 = defaults.txbEndComment1;
    return settings;
}

// Binary bytes, then lines of noise: line 8 is not a number.
std::string Garbage() {
    std::string bytes(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\r\n\xff\xfe\r\nxyz\r\n",
        22);
    for (int line = 0; line < 40; ++line) bytes += "\x01\x02 noise\r\n";
    return bytes;
}

class frmMainStateTest : public CountWindowFixture {
  protected:
    std::string StatePath() const { return folders.ConfigHome() + "/zqf/zqf.usr"; }

    // The program ends and starts again with the same user folders.
    void Restart() {
        main.reset();
        main = std::make_unique<frmMain>(platform);
        main->Load();
    }

    // Gives both windows' controls the values of the record, the option handlers standing aside
    // as during a load (no questions, no common words read).
    void SetControls(const SavedSettings& v) {
        frmParams& p = main->Params();
        p.blnRevertingOption = true;
        main->strCommonWordsFile = v.strCommonWordsFile;
        // A file named here has not been read.
        main->blnCommonWordsLoaded = false;
        main->txbFile(0).SetText(v.txbInputFile);
        main->txbFile(1).SetText(v.txbOutputFile);
        p.txbWordsToIgnore.SetText(v.txbWordsToIgnore);
        p.txbStartComment(0).SetText(v.txbStartComment0);
        p.txbEndComment(0).SetText(v.txbEndComment0);
        p.txbStartComment(1).SetText(v.txbStartComment1);
        p.txbEndComment(1).SetText(v.txbEndComment1);
        p.cboThresholdFrequency.SetListIndex(v.intThresholdIndex);
        for (auto [box, value] : std::vector<std::pair<CheckBox*, int>>{
                 {&p.chkIgnoreInfrequentWords, v.chkIgnoreInfrequentWords},
                 {&p.chkIgnoreCommonWords, v.chkIgnoreCommonWords},
                 {&p.chkCaseSignificant, v.chkCaseSignificant},
                 {&p.chkDropFinalS, v.chkDropFinalS},
                 {&p.chkAllowWordsWithHyphens, v.chkAllowWordsWithHyphens},
                 {&p.chkAllowWordsWithApostrophes, v.chkAllowWordsWithApostrophes},
                 {&p.chkAllowWordsWithNumerals, v.chkAllowWordsWithNumerals},
                 {&p.chkOutputWithCommas, v.chkOutputWithCommas},
                 {&p.chkWarnOnOverwrite, v.chkWarnOnOverwrite},
                 {&p.chkSaveStateOnQuit, v.chkSaveStateOnQuit},
                 {&main->chkSuppressWords, v.chkSuppressWords},
                 {&main->chkDisableOutputToFile, v.chkDisableOutputToFile},
                 {&p.chkOnly7bitASCII, v.chkOnly7bitASCII},
                 {&p.chkIgnoreNoVowel, v.chkIgnoreNoVowel},
                 {&p.chkRelativeColumns, v.chkRelativeColumns},
                 {&p.chkUnicodeWords, v.chkUnicodeWords},
                 {&p.chkTurkicCaseFolding, v.chkTurkicCaseFolding},
                 {&p.chkWordFamilies, v.chkWordFamilies},
                 {&p.chkFamilyMembers, v.chkFamilyMembers},
                 {&p.chkSpreadsheetGuard, v.chkSpreadsheetGuard}}) {
            box->SetValue(value);
        }
        p.ShowWordSequences(v.intWordSequenceLength);
        p.ShowWordFamilyLanguage(v.intWordFamilyLanguage);
        main->cboWordOrder.SetListIndex(v.intWordOrder);
        main->cboDisplayFormat.SetListIndex(v.intDisplayFormat);
        p.cboOutputFileFormat.SetListIndex(v.intOutputFileFormat);
        p.cboCsvDelimiter.SetListIndex(v.csvDelimiter == kCsvSemicolon ? 1 : 0);
        p.blnRevertingOption = false;
    }

    // The record as the controls show it, line 37 being the box it is restored into.
    SavedSettings Shown() {
        SavedSettings shown = main->CurrentSettings();
        shown.strCommonWordsFile = main->Params().txbCommonWordsFile.Text();
        return shown;
    }

    // Every value away from its default; the input file a text file that exists.
    SavedSettings Changed() {
        SavedSettings v;
        v.txbInputFile = U(Write("remembered.txt", kSea));
        v.txbOutputFile = U(files.File("counts.txt"));
        v.txbWordsToIgnore = u"harbour ship";
        v.txbStartComment0 = u"(*";
        v.txbEndComment0 = u"*)";
        v.txbStartComment1 = u"--";
        v.txbEndComment1 = u"!";
        v.intThresholdIndex = 5;
        v.chkIgnoreInfrequentWords = 1;
        v.chkCaseSignificant = 1;
        v.chkDropFinalS = 1;
        v.chkAllowWordsWithHyphens = 0;
        v.chkAllowWordsWithApostrophes = 1;
        v.chkAllowWordsWithNumerals = 1;
        v.chkOutputWithCommas = 1;
        v.chkWarnOnOverwrite = 1;
        v.chkSaveStateOnQuit = 1;
        v.chkSuppressWords = 1;
        v.chkDisableOutputToFile = 1;
        v.intWordOrder = kOrderByFrequency;
        v.intDisplayFormat = 7;
        v.strCommonWordsFile = u"/somewhere/my common words.txt";
        v.chkOnly7bitASCII = 1;
        v.chkIgnoreNoVowel = 0;
        v.intOutputFileFormat = 2;
        v.csvDelimiter = kCsvSemicolon;
        v.chkRelativeColumns = 1;
        v.chkUnicodeWords = 1;
        v.chkTurkicCaseFolding = 1;
        v.intWordSequenceLength = 4;
        v.chkWordFamilies = 1;
        v.intWordFamilyLanguage = 2;
        v.chkFamilyMembers = 1;
        v.chkSpreadsheetGuard = 0;
        return v;
    }
};

// A state file written by one start of the program gives every control of both windows its value
// in the next: every line, both lists and the threshold, the common-words file's box, the output
// file's controls and the options after line 39.
TEST_F(frmMainStateTest, SaveSettingsThenRestartRestoresEveryControl) {
    struct Case {
        const char* name;
        SavedSettings saved;
        SavedSettings expected;
    };
    SavedSettings withInput = Changed();
    // Without an input file, the common-words filter stays on as saved.
    SavedSettings noInput = Changed();
    noInput.txbInputFile.clear();
    noInput.chkIgnoreCommonWords = 1;
    noInput.chkSaveStateOnQuit = 0;
    // A Disable box stored on with no output file is put off by the output-file controls.
    SavedSettings noOutput = Changed();
    noOutput.txbInputFile.clear();
    noOutput.txbOutputFile.clear();
    SavedSettings noOutputRestored = noOutput;
    noOutputRestored.chkDisableOutputToFile = 0;
    for (const Case& c :
         {Case{"input file", withInput, withInput}, Case{"no input file", noInput, noInput},
          Case{"no output file", noOutput, noOutputRestored}}) {
        SCOPED_TRACE(c.name);
        SetControls(c.saved);
        ASSERT_EQ(main->CurrentSettings().chkAllowCommentMarkers, 1);
        ASSERT_TRUE(user.Click(main->cmdSaveState));
        EXPECT_EQ(ReadWholeFile(StatePath()), SettingsFileBytes(c.saved));
        // The remembered input file may make the common words be offered: not taken.
        messages.QueueAnswer(MsgAnswer::No);
        Restart();
        messages.answers.clear();
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(main->chkDisableOutputToFile.Enabled(), !c.expected.txbOutputFile.empty());
        EXPECT_EQ(main->Params().chkAllowCommentMarkers.Value(), 1);
        EXPECT_EQ(main->chkUTF8.Value(), 0);
        EXPECT_TRUE(main->Run().blnStartUpCompleted);
        EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));
        // The output-file controls wait for the first run, as after any start.
        EXPECT_FALSE(main->cmdFile(1).Enabled());
        for (const MessageBoxRequest& box : messages.shown) {
            EXPECT_NE(box.icon, MsgIcon::Exclamation) << Utf16ToUtf8(box.text);
        }
        messages.shown.clear();
    }
}

TEST_F(frmMainStateTest, SaveSettingsConfirmsWithTheNoticeOrReportsTheError) {
    ASSERT_TRUE(user.Click(main->cmdSaveState));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(platform.modalFormsShown, (std::vector<std::string>{"frmPopUp"}));
    EXPECT_EQ(main->PopUpWindow().lblMessage.Caption(), GetProgramText(50));
    SavedSettings named;  // the fixture's English common words
    named.strCommonWordsFile = main->strCommonWordsFile;
    EXPECT_EQ(ReadWholeFile(StatePath()), SettingsFileBytes(named));
    EXPECT_EQ(main->ActiveControl(), &main->cmdSaveState);

    // A state file that cannot be replaced (a folder stands in its place).
    std::filesystem::remove(StatePath());
    std::filesystem::create_directory(StatePath());
    ASSERT_TRUE(user.Click(main->cmdSaveState));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, GetProgramText(34));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(messages.shown[0].text.rfind(u"Error when attempting to save settings: ", 0), 0u);
    EXPECT_EQ(platform.modalFormsShown.size(), 1u) << "no notice after a failed save";
}

// The state file of a first start does not exist; a short one and a bad one are as good as none
// at start-up (the defaults, nothing said), and say why when restored on their own.
TEST_F(frmMainStateTest, AShortOrBadStateFileGivesItsMessageAndTheDefaults) {
    const std::string all = SettingsFileBytes(Changed());
    std::string twenty;
    for (size_t pos = 0, line = 0; line < 20; ++line) {
        size_t end = all.find("\r\n", pos) + 2;
        twenty += all.substr(pos, end - pos);
        pos = end;
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string message;
    };
    for (const Case& c :
         {Case{"20 lines", twenty,
               u"Error when attempting to restore settings: Input past end of file"},
          Case{"garbage", Garbage(), u"Error when attempting to restore settings: Type mismatch"},
          Case{"display format -1",
               all.substr(0, all.find("\r\n7\r\n\"/somewhere")) + "\r\n-1" +
                   all.substr(all.find("\r\n\"/somewhere")),
               u"Invalid combo box index"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(StatePath());
        std::ofstream(StatePath(), std::ios::binary) << c.bytes;
        Restart();
        EXPECT_EQ(WithoutCommentMarkers(Shown()), SavedSettings{});
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(main->cboDisplayFormat.ListIndex(), kInitialDisplayFormat);

        // Restored on its own, the lines before the failure are given to their controls and the
        // others keep what they had.
        std::u16string message;
        main->RestoreSavedState(u"", message);
        EXPECT_EQ(message, c.message);
    }
    // The short file: lines 1 to 20 restored, 21 to 39 as they were.
    std::ofstream(StatePath(), std::ios::binary | std::ios::trunc) << twenty;
    Restart();
    frmParams& params = main->Params();
    params.chkAllowWordsWithNumerals.SetValue(0);
    main->cboDisplayFormat.SetListIndex(3);
    std::u16string message;
    main->RestoreSavedState(u"", message);
    EXPECT_EQ(params.txbStartComment(0).Text(), u"(*");
    EXPECT_EQ(params.chkAllowWordsWithApostrophes.Value(), 1);  // line 20
    EXPECT_EQ(params.chkAllowWordsWithNumerals.Value(), 0);     // line 27
    EXPECT_EQ(main->cboDisplayFormat.ListIndex(), 3);           // line 36
    EXPECT_EQ(params.txbCommonWordsFile.Text(), u"");           // line 37
    // The bad display format: the list is left without a selection.
    std::ofstream(StatePath(), std::ios::binary | std::ios::trunc)
        << all.substr(0, all.find("\r\n7\r\n\"/somewhere")) + "\r\n-1" +
               all.substr(all.find("\r\n\"/somewhere"));
    main->RestoreSavedState(u"", message);
    EXPECT_EQ(message, u"Invalid combo box index");
    EXPECT_EQ(main->cboDisplayFormat.ListIndex(), -1);
    EXPECT_EQ(params.chkIgnoreNoVowel.Value(), 0);  // line 39 was read
}

// A named pipe as the state file held the start-up forever, /dev/zero or a file of 1.5 GB ended
// it with an uncaught exception. Only a regular file of at most 16 MB is read now: anything else
// leaves the defaults, and the window says why once it is up.
TEST_F(frmMainStateTest, AStateFileThatIsNoFileOrFarTooLargeLeavesTheDefaultsAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::u16string reason;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         u"Path/File access error (a named pipe, not a file)"},
        {"/dev/zero",
         [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         u"Path/File access error (a device, not a file)"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         u"Path/File access error (a folder, not a file)"},
        {"1.5 GB",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << SettingsFileBytes(SavedSettings{});
             std::filesystem::resize_file(path, uintmax_t{1536} << 20);
         },
         u"File too large (more than 16777216 bytes, far more than a settings file holds)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(StatePath());
        c.make(StatePath());
        messages.shown.clear();
        Restart();
        EXPECT_TRUE(main->Visible());
        EXPECT_EQ(WithoutCommentMarkers(Shown()), SavedSettings{});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  u"The saved settings could not be restored from\r\n" + U(StatePath()) +
                      u"\r\nError when attempting to restore settings: " + c.reason +
                      u"\r\n\r\nThe program starts with its default settings.");
        EXPECT_EQ(messages.shown[0].title, GetProgramText(34));
    }
    std::filesystem::remove_all(StatePath());
}

TEST_F(frmMainStateTest, SaveAndLoadSettingsFilesThroughTheirDialogs) {
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    const std::u16string path = U(files.File("mine.zqf"));
    FileDialogRequest saveRequest;
    platform.QueueFileDialogAction([&](const FileDialogRequest& request) {
        saveRequest = request;
        return std::optional<std::u16string>(path);
    });
    SetControls(Changed());
    const SavedSettings saved = main->CurrentSettings();
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    EXPECT_EQ(saveRequest.kind, FileDialogKind::Save);
    EXPECT_EQ(saveRequest.title, u"Specify file to save settings to");
    EXPECT_EQ(saveRequest.filter, u"Settings files (*.zqf) | *.zqf");
    EXPECT_EQ(saveRequest.fileName, u"");
    EXPECT_EQ(saveRequest.flags,
              kOverwritePrompt | kHideReadOnly | kPathMustExist | kNoReadOnlyReturn);
    EXPECT_EQ(ReadWholeFile(Utf16ToUtf8(path)), SettingsFileBytes(saved));
    EXPECT_EQ(params.lblParameters.Caption(), u"Settings saved to");
    EXPECT_TRUE(params.txbParametersFile.Visible());
    EXPECT_EQ(params.txbParametersFile.Text(), path);

    // Reinitialize, then load the file back.
    ASSERT_TRUE(user.Click(params.cmdInitialize));
    ASSERT_NE(main->CurrentSettings(), saved);
    // Reinitialize put "Don't display words as found" off, with its notice.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"Display words");
    messages.shown.clear();
    FileDialogRequest loadRequest;
    platform.QueueFileDialogAction([&](const FileDialogRequest& request) {
        loadRequest = request;
        return std::optional<std::u16string>(path);
    });
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(1)));
    EXPECT_EQ(loadRequest.kind, FileDialogKind::Open);
    EXPECT_EQ(loadRequest.title, u"Specify file to load settings from.");
    EXPECT_EQ(loadRequest.filter, u"Settings files (*.zqf) | *.zqf");
    EXPECT_EQ(loadRequest.flags, kFileMustExist | kPathMustExist | kHideReadOnly);
    SavedSettings loaded = main->CurrentSettings();
    loaded.strCommonWordsFile = saved.strCommonWordsFile;
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(params.txbCommonWordsFile.Text(), saved.strCommonWordsFile);
    EXPECT_EQ(params.lblParameters.Caption(), u"Settings loaded from");
    EXPECT_FALSE(params.blnRevertingOption);
    EXPECT_TRUE(messages.shown.empty());

    // Cancel does nothing.
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(1)));
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    EXPECT_EQ(params.lblParameters.Caption(), u"Settings loaded from");
    EXPECT_TRUE(messages.shown.empty());
}

// The settings-file dialogs open where the other file dialogs open: in the folder of the input
// file checked last.
TEST_F(frmMainStateTest, TheSettingsFileDialogsOpenInTheFolderOfTheInputFile) {
    ChooseInputFile(Write("notes.txt", kSea));
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    platform.fileDialogsShown.clear();
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(1)));
    ASSERT_EQ(platform.fileDialogsShown.size(), 2u);
    for (const FileDialogRequest& request : platform.fileDialogsShown) {
        EXPECT_EQ(request.initialFolder, U(files.Path() + "/"));
    }
}

TEST_F(frmMainStateTest, AFailedSaveOrLoadIsReportedAndALoadResetsTheVariables) {
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    // Saving into a folder that has gone.
    platform.QueueFileDialogAnswer(U(files.File("gone/mine.zqf")));
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, u"Save settings");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].text.rfind(u"Error when attempting to save settings: ", 0), 0u);
    EXPECT_EQ(params.lblParameters.Caption(), u"Error saving to");

    // A file that ends at line 20: its lines were given, then everything is reset.
    std::string all = SettingsFileBytes(Changed());
    std::string twenty;
    size_t pos = 0;
    for (int line = 0; line < 20; ++line) pos = all.find("\r\n", pos) + 2;
    twenty = all.substr(0, pos);
    platform.QueueFileDialogAnswer(U(Write("short.zqf", twenty)));
    messages.shown.clear();
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(1)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0],
        (MessageBoxRequest{u"Error when attempting to restore settings: Input past end of file",
                           u"Load settings", MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(params.lblParameters.Caption(), u"Error loading from");
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    EXPECT_EQ(params.txbStartComment(0).Text(), u"(*") << "the comment markers are not reset";
    EXPECT_EQ(WithoutCommentMarkers(Shown()), SavedSettings{});
}

// Loading a settings file after a count asks nothing; a new order or format lists the counted
// words again at once.
TEST_F(frmMainStateTest, ALoadAfterACountListsAgain) {
    ChooseInputFile(Write("sea.txt", kSea));
    ClickCount();
    ASSERT_TRUE(main->blnWordsGot);
    const std::u16string alphabetical = Output();
    SavedSettings other = main->CurrentSettings();
    other.intWordOrder = kOrderByFrequency;
    other.chkCaseSignificant = 1;
    other.strCommonWordsFile.clear();
    platform.QueueFileDialogAnswer(U(Write("order.zqf", SettingsFileBytes(other))));
    messages.shown.clear();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    ASSERT_TRUE(user.Click(main->Params().cmdSaveLoadState(1)));
    EXPECT_TRUE(messages.shown.empty()) << Utf16ToUtf8(messages.shown[0].text);
    EXPECT_EQ(main->cboWordOrder.ListIndex(), kOrderByFrequency);
    EXPECT_EQ(main->Params().chkCaseSignificant.Value(), 1);
    EXPECT_NE(Output(), alphabetical);
    // By frequency: "the" (four times) before "and" (once).
    EXPECT_LT(Output().find(u"the"), Output().find(u"and")) << Utf16ToUtf8(Output());
    EXPECT_GT(alphabetical.find(u"the"), alphabetical.find(u"and"));
    EXPECT_EQ(main->cmdListWords.Caption(), GetProgramText(73));
}

TEST_F(frmMainStateTest, QuitSavesTheStateOnlyWhenAskedTo) {
    ASSERT_TRUE(user.Click(main->cmdQuit));
    EXPECT_TRUE(platform.ended);
    EXPECT_FALSE(FileExists(StatePath()));

    platform.ended = false;
    main->Params().chkSaveStateOnQuit.SetValue(1);
    main->Params().chkCaseSignificant.SetValue(1);
    user.Close(*main);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(ReadWholeFile(StatePath()), SettingsFileBytes(main->CurrentSettings()));
    EXPECT_EQ(main->PopUpWindow().lblMessage.Caption(), GetProgramText(50));

    // The settings window's Quit asks first; No leaves everything as it was.
    std::filesystem::remove(StatePath());
    platform.ended = false;
    messages.QueueAnswer(MsgAnswer::No);
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    ASSERT_TRUE(user.Click(main->Params().cmdQuit));
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(FileExists(StatePath()));
    messages.QueueAnswer(MsgAnswer::Yes);
    ASSERT_TRUE(user.Click(main->Params().cmdQuit));
    EXPECT_TRUE(platform.ended);
    Restart();
    EXPECT_EQ(main->Params().chkCaseSignificant.Value(), 1);
    EXPECT_EQ(main->Params().chkSaveStateOnQuit.Value(), 1);
}

// Quit during a document's count: the run ends there, its temporary folder goes, no output file
// is written and nothing more is said.
TEST_F(frmMainStateTest, QuitDuringACountAbandonsIt) {
    ChooseInputFile(kTestData + "docx/sample.docx");
    const std::string output = files.File("counts.txt");
    ChooseOutputFile(output);
    messages.shown.clear();
    platform.SetEveryYieldServes(true);
    bool quitDuringRun = false;
    const std::vector<std::string> before = FolderEntries(folders.TmpDir());
    platform.ScheduleWhen([&] { return Scanning(1); },
                          [&] {
                              quitDuringRun = true;
                              EXPECT_NE(FolderEntries(folders.TmpDir()), before);
                              EXPECT_TRUE(user.Click(main->cmdQuit));
                          });
    ClickCount();
    ASSERT_TRUE(quitDuringRun);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(FolderEntries(folders.TmpDir()), before);
    EXPECT_FALSE(FileExists(output));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmMainStateTest, TheRememberedInputFileIsCheckedAgainAtStartUp) {
    struct Case {
        const char* name;
        std::string path;
        std::u16string inBox;
        int utf8;
        std::vector<std::u16string> boxes;
    };
    const std::string gone = files.File("gone.txt");
    const std::string empty = Write("empty.txt", "");
    const std::string utf8 = Write("utf8.txt",
                                   "Gr\xc3\xbc\xc3\x9f"
                                   "e aus K\xc3\xb6ln\r\n");
    const std::string docx = kTestData + "docx/sample.docx";
    for (const Case& c :
         {Case{"deleted", gone, u"", 0, {}},
          Case{"zero-length", empty, u"", 0, {u"Input file is zero-length."}},
          Case{"UTF-8", utf8, U(utf8), 1, {}}, Case{"document", docx, U(docx), 1, {}}}) {
        SCOPED_TRACE(c.name);
        SavedSettings state;
        state.txbInputFile = U(c.path);
        std::ofstream(StatePath(), std::ios::binary | std::ios::trunc) << SettingsFileBytes(state);
        messages.QueueAnswer(MsgAnswer::No);
        Restart();
        messages.answers.clear();
        EXPECT_EQ(main->txbFile(0).Text(), c.inBox);
        EXPECT_EQ(main->chkUTF8.Value(), c.utf8);
        std::vector<std::u16string> boxes;
        for (const MessageBoxRequest& box : messages.shown) {
            if (box.buttons == MsgButtons::OK) boxes.push_back(box.text);
        }
        EXPECT_EQ(boxes, c.boxes);
        messages.shown.clear();
    }
}

TEST_F(frmMainStateTest, StartUpResetsTheVariablesAndTheCommentState) {
    EXPECT_FALSE(blnMacNoticeShown);
    EXPECT_EQ(main->TwirlerChars, (std::array<char16_t, 4>{172, 173, 174, 175}));
    EXPECT_EQ(main->Scanner().intWithinComment, -1);
    blnMacNoticeShown = true;
    main->Scanner().SetCommentMarkers(u"HTML");
    main->InitializeVariables();
    EXPECT_FALSE(blnMacNoticeShown);
    EXPECT_EQ(main->Scanner().intNumCommentMarkers, 2);
    EXPECT_TRUE(FolderExists(folders.ConfigHome() + "/zqf"));
}

// A program killed while it writes the state file leaves the file as it was before that write,
// or as that write made it: never part of either.
TEST_F(frmMainStateTest, KillingTheProgramWhileItWritesTheStateFileLeavesAWholeFile) {
    // Two states of different sizes, the words to ignore making each write take a while.
    SavedSettings first;
    first.txbWordsToIgnore = std::u16string(400000, u'a');
    SavedSettings second = Changed();
    second.txbWordsToIgnore = std::u16string(700000, u'b');
    const std::string firstBytes = SettingsFileBytes(first);
    const std::string secondBytes = SettingsFileBytes(second);
    SetControls(first);
    std::u16string message;
    main->SaveState(u"", message);
    ASSERT_EQ(message, u"");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The program, saving one state and then the other, over and over.
            ::close(ready[0]);
            for (int n = 0;; ++n) {
                SetControls(n % 2 == 0 ? second : first);
                // Says that a write begins now.
                const char tick = 1;
                if (::write(ready[1], &tick, 1) != 1) ::_exit(1);
                std::u16string childMessage;
                main->SaveState(u"", childMessage);
                if (!childMessage.empty()) ::_exit(1);
            }
        }
        ::close(ready[1]);
        // Killed as a write begins, or a little later (later in each round), after a number of
        // whole writes that grows from round to round.
        char tick = 0;
        for (int n = 0; n <= round; ++n) ASSERT_EQ(::read(ready[0], &tick, 1), 1);
        ::usleep(static_cast<useconds_t>(round * 300));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = ReadWholeFile(StatePath());
        EXPECT_TRUE(now == firstBytes || now == secondBytes) << now.size() << " bytes";
        // What the next start reads is one of the two states.
        std::u16string restoreMessage;
        main->RestoreSavedState(u"", restoreMessage);
        EXPECT_EQ(restoreMessage, u"");
    }
}

// A state saved with German common words left out names their file; after a restart the first
// count, of the clipboard here, leaves them out although no input file was named to read them.
TEST_F(frmMainStateTest, ATickedFilterOfARestoredStateLeavesItsWordsOutOfTheFirstCount) {
    main->Params().Show();
    AnswerLanguageChooser(1);
    ASSERT_TRUE(user.Click(main->Params().cmdSelectCommonWordsFile(1)));
    ASSERT_EQ(main->Params().chkIgnoreCommonWords.Value(), 1);
    ASSERT_TRUE(user.Click(main->cmdSaveState));
    Restart();
    frmParams& params = main->Params();
    ASSERT_EQ(params.chkIgnoreCommonWords.Value(), 1);
    ASSERT_TRUE(params.txbCommonWordsFile.Text().ends_with(u"/cwds_de.txt"));
    ASSERT_FALSE(main->blnCommonWordsLoaded);
    platform.clipboard = u"Der Hund und die Katze";
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    messages.shown.clear();
    ASSERT_TRUE(user.Click(main->cmdListWords));
    EXPECT_TRUE(main->blnCommonWordsLoaded);
    EXPECT_EQ(main->strCommonWordsFile, params.txbCommonWordsFile.Text());
    EXPECT_TRUE(std::any_of(
        messages.shown.begin(), messages.shown.end(),
        [](const MessageBoxRequest& box) { return box.title == u"Common words loaded"; }));
    EXPECT_EQ(main->txbOutput.Text(),
              u"   Rank    Freq  Word (longest has 5 characters)\r\n"
              u"      1       1  hund\r\n"
              u"      2       1  katze\r\n");
}

// "Save settings to file" kept a name typed without an extension, so that "Load settings from
// file", which shows *.zqf files, could not see the file just saved: such a name gets ".zqf".
TEST_F(frmMainStateTest, ASettingsFileNamedWithoutAnExtensionGetsZqf) {
    frmParams& params = main->Params();
    ASSERT_TRUE(user.Click(main->cmdSetParameters));
    platform.QueueFileDialogAnswer(U(files.File("mine")));
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    EXPECT_EQ(platform.fileDialogsShown.back().defaultExtension, u"zqf");
    EXPECT_TRUE(FileExists(files.File("mine.zqf")));
    EXPECT_FALSE(FileExists(files.File("mine")));
    EXPECT_EQ(params.txbParametersFile.Text(), U(files.File("mine.zqf")));
    // A name with an extension is kept as it is; the load dialog adds nothing.
    platform.QueueFileDialogAnswer(U(files.File("mine.settings")));
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(0)));
    EXPECT_TRUE(FileExists(files.File("mine.settings")));
    platform.QueueFileDialogAnswer(U(files.File("mine.zqf")));
    ASSERT_TRUE(user.Click(params.cmdSaveLoadState(1)));
    EXPECT_EQ(platform.fileDialogsShown.back().defaultExtension, u"");
    EXPECT_EQ(params.lblParameters.Caption(), u"Settings loaded from");
}

}  // namespace
}  // namespace zqf
