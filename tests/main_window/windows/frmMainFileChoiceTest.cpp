// The input and output files of the main window: the two dialogs and the folder they open in,
// the checks of a chosen or typed input file (missing, empty, a document that is not one, the
// UTF-8 look), the output file's extension notice, the Disable box, the tooltips of long paths,
// the file named on the command line and files dropped on the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FileDialog.h"
#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"
#include "services/Formatters.h"
#include "services/ProgramText.h"

namespace zqf {
namespace {

using frmMainFileChoiceTest = CountWindowFixture;

TEST_F(frmMainFileChoiceTest, TheDialogsOpenInTheFolderOfTheInputFileChosenLast) {
    const std::string input = Write("notes.txt", "The sea and the harbour.\r\n");
    ChooseInputFile(input);
    ChooseOutputFile(files.File("list.txt"));
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(main->cmdFile(0)));
    ASSERT_EQ(platform.fileDialogsShown.size(), 3u);
    FileDialogRequest input0;
    input0.title = u"Specify input file";
    input0.filter =
        u"A text file, a document or a compressed text (*.*)|*.*|Documents "
        u"(*.docx;*.odt;*.epub;*.pdf)|*.docx;*.odt;*.epub;*.pdf|Compressed texts "
        u"(*.gz;*.xz;*.bz2;*.zst)|*.gz;*.xz;*.bz2;*.zst";
    input0.flags = kFileMustExist | kPathMustExist;
    EXPECT_EQ(platform.fileDialogsShown[0], input0);
    FileDialogRequest output;
    output.kind = FileDialogKind::Save;
    output.title = u"Specify output file";
    output.flags = kHideReadOnly;
    output.initialFolder = U(files.Path() + "/");
    EXPECT_EQ(platform.fileDialogsShown[1], output);
    input0.initialFolder = U(files.Path() + "/");
    EXPECT_EQ(platform.fileDialogsShown[2], input0);
}

TEST_F(frmMainFileChoiceTest, ChoosingAnInputFileChecksItAndShowsItsSize) {
    // The old list and the flag are planted first. Otherwise the checks below for an empty output
    // and a reset flag could pass without the choice having cleared anything.
    main->txbOutput.SetText(u"old list");
    main->blnWordsGot = true;
    ChooseInputFile(kTestData + "utf8_text.txt");
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "utf8_text.txt"));
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 1.10 Kb");
    EXPECT_EQ(main->chkUTF8.Value(), 1) << "it looks UTF-8";
    EXPECT_EQ(Output(), u"");
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_TRUE(main->optInFile.Value());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(main->cmdClearFile(0).Enabled());
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));

    // The second choice starts with the UTF-8 box ticked by the first one, so this shows that the
    // look at the file also unticks the box. The two captions cover both forms of the size, plain
    // bytes and Kb with two decimals.
    ChooseInputFile(kTestData + "ansi_text.txt");
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 1000 bytes");
}

// Cancelling keeps the path but is not without effect: the click still selects the file as the
// source, empties lblXMLsize and resets blnWordsGot.
TEST_F(frmMainFileChoiceTest, CancellingTheInputDialogKeepsTheFile) {
    ChooseInputFile(kTestData + "ansi_text.txt");
    // The source is moved to the clipboard first, so that finding optInFile selected at the end
    // can only come from the click on the file button.
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    main->lblXMLsize.SetCaption(u"Text: 2 Kb");
    main->blnWordsGot = true;
    platform.QueueFileDialogAnswer(std::nullopt);
    ASSERT_TRUE(user.Click(main->cmdFile(0)));
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "ansi_text.txt"));
    EXPECT_EQ(main->lblXMLsize.Caption(), u"");
    EXPECT_FALSE(main->blnWordsGot);
    EXPECT_TRUE(main->optInFile.Value());
}

TEST_F(frmMainFileChoiceTest, AnEmptyFileOrADocumentThatIsNotOneIsReported) {
    const std::string empty = Write("empty.txt", "");
    main->txbOutput.SetText(u"old list");
    ChooseInputFile(empty);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (MessageBoxRequest{u"Input file is zero-length.", u"Empty file",
                                                    MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(main->txbFile(0).Text(), U(empty)) << "the name stays";
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 0 bytes");
    EXPECT_EQ(Output(), u"");

    messages.shown.clear();
    const std::string notAZip = kTestData + "docx/not-a-zip.docx";
    ChooseInputFile(notAZip);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"The file " + U(notAZip) +
                                     u"\r\nhas a 'docx' extension but does not appear to be an MS "
                                     u"Word 'docx' file.",
                                 GetProgramText(34), MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    // The other documents' names the same way.
    messages.shown.clear();
    const std::string textAsPdf = files.Write("notes.pdf", "Plain text with a pdf name.\r\n");
    ChooseInputFile(textAsPdf);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              u"The file " + U(textAsPdf) +
                  u"\r\nhas a 'pdf' extension but does not appear to be a PDF file.");
    EXPECT_EQ(main->txbFile(0).Text(), u"");

    // A real document is taken as it is, without the text-file check.
    messages.shown.clear();
    main->chkUTF8.SetValue(1);
    ChooseInputFile(kTestData + "docx/sample.docx");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->chkUTF8.Value(), 1);
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "docx/sample.docx"));
}

// A typed path is checked when the focus leaves its box, every time it leaves.
TEST_F(frmMainFileChoiceTest, ATypedInputFileIsCheckedWhenTheFocusLeaves) {
    const std::string gone = files.File("gone.txt");
    main->chkUTF8.SetValue(1);
    ASSERT_TRUE(user.Type(main->txbFile(0), U(gone)));
    ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"Input file does not exist.", u"File not found",
                                 MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(main->txbFile(0).Text(), U(gone));
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    EXPECT_EQ(main->lblFilesize.Caption(), u"");

    main->blnWordsGot = true;
    ASSERT_TRUE(user.Type(main->txbFile(0), u"  " + U(kTestData + "utf8_text.txt") + u" "));
    ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "utf8_text.txt"));
    EXPECT_EQ(main->chkUTF8.Value(), 1);
    EXPECT_FALSE(main->blnWordsGot);
    // The focus stays where the user moved it.
    EXPECT_EQ(main->ActiveControl(), &main->cmdListWords);

    // Spaces alone are no path: nothing is checked.
    messages.shown.clear();
    main->blnWordsGot = true;
    ASSERT_TRUE(user.Type(main->txbFile(0), u"   "));
    ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(main->blnWordsGot);
}

// The notice follows the comma layout; the name is kept and may be used.
TEST_F(frmMainFileChoiceTest, TheOutputFilesExtensionIsNoticed) {
    struct Case {
        std::string name;
        bool commas;
        std::u16string notice;
    };
    // The extension is compared without regard to letter case, so COUNTS.TXT passes. A csv name
    // passes only with the comma layout ticked, and the wording of the notice names the extensions
    // allowed by the current layout. An empty notice means that no message may appear.
    const Case cases[] = {
        {"counts.txt", false, u""},
        {"COUNTS.TXT", false, u""},
        {"counts.csv", false, u"The output file should have extension 'txt'."},
        {"counts.csv", true, u""},
        {"counts.dat", true, u"The output file should have extension 'txt' or 'csv'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.commas ? " with commas" : ""));
        main->Params().chkOutputWithCommas.SetValue(c.commas ? 1 : 0);
        messages.shown.clear();
        main->EnableControls(true);
        ASSERT_TRUE(user.Type(main->txbFile(1), U(files.File(c.name))));
        ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
        if (c.notice.empty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0], (MessageBoxRequest{c.notice, u"Output file extension",
                                                            MsgIcon::Information, MsgButtons::OK}));
        }
        // Checked in every case, with or without a notice: the typed name stays and the Disable
        // box becomes usable.
        EXPECT_EQ(main->txbFile(1).Text(), U(files.File(c.name)));
        EXPECT_TRUE(main->chkDisableOutputToFile.Enabled());
    }
}

// The output name is emptied in two ways, by typing and by the clear button. Both must untick the
// Disable box as well as disable it, so it is ticked before each.
TEST_F(frmMainFileChoiceTest, TheDisableBoxIsUsableOnlyWithAnOutputFile) {
    ChooseOutputFile(files.File("list.txt"));
    EXPECT_TRUE(main->chkDisableOutputToFile.Enabled());
    main->chkDisableOutputToFile.SetValue(1);
    ASSERT_TRUE(user.Type(main->txbFile(1), u""));
    ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
    EXPECT_FALSE(main->chkDisableOutputToFile.Enabled());
    EXPECT_EQ(main->chkDisableOutputToFile.Value(), 0);
    EXPECT_TRUE(messages.shown.empty()) << "an empty box gets no extension notice";

    ChooseOutputFile(files.File("list.txt"));
    main->chkDisableOutputToFile.SetValue(1);
    ASSERT_TRUE(user.Click(main->cmdClearFile(1)));
    EXPECT_EQ(main->txbFile(1).Text(), u"");
    EXPECT_EQ(main->chkDisableOutputToFile.Value(), 0);
    EXPECT_FALSE(main->chkDisableOutputToFile.Enabled());
}

TEST_F(frmMainFileChoiceTest, APathLongerThan75CharactersIsItsButtonsTooltip) {
    // 75 is the longest path without a tooltip and 76 the shortest with one.
    for (size_t length : {size_t{75}, size_t{76}}) {
        SCOPED_TRACE(length);
        std::string folder = files.Path() + "/";
        // The name is padded so that the whole path has exactly the wanted length. With a folder
        // of 20 characters and a length of 75, 51 letters are used: 20 + 51 + 4 for the extension.
        // The folder may have at most 71 characters, because the subtraction is unsigned and would
        // wrap around below zero.
        const std::string name = std::string(length - folder.size() - 4, 'n') + ".txt";
        const std::string path = Write(name, "The sea and the harbour.\r\n");
        ASSERT_EQ(path.size(), length);
        main->cmdFile(0).SetToolTipText(u"");
        // The stale text shows that choosing a short path clears the tooltip of the text box, not
        // just that none was set.
        main->txbFile(0).SetToolTipText(u"stale");
        ChooseInputFile(path);
        EXPECT_EQ(main->cmdFile(0).ToolTipText(), length > 75 ? U(path) : u"");
        if (length == 75) EXPECT_EQ(main->txbFile(0).ToolTipText(), u"");
    }
}

// Clearing the input file keeps the list and the statistics of the last count.
TEST_F(frmMainFileChoiceTest, ClearingTheInputFileKeepsTheCountsResults) {
    ChooseInputFile(Write("sea.txt", "The sea and the harbour.\r\n"));
    ClickCount();
    const std::u16string list = Output();
    ASSERT_TRUE(user.Click(main->cmdClearFile(0)));
    EXPECT_EQ(Output(), list);
    EXPECT_TRUE(main->lblNumberOfWords.Visible());
    // Choosing or typing another input resets this flag, but clearing the box does not, so the
    // last count still stands as valid.
    EXPECT_TRUE(main->blnWordsGot);
}

// The file given on the command line is named as the dialog names it, notices included.
TEST_F(frmMainFileChoiceTest, TheFileOfTheCommandLineIsNamedAsIfChosen) {
    main->NameInputFile(U(kTestData + "utf8_text.txt"));
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "utf8_text.txt"));
    EXPECT_EQ(main->chkUTF8.Value(), 1);
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 1.10 Kb");
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    main->NameInputFile(U(files.File("missing.txt")));
    // One message in total also proves that naming the good file above brought none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Input file does not exist.");
    // The missing file stays named, so the count meets it again and must end with the same notice.
    ClickCount();
    EXPECT_EQ(messages.shown.back().text, u"Input file does not exist.");
}

// A file dropped from a file manager is named as the dialog names it, notices included; of
// several the first is taken.
TEST_F(frmMainFileChoiceTest, AFileDroppedOnTheWindowIsNamedAsIfChosen) {
    ASSERT_TRUE(user.Click(main->optOnClipboard));
    main->txbOutput.SetText(u"old list");
    const std::u16string utf8 = U(kTestData + "utf8_text.txt");
    ASSERT_TRUE(user.DropFiles(*main, {utf8, U(kTestData + "ansi_text.txt")}));
    EXPECT_EQ(main->txbFile(0).Text(), utf8);
    EXPECT_EQ(main->chkUTF8.Value(), 1);
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 1.10 Kb");
    EXPECT_TRUE(main->optInFile.Value());
    EXPECT_EQ(Output(), u"");
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->ActiveControl(), &main->cmdFile(0));

    const std::string empty = Write("empty.txt", "");
    ASSERT_TRUE(user.DropFiles(*main, {U(empty)}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (MessageBoxRequest{u"Input file is zero-length.", u"Empty file",
                                                    MsgIcon::Exclamation, MsgButtons::OK}));
    EXPECT_EQ(main->txbFile(0).Text(), U(empty));
}

// The dialog gives only files that exist: a folder or a missing file dropped is refused with a
// notice and the input file stays.
TEST_F(frmMainFileChoiceTest, ADroppedFolderOrMissingFileIsRefused) {
    ChooseInputFile(kTestData + "ansi_text.txt");
    const struct {
        const char* name;
        std::u16string path;
        std::u16string notice;
    } cases[] = {
        {"folder", U(files.Path()),
         u"The folder " + U(files.Path()) +
             u" is not a file.  Drop a text file, a document or a compressed text."},
        {"missing", U(files.File("gone.txt")),
         u"The file " + U(files.File("gone.txt")) + u" does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        ASSERT_TRUE(user.DropFiles(*main, {c.path}));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], (MessageBoxRequest{c.notice, u"Specify input file",
                                                        MsgIcon::Exclamation, MsgButtons::OK}));
        EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "ansi_text.txt"));
        EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: 1000 bytes");
    }
}

// While a count runs the file controls are disabled, and a drop changes nothing.
TEST_F(frmMainFileChoiceTest, DropsAreIgnoredWhileTheFileControlsAreDisabled) {
    ChooseInputFile(kTestData + "ansi_text.txt");
    main->EnableControls(false);
    EXPECT_TRUE(user.DropFiles(*main, {U(kTestData + "utf8_text.txt")}));
    EXPECT_EQ(main->txbFile(0).Text(), U(kTestData + "ansi_text.txt"));
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// Counting a file, then clicking into its box (or tabbing through it) and on to Settings, emptied
// the list: the box's check ran again on the unchanged path. Now leaving a box whose text is
// what was checked last changes nothing; a changed path is checked.
TEST_F(frmMainFileChoiceTest, VisitingAFileBoxWithoutEditingItKeepsTheList) {
    ChooseInputFile(Write("sea.txt", kSea));
    ChooseOutputFile(files.File("list.txt"));
    ClickCount();
    const std::u16string list = main->txbOutput.Text();
    ASSERT_FALSE(list.empty());
    ASSERT_TRUE(main->cmdChart.Enabled());
    messages.shown.clear();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(user.MoveFocus(main->txbFile(index)));
        ASSERT_TRUE(user.Click(main->cmdSetParameters));
        ASSERT_TRUE(user.MoveFocus(main->txbFile(index)));
        ASSERT_TRUE(user.PressTab(*main));
        EXPECT_EQ(main->txbOutput.Text(), list);
        EXPECT_TRUE(main->blnWordsGot);
        EXPECT_TRUE(main->lblNumberOfWords.Visible());
        main->Timer1.Tick();
        EXPECT_TRUE(main->cmdChart.Enabled());
        EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(main->ActiveControl(), &main->cmdClearFile(1));
    // An edited path is checked when the box is left.
    ASSERT_TRUE(user.Type(main->txbFile(0), U(files.File("gone.txt"))));
    ASSERT_TRUE(user.PressTab(*main));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, u"Input file does not exist.");
    EXPECT_FALSE(main->blnWordsGot);
}

// A folder or a device typed as the input file is named for what it is, as the command line
// names it, not as a file that does not exist.
TEST_F(frmMainFileChoiceTest, AFolderOrADeviceTypedAsTheInputSaysWhatItIs) {
    const struct {
        std::string path;
        std::u16string text;
    } rows[] = {
        {files.Path(), u"Input file is a folder, not a file."},
        {"/dev/zero", u"Input file is a device, not a file."},
        {files.File("gone.txt"), u"Input file does not exist."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        messages.shown.clear();
        main->lblFilesize.SetCaption(u"Filesize: 12 bytes");
        ASSERT_TRUE(user.Type(main->txbFile(0), U(row.path)));
        ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], (MessageBoxRequest{row.text, u"File not found",
                                                        MsgIcon::Exclamation, MsgButtons::OK}));
        EXPECT_EQ(main->lblFilesize.Caption(), u"");
    }
}

// A document typed into the box left the size of the file before it on show; a file that the
// text check refuses (a binary one) was still offered common words.
TEST_F(frmMainFileChoiceTest, ATypedDocumentShowsItsSizeAndARefusedFileGetsNoCommonWords) {
    ChooseInputFile(Write("sea.txt", kSea));
    const std::string document = kTestData + "docx/sample.docx";
    ASSERT_TRUE(user.Type(main->txbFile(0), U(document)));
    ASSERT_TRUE(user.MoveFocus(main->cmdListWords));
    EXPECT_EQ(main->lblFilesize.Caption(),
              u"Filesize: " + FormatFileSize(static_cast<int64_t>(FileLength(document)), 2));
    EXPECT_TRUE(messages.shown.empty());

    // German words in a file with a binary byte: refused, and no German common words offered.
    main->Params().chkIgnoreCommonWords.SetValue(0);
    const std::string binary =
        Write("binary.txt", std::string("der die das und ist nicht \x01\x02\x03") +
                                std::string(1, '\0') + std::string(200, 'a'));
    messages.shown.clear();
    platform.QueueFileDialogAnswer(U(binary));
    ASSERT_TRUE(user.Click(main->cmdFile(0)));
    ASSERT_FALSE(messages.shown.empty());
    for (const MessageBoxRequest& box : messages.shown) {
        EXPECT_NE(box.title, GetProgramText(42)) << Utf16ToUtf8(box.text);
    }
}

}  // namespace
}  // namespace zqf
