// Parsing of zqf-count's options: the steps in order, and the usage errors.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CountCommandOptions.h"
#include "listing/ListingOptions.h"

namespace zqf {
namespace {

// The flag whose row recorded a step.
std::string_view FlagOf(const SettingStep& step) { return step.flag->name; }

// Flags that change the saved settings become steps in command-line order, while the output file,
// --stats, --encoding and the inputs go to fields of their own. The command line below therefore
// gives five steps, although "in.txt" stands between the options and not at their end.
TEST(CountCommandOptions, StepsKeepTheirOrder) {
    CountCommandOptions options;
    ASSERT_EQ(ParseCountCommandOptions({"--settings", "a.zqf", "--format", "5", "--order=freq",
                                        "--no-hyphens", "--min-frequency", "3", "-o", "out.txt",
                                        "in.txt", "--stats", "--encoding", "utf8"},
                                       options),
              "");
    // This has to be an ASSERT: the lines after it index the vector, and a shorter one would be
    // read past its end.
    ASSERT_EQ(options.steps.size(), 5u);
    EXPECT_EQ(FlagOf(options.steps[0]), "--settings");
    EXPECT_EQ(options.steps[0].text, "a.zqf");
    EXPECT_EQ(FlagOf(options.steps[1]), "--format");
    EXPECT_EQ(options.steps[1].number, 5);
    EXPECT_EQ(FlagOf(options.steps[2]), "--order");
    // A word value is recorded as its position among the words the flag takes, counted from 0:
    // alpha is 0 and freq is 1.
    EXPECT_EQ(options.steps[2].number, 1);
    EXPECT_EQ(FlagOf(options.steps[3]), "--no-hyphens");
    // The step keeps the number as typed. Turning it into the index that the settings store is
    // left to ApplySettingStep.
    EXPECT_EQ(options.steps[4].number, 3);
    EXPECT_EQ(options.inputs, std::vector<std::string>{"in.txt"});
    EXPECT_EQ(options.outputFile, "out.txt");
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.encoding, EncodingChoice::Utf8);
}

// --top has a field of its own and leaves no step, so four options give three steps here. A limit
// on the rows shown is thus not carried into the saved settings by the steps.
TEST(CountCommandOptions, OutputFileKindsAreStepsAndTopIsNot) {
    CountCommandOptions options;
    ASSERT_EQ(ParseCountCommandOptions({"--output-format", "csv-bom", "--delimiter=;", "--relative",
                                        "--top", "25", "in.txt"},
                                       options),
              "");
    ASSERT_EQ(options.steps.size(), 3u);
    EXPECT_EQ(FlagOf(options.steps[0]), "--output-format");
    // The position in "ansi, csv, csv-bom, tsv, json", counted from 0, so csv-bom gives 2 and json
    // would give 4.
    EXPECT_EQ(options.steps[0].number, 2);
    EXPECT_EQ(FlagOf(options.steps[1]), "--delimiter");
    // The delimiter travels in the same integer field as the other values, as its character code.
    EXPECT_EQ(options.steps[1].number, ';');
    EXPECT_EQ(FlagOf(options.steps[2]), "--relative");
    EXPECT_EQ(options.top, 25);
}

// Inputs may stand anywhere among the switches and keep their order. A lone "-" is an input, and
// "--" ends the options, so that "-b.txt" after it is taken as a file name. --per-file does not
// take the "-" that follows it as its value.
TEST(CountCommandOptions, SeveralInputsAndTheirSwitches) {
    CountCommandOptions options;
    ASSERT_EQ(ParseCountCommandOptions({"a.txt", "--recursive", "letters/", "--per-file", "-",
                                        "--document-frequency", "--", "-b.txt"},
                                       options),
              "");
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(options.inputs, (std::vector<std::string>{"a.txt", "letters/", "-", "-b.txt"}));
    EXPECT_TRUE(options.recursive);
    EXPECT_TRUE(options.perFile);
    EXPECT_TRUE(options.documentFrequency);
    EXPECT_TRUE(options.steps.empty()) << "none of them is a setting";
    CountCommandOptions plain;
    ASSERT_EQ(ParseCountCommandOptions({"a.txt"}, plain), "");
    // A second, fresh object shows that the three switches are off unless they are given.
    EXPECT_FALSE(plain.recursive || plain.perFile || plain.documentFrequency);
}

TEST(CountCommandOptions, StandardInputAndEndOfOptions) {
    CountCommandOptions stdinOptions;
    EXPECT_EQ(ParseCountCommandOptions({"-"}, stdinOptions), "");
    EXPECT_EQ(stdinOptions.inputs, std::vector<std::string>{"-"});
    CountCommandOptions dashed;
    EXPECT_EQ(ParseCountCommandOptions({"--", "--odd-name.txt"}, dashed), "");
    EXPECT_EQ(dashed.inputs, std::vector<std::string>{"--odd-name.txt"});
}

// The parser returns the bare message. The program's name in front of it and the hint about --help
// after it, which the command prints on standard error, are not part of what is compared here.
TEST(CountCommandOptions, UsageErrors) {
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // Nearly all rows hold an input, so that the missing file is not what gets reported. Messages
    // name the full flag even when a prefix was typed ("--ord=" is reported as --order), and for
    // flags that cannot be combined the text is the same whichever comes first.
    const Row rows[] = {
        {{}, "no input file given"},
        {{"-", "a", "-"}, "standard input (-) can be given only once"},
        {{"--format", "10", "a"}, "--format takes a number from 0 to 9, not '10'"},
        {{"--format", "x", "a"}, "--format takes a number from 0 to 9, not 'x'"},
        {{"--order", "size", "a"}, "--order takes alpha or freq, not 'size'"},
        {{"--min-frequency", "1", "a"}, "--min-frequency takes a number from 2 to 9, not '1'"},
        {{"--encoding", "latin1", "a"}, "--encoding takes auto, utf8 or ansi, not 'latin1'"},
        {{"--bogus", "a"}, "unknown option --bogus"},
        {{"a", "--format"}, "option --format needs a value"},
        {{"--case=1", "a"}, "unknown option --case=1"},
        {{"--output-format", "CSV", "a"},
         "--output-format takes ansi, csv, csv-bom, tsv or json, not 'CSV'"},
        {{"--delimiter", ",,", "a"}, "--delimiter takes , or ;, not ',,'"},
        {{"--top", "-3", "a"}, "--top takes a whole number from 1 up, not '-3'"},
        {{"--top", "ten", "a"}, "--top takes a whole number from 1 up, not 'ten'"},
        {{"--relative=1", "a"}, "unknown option --relative=1"},
        {{"--recursive=yes", "a"}, "unknown option --recursive=yes"},
        {{"-o", "", "a"}, "option -o needs a file name"},
        {{"--common-words=", "a"}, "--common-words needs a language, auto or a file"},
        {{"--ngrams", "1", "a"}, "--ngrams takes a number from 2 to 5, not '1'"},
        {{"--ngrams", "6", "a"}, "--ngrams takes a number from 2 to 5, not '6'"},
        {{"--language", "nl", "a"}, "--language takes en, de, es, pt, it or fr, not 'nl'"},
        {{"--language", "e", "a"}, "--language takes en, de, es, pt, it or fr, not 'e'"},
        {{"--ngrams", "2", "--families", "a"},
         "--ngrams and --families cannot be combined: sequences of words are no word forms"},
        {{"--family-members", "--per-file", "a", "b"},
         "--families cannot be combined with --document-frequency or --per-file"},
        {{"--concordance", "lord", "--ngrams", "2", "a"},
         "--concordance finds the places of one word: --ngrams and --families do not go with it"},
        {{"--families", "--concordance", "lord", "a"},
         "--concordance finds the places of one word: --ngrams and --families do not go with it"},
        {{"--partial", "-o", "p", "--ngrams", "2", "a"},
         "partial tables hold single words: --ngrams and --families do not go with --partial or "
         "--merge"},
        {{"--families", "--partial", "-o", "p", "a"},
         "partial tables hold single words: --ngrams and --families do not go with --partial or "
         "--merge"},
        // A prefix that names several flags lists them.
        {{"--o", "freq", "a"}, "option --o is ambiguous; it may be --order or --output-format"},
        {{"--no", "a"},
         "option --no is ambiguous; it may be --no-guard, --no-hyphens or --no-decompress"},
        {{"--h", "a"}, "option --h is ambiguous; it may be --hyphens or --help"},
        {{"--ordr", "freq", "a"}, "unknown option --ordr"},
        {{"-x", "a"}, "unknown option -x"},
        {{"-xfile", "a"}, "unknown option -xfile"},
        {{"-hx", "a"}, "unknown option -hx"},
        {{"--per-file=all", "a"}, "--per-file takes no value or =many, not 'all'"},
        {{"--case", "--ord=", "a"}, "--order takes alpha or freq, not ''"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // A new object for each row, so that inputs or steps left by an earlier row cannot change
        // the outcome of this one.
        CountCommandOptions options;
        EXPECT_EQ(ParseCountCommandOptions(row.args, options), row.message);
    }
}

// As getopt_long takes them: a unique prefix of a long option, a short option's value joined
// to it, --name=value.
TEST(CountCommandOptions, AbbreviationsAndJoinedValues) {
    // The prefixes are long enough to fit one flag: "--no" alone would fit three, and "--no-g"
    // leaves --no-guard. In "-o-" the second dash is the value of -o, so it names the output and
    // does not add an input.
    const struct {
        std::vector<std::string> args;
        std::string_view flag;  // of the one step recorded
        // The position of the word among the flag's choices, or 0 for --no-guard, which takes no
        // value.
        int number;
        // Empty when the row gives no -o. This cannot be confused with a parsed name, because the
        // parser refuses an empty one.
        std::string outputFile;
    } rows[] = {
        {{"--ord", "freq", "a"}, "--order", 1, ""},
        {{"--orde=freq", "a"}, "--order", 1, ""},
        {{"--output-f", "json", "-o", "x.json", "a"}, "--output-format", 4, "x.json"},
        {{"--no-g", "-owords.csv", "a"}, "--no-guard", 0, "words.csv"},
        {{"--order", "freq", "-o-", "a"}, "--order", 1, "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args[0]);
        CountCommandOptions options;
        ASSERT_EQ(ParseCountCommandOptions(row.args, options), "");
        ASSERT_EQ(options.steps.size(), 1u);
        EXPECT_EQ(FlagOf(options.steps[0]), row.flag);
        EXPECT_EQ(options.steps[0].number, row.number);
        EXPECT_EQ(options.outputFile.value_or(""), row.outputFile);
        EXPECT_EQ(options.inputs, std::vector<std::string>{"a"});
    }
    CountCommandOptions recursive;
    // "--per" is followed by another option and still parses: the value of --per-file is optional
    // and is given joined with "=", so the next argument is left alone.
    ASSERT_EQ(ParseCountCommandOptions({"--rec", "--per", "--doc", "a"}, recursive), "");
    EXPECT_TRUE(recursive.recursive && recursive.perFile && recursive.documentFrequency);
    EXPECT_FALSE(recursive.perFileMany);
    CountCommandOptions many;
    ASSERT_EQ(ParseCountCommandOptions({"--per-file=many", "a"}, many), "");
    // "=many" turns on the per-file columns as well, so --per-file need not be given a second
    // time.
    EXPECT_TRUE(many.perFile && many.perFileMany);
}

// The help fits a terminal of 80 columns.
TEST(CountCommandOptions, HelpFitsEightyColumns) {
    const std::string& usage = CountCommandUsage();
    // The walk counts on the text ending with a newline: find then gives a position for the last
    // line too, and end + 1 reaches the size, which ends the loop.
    for (size_t start = 0, end = 0; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        const std::string line = usage.substr(start, end - start);
        EXPECT_LT(line.size(), 80u) << line;
        EXPECT_FALSE(line.ends_with(" ")) << line;
    }
}

// --help lifts the rule that an input must be given; without it an empty command line is refused
// with "no input file given".
TEST(CountCommandOptions, HelpNeedsNoInput) {
    CountCommandOptions options;
    EXPECT_EQ(ParseCountCommandOptions({"--help"}, options), "");
    EXPECT_TRUE(options.help);
}

// Every flag is parsed, checked, shown in the help and applied from its one row.
TEST(CountCommandOptions, OneRowPerFlagDrivesTheHelpAndTheRecord) {
    const std::string& usage = CountCommandUsage();
    // A value each setting that takes one accepts.
    const std::map<std::string_view, std::string> values = {
        {"--format", "5"},        {"--order", "freq"},      {"--output-format", "csv"},
        {"--delimiter", ";"},     {"--min-frequency", "3"}, {"--ignore", "abc"},
        {"--common-words", "en"}, {"--settings", "a.zqf"},  {"--ngrams", "3"},
        {"--language", "fr"}};
    // The loop variable must be a reference into the table, since the address of the row is
    // compared below; a copy would have another address.
    for (const CountCommandFlag& flag : CountCommandFlags()) {
        SCOPED_TRACE(std::string(flag.name));
        if (!flag.helpLabel.empty()) {
            // The newline and two spaces tie the label to the start of a help line, so that a
            // mention of the flag inside another flag's text does not count.
            EXPECT_NE(usage.find("\n  " + std::string(flag.helpLabel)), std::string::npos);
        }
        // A row without an apply function is not a setting and records no step, so only its help
        // is checked.
        if (flag.apply == nullptr) continue;
        // A setting records one step, of its own row.
        std::vector<std::string> args{std::string(flag.name)};
        // at() throws for a flag missing from the map, so a new setting that requires a value
        // needs an entry in the map above. Flags whose value is optional are tried without one.
        if (flag.value == CountCommandFlag::Value::Required) args.push_back(values.at(flag.name));
        args.push_back("a.txt");
        CountCommandOptions options;
        ASSERT_EQ(ParseCountCommandOptions(args, options), "");
        ASSERT_EQ(options.steps.size(), 1u);
        EXPECT_EQ(options.steps[0].flag, &flag) << "one row per step";
    }

    CountCommandOptions options;
    ASSERT_EQ(ParseCountCommandOptions({"--no-hyphens", "--keep-no-vowel", "--min-frequency=4",
                                        "--order", "freq", "--delimiter", ";", "--turkic", "a.txt"},
                                       options),
              "");
    // Both records start from the defaults and are compared whole, so a step that changes a field
    // it should leave alone fails the test too.
    SavedSettings settings;
    CommonWordsChoice commonWords;
    for (const SettingStep& step : options.steps) {
        // An empty message means that the step was applied.
        EXPECT_EQ(ApplySettingStep(step, settings, commonWords), u"");
    }
    SavedSettings expected;
    // Flags that begin with "no" or "keep" clear a box that is otherwise about allowing or
    // ignoring words, hence the zeros here and in the next line.
    expected.chkAllowWordsWithHyphens = 0;
    expected.chkIgnoreNoVowel = 0;
    expected.chkIgnoreInfrequentWords = 1;
    // The index counts from the lowest threshold, 2, so --min-frequency=4 is stored as 4 - 2 = 2.
    // The same step also switches the threshold on, in the line above.
    expected.intThresholdIndex = 2;
    expected.intWordOrder = kOrderByFrequency;
    expected.csvDelimiter = u';';
    expected.chkUnicodeWords = 1;  // --turkic is the Unicode word mode's option
    expected.chkTurkicCaseFolding = 1;
    EXPECT_EQ(settings, expected);

    // The last of --no-decompress and --decompress holds.
    for (const auto& [args, decompress] : {std::pair<std::vector<std::string>, int>{{"a.txt"}, 1},
                                           {{"--no-decompress", "a.txt"}, 0},
                                           {{"--no-decompress", "--decompress", "a.txt"}, 1}}) {
        CountCommandOptions parsed;
        ASSERT_EQ(ParseCountCommandOptions(args, parsed), "");
        // Steps are replayed in order on a fresh record, so a later one overwrites an earlier one:
        // 0 and then 1 leaves 1. With no steps at all the default of 1 remains.
        SavedSettings record;
        for (const SettingStep& step : parsed.steps) {
            EXPECT_EQ(ApplySettingStep(step, record, commonWords), u"");
        }
        EXPECT_EQ(record.chkDecompress, decompress);
    }
}

// The language of the families and their forms' column ask for the families themselves.
TEST(CountCommandOptions, SequencesAndFamilies) {
    struct Row {
        std::vector<std::string> args;
        // A sequence length of 0 means single words, and a language of -1 means that none was
        // chosen. Otherwise the language is its position in "en, de, es, pt, it, fr", counted from
        // 0: de is 1 and fr is 5.
        int sequence, families, language, members;
    };
    const Row rows[] = {
        {{"--ngrams", "3", "a"}, 3, 0, -1, 0},
        {{"--ngrams=5", "a"}, 5, 0, -1, 0},
        {{"--families", "a"}, 0, 1, -1, 0},
        {{"--language", "fr", "a"}, 0, 1, 5, 0},
        {{"--family-members", "--language=de", "a"}, 0, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.front());
        CountCommandOptions options;
        ASSERT_EQ(ParseCountCommandOptions(row.args, options), "");
        SavedSettings settings;
        CommonWordsChoice commonWords;
        // The settings are checked after all steps have run, because --families may be switched on
        // by --language or --family-members instead of by its own flag.
        for (const SettingStep& step : options.steps) ApplySettingStep(step, settings, commonWords);
        EXPECT_EQ(settings.intWordSequenceLength, row.sequence);
        EXPECT_EQ(settings.chkWordFamilies, row.families);
        EXPECT_EQ(settings.intWordFamilyLanguage, row.language);
        EXPECT_EQ(settings.chkFamilyMembers, row.members);
    }
}

}  // namespace
}  // namespace zqf
