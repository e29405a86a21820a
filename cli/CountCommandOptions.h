// The command line of zqf-count: its options, each standing for a control of the windows, and
// their parsing. Options apply in the order given, so flags after --settings override the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zqf {

enum class EncodingChoice { Auto, Utf8, Ansi };

// One option as given on the command line, applied in order.
struct SettingStep {
    enum class Kind {
        Format,
        Order,
        Commas,
        Case,
        Hyphens,
        NoHyphens,
        Apostrophes,
        Numerals,
        Plurals,
        AsciiOnly,
        KeepNoVowel,
        MinFrequency,
        Ignore,
        CommonWords,
        SettingsFile,
        OutputFormat,
        Delimiter,
        Relative
    };
    Kind kind;
    // Format, MinFrequency; Order: 1 = by frequency; OutputFormat: the kind's list position;
    // Delimiter: the separator's character
    int number = 0;
    std::string text;  // Ignore (UTF-8), CommonWords, SettingsFile
};

struct CountCommandOptions {
    std::vector<SettingStep> steps;
    std::string input;  // "-" for standard input
    std::optional<std::string> outputFile;
    int64_t top = 0;  // --top N: only ranks 1 to N; 0 for all
    EncodingChoice encoding = EncodingChoice::Auto;
    bool stats = false;
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a usage error returns the message (without the program prefix).
std::string ParseCountCommandOptions(const std::vector<std::string>& args,
                                     CountCommandOptions& options);

extern const char* const kCountCommandUsage;

}  // namespace zqf
