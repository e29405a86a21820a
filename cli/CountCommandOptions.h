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

struct CountCommandFlag;

// One option that sets something in the settings record, as given, applied in order by the row
// of the table that recorded it.
struct SettingStep {
    const CountCommandFlag* flag = nullptr;
    // --format, --min-frequency: the number; --order: 1 = by frequency; --output-format: the
    // kind's list position; --delimiter: the separator's character
    int number = 0;
    std::string text;  // --ignore (UTF-8), --common-words, --settings: the value
};

struct CountCommandOptions {
    std::vector<SettingStep> steps;
    std::vector<std::string> inputs;  // at least one; "-" for standard input
    // Set before parsing: with no INPUT, standard input is read (it is not a terminal).
    bool standardInputWithoutInputs = false;
    std::optional<std::string> outputFile;
    int64_t top = 0;  // --top N: only ranks 1 to N; 0 for all
    EncodingChoice encoding = EncodingChoice::Auto;
    bool stats = false;
    // Several inputs or a folder: the files of folders within folders, the document frequency
    // and the per-file columns.
    bool recursive = false;
    bool documentFrequency = false;
    bool perFile = false;
    // --concordance WORD: the lines of the word's places instead of the list (UTF-8), with
    // --context N words each side.
    std::optional<std::string> concordance;
    std::optional<int> contextWords;
    // --per-file=many: the columns of more than kManyFiles files, confirmed.
    bool perFileMany = false;
    // The output file's kind was last set by --output-format, not by a settings file.
    bool outputFormatAsked = false;
    // Partial tables: the count's table written as counted (-o PART), or the INPUTs are partial
    // tables to add up (and, with partial too, to write as one); a shard of the inputs' files.
    bool partial = false;
    bool merge = false;
    std::optional<CorpusShardChoice> shard;
    bool help = false;
    bool version = false;
};

// One row of the table: one flag, all that a new option needs (a setting is a parse that records
// a step and the apply that sets it in the record).
struct CountCommandFlag {
    enum class Value {
        None,      // a switch; --name=value is an unknown option
        Required,  // the next argument or --name=value
        Ignored,   // a switch that takes --name=value as well (--help, --version)
        Optional,  // a switch that may take --name=value (never the next argument)
    };
    enum class Section { Listing, Words, Input, Corpus, Concordance, Parts, Other };

    std::string_view name;  // "--format", "-o"
    Value value;
    Section section;
    // The help line: the flag as shown (name and value, or two flags that share a line) and what
    // it does, whose "\n" starts a line under the first; an empty label shows no line.
    std::string_view helpLabel;
    std::string_view help;
    // Checks the value and records it in options (a setting step of this row, or a choice of
    // the command); its messages name the flag as flag.name. Returns the usage error, empty when
    // the value is taken.
    std::string (*parse)(const CountCommandFlag& flag, const std::string& value,
                         CountCommandOptions& options);
    // For a setting: what its steps set in the record (or the choice of common words). Returns
    // the error that refuses the options, empty on success.
    std::u16string (*apply)(const SettingStep& step, SavedSettings& settings,
                            CommonWordsChoice& commonWords) = nullptr;
};

// Above this many files, CSV and TSV columns per file ask for --per-file=many: every row gets a
// column per file, so the file grows by files times words.
inline constexpr int64_t kManyFiles = 1000;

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
