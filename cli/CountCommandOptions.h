// The command line of zqf-count: its options, each standing for a control of the windows, in
// one table that drives their parsing, their validation, the --help text and what each sets in
// the settings record. Options apply in the order given, so flags after --settings override the
// file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandWordLists.h"
#include "main_window/run/CorpusShard.h"
#include "settings/SettingsFile.h"

namespace zqf {

enum class EncodingChoice { Auto, Utf8, Ansi };

// One option that sets something in the settings record, as given, applied in order.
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
        Relative,
        Unicode,
        Turkic
    };
    Kind kind;
    // Format, MinFrequency; Order: 1 = by frequency; OutputFormat: the kind's list position;
    // Delimiter: the separator's character
    int number = 0;
    std::string text;  // Ignore (UTF-8), CommonWords, SettingsFile
};

struct CountCommandOptions {
    std::vector<SettingStep> steps;
    std::vector<std::string> inputs;  // at least one; "-" for standard input
    std::optional<std::string> outputFile;
    int64_t top = 0;  // --top N: only ranks 1 to N; 0 for all
    EncodingChoice encoding = EncodingChoice::Auto;
    bool stats = false;
    // Several inputs or a folder: the files of folders within folders, the document frequency
    // and the per-file columns.
    bool recursive = false;
    bool documentFrequency = false;
    bool perFile = false;
    // Partial tables: the count's table written as counted (-o PART), or the INPUTs are partial
    // tables to add up (and, with partial too, to write as one); a shard of the inputs' files.
    bool partial = false;
    bool merge = false;
    std::optional<CorpusShardChoice> shard;
    bool help = false;
    bool version = false;
};

// One row of the table: one flag.
struct CountCommandFlag {
    enum class Value {
        None,      // a switch; --name=value is an unknown option
        Required,  // the next argument or --name=value
        Ignored,   // a switch that takes --name=value as well (--help, --version)
    };
    enum class Section { Listing, Words, Input, Corpus, Parts, Other };

    std::string_view name;  // "--format", "-o"
    Value value;
    Section section;
    // The help line: the flag as shown (name and value, or two flags that share a line) and what
    // it does, whose "\n" starts a line under the first; an empty label shows no line.
    std::string_view helpLabel;
    std::string_view help;
    // Checks the value and records it in options (a setting step, or a choice of the command).
    // Returns the usage error, empty when the value is taken.
    std::string (*parse)(std::string_view name, const std::string& value,
                         CountCommandOptions& options);
    // For a setting step: what it sets in the record (or the choice of common words). Returns
    // the error that refuses the options, empty on success.
    std::u16string (*apply)(const SettingStep& step, SavedSettings& settings,
                            CommonWordsChoice& commonWords) = nullptr;
    std::optional<SettingStep::Kind> kind = std::nullopt;  // the step it records
};

// The flags in the order of the help text.
const std::vector<CountCommandFlag>& CountCommandFlags();

// Parses argv[1..]; on a usage error returns the message (without the program prefix).
std::string ParseCountCommandOptions(const std::vector<std::string>& args,
                                     CountCommandOptions& options);

// Applies one step to the record; the error text that refuses the options, or empty.
std::u16string ApplySettingStep(const SettingStep& step, SavedSettings& settings,
                                CommonWordsChoice& commonWords);

// The --help text.
const std::string& CountCommandUsage();

}  // namespace zqf
