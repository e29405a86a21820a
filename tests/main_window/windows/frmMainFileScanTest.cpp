// The file source of the main window's count: the large-input question (its three answers, the
// elapsed time paused while it is up), the encoding question (its three answers), the refusals
// of an output file that is the input or a document, a document's count with its progress, the
// progress bar's threshold, the words shown as they are found with the box's limit, compressed
// files (their text counted, its size shown, their damage reported) and the notice of the
// letters the default rules cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window/run/FileCount.h"
#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"
#include "services/Formatters.h"
#include "services/ProgressBar.h"
#include "support/CompressedText.h"

namespace zqf {
namespace {

using frmMainFileScanTest = CountWindowFixture;

// The sea text repeated and cut to size bytes.
std::string SeaOfSize(size_t size) {
    std::string text;
    while (text.size() < size) text += kSea;
    text.resize(size);
    return text;
}

const std::u16string kLargeInputText =
    u"The input file is quite large.  It is advisable to specify an output file before "
    u"continuing, in case the text window will not hold the result. Do you wish to specify an "
    u"output file?";

TEST_F(frmMainFileScanTest, TheLargeInputQuestionComesAbove204800BytesWithoutAnOutputFile) {
    for (size_t size : {size_t{204800}, size_t{204801}}) {
        SCOPED_TRACE(size);
        ChooseInputFile(Write("sea.txt", SeaOfSize(size)));
        messages.QueueAnswer(MsgAnswer::No);
        BoxTexts();
        ClickCount();
        const std::vector<std::u16string> boxes = BoxTexts();
        EXPECT_EQ(boxes.empty(), size == 204800);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0], kLargeInputText);
            EXPECT_EQ(messages.shown.back(),
                      (MessageBoxRequest{kLargeInputText, u"Large input file", MsgIcon::None,
                                         MsgButtons::YesNoCancel, MsgDefault::First}));
        }
        EXPECT_TRUE(main->blnWordsGot);
    }
    // With an output file named, no question.
    ChooseOutputFile(files.File("list.txt"));
    BoxTexts();
    ClickCount();
    EXPECT_TRUE(BoxTexts().empty());
}

// The time the question is up is not counted; Yes names an output file in the dialog, No goes
// on without one, Cancel ends the run.
TEST_F(frmMainFileScanTest, TheLargeInputQuestionsAnswersWithTheTimePaused) {
    const std::string input = Write("sea.txt", SeaOfSize(300000));
    const std::string output = files.File("list.txt");
    platform.SetTimePerBox(5000);
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        main->txbFile(1).SetText(u"");
        ChooseInputFile(input);
        bool pausedWhileUp = false;
        platform.QueueWhileBoxUp([&](const HeadlessPlatform::ShownBox& box) {
            pausedWhileUp = box.title == u"Large input file" && !main->blnElapsedTimeRunning &&
                            !main->lblTimeElapsed.Visible();
        });
        messages.QueueAnswer(answer);
        if (answer == MsgAnswer::Yes) platform.QueueFileDialogAnswer(U(output));
        main->txbOutput.SetText(u"old list");
        ClickCount();
        EXPECT_TRUE(pausedWhileUp);
        EXPECT_LT(main->lngSecondsElapsed, 4) << "five seconds passed while the box was up";
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        switch (answer) {
            case MsgAnswer::Yes:
                ASSERT_EQ(platform.fileDialogsShown.back().title, u"Specify output file");
                EXPECT_EQ(main->txbFile(1).Text(), U(output));
                EXPECT_TRUE(main->chkDisableOutputToFile.Enabled());
                EXPECT_TRUE(FileExists(output));
                EXPECT_EQ(ReadWholeFile(output).substr(0, 10), "\"To open t");
                EXPECT_TRUE(main->blnWordsGot);
                EXPECT_TRUE(main->lblTimeElapsed.Visible());
                break;
            case MsgAnswer::No:
                EXPECT_EQ(main->txbFile(1).Text(), u"");
                EXPECT_EQ(Output().substr(0, 10), u"   Rank   ");
                EXPECT_TRUE(main->blnWordsGot);
                break;
            default:
                EXPECT_EQ(Output(), u"");
                EXPECT_FALSE(main->lblNumberOfWords.Visible());
                EXPECT_TRUE(main->cmdFile(0).Enabled());
                break;
        }
        std::remove(output.c_str());
    }
}

TEST_F(frmMainFileScanTest, TheLargeInputQuestionsOutputFileMustNotBeTheInput) {
    const std::string input = Write("sea.txt", SeaOfSize(300000));
    ChooseInputFile(input);
    messages.QueueAnswer(MsgAnswer::Yes);
    platform.QueueFileDialogAnswer(U(input));
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::u16string>{kLargeInputText,
                                           u"Output file cannot be the same as the input file."}));
    EXPECT_EQ(Output(), u"");
    EXPECT_EQ(ReadWholeFile(input), SeaOfSize(300000));
}

const std::u16string kSeemsUtf8 =
    u"This file seems to be UTF-8 encoded.\r\n"
    u"Click 'Yes' to scan it as UTF-8 encoded or 'No' to scan it as ANSI.";

// A file that looks UTF-8 with the UTF-8 box unticked: Yes reads it as UTF-8 (and unticks 7-bit
// ASCII only), No as ANSI, Cancel ends the run.
TEST_F(frmMainFileScanTest, TheEncodingQuestionsThreeAnswers) {
    const std::string input = kTestData + "utf8_text.txt";
    struct Case {
        MsgAnswer answer;
        int chkUTF8;
        std::u16string listing;
    };
    const Case cases[] = {
        {MsgAnswer::Yes, 1, CommandListing({"--encoding", "utf8"}, input)},
        // 7-bit ASCII only stays ticked.
        {MsgAnswer::No, 0, CommandListing({"--encoding", "ansi", "--ascii-only"}, input)},
        {MsgAnswer::Cancel, 0, u""},
    };
    ASSERT_NE(cases[0].listing, cases[1].listing);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ChooseInputFile(input);
        ASSERT_EQ(main->chkUTF8.Value(), 1) << "choosing it ticked the box";
        main->chkUTF8.SetValue(0);
        main->Params().chkOnly7bitASCII.SetValue(1);
        messages.QueueAnswer(c.answer);
        BoxTexts();
        ClickCount();
        EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kSeemsUtf8});
        EXPECT_EQ(messages.shown.back(),
                  (MessageBoxRequest{kSeemsUtf8, u"UTF-8 or ANSI file?", MsgIcon::None,
                                     MsgButtons::YesNoCancel, MsgDefault::First}));
        EXPECT_EQ(main->chkUTF8.Value(), c.chkUTF8);
        EXPECT_EQ(main->Params().chkOnly7bitASCII.Value(), c.answer == MsgAnswer::Yes ? 0 : 1);
        EXPECT_EQ(Output(), c.listing);
    }
    // An ANSI file with the box ticked is asked about the other way round.
    ChooseInputFile(kTestData + "ansi_text.txt");
    main->chkUTF8.SetValue(1);
    main->Params().chkOnly7bitASCII.SetValue(0);
    messages.QueueAnswer(MsgAnswer::No);
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"This file does not seem to be UTF-8 encoded.\r\n"
                              u"Click 'Yes' to scan it as UTF-8 encoded (not advisable)\r\n"
                              u"or 'No' to scan it as ANSI."});
    EXPECT_EQ(main->chkUTF8.Value(), 0);
    EXPECT_EQ(Output(), CommandListing({}, kTestData + "ansi_text.txt"));
}

// A text with letters that Windows-1252 cannot hold is counted by the default rules as ever, and
// when the run has ended (the list shown, the window ready) one notice says how many letters were
// not counted as letters and names the settings window's box that counts them; with that box
// ticked nothing is said.
TEST_F(frmMainFileScanTest, LettersTheDefaultRulesCannotHoldAreNoticedOnceAfterTheList) {
    const std::string czech =
        Write("czech.txt", "Antonín Dvořák, Leoš Janáček a Bohuslav Martinů.\r\n");
    const MessageBoxRequest notice{
        u"2 letters outside Windows-1252 were not counted as letters.\r\n\r\n"
        u"To count words in every script, tick \"Words in every script (Unicode)\" in the "
        u"settings window.",
        u"Letters not counted", MsgIcon::Information, MsgButtons::OK};
    ChooseInputFile(czech);
    BoxTexts();
    // The list is in the box and the run over when the notice is up.
    const std::u16string listing = CommandListing({}, czech);
    int noticesUp = 0;
    messages.whileShown = [&](const MessageBoxRequest& request) {
        if (request.title != notice.title) return;
        ++noticesUp;
        EXPECT_EQ(Output(), listing);
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        EXPECT_TRUE(main->cmdFile(0).Enabled());
    };
    ClickCount();
    EXPECT_EQ(noticesUp, 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{notice.text});
    EXPECT_EQ(messages.shown.back(), notice);
    // Listing the same count again in another order says nothing more.
    user.Pick(main->cboWordOrder, 1);
    EXPECT_TRUE(BoxTexts().empty());

    main->Params().chkUnicodeWords.SetValue(1);
    BoxTexts();  // what switching the mode asks and says
    ClickCount();
    for (const std::u16string& text : BoxTexts()) ADD_FAILURE() << Utf16ToUtf8(text);
    EXPECT_EQ(Output(), CommandListing({"--unicode"}, czech));
}

// The output file may not be the input, by its name or by another name of the same file, nor a
// document; a name that differs in letter case is another file here.
TEST_F(frmMainFileScanTest, AnOutputFileThatIsTheInputOrADocumentIsRefused) {
    const std::string input = Write("sea.txt", kSea);
    struct Case {
        std::string output;
        std::u16string notice;
    };
    const Case cases[] = {
        {input, u"Output file cannot be the same as the input file."},
        {files.Path() + "/./sea.txt", u"Output file cannot be the same as the input file."},
        {files.File("list.DOCX"), u"Output file cannot be a 'docx' file."},
        {files.File("SEA.txt"), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ChooseInputFile(input);
        main->txbFile(1).SetText(U(c.output));
        main->txbOutput.SetText(u"old list");
        BoxTexts();
        ClickCount();
        if (c.notice.empty()) {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_TRUE(main->blnWordsGot);
            EXPECT_EQ(ReadWholeFile(c.output).substr(0, 10), "\"To open t");
        } else {
            EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.notice});
            EXPECT_EQ(messages.shown.back(),
                      (MessageBoxRequest{c.notice, GetProgramText(34), MsgIcon::Exclamation,
                                         MsgButtons::OK}));
            EXPECT_EQ(Output(), u"");
            EXPECT_FALSE(main->blnWordsGot);
            EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        }
        EXPECT_EQ(ReadWholeFile(input), kSea);
    }
}

// The run's check of the output file made an empty file that stayed after a run that ended
// early; and the first listing then asked whether to replace it.
TEST_F(frmMainFileScanTest, AMissingOrEmptyInputFileEndsTheRun) {
    const std::string output = files.File("list.txt");
    main->txbFile(1).SetText(U(output));
    struct Case {
        std::string path;
        std::u16string notice;
    };
    const Case cases[] = {{files.File("gone.txt"), u"Input file does not exist."},
                          {Write("empty.txt", ""), u"Input file is zero-length."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        main->txbFile(0).SetText(U(c.path));
        main->txbOutput.SetText(u"old list");
        BoxTexts();
        ClickCount();
        EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.notice});
        EXPECT_EQ(Output(), u"");
        EXPECT_EQ(main->txbFile(0).Text(), U(c.path));
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        EXPECT_FALSE(FileExists(output));
    }
}

// A document: its text is taken out and counted, with the document's own display and the
// progress bar (the file is over 10240 bytes); the list is zqf-count's.
TEST_F(frmMainFileScanTest, ADocumentIsCountedWithItsProgress) {
    const std::string input = kTestData + "docx/edited.docx";
    ASSERT_GT(FileLength(input), kProgressBarMinimumBytes);
    ChooseInputFile(input);
    EXPECT_EQ(main->chkUTF8.Value(), 0) << "a document is not checked as a text file";
    platform.SetEveryYieldServes(true);
    bool suppressHiddenWhileRead = false;
    platform.ScheduleWhen(
        [&] { return main->RunInProgress() && !main->chkSuppressWords.Visible(); },
        [&] { suppressHiddenWhileRead = true; });
    platform.ForgetShownTexts();
    ClickCount();
    EXPECT_TRUE(suppressHiddenWhileRead);
    EXPECT_TRUE(main->chkSuppressWords.Visible());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Output(), CommandListing({}, input));
    EXPECT_EQ(main->lblXMLsize.Caption().substr(0, 6), u"Text: ");
    const std::vector<std::u16string> outputShown = platform.TextsShown(main->txbOutput);
    ASSERT_GE(outputShown.size(), 2u);
    EXPECT_EQ(outputShown[0], u"Now processing input file ...");
    EXPECT_NE(
        std::find(outputShown.begin(), outputShown.end(), u"Processing input file ...\r\n\r\n"),
        outputShown.end());
    const std::vector<std::u16string> barShown = platform.TextsShown(main->lblTotalNumOccurrences);
    EXPECT_NE(std::find(barShown.begin(), barShown.end(), u"[" + std::u16string(37, u' ') + u"]"),
              barShown.end());
    EXPECT_NE(std::find(barShown.begin(), barShown.end(), ProgressBarCaption(37)), barShown.end());
    EXPECT_EQ(main->lblTotalNumOccurrences.Caption().substr(0, 35),
              u"Total number of instances of words:");
    EXPECT_EQ(main->lblTotalNumOccurrences.Font().name, "Arial");
}

TEST_F(frmMainFileScanTest, ADocumentThatCannotBeReadEndsTheRunAndIsDropped) {
    const std::string input = kTestData + "docx/no-document.docx";
    ChooseInputFile(input);
    main->txbOutput.SetText(u"old list");
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::u16string>{
                  u"File not found (word/document.xml) when processing \r\n" + U(input)});
    EXPECT_EQ(messages.shown.back().title, u"Error");
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    EXPECT_EQ(main->lblFilesize.Caption(), u"");
    EXPECT_EQ(Output(), u"");
    EXPECT_FALSE(main->Timer2.Enabled());
}

// An OpenDocument text, an EPUB book and a PDF are counted as zqf-count counts them, with the
// text's size shown; a long one draws its progress.
TEST_F(frmMainFileScanTest, OdtEpubAndPdfDocumentsAreCounted) {
    for (const char* name : {"known-words.odt", "known-words.epub", "known-words.pdf"}) {
        SCOPED_TRACE(name);
        const std::string input = kTestData + "documents/" + name;
        ChooseInputFile(input);
        EXPECT_TRUE(messages.shown.empty()) << "a document is not checked as a text file";
        ClickCount();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(Output(), CommandListing({}, input));
        EXPECT_EQ(main->lblXMLsize.Caption().substr(0, 6), u"Text: ");
    }
    platform.SetEveryYieldServes(true);
    platform.ForgetShownTexts();
    ChooseInputFile(kTestData + "documents/from-docx.pdf");
    ClickCount();
    const std::vector<std::u16string> barShown = platform.TextsShown(main->lblTotalNumOccurrences);
    EXPECT_NE(std::find(barShown.begin(), barShown.end(), ProgressBarCaption(0)), barShown.end());
}

// A document that its reader refuses, before reading it or after, ends the run with the reason.
TEST_F(frmMainFileScanTest, ARefusedDocumentEndsTheRunWithItsReason) {
    struct Case {
        const char* file;
        std::u16string reason;
    };
    const Case cases[] = {
        {"encrypted.pdf", u"This PDF is encrypted: its text cannot be read without its password."},
        {"image-only.pdf", u"This PDF holds no text to count; it may be scanned pages."},
        {"no-spine.epub",
         u"This EPUB book has no spine: its package document lists no documents to read."},
        {"not-an-odt.odt",
         u"This zip archive is not an OpenDocument text: it holds no content.xml."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = kTestData + "documents/" + c.file;
        ChooseInputFile(input);
        BoxTexts();
        ClickCount();
        EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{U(input) + u"\r\n" + c.reason});
        EXPECT_EQ(messages.shown.back().title, u"Error");
        EXPECT_EQ(Output(), u"");
        EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
        for (const std::string& left : FolderEntries(TempFolderBase())) {
            EXPECT_FALSE(left.starts_with("ZQF")) << left;
        }
    }
}

// The document's preparation refuses one too large to count, with its notice, or ends when the
// user declines to count a damaged one; the document is dropped from the input box either way.
TEST_F(frmMainFileScanTest, ADocumentsPreparationCanEndTheRun) {
    const std::string big = kTestData + "docx/sample.docx";
    ChooseInputFile(big);
    main->Docx().lngMaxDocumentSize = 100;
    main->Docx().lngBigDocumentSize = 50;
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              U(big) + u"\r\nis too large to be scanned directly.\r\n\r\n"
                                       u"Recommend saving it as a text file and\r\n"
                                       u"applying this program to that file."});
    EXPECT_EQ(messages.shown.back().title, u"File too big");
    EXPECT_EQ(main->txbFile(0).Text(), u"");

    main->Docx().lngMaxDocumentSize = 20971520;
    main->Docx().lngBigDocumentSize = 10485760;
    ChooseInputFile(kTestData + "docx/corrupted.docx");
    messages.QueueAnswer(MsgAnswer::No);  // do not scan it anyway
    ClickCount();
    EXPECT_EQ(BoxTexts().size(), 1u) << "the preparation's own question only";
    EXPECT_EQ(main->txbFile(0).Text(), u"");
    EXPECT_EQ(Output(), u"");
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
}

// A compressed file is counted as its text, as zqf-count counts it; the bar follows the
// compressed bytes, and the text's size is shown beside the file's once it is read. Without the
// settings window's box it is a binary file.
TEST_F(frmMainFileScanTest, ACompressedFileIsCountedAsItsText) {
    // Words of a few hundred, in a random order, which compress no better than five to one.
    std::vector<std::string> words;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int w = 0; w < 300; ++w) {
        std::string word;
        for (int letter = 0; letter < 6; ++letter) word += static_cast<char>('a' + next() % 26);
        words.push_back(word);
    }
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        for (int w = 0; w < 5; ++w) text += words[next() % words.size()] + " ";
        text += "\r\n";
    }
    const std::string input = Write("sea.txt.xz", Compress(CompressionFormat::Xz, text));
    ASSERT_GT(FileLength(input), kProgressBarMinimumBytes);
    ChooseInputFile(input);
    EXPECT_EQ(main->lblXMLsize.Caption(), u"");
    EXPECT_TRUE(messages.shown.empty());
    platform.SetEveryYieldServes(true);
    platform.ForgetShownTexts();
    ClickCount();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Output(), CommandListing({}, input));
    EXPECT_EQ(main->lblFilesize.Caption(), u"Filesize: " + FormatFileSize(FileLength(input), 2));
    EXPECT_EQ(main->lblXMLsize.Caption(),
              u"Text: " + FormatFileSize(static_cast<int64_t>(text.size()), 2));
    const std::vector<std::u16string> bars = platform.TextsShown(main->lblTotalNumOccurrences);
    EXPECT_NE(std::find(bars.begin(), bars.end(), ProgressBarCaption(37)), bars.end());

    main->Params().Show();
    ASSERT_TRUE(user.Click(main->Params().chkDecompress));
    BoxTexts();
    ChooseInputFile(input);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(messages.shown.back().title, u"Not a text file");
}

// A file damaged part way is counted up to the damage, with a notice that names it and says
// what the decompressor found; one too damaged to classify is refused when it is chosen.
TEST_F(frmMainFileScanTest, ADamagedCompressedFileIsReported) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += kSea;
    std::string cut = Compress(CompressionFormat::Gzip, text);
    cut.resize(cut.size() / 2);
    const std::string input = Write("sea.txt.gz", cut);
    ChooseInputFile(input);
    BoxTexts();
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"File " + U(input) +
                              u"\r\ncannot be read to its end: the gzip data is cut short "
                              u"(unexpected end of file).\r\nThe words read before are listed."});
    EXPECT_EQ(messages.shown.back().title, u"Damaged compressed file");
    EXPECT_NE(Output().find(u"harbour"), std::u16string::npos) << "the words before are listed";
    EXPECT_EQ(main->lblXMLsize.Caption().substr(0, 6), u"Text: ");

    std::string header = Compress(CompressionFormat::Gzip, text);
    header[3] = '\xFF';
    ChooseInputFile(Write("header.txt.gz", header));
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"File " + U(files.File("header.txt.gz")) +
                              u"\r\ncannot be counted: the gzip data is damaged (unknown header "
                              u"flags set)."});
}

// The bar is drawn only for a file longer than 10240 bytes, in Courier New, and the label is
// the statistics label again afterwards.
TEST_F(frmMainFileScanTest, TheProgressBarIsDrawnAbove10240Bytes) {
    for (size_t size : {size_t{10240}, size_t{10241}}) {
        SCOPED_TRACE(size);
        ChooseInputFile(Write("sea.txt", SeaOfSize(size)));
        platform.SetEveryYieldServes(true);
        std::string fontWhileRead;
        platform.ScheduleWhen([&] { return Scanning(3); },
                              [&] { fontWhileRead = main->lblTotalNumOccurrences.Font().name; });
        platform.ForgetShownTexts();
        ClickCount();
        const std::vector<std::u16string> bars = platform.TextsShown(main->lblTotalNumOccurrences);
        const bool drawn =
            std::find(bars.begin(), bars.end(), ProgressBarCaption(37)) != bars.end();
        EXPECT_EQ(drawn, size > 10240);
        EXPECT_EQ(fontWhileRead, size > 10240 ? "Courier New" : "Arial");
        EXPECT_EQ(main->lblTotalNumOccurrences.GetAlignment(), Alignment::Right);
        EXPECT_FALSE(main->lblTotalNumOccurrences.Font().bold);
    }
}

// Each new word goes into the box as it is found, until the box holds 64900 characters; then a
// notice, and the rest is not shown. The suppress box was ticked for the run only.
TEST_F(frmMainFileScanTest, WordsAreShownAsFoundUpToTheBoxsLimit) {
    ChooseInputFile(Write("sea.txt", kSea));
    platform.SetEveryYieldServes(true);
    platform.ForgetShownTexts();
    ClickCount();
    const std::vector<std::u16string> shown = platform.TextsShown(main->txbOutput);
    EXPECT_NE(std::find(shown.begin(), shown.end(), u"the sea and harbour ship sails "),
              shown.end());

    ChooseInputFile(Write("words.txt", DistinctWords(12000)));
    std::u16string atEnd;
    int suppressDuringRun = -1;
    platform.ScheduleWhen([&] { return Scanning(11999); },
                          [&] {
                              atEnd = Output();
                              suppressDuringRun = main->chkSuppressWords.Value();
                          });
    BoxTexts();
    ClickCount();
    const std::u16string notice =
        u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]";
    ASSERT_TRUE(atEnd.ends_with(notice));
    EXPECT_GT(atEnd.size() - notice.size(), 64900u);
    EXPECT_LE(atEnd.size() - notice.size(), 64906u);
    EXPECT_EQ(atEnd.find(notice), atEnd.size() - notice.size()) << "the notice comes once";
    EXPECT_EQ(suppressDuringRun, 1);
    EXPECT_EQ(main->chkSuppressWords.Value(), 0);
    // Putting the box back runs its handler, with its notice; then the list does not fit.
    EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{
                              u"The program will run faster if words are not displayed as found.",
                              GetProgramText(27) + u"  " + GetProgramText(31)}));
}

// The suppress box stays usable during the scan: ticked, no word is shown from then on; the
// user's value comes back after the scan.
TEST_F(frmMainFileScanTest, TheSuppressBoxCanBeTickedDuringTheScan) {
    ChooseInputFile(Write("words.txt", DistinctWords(100)));
    platform.SetEveryYieldServes(true);
    std::u16string whenTicked;
    platform.ScheduleWhen([&] { return Scanning(20); },
                          [&] {
                              EXPECT_TRUE(user.Click(main->chkSuppressWords));
                              whenTicked = Output();
                          });
    std::u16string later;
    platform.ScheduleWhen([&] { return Scanning(90); }, [&] { later = Output(); });
    ClickCount();
    EXPECT_EQ(whenTicked.size(), 20u * 6);
    EXPECT_EQ(later, whenTicked);
    EXPECT_EQ(main->chkSuppressWords.Value(), 0);
}

}  // namespace
}  // namespace zqf
