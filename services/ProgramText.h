// The numbered program texts: captions, titles and messages that are not fixed in the code.
// LoadProgramText fills the store from data/zqf.dat; GetProgramText serves one text.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zqf {

class MessageBoxService;

// The store behind GetProgramText. Tests may fill it directly.
class ProgramTextStore {
  public:
    static ProgramTextStore& Instance();
    void Clear() { texts_.clear(); }
    void Set(int number, std::u16string text) { texts_[number] = std::move(text); }
    // The text, or empty when there is none under that number (or it is "~").
    std::u16string Get(int number) const;
    bool Has(int number) const { return texts_.count(number) != 0; }
    size_t Size() const { return texts_.size(); }

  private:
    std::map<int, std::u16string> texts_;
};

std::u16string GetProgramText(int number);

// The numbers of the program texts the code asks for (data/zqf.dat holds the texts).
inline constexpr int kTextCopyToClipboard = 9;  // the caption of the copy command
inline constexpr int kTextHomePage = 14;        // addresses, see ResolveProgramAddress
inline constexpr int kTextManual = 15;
// The paragraphs of the main window's introduction, in the order shown.
inline constexpr std::array<int, 6> kTextIntroduction = {19, 20, 21, 30, 22, 23};
inline constexpr int kTextStopReadingTitle = 25;  // a stop while a large document is read
inline constexpr int kTextLargeDocument = 362;
inline constexpr int kTextStopReadingQuestion = 363;
inline constexpr int kTextListTooLong = 27;  // the -6 error report and its three endings
inline constexpr int kTextNameAnOutputFile = 31;
inline constexpr int kTextUntickDisable = 32;
inline constexpr int kTextListWritten = 33;
inline constexpr int kTextErrorTitle = 34;     // the title of error reports and refusals
inline constexpr int kTextSettingsSaved = 50;  // the notice after "Save settings"
inline constexpr int kTextDataFolder = 310;    // the data folder's name, which holds zqf.usr
inline constexpr int kTextCountCaption = 73;   // the count button, idle
inline constexpr int kTextStopCaption = 74;    // the count button during a run; stop questions
inline constexpr int kTextStopQuestion = 75;   // the Stop command's confirmation
inline constexpr int kTextOutputToolTip = 76;  // the empty output box
inline constexpr int kTextMarkingInfrequentWords = 77;  // the phases of the ordering
inline constexpr int kTextComputingTotals = 78;
inline constexpr int kTextComputingFrequencyOrder = 79;

// The longest text the store serves, in 16-bit characters.
inline constexpr size_t kMaxProgramTextLength = 1024;
// A program-text file has at most this many lines, so that every line number fits its status.
inline constexpr int kMaxProgramTextLines = 500;

// Loads fileName from the program folder into the store. Returns the number of texts read
// (greater than 0) or a failure status; ProgramTextFailureMessage words a failure.
int32_t LoadProgramText(const std::string& fileName);
// The same for a full path and a given store. The store is only replaced on success.
int32_t LoadProgramTextFile(const std::string& path, ProgramTextStore& store);
// Parses the contents of a program-text file (see data/zqf.dat for the format).
int32_t ParseProgramText(std::string_view bytes, ProgramTextStore& store);

// The path LoadProgramText reads for fileName.
std::string ProgramTextPath(const std::string& fileName);

// The fatal message for a status of 0 or less.
std::u16string ProgramTextFailureMessage(int32_t status, const std::string& path);
// Shows that message (critical icon, OK only, empty title). The caller then ends the program.
void ReportProgramTextFailure(MessageBoxService& messages, int32_t status, const std::string& path);

// Program texts 14 and 15 name addresses to open: a full address stays as it is; a bare file
// name is a page of the program folder, given as a file:// address.
std::u16string ResolveProgramAddress(std::u16string_view address);

}  // namespace zqf
