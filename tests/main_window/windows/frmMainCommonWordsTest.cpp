// The main window's common words: the choice for a new input file by its language (German,
// French, Italian, Portuguese, a declared lang=, a language of none of the six), the question
// and its answers, a
// missing file at start-up, a reading the user stops, a reading refused during a count, and a
// count with common words and words to ignore next to zqf-count's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_window/windows/CountWindowFixture.h"
#include "services/FileSystem.h"
#include "services/ProgramFolder.h"
#include "settings/NumberInWords.h"

namespace zqf {
namespace {

// A German text: more than three of ä, ö, ü and ß.
const std::string kGerman =
    "Die Straße führt über die Brücke zum schönen Markt.\r\nDort kaufen wir Äpfel und Käse.\r\n";
// A French text: è, ê, ç and à, none of the German letters.
const std::string kFrench =
    "La fenêtre de la chambre donne sur la rivière.\r\nLe garçon à la tête légère rêve.\r\n";

class frmMainCommonWordsTest : public CountWindowFixture {
  protected:
    frmMainCommonWordsTest() {
        EXPECT_TRUE(user.Click(main->chkSuppressWords));
        messages.shown.clear();
    }

    static std::u16string ProgramFile(const char* name) { return U(ProgramFolder() + "/" + name); }
    static MessageBoxRequest Question(const std::u16string& path) {
        return {GetProgramText(40) + u"\r\n" + path, GetProgramText(42), MsgIcon::Question,
                MsgButtons::YesNo};
    }
    MessageBoxRequest Loaded(const std::u16string& path) const {
        return {CommonWordsLoadedMessage(main->Filters().lngNumCommonWords, path),
                u"Common words loaded", MsgIcon::Information, MsgButtons::OK};
    }
    bool IsCommonWord(const std::u16string& word) const {
        const std::vector<std::u16string>& words = main->Filters().CommonWords;
        return std::binary_search(words.begin() + 1, words.end(), word);
    }

    frmParams& params = main->Params();
};

TEST_F(frmMainCommonWordsTest, AGermanInputOffersTheGermanCommonWords) {
    ChooseInputFile(Write("brief.txt", kGerman));
    const std::u16string german = ProgramFile("cwds_de.txt");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], Question(german));
    EXPECT_EQ(messages.shown[1], Loaded(german));
    EXPECT_EQ(main->strCommonWordsFile, german);
    EXPECT_EQ(params.txbCommonWordsFile.Text(), german);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 1);
    EXPECT_TRUE(IsCommonWord(u"und"));

    // The same language again: loaded already, nothing is asked or read.
    ChooseInputFile(Write("brief2.txt", kGerman));
    EXPECT_EQ(messages.shown.size(), 2u);
}

// With the filter on, the words of the input's language are read without a question.
TEST_F(frmMainCommonWordsTest, AFrenchInputReadsTheFrenchWordsAtOnceWhenTheFilterIsOn) {
    params.Show();
    ASSERT_TRUE(user.Click(params.chkIgnoreCommonWords));  // "already loaded"
    messages.shown.clear();
    ChooseInputFile(Write("lettre.txt", kFrench));
    const std::u16string french = ProgramFile("cwds_fr.txt");
    EXPECT_EQ(messages.shown, std::vector<MessageBoxRequest>{Loaded(french)});
    EXPECT_EQ(params.txbCommonWordsFile.Text(), french);
    EXPECT_TRUE(IsCommonWord(u"pour"));
}

// No keeps the words loaded and the filter off; the file the input's language names stays named,
// so the next input of that language asks again.
TEST_F(frmMainCommonWordsTest, NoToTheQuestionReadsNothing) {
    const int64_t before = main->Filters().lngNumCommonWords;
    messages.QueueAnswer(MsgAnswer::No);
    ChooseInputFile(Write("brief.txt", kGerman));
    const std::u16string german = ProgramFile("cwds_de.txt");
    EXPECT_EQ(messages.shown, std::vector<MessageBoxRequest>{Question(german)});
    EXPECT_EQ(main->strCommonWordsFile, german);
    EXPECT_EQ(params.txbCommonWordsFile.Text(), ProgramFile("cwds_en.txt"));
    EXPECT_EQ(main->Filters().lngNumCommonWords, before);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    messages.QueueAnswer(MsgAnswer::No);
    ChooseInputFile(Write("brief2.txt", kGerman));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(frmMainCommonWordsTest, TheDeclaredLanguageOfAPageComesFirst) {
    struct Case {
        const char* name;
        std::string text;
        const char* file;  // nullptr: the English words stay, nothing is asked
    };
    const Case cases[] = {
        {"lang in double quotes", "<html lang=\"de\"><body>The sea</body></html>\r\n",
         "cwds_de.txt"},
        {"lang in single quotes", "<html lang='it'><body>The sea</body></html>\r\n", "cwds_it.txt"},
        {"content", "<meta http-equiv=\"Content-Language\" content=\"es\">\r\n", "cwds_es.txt"},
        {"none of the six", "<html lang=\"nl\"><body>De zee</body></html>\r\n", nullptr},
        {"no declaration, English letters", "The sea and the harbour.\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.QueueAnswer(MsgAnswer::No);
        ChooseInputFile(Write("page.htm", c.text));
        if (c.file == nullptr) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(main->strCommonWordsFile, ProgramFile("cwds_en.txt"));
        } else {
            EXPECT_EQ(messages.shown,
                      std::vector<MessageBoxRequest>{Question(ProgramFile(c.file))});
        }
        main->strCommonWordsFile = ProgramFile("cwds_en.txt");
    }
}

// The window offers what zqf-count's --common-words auto takes: the language of the words.
// Regression: Italian was offered French, Portuguese and German without umlauts English.
TEST_F(frmMainCommonWordsTest, TheWordsOfTheInputNameItsLanguage) {
    const struct {
        const char* fixture;
        const char* file;
    } cases[] = {
        {"it_whatis.txt", "cwds_it.txt"},
        {"pt_run-parts.txt", "cwds_pt.txt"},
        {"es_apt-cache.txt", "cwds_es.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        messages.shown.clear();
        messages.QueueAnswer(MsgAnswer::No);
        ChooseInputFile(kTestData + "language/" + c.fixture);
        EXPECT_EQ(messages.shown, std::vector<MessageBoxRequest>{Question(ProgramFile(c.file))});
        main->strCommonWordsFile = ProgramFile("cwds_en.txt");
    }
    messages.shown.clear();
    ChooseInputFile(
        Write("Ohne Umlaute.txt", "Das ist ein Haus mit einem Garten und einer Mauer.\r\n"));
    EXPECT_EQ(messages.shown.front(), Question(ProgramFile("cwds_de.txt")));
}

// The all-six file is kept for every input once loaded.
TEST_F(frmMainCommonWordsTest, TheAllSixFileIsKeptForAnyInput) {
    AnswerLanguageChooser(6);
    params.Show();
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    messages.shown.clear();
    ChooseInputFile(Write("brief.txt", kGerman));
    EXPECT_TRUE(messages.shown.empty());
    const std::u16string all = ProgramFile("cwds_en_de_es_pt_it_fr.txt");
    EXPECT_EQ(params.txbCommonWordsFile.Text(), all);
    // The file in use stays the one named, so that it is the one saved, and leaving its box
    // with the filter on reads nothing again.
    EXPECT_EQ(main->strCommonWordsFile, all);
    ASSERT_TRUE(user.MoveFocus(params.txbCommonWordsFile));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    EXPECT_TRUE(messages.shown.empty());
}

// A common-words file that is gone: named by no file, the choice for an input empties it; read
// while the program starts, the default file is named instead, silently, with the filter off;
// read later, a notice says so.
TEST_F(frmMainCommonWordsTest, AMissingCommonWordsFile) {
    const std::u16string gone = U(files.File("gone.txt"));
    main->strCommonWordsFile = gone;
    params.chkIgnoreCommonWords.SetValue(1);
    messages.shown.clear();
    ChooseInputFile(Write("page.htm", "<html lang=\"nl\"><body>De zee</body></html>\r\n"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->strCommonWordsFile, u"");
    EXPECT_EQ(params.txbCommonWordsFile.Text(), u"");
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);

    main->Run().blnStartUpCompleted = false;
    main->strCommonWordsFile = gone;
    params.txbCommonWordsFile.SetText(gone);
    params.chkIgnoreCommonWords.SetValue(1);
    main->AttemptToReadCommonWords();
    main->Run().blnStartUpCompleted = true;
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main->strCommonWordsFile, ProgramFile("cwds_en.txt"));
    EXPECT_EQ(params.txbCommonWordsFile.Text(), ProgramFile("cwds_en.txt"));
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_FALSE(main->blnCommonWordsLoaded);

    main->strCommonWordsFile = gone;
    main->AttemptToReadCommonWords();
    EXPECT_EQ(
        messages.shown,
        (std::vector<MessageBoxRequest>{{u"File for common words not found.", u"File not found",
                                         MsgIcon::Exclamation, MsgButtons::OK}}));
}

// The count button is the reading's Stop: a stopped reading keeps the common words read before,
// and the filter goes off. On the way the window shows the reading and its progress.
TEST_F(frmMainCommonWordsTest, AReadingStoppedByTheUserKeepsTheFormerWords) {
    const std::vector<std::u16string> before = main->Filters().CommonWords;
    const std::string path = Write("many.txt", DistinctWords(2000));
    params.Show();
    platform.SetEveryYieldServes(true);
    std::u16string captionDuringReading;
    bool controlsOffDuringReading = false;
    platform.ScheduleWhen(
        [&] { return main->Scanner().blnReadingWords && main->Table().lngNumWords >= 50; },
        [&] {
            captionDuringReading = main->cmdListWords.Caption();
            controlsOffDuringReading =
                !main->cmdFile(0).Enabled() && !params.cmdSelectCommonWordsFile(0).Enabled();
            ClickStop(MsgAnswer::Yes);
        });
    platform.QueueFileDialogAnswer(U(path));
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(0)));
    EXPECT_EQ(captionDuringReading, GetProgramText(74));
    EXPECT_TRUE(controlsOffDuringReading);
    ASSERT_EQ(messages.shown.size(), 1u) << "the Stop question only";
    EXPECT_EQ(messages.shown[0].text, GetProgramText(75));
    EXPECT_EQ(main->Filters().CommonWords, before);
    EXPECT_FALSE(main->blnCommonWordsLoaded);
    EXPECT_EQ(params.chkIgnoreCommonWords.Value(), 0);
    EXPECT_EQ(main->cmdListWords.Caption(), u"Count words");
    EXPECT_TRUE(main->cmdFile(0).Enabled());
    EXPECT_FALSE(main->Run().blnStop);
    EXPECT_EQ(main->chkSuppressWords.Value(), 1);
    EXPECT_EQ(platform.TextsShown(main->txbOutput),
              (std::vector<std::u16string>{u"Now reading common words ...", u""}));
    const std::vector<std::u16string> labels = platform.TextsShown(main->lblNumberOfWords);
    EXPECT_NE(std::find(labels.begin(), labels.end(), u"Number of common words read so far: 50"),
              labels.end());
}

// Putting "Don't display words as found" back after a reading runs its handler, as a click
// does: unticked again, it gives its notice.
TEST_F(frmMainCommonWordsTest, TheSuppressBoxIsTickedForTheReadingAndPutBack) {
    ASSERT_TRUE(user.Click(main->chkSuppressWords));
    messages.shown.clear();
    main->AttemptToReadCommonWords();
    EXPECT_EQ(main->chkSuppressWords.Value(), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, u"Display words");
    EXPECT_EQ(messages.shown[1], Loaded(ProgramFile("cwds_en.txt")));
}

// The reading would reset the table of a count in progress: it is refused, and the count lists
// its words.
TEST_F(frmMainCommonWordsTest, NoReadingDuringACount) {
    ChooseInputFile(Write("sea.txt", kSea + kSea));
    platform.SetEveryYieldServes(true);
    platform.ScheduleWhen([&] { return Scanning(2); }, [&] { main->AttemptToReadCommonWords(); });
    ClickCount();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"Common words cannot be read while words are being counted."});
    EXPECT_TRUE(main->blnWordsGot);
    EXPECT_EQ(main->Table().lngNumWords, 6);
    EXPECT_TRUE(main->blnCommonWordsLoaded);
}

// English common words and words to ignore, in the window and on the command line: the same
// output file.
TEST_F(frmMainCommonWordsTest, ACountWithCommonWordsAndWordsToIgnoreIsTheCommandLines) {
    const std::string input = kTestData + "utf8_text.txt";
    const std::string windowFile = files.File("window.txt");
    const std::string commandFile = files.File("command.txt");
    AnswerLanguageChooser(0);
    params.Show();
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u"Garden, winter ROSES"));
    ASSERT_TRUE(user.MoveFocus(params.cmdClose));
    ChooseInputFile(input);
    ChooseOutputFile(windowFile);
    messages.shown.clear();
    ClickCount();
    EXPECT_TRUE(main->blnWordsGot);
    ASSERT_EQ(RunZqfCount({"--common-words", "en", "--ignore", "Garden, winter ROSES", "-o",
                           commandFile, input}),
              0);
    const std::string listed = ReadWholeFile(windowFile);
    EXPECT_EQ(listed, ReadWholeFile(commandFile));
    EXPECT_EQ(listed.find(" the\r\n"), std::string::npos);
    EXPECT_EQ(listed.find(" garden\r\n"), std::string::npos);
    EXPECT_NE(listed.find(" grandmother\r\n"), std::string::npos);
    EXPECT_NE(main->lblNumWordsExcluded.Caption(), u"");
}

// Words typed into the settings window and the count started straight from the main window, the
// box never left for another control of its window: the count leaves them out all the same.
TEST_F(frmMainCommonWordsTest, WordsTypedAndNotLeftAreIgnoredByTheNextCount) {
    const std::string input = kTestData + "utf8_text.txt";
    const std::string windowFile = files.File("window.txt");
    const std::string commandFile = files.File("command.txt");
    params.Show();
    ASSERT_TRUE(user.Type(params.txbWordsToIgnore, u"Garden, winter ROSES"));
    ChooseInputFile(input);
    ChooseOutputFile(windowFile);
    messages.shown.clear();
    ClickCount();
    EXPECT_EQ(params.txbWordsToIgnore.Text(), u"garden roses winter");
    ASSERT_EQ(RunZqfCount({"--ignore", "Garden, winter ROSES", "-o", commandFile, input}), 0);
    const std::string listed = ReadWholeFile(windowFile);
    EXPECT_EQ(listed, ReadWholeFile(commandFile));
    EXPECT_EQ(listed.find(" garden\r\n"), std::string::npos);
}

// After Cancel in the chooser plurals are no longer converted, even with English chosen before.
TEST_F(frmMainCommonWordsTest, CancellingTheChooserEndsPluralConversion) {
    params.chkDropFinalS.SetValue(1);
    ChooseInputFile(Write("pets.txt", "cats cats dogs\r\n"));
    ClickCount();
    EXPECT_NE(Output().find(u"cat\r\n"), std::u16string::npos);
    AnswerLanguageChooser(-1);
    params.Show();
    ASSERT_TRUE(user.Click(params.cmdSelectCommonWordsFile(1)));
    ClickCount();
    EXPECT_NE(Output().find(u"cats\r\n"), std::u16string::npos) << Utf16ToUtf8(Output());
}

}  // namespace
}  // namespace zqf
