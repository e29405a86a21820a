// zqf-count's flags: the table, the parsing it drives, the help text made from it, and what each
// flag sets in the settings record.
#include "cli/CountCommandOptions.h"

#include <algorithm>
#include <charconv>

#include "listing/ListingOptions.h"
#include "listing/OutputFileKind.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"
#include "settings/CommonWordsLanguage.h"
#include "word_table/WordSequences.h"

namespace zqf {

namespace {

using Flag = CountCommandFlag;
using Value = CountCommandFlag::Value;
using Section = CountCommandFlag::Section;

// The whole text has to be the number: "12x" stops at the x, so ptr is not end and the text is
// refused, as are an empty text, "+5", " 5" and a value too large for an int. A minus sign is
// read, so callers check the lower bound too. After a failure number may have changed ("12x"
// leaves 12), so it counts only when the result is true.
bool ParseNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && ptr == end;
}

// The usage error of a value the flag does not take: "--order takes alpha or freq, not 'size'".
std::string NotTaken(const Flag& flag, std::string_view takes, const std::string& value) {
    return std::string(flag.name) + " takes " + std::string(takes) + ", not '" + value + "'";
}

// A setting's step, recorded for its row to apply.
void RecordStep(const Flag& flag, CountCommandOptions& options, int number = 0,
                std::string text = {}) {
    // The step keeps a pointer to its flag. The flags are rows of the constant table kFlags, which
    // lives as long as the program and never moves its rows, so the pointer stays good after
    // parsing.
    options.steps.push_back({&flag, number, std::move(text)});
}

// A switch that is a setting.
std::string ParseSwitch(const Flag& flag, const std::string& /*value*/,
                        CountCommandOptions& options) {
    RecordStep(flag, options);
    return {};
}

// A switch that sets one choice of the command.
template <bool CountCommandOptions::*choice>
std::string ParseChoice(const Flag& /*flag*/, const std::string& /*value*/,
                        CountCommandOptions& options) {
    // The choice is set at once and leaves no step, so a --settings later on the command line does
    // not take it back.
    options.*choice = true;
    return {};
}

// A setting whose value is a text taken as it is.
std::string ParseText(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    RecordStep(flag, options, 0, text);
    return {};
}

// A step that sets one check box of the record.
template <int SavedSettings::*box, int value>
std::u16string SetCheckBox(const SettingStep& /*step*/, SavedSettings& settings,
                           CommonWordsChoice& /*commonWords*/) {
    settings.*box = value;
    return {};
}

// The file name is a choice of the command, not a setting, so no step is recorded. When -o is
// given more than once the last one holds. The name "-" is taken here like any other.
std::string ParseOutputFile(const Flag& flag, const std::string& text,
                            CountCommandOptions& options) {
    if (text.empty()) return "option " + std::string(flag.name) + " needs a file name";
    options.outputFile = text;
    return {};
}

std::string ParseFormat(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    int number = 0;
    if (!ParseNumber(text, number) || number < 0 || number > 9) {
        return NotTaken(flag, "a number from 0 to 9", text);
    }
    RecordStep(flag, options, number);
    return {};
}

// The step carries 1 for freq and 0 for alpha; ApplyOrder turns that number into the record's own
// constant.
std::string ParseOrder(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    if (text != "alpha" && text != "freq") return NotTaken(flag, "alpha or freq", text);
    RecordStep(flag, options, text == "freq" ? 1 : 0);
    return {};
}

// Besides the step, this notes that the command line itself asked for a kind. ParseSettings takes
// the note back, so it tells whether --output-format came after the last settings file.
std::string ParseOutputFormat(const Flag& flag, const std::string& text,
                              CountCommandOptions& options) {
    std::optional<OutputFileKind> kind = OutputFileKindNamed(text);
    if (!kind) return NotTaken(flag, "ansi, csv, csv-bom, tsv or json", text);
    RecordStep(flag, options, static_cast<int>(*kind));
    options.outputFormatAsked = true;
    return {};
}

// The separator travels in the step's number as its character code, and ApplyDelimiter casts it
// back. Both characters allowed are ASCII, so the code is the same in a char and in a char16_t.
std::string ParseDelimiter(const Flag& flag, const std::string& text,
                           CountCommandOptions& options) {
    if (text != "," && text != ";") return NotTaken(flag, ", or ;", text);
    RecordStep(flag, options, text[0]);
    return {};
}

// The limit is an int64_t, so ParseNumber, which reads an int, does not serve here. Zero is
// refused: ParseCountCommandOptions takes a top above 0 as the sign that the flag was given.
std::string ParseTop(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    int64_t top = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, top);
    if (error != std::errc() || ptr != end || top < 1) {
        return NotTaken(flag, "a whole number from 1 up", text);
    }
    options.top = top;
    return {};
}

// The number stays as the user wrote it until ApplyMinFrequency turns it into the record's index,
// so the bounds 2 and 9 here also bound that index.
std::string ParseMinFrequency(const Flag& flag, const std::string& text,
                              CountCommandOptions& options) {
    int number = 0;
    if (!ParseNumber(text, number) || number < 2 || number > 9) {
        return NotTaken(flag, "a number from 2 to 9", text);
    }
    RecordStep(flag, options, number);
    return {};
}

// The bounds come from the word table's constants, but the message and the help in kFlags spell
// them out as 2 to 5; a change of the constants needs both texts changed too.
std::string ParseSequences(const Flag& flag, const std::string& text,
                           CountCommandOptions& options) {
    int number = 0;
    if (!ParseNumber(text, number) || number < kShortestWordSequence ||
        number > kLongestWordSequence) {
        return NotTaken(flag, "a number from 2 to 5", text);
    }
    RecordStep(flag, options, number);
    return {};
}

// The length is tested first, so that only a two-letter text is looked up; any other gets -1 and
// is refused. An index from kAllLanguagesIndex up is refused as well, because a stemmer needs one
// language. The step carries the index, not the code.
std::string ParseFamilyLanguage(const Flag& flag, const std::string& text,
                                CountCommandOptions& options) {
    const int index = text.size() == 2 ? LanguageIndexOfCode(Utf8ToUtf16(text)) : -1;
    if (index < 0 || index >= kAllLanguagesIndex) {
        return NotTaken(flag, "en, de, es, pt, it or fr", text);
    }
    RecordStep(flag, options, index);
    return {};
}

// Any text that is not empty passes here. Whether it means a language, auto or a file is decided
// when the step is applied, in ApplyCommonWords.
std::string ParseCommonWords(const Flag& flag, const std::string& text,
                             CountCommandOptions& options) {
    if (text.empty()) return std::string(flag.name) + " needs a language, auto or a file";
    RecordStep(flag, options, 0, text);
    return {};
}

// The encoding is kept in the options and not in the settings record, so it leaves no step and a
// settings file named later does not replace it. The last --encoding given holds.
std::string ParseEncoding(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    if (text == "auto") {
        options.encoding = EncodingChoice::Auto;
    } else if (text == "utf8") {
        options.encoding = EncodingChoice::Utf8;
    } else if (text == "ansi") {
        options.encoding = EncodingChoice::Ansi;
    } else {
        return NotTaken(flag, "auto, utf8 or ansi", text);
    }
    return {};
}

// Every LF ends a line now; the option stays for the scripts that give it.
std::string ParseLfLines(const Flag& /*flag*/, const std::string& /*value*/,
                         CountCommandOptions& /*options*/) {
    return {};
}

// A settings file replaces the whole record, the output file's kind with it.
std::string ParseSettings(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    // The file is not opened here: the step holds its path, and ApplySettingsFile reads it in its
    // turn among the other steps.
    RecordStep(flag, options, 0, text);
    // With --output-format csv --settings FILE the kind asked for is forgotten, as the file
    // decides it; with the two the other way round, ParseOutputFormat sets the mark again
    // afterwards.
    options.outputFormatAsked = false;
    return {};
}

// A text that Parse refuses leaves the optional empty, which is the error here; PartialTablesUsage
// later reads a filled one as "--shard was given".
std::string ParseShard(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    options.shard = CorpusShardChoice::Parse(text);
    if (!options.shard) {
        return std::string(flag.name) + " takes I/K, the I-th of K shards (1 <= I <= K), not '" +
               text + "'";
    }
    return {};
}

// The word is stored as typed, without the word rules, since flags that change those rules may
// still follow on the command line.
std::string ParseConcordance(const Flag& flag, const std::string& text,
                             CountCommandOptions& options) {
    if (text.empty()) return std::string(flag.name) + " needs a word";
    options.concordance = text;
    return {};
}

// Zero is a valid width. That --concordance is there too is checked after all arguments are read,
// so the two flags may come in either order.
std::string ParseContext(const Flag& flag, const std::string& text, CountCommandOptions& options) {
    int number = 0;
    if (!ParseNumber(text, number) || number < 0 || number > 100) {
        return NotTaken(flag, "a number of words from 0 to 100", text);
    }
    options.contextWords = number;
    return {};
}

std::u16string ApplyFormat(const SettingStep& step, SavedSettings& settings,
                           CommonWordsChoice& /*commonWords*/) {
    settings.intDisplayFormat = step.number;
    return {};
}

std::u16string ApplyOrder(const SettingStep& step, SavedSettings& settings,
                          CommonWordsChoice& /*commonWords*/) {
    settings.intWordOrder = step.number == 1 ? kOrderByFrequency : kOrderAlphabetical;
    return {};
}

// The number is the OutputFileKind that ParseOutputFormat found, cast to int.
std::u16string ApplyOutputFormat(const SettingStep& step, SavedSettings& settings,
                                 CommonWordsChoice& /*commonWords*/) {
    settings.intOutputFileFormat = step.number;
    return {};
}

std::u16string ApplyDelimiter(const SettingStep& step, SavedSettings& settings,
                              CommonWordsChoice& /*commonWords*/) {
    settings.csvDelimiter = static_cast<char16_t>(step.number);
    return {};
}

// The Turkish folding belongs to the Unicode word mode, so it asks for the mode too.
std::u16string ApplyTurkic(const SettingStep& /*step*/, SavedSettings& settings,
                           CommonWordsChoice& /*commonWords*/) {
    settings.chkUnicodeWords = 1;
    settings.chkTurkicCaseFolding = 1;
    return {};
}

// One flag sets two fields, the check box and the threshold. The threshold is stored as an index
// from 0: --min-frequency 2 gives index 0 and --min-frequency 9 gives index 7.
std::u16string ApplyMinFrequency(const SettingStep& step, SavedSettings& settings,
                                 CommonWordsChoice& /*commonWords*/) {
    settings.chkIgnoreInfrequentWords = 1;
    settings.intThresholdIndex = step.number - 2;
    return {};
}

std::u16string ApplySequences(const SettingStep& step, SavedSettings& settings,
                              CommonWordsChoice& /*commonWords*/) {
    settings.intWordSequenceLength = step.number;
    return {};
}

// The stemmer's language belongs to the word families, so it asks for them too.
std::u16string ApplyFamilyLanguage(const SettingStep& step, SavedSettings& settings,
                                   CommonWordsChoice& /*commonWords*/) {
    settings.chkWordFamilies = 1;
    settings.intWordFamilyLanguage = step.number;
    return {};
}

// The forms' column belongs to the word families, so it asks for them too.
std::u16string ApplyFamilyMembers(const SettingStep& /*step*/, SavedSettings& settings,
                                  CommonWordsChoice& /*commonWords*/) {
    settings.chkWordFamilies = 1;
    settings.chkFamilyMembers = 1;
    return {};
}

// The list is replaced, not extended: of two --ignore flags the later one holds, and it also takes
// the place of the list from an earlier settings file.
std::u16string ApplyIgnore(const SettingStep& step, SavedSettings& settings,
                           CommonWordsChoice& /*commonWords*/) {
    settings.txbWordsToIgnore = Utf8ToUtf16(step.text);
    return {};
}

// The choice is kept beside the record and the box is ticked with it, so the two agree whether or
// not an earlier settings file had the box ticked.
std::u16string ApplyCommonWords(const SettingStep& step, SavedSettings& settings,
                                CommonWordsChoice& commonWords) {
    commonWords = CommonWordsChoice::Parse(step.text);
    settings.chkIgnoreCommonWords = 1;
    return {};
}

// The whole record from the file; its common-words file is the choice when the box is ticked.
std::u16string ApplySettingsFile(const SettingStep& step, SavedSettings& settings,
                                 CommonWordsChoice& commonWords) {
    SettingsFileReadResult read = ReadSettingsFile(step.text, settings);
    if (!read.message.empty()) {
        std::u16string where = Utf8ToUtf16(step.text) + u": ";
        if (read.errorLine > 0) where += u"line " + DecimalText(read.errorLine) + u": ";
        return where + read.message;
    }
    // What earlier steps set in the record is lost here, while later steps change the values just
    // read. This is why the steps have to be applied in the order of the command line.
    settings = read.values;
    // The choice is replaced in both cases: with the box unticked it becomes an empty one, which
    // also drops a --common-words given before the settings file.
    commonWords = settings.chkIgnoreCommonWords != 0
                      ? CommonWordsChoice::File(Utf16ToUtf8(settings.strCommonWordsFile))
                      : CommonWordsChoice{};
    return {};
}

// --per-file, or --per-file=many to confirm the columns of more than kManyFiles files.
std::string ParsePerFile(const Flag& flag, const std::string& value, CountCommandOptions& options) {
    // The parser hands over an empty value for --per-file and for --per-file= alike, so both are
    // accepted.
    if (!value.empty() && value != "many") return NotTaken(flag, "no value or =many", value);
    options.perFile = true;
    // Assigned rather than only switched on: a plain --per-file after --per-file=many withdraws
    // the confirmation.
    options.perFileMany = value == "many";
    return {};
}

using S = SavedSettings;
using O = CountCommandOptions;

// clang-format off
const std::vector<Flag> kFlags = {
    {"-o", Value::Required, Section::Listing, "-o FILE",
     "write the output file (by default Windows-1252, CR LF line\n"
     "ends, two hint lines, header, one line per word; see\n"
     "--output-format) instead of listing on standard output;\n"
     "-o - writes those bytes to standard output.\n"
     "FILE is replaced only once the whole list is written",
     ParseOutputFile},
    {"--format", Value::Required, Section::Listing, "--format N",
     "display format 0-9 (default 0: rank frequency word)",
     ParseFormat, ApplyFormat},
    {"--order", Value::Required, Section::Listing, "--order alpha|freq",
     "alphabetical (default) or by frequency",
     ParseOrder, ApplyOrder},
    {"--commas", Value::None, Section::Listing, "--commas",
     "comma-separated layout of the output file (-o)",
     ParseSwitch, SetCheckBox<&S::chkOutputWithCommas, 1>},
    {"--output-format", Value::Required, Section::Listing, "--output-format KIND",
     "the output file's kind: ansi (default; Windows-1252 text in the\n"
     "display format), csv, csv-bom (CSV, UTF-8 with a byte-order\n"
     "mark), tsv or json (UTF-8, columns rank, frequency, word)",
     ParseOutputFormat, ApplyOutputFormat},
    {"--delimiter", Value::Required, Section::Listing, "--delimiter SEP",
     "the CSV separator: , (default) or ; (then decimals have a\n"
     "comma; quote the ; for the shell)",
     ParseDelimiter, ApplyDelimiter},
    {"--relative", Value::None, Section::Listing, "--relative",
     "add the columns percent, per million and cumulative percent\n"
     "(CSV, TSV, JSON and the listing on standard output)",
     ParseSwitch, SetCheckBox<&S::chkRelativeColumns, 1>},
    {"--family-members", Value::None, Section::Listing, "--family-members",
     "--families with a column of each family's forms and their\n"
     "counts (\"walked:3 walks:2\"; CSV and TSV a column Forms, JSON\n"
     "an object forms)",
     ParseSwitch, ApplyFamilyMembers},
    {"--no-guard", Value::None, Section::Listing, "--no-guard",
     "write CSV words as they are: by default a word a spreadsheet\n"
     "would convert (007, 1-2, true, =1+1) is written as =\"007\"",
     ParseSwitch, SetCheckBox<&S::chkSpreadsheetGuard, 0>},
    {"--top", Value::Required, Section::Listing, "--top N",
     "list only the N most frequent words (in the chosen order)",
     ParseTop},
    {"--stats", Value::None, Section::Listing, "--stats",
     "the statistics on standard error",
     ParseChoice<&O::stats>},
    {"--case", Value::None, Section::Words, "--case",
     "upper/lower case significant",
     ParseSwitch, SetCheckBox<&S::chkCaseSignificant, 1>},
    {"--hyphens", Value::None, Section::Words, "--hyphens, --no-hyphens",
     "allow hyphens inside words (default on)",
     ParseSwitch, SetCheckBox<&S::chkAllowWordsWithHyphens, 1>},
    {"--no-hyphens", Value::None, Section::Words, "", "",
     ParseSwitch, SetCheckBox<&S::chkAllowWordsWithHyphens, 0>},
    {"--apostrophes", Value::None, Section::Words, "--apostrophes",
     "allow apostrophes inside words",
     ParseSwitch, SetCheckBox<&S::chkAllowWordsWithApostrophes, 1>},
    {"--numerals", Value::None, Section::Words, "--numerals",
     "allow digits inside words",
     ParseSwitch, SetCheckBox<&S::chkAllowWordsWithNumerals, 1>},
    {"--plurals", Value::None, Section::Words, "--plurals",
     "count English plurals under their singular",
     ParseSwitch, SetCheckBox<&S::chkDropFinalS, 1>},
    {"--ascii-only", Value::None, Section::Words, "--ascii-only",
     "allow only 7-bit ASCII words",
     ParseSwitch, SetCheckBox<&S::chkOnly7bitASCII, 1>},
    {"--keep-no-vowel", Value::None, Section::Words, "--keep-no-vowel",
     "keep words with no vowel or 'y' (dropped by default)",
     ParseSwitch, SetCheckBox<&S::chkIgnoreNoVowel, 0>},
    {"--unicode", Value::None, Section::Words, "--unicode",
     "words in every script: UTF-8 text decoded whole, words found\n"
     "by Unicode word boundaries, full Unicode case folding,\n"
     "alphabetical order by the Unicode root collation",
     ParseSwitch, SetCheckBox<&S::chkUnicodeWords, 1>},
    {"--turkic", Value::None, Section::Words, "--turkic",
     "--unicode with Turkish and Azerbaijani dotted and dotless i\n"
     "(I folds to dotless i, I with a dot above to i)",
     ParseSwitch, ApplyTurkic},
    {"--min-frequency", Value::Required, Section::Words, "--min-frequency N",
     "ignore words with fewer than N occurrences (N 2-9)",
     ParseMinFrequency, ApplyMinFrequency},
    {"--ngrams", Value::Required, Section::Words, "--ngrams N",
     "count sequences of N words (N 2-5) instead of words: words\n"
     "that stood next to each other, joined by one space; a word\n"
     "the rules drop, a sentence end (. ! ? ; :), a number, an\n"
     "empty line, markup other than a tag of running text and the\n"
     "end of a file end a sequence",
     ParseSequences, ApplySequences},
    {"--families", Value::None, Section::Words, "--families",
     "group word forms: the words with one stem (Snowball\n"
     "stemmers) count as one entry, listed under the family's\n"
     "most frequent form with the family's total",
     ParseSwitch, SetCheckBox<&S::chkWordFamilies, 1>},
    {"--language", Value::Required, Section::Words, "--language CODE",
     "--families in language en, de, es, pt, it or fr (by default\n"
     "the language of the common words, or the input's guessed one)",
     ParseFamilyLanguage, ApplyFamilyLanguage},
    {"--ignore", Value::Required, Section::Words, "--ignore \"WORDS\"",
     "words to ignore, separated by spaces",
     ParseText, ApplyIgnore},
    {"--common-words", Value::Required, Section::Words, "--common-words WHICH",
     "ignore common words: en, de, es, pt, it, fr, all, auto (by the\n"
     "input's language) or a file of words",
     ParseCommonWords, ApplyCommonWords},
    {"--encoding", Value::Required, Section::Input, "--encoding auto|utf8|ansi",
     "read the input as it looks (default), as UTF-8 or as ANSI\n"
     "(Windows-1252); it looks UTF-8 with a byte-order mark, a\n"
     "UTF-8 declaration, or when its first megabyte is valid UTF-8\n"
     "with at least one non-ASCII character",
     ParseEncoding},
    {"--no-decompress", Value::None, Section::Input, "--no-decompress, --decompress",
     "read a file whose content is gzip, xz, bzip2 or zstd as its\n"
     "bytes (refused as binary); by default (or --decompress, after a\n"
     "settings file with Decompress=0) it is read as the text inside,\n"
     "whatever its name, and its name without .gz, .xz, .bz2 or .zst\n"
     "decides the markup",
     ParseSwitch, SetCheckBox<&S::chkDecompress, 0>},
    {"--decompress", Value::None, Section::Input, "", "",
     ParseSwitch, SetCheckBox<&S::chkDecompress, 1>},
    {"--lf-lines", Value::None, Section::Input, "--lf-lines",
     "accepted and ignored: CR LF, LF and CR each end a line",
     ParseLfLines},
    {"--settings", Value::Required, Section::Input, "--settings FILE",
     "take all options from a settings file; later options override",
     ParseSettings, ApplySettingsFile},
    {"--recursive", Value::None, Section::Corpus, "--recursive",
     "count the files in the folders' folders too",
     ParseChoice<&O::recursive>},
    {"--document-frequency", Value::None, Section::Corpus, "--document-frequency",
     "add the columns files and files percent: the number and share\n"
     "of the files counted that hold the word (CSV, TSV, JSON and the\n"
     "listing on standard output)",
     ParseChoice<&O::documentFrequency>},
    {"--per-file", Value::Optional, Section::Corpus, "--per-file[=many]",
     "add a column per file counted with the word's count in it\n"
     "(CSV, TSV; titled by the file's name; JSON: an object of\n"
     "the files that hold the word); more than 1,000 files in CSV\n"
     "or TSV need =many, as every row gets a column per file",
     ParsePerFile},
    {"--concordance", Value::Required, Section::Concordance, "--concordance WORD",
     "instead of the list, every place of WORD (as the word rules\n"
     "make it: --plurals --concordance houses finds house and\n"
     "houses) as a line FILE:LINE: left [WORD] right; with -o, a\n"
     "table of the columns file, line, left, word, right: tsv, or\n"
     "csv, csv-bom or json as --output-format says",
     ParseConcordance},
    {"--context", Value::Required, Section::Concordance, "--context N",
     "N words on each side of the word (default 5)",
     ParseContext},
    {"--partial", Value::None, Section::Parts, "--partial",
     "write the count's table, before its ordering, to -o PART (a\n"
     "partial table: the words with their counts, the totals, the\n"
     "files' columns asked for, the word rules) instead of a list",
     ParseChoice<&O::partial>},
    {"--merge", Value::None, Section::Parts, "--merge",
     "the INPUTs are partial tables: add them up, and order and list\n"
     "them as one count of all their inputs in that order (with\n"
     "--partial: write the sum as a partial table)",
     ParseChoice<&O::merge>},
    {"--shard", Value::Required, Section::Parts, "--shard I/K",
     "with --partial: count the I-th of K runs of the inputs' files\n"
     "of about equal bytes (every run lists the inputs alike)",
     ParseShard},
    {"--help", Value::Ignored, Section::Other, "--help, --version", "", ParseChoice<&O::help>},
    {"-h", Value::Ignored, Section::Other, "", "", ParseChoice<&O::help>},
    {"--version", Value::Ignored, Section::Other, "", "", ParseChoice<&O::version>},
};
// clang-format on

// The help text of the sections, and what closes some of them.
constexpr std::string_view kUsageStart =
    "Usage: zqf-count [options] [INPUT...]\n\n"
    "Counts how often each distinct word occurs in INPUT (a text, web, XML or PHP file, a "
    "docx, odt, epub or pdf document, a text compressed with gzip, xz, bzip2 or zstd, or - "
    "for standard input read as a text file) and lists the words. Without INPUT, standard "
    "input is read unless it is a terminal. Several INPUTs, or a folder (its files in the "
    "order of their names), are counted into one list, each file read as it would be alone; "
    "hidden files and files that cannot be counted are skipped, each with a notice. A long "
    "option may be shortened to any prefix that names no other.";
// UsageText uses the position in this array as the number of the Section, so the titles have to
// stand in the order of its enumerators. A flag of a section with no title here would be left out
// of the help.
constexpr std::string_view kSectionTitles[] = {"Listing:\n",
                                               "Words:\n",
                                               "Input:\n",
                                               "Several inputs or a folder:\n",
                                               "A word in its contexts:\n",
                                               "Partial tables:\n",
                                               "Other:\n"};
// UsageText puts this below the flags of the Words section, indented by two columns like their
// labels.
constexpr std::string_view kWordsSectionEnd =
    "Whatever the options, these are never counted: words of fewer than 3 or more than 80 "
    "characters; runs of one repeated character (\"aaa\"); words made only of the letters of "
    "Roman numerals, i v x l c d m (\"xiv\", also \"mix\" and \"mild\"; dim, mid, vim, cid, lid, "
    "livid, vivid, civil and dill are kept). In a web, XML or PHP file tags, scripts, styles "
    "and comments are skipped and character entities decoded; in any other file text from /* "
    "to */ and from // to the end of the line is skipped as a comment. With --unicode, the "
    "least length counts characters as readers see them (a letter with its accents is one); "
    "Chinese, Japanese, Korean and Yi words may be shorter and may repeat one character; the "
    "Roman-numeral, no-vowel and plural rules apply to words in the Latin script only.";
constexpr std::string_view kUsageEnd =
    "Notices go to standard error, one line each: zqf-count: NAME: reason, with control "
    "characters in names escaped (\\033, \\n) and bytes that are not UTF-8 as \\xFF.\n\n"
    "Exit status: 0 when a list was produced (even an empty one), 1 when the input was "
    "refused, a named INPUT could not be counted (also when others were; a file skipped in a "
    "folder does not count), a file could not be read to its end or changed while it was "
    "read, memory ran out (then nothing is listed and FILE is left as it was) or an error "
    "stopped the count (a write error on standard output or standard error too; a closed "
    "pipe ends the listing quietly), 2 for a usage error, and 130, 143 or 129 when SIGINT, "
    "SIGTERM or SIGHUP ended the run (nothing is left behind, and FILE keeps what it held). With "
    "--partial: 0 when the table was written, also when no file could be counted, and 1 when "
    "a file could not be read to its end (the table is written all the same) or the table "
    "could not be written; a merge exits as the one count of all the tables' inputs would.";
// The help of a flag starts in this column; a longer label keeps two spaces before it.
constexpr size_t kHelpColumn = 26;
// No line of the help is wider than a terminal's 80 columns (one stays free, so that no
// terminal wraps early).
constexpr size_t kHelpWidth = 79;

// The text's words filled into lines of at most kHelpWidth columns: the first goes on after
// line (which ends where the text starts), the others start at column indent. A "\n" in the
// text is a space; an empty line ("\n\n") stays a paragraph break.
std::string Filled(std::string line, std::string_view text, size_t indent) {
    // filled holds the finished lines and line the one being built. lineHasWords tells whether
    // line has a word of the text yet: an indent or a flag's label alone does not count, so the
    // first word follows it without an extra space.
    std::string filled;
    bool lineHasWords = false;
    size_t at = 0;
    while (at < text.size()) {
        // This test has to come before the one for single spaces and line ends, which would
        // otherwise swallow both characters and lose the paragraph break.
        if (text.substr(at, 2) == "\n\n") {
            filled += line + "\n\n";
            line = std::string(indent, ' ');
            lineHasWords = false;
            at += 2;
            continue;
        }
        if (text[at] == ' ' || text[at] == '\n') {
            ++at;
            continue;
        }
        // The last word has no space after it: find_first_of then gives npos, and the minimum
        // turns that into the end of the text.
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        // A line of 70 columns takes a word of 8 characters (70 + 1 + 8 = 79) but not one of 9. A
        // line without words is never broken, so a word too long for any line stands on a line of
        // its own, past the width, instead of leaving an empty line before it.
        if (lineHasWords && line.size() + 1 + word.size() > kHelpWidth) {
            filled += line + "\n";
            line = std::string(indent, ' ');
            lineHasWords = false;
        }
        if (lineHasWords) line += ' ';
        line += word;
        lineHasWords = true;
    }
    // The last line is still in line when the loop ends. An empty text gives just the line it was
    // called with and a line end.
    return filled + line + "\n";
}

// The help is made from kFlags, the table the parser reads, so a new row shows up in both. Within
// a section the flags stand in the order of the table.
std::string UsageText() {
    std::string text = Filled("", kUsageStart, 0) + "\n";
    for (size_t section = 0; section < std::size(kSectionTitles); ++section) {
        text += kSectionTitles[section];
        for (const Flag& flag : kFlags) {
            // An empty label marks a flag that another row's label already names, such as
            // --no-hyphens in the row of --hyphens; the parser still knows it.
            if (static_cast<size_t>(flag.section) != section || flag.helpLabel.empty()) continue;
            std::string line = "  ";
            line += flag.helpLabel;
            // A flag with a label but no help, as --help has, gets its label alone, without
            // padding at the end of the line.
            if (flag.help.empty()) {
                text += line + "\n";
                continue;
            }
            // "  --top N" is 9 columns wide, so 17 spaces bring its help to column 26. "
            // --no-decompress, --decompress" is 31 wide and gets two spaces; its first help line
            // starts further right, and the lines after it are back at column 26.
            line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ')
                                              : std::string(2, ' ');
            text += Filled(line, flag.help, kHelpColumn);
        }
        if (static_cast<Section>(section) == Section::Words) {
            text += Filled("  ", kWordsSectionEnd, 2);
        }
    }
    text += "\n" + Filled("", kUsageEnd, 0);
    return text;
}

// The flags that list the words (a count for a partial table lists none) and those that decide
// what is counted (a merge counts nothing: its tables hold their word rules).
bool ListsWords(const Flag& flag) {
    // -o is in the listing's section but names the file that --partial writes to, so it is left
    // out. --min-frequency stands among the word flags but drops words by their final counts,
    // which a partial table does not have yet, so it belongs to the listing.
    return (flag.section == Section::Listing && flag.name != "-o") ||
           flag.name == "--min-frequency";
}
bool DecidesWhatIsCounted(const Flag& flag) {
    // --min-frequency can still be applied to the sum, so a merge takes it. --settings is left out
    // as well, because a settings file also holds the options of the listing, which a merge does
    // use.
    return (flag.section == Section::Words && flag.name != "--min-frequency") ||
           (flag.section == Section::Input && flag.name != "--settings") ||
           flag.name == "--recursive";
}

// The usage errors of the partial tables' options, given the flags in their order.
std::string PartialTablesUsage(const CountCommandOptions& options,
                               const std::vector<const Flag*>& given,
                               const std::vector<std::string>& inputs) {
    if (options.concordance && (options.partial || options.merge)) {
        return "--concordance lists a word's lines, which partial tables do not hold: it does "
               "not go with --partial or --merge";
    }
    // A shard needs --partial without --merge. The message depends on --merge: with it, the inputs
    // are tables and have no files to share out; without it, --partial is what is missing.
    if (options.shard && (!options.partial || options.merge)) {
        return options.merge ? "--shard counts a part of the inputs' files, not of partial tables"
                             : "--shard counts a part of the inputs for a partial table: add "
                               "--partial";
    }
    // The caller has already put "-" in the list when no input was named, so --partial --shard 1/4
    // without inputs ends here as well.
    if (options.shard && std::find(inputs.begin(), inputs.end(), "-") != inputs.end()) {
        return "--shard lists the inputs anew for every shard: standard input (-) cannot be "
               "shared out";
    }
    // The first flag in the order of the command line that does not fit is the one reported. With
    // --partial and --merge together both tests apply, so neither listing flags nor flags that
    // decide what is counted are taken.
    for (const Flag* flag : given) {
        if (options.partial && ListsWords(*flag)) {
            return std::string(flag->name) +
                   " is for the listing, which --partial does not make: give it to --merge";
        }
        if (options.merge && DecidesWhatIsCounted(*flag)) {
            return std::string(flag->name) +
                   " decides what is counted, which the partial tables hold: give it to the "
                   "counts (--partial)";
        }
    }
    if (options.partial && !options.outputFile) {
        return "--partial writes a partial table: add -o PART (- for standard output)";
    }
    return {};
}

// The flag of this name or, for a long option, the one flag whose name it begins (as getopt_long
// takes "--ord" for "--order"); null with the usage error when there is none or several.
const Flag* FindFlag(std::string_view name, std::string& error) {
    // A full name is looked for first, so a flag can be reached by its own name even if another
    // flag's name begins with it.
    for (const Flag& flag : kFlags) {
        if (flag.name == name) return &flag;
    }
    std::vector<const Flag*> candidates;
    // Short options are not completed. A bare "--", which the parser passes on for an argument
    // like "--=x", would begin every long name, so it is left without candidates and becomes an
    // unknown option.
    if (name.starts_with("--") && name.size() > 2) {
        for (const Flag& flag : kFlags) {
            if (flag.name.starts_with(name)) candidates.push_back(&flag);
        }
    }
    // "--famili" fits --families alone and is taken for it, while "--fam" also fits
    // --family-members and is an error.
    if (candidates.size() == 1) return candidates[0];
    if (candidates.empty()) {
        error = "unknown option " + std::string(name);
    } else {
        error = "option " + std::string(name) + " is ambiguous; it may be";
        for (size_t i = 0; i < candidates.size(); ++i) {
            // The names are joined as in a sentence: "--com" gives "it may be --commas or
            // --common-words", and "--co" gives "--commas, --common-words, --concordance or
            // --context".
            error += i == 0 ? " " : i + 1 == candidates.size() ? " or " : ", ";
            error += candidates[i]->name;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<CountCommandFlag>& CountCommandFlags() { return kFlags; }

// The text is built at the first call and kept, so later calls return the same string and the
// reference stays good until the program ends.
const std::string& CountCommandUsage() {
    static const std::string usage = UsageText();
    return usage;
}

// Reads the arguments from left to right, then checks how the flags go together. The result is the
// first usage error, or an empty text when there is none. Settings are only recorded as steps here
// and no settings file is read; ApplySettingStep carries the steps out afterwards. After an error
// the options may be partly filled.
std::string ParseCountCommandOptions(const std::vector<std::string>& args,
                                     CountCommandOptions& options) {
    bool endOfOptions = false;
    std::vector<std::string> inputs;
    std::vector<const Flag*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Inputs may stand between options. "-" alone is standard input, not an option, and an
        // empty argument is kept as an input. After "--" everything is an input, even a name that
        // begins with a dash.
        if (endOfOptions || arg == "-" || arg.empty() || arg[0] != '-') {
            inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // The split is at the first "=", so a value may hold others: --ignore=a=b gives "a=b". An
        // argument with one dash is not split there, so -o=FILE names the file "=FILE".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        } else if (arg.rfind("--", 0) != 0 && arg.size() > 2) {
            // A short option's value may follow it at once: -oFILE.
            name = arg.substr(0, 2);
            inlineValue = arg.substr(2);
        }
        std::string unknown;
        const Flag* flag = FindFlag(name, unknown);
        // For a long option FindFlag's own message is returned, since it may list the candidates.
        // For a short one the whole argument is shown, because name holds only its first two
        // characters.
        if (flag == nullptr) return name.starts_with("--") ? unknown : "unknown option " + arg;
        // A switch takes no value, so --stats=yes is refused rather than read as --stats. Flags
        // marked Ignored pass, and the text after their "=" is dropped.
        if (flag->value == Value::None && inlineValue) return "unknown option " + arg;
        // Letters after a short option are a value, not more options: -hx is an error, although
        // --help=x is taken as --help.
        if (!name.starts_with("--") && inlineValue && flag->value != Value::Required) {
            return "unknown option " + arg;
        }
        std::string value;
        // An optional value has to be joined on with "=". In "--per-file many" the second word is
        // an input, as it could be the name of a file.
        if (flag->value == Value::Optional) {
            value = inlineValue.value_or("");
        } else if (flag->value == Value::Required) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, which makes "-o -" work. In
                // "--top --stats" the value is therefore "--stats", and ParseTop refuses it.
                // Advancing i keeps the value from being read again as an argument.
                value = args[++i];
            } else {
                return "option " + name + " needs a value";
            }
        }
        if (std::string error = flag->parse(*flag, value, options); !error.empty()) return error;
        // given lists each flag that was accepted, also those that leave no step, such as
        // --recursive; PartialTablesUsage needs them all.
        given.push_back(flag);
    }
    // Help and version end the parsing before the checks on combinations and inputs, so they work
    // without an INPUT, and options.inputs is not set. A bad argument anywhere on the line has
    // been reported before this point.
    if (options.help || options.version) return {};
    if (inputs.empty()) {
        if (!options.standardInputWithoutInputs) return "no input file given";
        // The "-" goes into the same list as a named one, so the checks below treat standard input
        // alike in both cases.
        inputs.emplace_back("-");
    }
    if (options.contextWords && !options.concordance) return "--context goes with --concordance";
    // A concordance makes no list of words, so whatever limits, sums up or adds columns to that
    // list has nothing to work on.
    if (options.concordance &&
        (options.top > 0 || options.stats || options.documentFrequency || options.perFile)) {
        return "--concordance lists lines, not words: --top, --stats, --document-frequency and "
               "--per-file do not go with it";
    }
    // Standard input can be read through once; a second "-" would find it at its end.
    if (std::count(inputs.begin(), inputs.end(), "-") > 1) {
        return "standard input (-) can be given only once";
    }
    if (std::string error = PartialTablesUsage(options, given, inputs); !error.empty()) {
        return error;
    }
    // Tells whether one of these flags recorded a step. It compares the names of the table's rows,
    // so a shortened flag is found under its full name. Flags that record no step, such as --top,
    // cannot be found this way and are checked through their fields in options.
    const auto named = [&options](std::initializer_list<std::string_view> names) {
        return std::any_of(
            options.steps.begin(), options.steps.end(), [&](const SettingStep& step) {
                return std::find(names.begin(), names.end(), step.flag->name) != names.end();
            });
    };
    // --language and --family-members turn the word families on when they are applied, so each of
    // them counts as asking for families even without --families.
    const bool families = named({"--families", "--language", "--family-members"});
    if (families && named({"--ngrams"})) {
        return "--ngrams and --families cannot be combined: sequences of words are no word forms";
    }
    if (families && (options.documentFrequency || options.perFile)) {
        return "--families cannot be combined with --document-frequency or --per-file";
    }
    if (options.concordance && (families || named({"--ngrams"}))) {
        return "--concordance finds the places of one word: --ngrams and --families do not go "
               "with it";
    }
    // The concordance needs no mention here, as PartialTablesUsage has already refused it with
    // partial tables. What is left are the two settings whose entries are not single words.
    if ((options.partial || options.merge) && (families || named({"--ngrams"}))) {
        return "partial tables hold single words: --ngrams and --families do not go with "
               "--partial or --merge";
    }
    // The inputs are handed over last, once every check has passed.
    options.inputs = std::move(inputs);
    return {};
}

// Carries out one recorded step through the apply function of its flag's row, so a row whose parse
// function records a step needs one. The result is empty on success and otherwise the reason to
// show, as when a settings file cannot be read.
std::u16string ApplySettingStep(const SettingStep& step, SavedSettings& settings,
                                CommonWordsChoice& commonWords) {
    return step.flag->apply(step, settings, commonWords);
}

}  // namespace zqf
