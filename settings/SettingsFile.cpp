// Writing and reading the 39-line settings layout.
//
// A text value is written between double quotes and read from the first double quote of its
// line to the last one, so a text that itself holds double quotes is written unchanged and reads
// back unchanged, and files written without any such text read exactly as before. Line breaks
// cannot be stored in a one-line value; they are written as spaces.
//
// After line 39 come KEY=VALUE lines for the options the layout has no line for. Unknown keys
// and lines without "=" are skipped, so a file written by a later version still reads; a known
// key with a value it does not take is refused like a bad value on a numbered line.
#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "listing/OutputFileKind.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileReplacement.h"
#include "services/SystemError.h"
#include "services/TextFunctions.h"
#include "settings/CommonWordsLanguage.h"
#include "word_table/WordSequences.h"

namespace zqf {

namespace {

enum class Kind { Text, Number, CheckBox, Skipped };

struct LayoutLine {
    Kind kind;
    std::u16string SavedSettings::*text = nullptr;
    int SavedSettings::*number = nullptr;
    int listSize = 0;  // selection lists: the number of items
};

// Line n of the layout is Layout()[n - 1].
const std::vector<LayoutLine>& Layout() {
    using S = SavedSettings;
    static const std::vector<LayoutLine> layout = [] {
        std::vector<LayoutLine> lines(kSettingsFileLines, LayoutLine{Kind::Skipped});
        auto text = [&](int line, std::u16string S::*field) {
            lines[line - 1] = {Kind::Text, field, nullptr, 0};
        };
        auto check = [&](int line, int S::*field) {
            lines[line - 1] = {Kind::CheckBox, nullptr, field, 0};
        };
        auto list = [&](int line, int S::*field, int size) {
            lines[line - 1] = {Kind::Number, nullptr, field, size};
        };
        text(1, &S::txbInputFile);
        text(2, &S::txbOutputFile);
        text(3, &S::txbWordsToIgnore);
        text(4, &S::txbStartComment0);
        text(5, &S::txbEndComment0);
        text(6, &S::txbStartComment1);
        text(7, &S::txbEndComment1);
        // Lines 8 and 9 hold 0 but are read as numbers.
        lines[7] = {Kind::Number};
        lines[8] = {Kind::Number};
        list(10, &S::intThresholdIndex, 8);
        check(12, &S::chkIgnoreInfrequentWords);
        check(13, &S::chkIgnoreCommonWords);
        check(17, &S::chkCaseSignificant);
        check(18, &S::chkDropFinalS);
        check(19, &S::chkAllowWordsWithHyphens);
        check(20, &S::chkAllowWordsWithApostrophes);
        check(27, &S::chkAllowWordsWithNumerals);
        check(28, &S::chkOutputWithCommas);
        check(30, &S::chkAllowCommentMarkers);
        check(31, &S::chkWarnOnOverwrite);
        check(32, &S::chkSaveStateOnQuit);
        check(33, &S::chkSuppressWords);
        check(34, &S::chkDisableOutputToFile);
        list(35, &S::intWordOrder, 2);
        list(36, &S::intDisplayFormat, 10);
        text(37, &S::strCommonWordsFile);
        check(38, &S::chkOnly7bitASCII);
        check(39, &S::chkIgnoreNoVowel);
        return lines;
    }();
    return layout;
}

std::u16string RestoreError(const SystemError& error) {
    return u"Error when attempting to restore settings: " + error.description;
}

// Values may stand between spaces and tabs.
std::u16string Trim(std::u16string_view text) {
    return std::u16string(TrimIf(text, [](char16_t c) { return c == u' ' || c == u'\t'; }));
}

// The text between the first and the last double quote; a line without quotes is its own text.
std::u16string TextValue(std::u16string_view line) {
    size_t open = line.find(u'"');
    if (open == std::u16string_view::npos) return Trim(line);
    size_t close = line.rfind(u'"');
    if (close == open) return std::u16string(line.substr(open + 1));
    return std::u16string(line.substr(open + 1, close - open - 1));
}

// Check boxes: the leading decimal digits (none gives 0).
int64_t LeadingDigits(std::u16string_view line) {
    std::u16string text = Trim(line);
    int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        if (value > 1000000) break;
    }
    return value;
}

// A number read as such: an optional sign and digits; empty reads as 0.
bool NumberValue(std::u16string_view line, int64_t& value) {
    std::u16string text = Trim(line);
    value = 0;
    if (text.empty()) return true;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        if (value < 1000000) value = value * 10 + (text[i] - u'0');
    }
    if (negative) value = -value;
    return true;
}

// The lines of a file's bytes one after the other (CR, LF and CR LF end a line), each decoded
// from Windows-1252 as it is reached: no index of the lines and no copy of the whole file.
class SettingsLines {
  public:
    explicit SettingsLines(std::string_view bytes) : bytes_(bytes) {}

    // The next line, or false after the last one (a file that ends with a line end has no
    // empty line after it).
    bool Next(std::u16string& line) {
        if (at_ >= bytes_.size()) return false;
        size_t end = bytes_.find_first_of("\r\n", at_);
        if (end == std::string_view::npos) end = bytes_.size();
        line = DecodeAnsi(bytes_.substr(at_, end - at_));
        at_ = end + 1;
        if (end < bytes_.size() && bytes_[end] == '\r' && at_ < bytes_.size() &&
            bytes_[at_] == '\n') {
            ++at_;
        }
        return true;
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
}

constexpr std::u16string_view kOutputFileFormatKey = u"OutputFileFormat";
constexpr std::u16string_view kCsvDelimiterKey = u"CsvDelimiter";
constexpr std::u16string_view kWordSequencesKey = u"WordSequences";
constexpr std::u16string_view kWordFamilyLanguageKey = u"WordFamilyLanguage";

// The check boxes stored after line 39, as 0 or 1.
struct OptionBoxLine {
    std::u16string_view key;
    int SavedSettings::*field;
};
constexpr OptionBoxLine kOptionBoxLines[] = {
    {u"RelativeColumns", &SavedSettings::chkRelativeColumns},
    {u"UnicodeWords", &SavedSettings::chkUnicodeWords},
    {u"TurkicCaseFolding", &SavedSettings::chkTurkicCaseFolding},
    {u"WordFamilies", &SavedSettings::chkWordFamilies},
    {u"FamilyMembers", &SavedSettings::chkFamilyMembers},
    {u"SpreadsheetGuard", &SavedSettings::chkSpreadsheetGuard},
    {u"Decompress", &SavedSettings::chkDecompress},
};

// The KEY=VALUE lines of the options that differ from their defaults.
std::string OptionLines(const SavedSettings& values) {
    const SavedSettings defaults;
    std::u16string lines;
    auto add = [&lines](std::u16string_view key, std::u16string_view value) {
        lines += key;
        lines += u'=';
        lines += value;
        lines += u"\r\n";
    };
    if (values.intOutputFileFormat != defaults.intOutputFileFormat) {
        std::optional<OutputFileKind> kind = OutputFileKindAt(values.intOutputFileFormat);
        std::string_view name = OutputFileKindName(kind.value_or(kInitialOutputFileKind));
        add(kOutputFileFormatKey, std::u16string(name.begin(), name.end()));
    }
    if (values.csvDelimiter != defaults.csvDelimiter) {
        add(kCsvDelimiterKey, std::u16string(1, values.csvDelimiter));
    }
    for (const OptionBoxLine& box : kOptionBoxLines) {
        if (values.*box.field != defaults.*box.field) {
            add(box.key, values.*box.field != 0 ? u"1" : u"0");
        }
    }
    if (values.intWordSequenceLength != defaults.intWordSequenceLength) {
        add(kWordSequencesKey,
            std::u16string(1, static_cast<char16_t>(u'0' + values.intWordSequenceLength)));
    }
    if (values.intWordFamilyLanguage >= 0 && values.intWordFamilyLanguage < kAllLanguagesIndex) {
        add(kWordFamilyLanguageKey,
            kLanguageCodes.substr(static_cast<size_t>(values.intWordFamilyLanguage) * 3, 2));
    }
    return EncodeAnsi(lines);
}

// Applies one line after line 39; false for a known key with a value it does not take.
bool ApplyOptionLine(std::u16string_view line, SavedSettings& values) {
    size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return true;
    std::u16string key = Trim(line.substr(0, equals));
    std::u16string value = Trim(line.substr(equals + 1));
    if (key == kOutputFileFormatKey) {
        std::optional<OutputFileKind> kind = OutputFileKindNamed(Utf16ToUtf8(value));
        if (!kind) return false;
        values.intOutputFileFormat = static_cast<int>(*kind);
    } else if (key == kCsvDelimiterKey) {
        if (value.size() != 1 || !IsCsvDelimiter(value[0])) return false;
        values.csvDelimiter = value[0];
    } else if (key == kWordSequencesKey) {
        if (value != u"0" && (value.size() != 1 || value[0] < u'0' + kShortestWordSequence ||
                              value[0] > u'0' + kLongestWordSequence)) {
            return false;
        }
        values.intWordSequenceLength = value[0] - u'0';
    } else if (key == kWordFamilyLanguageKey) {
        const int index = value.size() == 2 ? LanguageIndexOfCode(value) : -1;
        if (index < 0 || index >= kAllLanguagesIndex) return false;
        values.intWordFamilyLanguage = index;
    } else {
        for (const OptionBoxLine& box : kOptionBoxLines) {
            if (key != box.key) continue;
            if (value != u"0" && value != u"1") return false;
            values.*box.field = value == u"1" ? 1 : 0;
        }
    }
    return true;
}

}  // namespace

std::string SettingsFileBytes(const SavedSettings& values) {
    std::string bytes;
    for (const LayoutLine& layoutLine : Layout()) {
        if (layoutLine.kind == Kind::Text) {
            bytes += '"';
            AppendAnsi(bytes, OneLine(values.*layoutLine.text));
            bytes += '"';
        } else if (layoutLine.number != nullptr) {
            bytes += std::to_string(values.*layoutLine.number);
        } else {
            bytes += '0';
        }
        bytes += "\r\n";
    }
    bytes += OptionLines(values);
    return bytes;
}

std::u16string WriteSettingsFile(const std::string& path, const SavedSettings& values) {
    auto failure = [](const SystemError& error) {
        return u"Error when attempting to save settings: " + error.description;
    };
    // Replaced whole, so that a failure keeps the settings saved before.
    SystemError error = ReplaceFile(path, SettingsFileBytes(values));
    if (error) return failure(error);
    return {};
}

SettingsFileReadResult ParseSettingsFile(std::string_view bytes, const SavedSettings& current) {
    SettingsFileReadResult result;
    result.values = current;
    SettingsLines lines(bytes);
    std::u16string line;
    const std::vector<LayoutLine>& layout = Layout();
    for (int n = 1; n <= kSettingsFileLines; ++n) {
        result.errorLine = n;
        if (!lines.Next(line)) {
            result.message = RestoreError(MakeSystemError(kErrInputPastEndOfFile));
            return result;
        }
        const LayoutLine& layoutLine = layout[static_cast<size_t>(n) - 1];
        switch (layoutLine.kind) {
            case Kind::Text:
                result.values.*layoutLine.text = TextValue(line);
                break;
            case Kind::Number: {
                int64_t value = 0;
                if (!NumberValue(line, value)) {
                    result.message = RestoreError(MakeSystemError(kErrTypeMismatch));
                    return result;
                }
                // A list takes a position among its items, or -1 for no selection.
                if (layoutLine.number != nullptr) {
                    if (value < -1 || value >= layoutLine.listSize) {
                        result.message = RestoreError(MakeSystemError(kErrInvalidPropertyValue));
                        return result;
                    }
                    result.values.*layoutLine.number = static_cast<int>(value);
                }
                break;
            }
            case Kind::CheckBox: {
                // Read as a text, so a value between double quotes is taken as well.
                const std::u16string trimmed = Trim(line);
                int64_t value =
                    LeadingDigits(trimmed.starts_with(u'"') ? TextValue(trimmed) : trimmed);
                if (value > 1) {
                    result.message = RestoreError(MakeSystemError(kErrInvalidPropertyValue));
                    return result;
                }
                // The comment-marker box is always switched on again.
                result.values.*layoutLine.number =
                    layoutLine.number == &SavedSettings::chkAllowCommentMarkers
                        ? 1
                        : static_cast<int>(value);
                break;
            }
            case Kind::Skipped:
                break;
        }
        result.linesRead = n;
    }
    result.errorLine = 0;
    const SavedSettings defaults;
    result.values.intOutputFileFormat = defaults.intOutputFileFormat;
    result.values.csvDelimiter = defaults.csvDelimiter;
    for (const OptionBoxLine& box : kOptionBoxLines) {
        result.values.*box.field = defaults.*box.field;
    }
    result.values.intWordSequenceLength = defaults.intWordSequenceLength;
    result.values.intWordFamilyLanguage = defaults.intWordFamilyLanguage;
    for (int n = kSettingsFileLines + 1; lines.Next(line); ++n) {
        if (!ApplyOptionLine(line, result.values)) {
            result.message = RestoreError(MakeSystemError(kErrInvalidPropertyValue));
            result.errorLine = n;
            return result;
        }
    }
    const SavedSettings& v = result.values;
    if (v.intThresholdIndex < 0 || v.intWordOrder < 0 || v.intDisplayFormat < 0) {
        result.message = u"Invalid combo box index";
        result.errorLine = v.intThresholdIndex < 0 ? 10 : v.intWordOrder < 0 ? 35 : 36;
    }
    return result;
}

SettingsFileReadResult ReadSettingsFile(const std::string& path, const SavedSettings& current) {
    const auto failed = [&](const SystemError& error, bool refused) {
        SettingsFileReadResult result;
        result.values = current;
        result.message = RestoreError(error);
        result.fileRefused = refused;
        result.fileMissing = error.number == kErrFileNotFound;
        return result;
    };
    // Opened without waiting (a named pipe with no writer would hold the program forever), then
    // looked at: only a regular file is read.
    FileHandle file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (!file.IsOpen()) return failed(SystemErrorFromErrno(file.OpenErrno(), path), false);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return failed(SystemErrorFromErrno(errno, path), false);
    if (!S_ISREG(info.st_mode)) {
        const std::u16string what = S_ISDIR(info.st_mode)    ? u"a folder"
                                    : S_ISFIFO(info.st_mode) ? u"a named pipe"
                                    : S_ISSOCK(info.st_mode) ? u"a socket"
                                                             : u"a device";
        return failed({kErrPathFileAccess,
                       ErrorDescription(kErrPathFileAccess) + u" (" + what + u", not a file)"},
                      true);
    }
    const auto tooLarge = [&] {
        return failed(
            {kErrPathFileAccess, u"File too large (more than " + DecimalText(kLargestSettingsFile) +
                                     u" bytes, far more than a settings file holds)"},
            true);
    };
    if (static_cast<uint64_t>(info.st_size) > kLargestSettingsFile) return tooLarge();
    // Read up to one byte past the limit, whatever the file said its size was (it may grow).
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size) + 1);
    char buffer[65536];
    for (;;) {
        const size_t room = kLargestSettingsFile + 1 - bytes.size();
        const ssize_t got = file.Read(buffer, std::min(sizeof buffer, room));
        if (got < 0) return failed(SystemErrorFromErrno(errno, path), false);
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > kLargestSettingsFile) return tooLarge();
    }
    return ParseSettingsFile(bytes, current);
}

}  // namespace zqf
