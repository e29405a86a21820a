// Settings files (*.zqf) and the state file zqf.usr: 39 lines of one value each, in
// Windows-1252 with CR LF line ends; texts between double quotes, numbers bare. Options added
// since follow line 39 as KEY=VALUE lines, which a reader of the 39 lines never reads, and only
// when they differ from their defaults, so a file with none of them is the 39-line file exactly.
// The values travel as a plain record that the windows fill from their controls and apply back,
// line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/ListingOptions.h"

namespace zqf {

inline constexpr int kSettingsFileLines = 39;
// A settings file larger than this is refused: a real one holds a few hundred bytes, and the
// words to ignore of a long list a few hundred kilobytes.
inline constexpr size_t kLargestSettingsFile = size_t{16} << 20;
inline constexpr std::string_view kStateFileName = "zqf.usr";

// The settings: the values of the controls of both windows that decide how a count is made and
// listed, each with the line of the settings file that holds it. The one record of them: the
// windows read it from their controls, the command line builds it from its options, a count is
// configured from it (ConfigureScan), and the settings files are written from it and read into
// it. Its defaults are the program's defaults, defined here only: those of a freshly started
// program (SetDefaultValues applies them; the list selections are FillOrderAndFormatLists').
struct SavedSettings {
    std::u16string txbInputFile;                     // 1: txbFile(0) of the main window
    std::u16string txbOutputFile;                    // 2: txbFile(1) of the main window
    std::u16string txbWordsToIgnore;                 // 3
    std::u16string txbStartComment0 = u"/*";         // 4
    std::u16string txbEndComment0 = u"*/";           // 5
    std::u16string txbStartComment1 = u"//";         // 6
    std::u16string txbEndComment1;                   // 7
    int intThresholdIndex = kInitialThresholdIndex;  // 10: cboThresholdFrequency, 0 to 7
    int chkIgnoreInfrequentWords = 0;                // 12
    int chkIgnoreCommonWords = 0;                    // 13
    int chkCaseSignificant = 0;                      // 17
    int chkDropFinalS = 0;                           // 18
    int chkAllowWordsWithHyphens = 1;                // 19
    int chkAllowWordsWithApostrophes = 0;            // 20
    int chkAllowWordsWithNumerals = 0;               // 27
    int chkOutputWithCommas = 0;                     // 28
    int chkAllowCommentMarkers = 1;                  // 30: written; always restored as 1
    int chkWarnOnOverwrite = 0;                      // 31
    int chkSaveStateOnQuit = 0;                      // 32
    int chkSuppressWords = 0;                        // 33: main window
    int chkDisableOutputToFile = 0;                  // 34: main window
    int intWordOrder = kInitialWordOrder;            // 35: cboWordOrder position
    int intDisplayFormat = kInitialDisplayFormat;    // 36: cboDisplayFormat position
    std::u16string strCommonWordsFile;               // 37: restored into txbCommonWordsFile only
    int chkOnly7bitASCII = 0;                        // 38
    int chkIgnoreNoVowel = 1;                        // 39
    // After line 39 (a file without the line restores the default):
    // OutputFileFormat=ansi|csv|csv-bom|tsv|json: the kind's list position
    int intOutputFileFormat = static_cast<int>(kInitialOutputFileKind);
    char16_t csvDelimiter = kCsvComma;  // CsvDelimiter=, or ;
    int chkRelativeColumns = 0;         // RelativeColumns=0|1
    int chkUnicodeWords = 0;            // UnicodeWords=0|1: words in every script
    int chkTurkicCaseFolding = 0;  // TurkicCaseFolding=0|1: in that mode, I and İ as in Turkish
    // WordSequences=2…5: sequences of that many words are counted instead of words; 0 words.
    int intWordSequenceLength = 0;
    int chkWordFamilies = 0;  // WordFamilies=0|1: the forms of a word counted as one entry
    // WordFamilyLanguage=en|de|es|pt|it|fr: the stemmer's language as a language index (0 to
    // 5); -1 (no line): the language of the common words in use, or the input's guessed one.
    int intWordFamilyLanguage = -1;
    int chkFamilyMembers = 0;  // FamilyMembers=0|1: the UTF-8 tables list each family's forms
    // SpreadsheetGuard=0|1: CSV writes the words a spreadsheet would convert as text formulas
    int chkSpreadsheetGuard = 1;
    // Decompress=0|1: a file whose content is gzip, xz, bzip2 or zstd is read as the text inside
    // (0 reads its bytes as they are)
    int chkDecompress = 1;
    // Not in the file: the main window's UTF-8 box, set for each input (by the user, or by the
    // answer to the encoding question).
    int chkUTF8 = 0;

    bool operator==(const SavedSettings&) const = default;
};

struct SettingsFileReadResult {
    // The values of lines 1 to linesRead come from the file, the others from the record the
    // reader was given (a failed read leaves them as they were). Once the 39 lines are read, the
    // options after them come from the file or are their defaults.
    SavedSettings values;
    int linesRead = 0;
    // Empty on success; otherwise "Error when attempting to restore settings: …" or, when a
    // selection list is left with no selected item, "Invalid combo box index".
    std::u16string message;
    // The line the message is about (1 to 39; the line after the last one for a file that ends
    // early), or 0 when it is about the whole file (one that cannot be read).
    int errorLine = 0;
    // The file was not read: there is none, or it was refused as a file (not a regular file, or
    // larger than kLargestSettingsFile).
    bool fileMissing = false;
    bool fileRefused = false;

    // Whether the value on this line (1 to 39) was read and is to be applied.
    bool LineRead(int line) const { return line >= 1 && line <= linesRead; }
};

// The exact bytes of a settings file.
std::string SettingsFileBytes(const SavedSettings& values);
// Creates or replaces the file. Returns "" or "Error when attempting to save settings: …".
std::u16string WriteSettingsFile(const std::string& path, const SavedSettings& values);

SettingsFileReadResult ParseSettingsFile(std::string_view bytes, const SavedSettings& current);
// Reads a regular file of at most kLargestSettingsFile bytes; a named pipe, a device or a folder
// is refused at once (and a pipe never waited for), as is a larger file.
SettingsFileReadResult ReadSettingsFile(const std::string& path, const SavedSettings& current);

}  // namespace zqf
