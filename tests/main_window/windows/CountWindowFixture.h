// The main window on the headless backend, set for count runs: fixture files in a folder of
// their own, the user's steps (choosing files, counting, answering), what the window shows, and
// zqf-count run on the same input for comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "packaging/support/ShellCommand.h"
#include "services/CodePage.h"
#include "support/DistinctWords.h"
#include "support/TempFolder.h"
#include "support/TextLiterals.h"
#include "support/WindowsFixture.h"

namespace zqf {

const std::string kTestData = std::string(ZQF_TEST_DATA_DIR) + "/";

// Two lines of six distinct words, ten occurrences.
const std::string kSea = "The sea, the sea and the harbour.\r\nThe ship sails.\r\n";

class CountWindowFixture : public WindowsFixture {
  protected:
    // The English common words are loaded and their filter is off, as a user leaves them who
    // loaded them once and unticked "Ignore common words in file:": choosing an English input
    // file then asks nothing about common words, and a count drops none.
    CountWindowFixture() {
        main->SetDefaultCommonWordsFile();
        main->AttemptToReadCommonWords();
        main->Params().chkIgnoreCommonWords.SetValue(0);
        messages.shown.clear();
        platform.ForgetShownTexts();
    }

    std::string Write(std::string_view name, std::string_view bytes) {
        return files.Write(name, bytes);
    }

    // The input file chosen in its dialog.
    void ChooseInputFile(const std::string& path) {
        platform.QueueFileDialogAnswer(U(path));
        ASSERT_TRUE(user.Click(main->cmdFile(0)));
    }
    // The output file chosen in its dialog; its controls are enabled first, as after a run.
    void ChooseOutputFile(const std::string& path) {
        main->EnableControls(true);
        platform.QueueFileDialogAnswer(U(path));
        ASSERT_TRUE(user.Click(main->cmdFile(1)));
    }
    void ClickCount() { ASSERT_TRUE(user.Click(main->cmdListWords)); }
    // The count button clicked during a run, with the answer to its question (before the
    // answers queued for the questions after it).
    void ClickStop(MsgAnswer answer) {
        messages.answers.push_front(answer);
        EXPECT_TRUE(user.Click(main->cmdListWords));
    }
    // A count is reading and has found at least words distinct words (the table of an earlier
    // count does not count).
    bool Scanning(int64_t words) const {
        return main->RunInProgress() && main->cmdFile(0).Enabled() == false &&
               main->Table().lngNumWords >= words;
    }

    std::u16string Output() const { return main->txbOutput.Text(); }
    std::vector<std::u16string> Statistics() const {
        return {main->lblNumberOfWords.Caption(), main->lblNumWordsExcluded.Caption(),
                main->lblNumOccurrences.Caption(), main->lblTotalNumOccurrences.Caption()};
    }
    bool StatisticsVisible() const {
        return main->lblNumberOfWords.Visible() && main->lblNumWordsExcluded.Visible() &&
               main->lblNumOccurrences.Visible() && main->lblTotalNumOccurrences.Visible();
    }
    // The boxes shown since the last call, their texts only.
    std::vector<std::u16string> BoxTexts() {
        std::vector<std::u16string> texts;
        for (size_t i = boxesSeen_; i < messages.shown.size(); ++i) {
            texts.push_back(messages.shown[i].text);
        }
        boxesSeen_ = messages.shown.size();
        return texts;
    }

    // zqf-count's listing of input with the options, as the output box holds it (CR LF lines).
    static std::u16string CommandListing(const std::vector<std::string>& options,
                                         const std::string& input) {
        std::string line = ShellQuoted(ZQF_COUNT_EXECUTABLE);
        for (const std::string& option : options) line += " " + ShellQuoted(option);
        const ShellCommandResult result = RunShellCommand(line + " " + ShellQuoted(input));
        std::string lines;
        for (char c : result.out) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return Utf8ToUtf16(lines);
    }
    // zqf-count's exit status for the arguments (each quoted for the shell).
    static int RunZqfCount(const std::vector<std::string>& args) {
        std::string line = ShellQuoted(ZQF_COUNT_EXECUTABLE);
        for (const std::string& arg : args) line += " " + ShellQuoted(arg);
        return RunShellCommand(line).status;
    }

    TempFolder files;

  private:
    size_t boxesSeen_ = 0;
};

}  // namespace zqf
