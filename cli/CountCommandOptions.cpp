// Parsing of zqf-count's options.
#include "cli/CountCommandOptions.h"

#include <charconv>
#include <map>

#include "listing/OutputFileKind.h"

namespace zqf {

const char* const kCountCommandUsage =
    "Usage: zqf-count [options] INPUT\n"
    "Counts how often each distinct word occurs in INPUT (a text, web, XML, PHP or docx file,\n"
    "or - for standard input read as a text file) and lists the words.\n"
    "\n"
    "Listing:\n"
    "  -o FILE                 write the output file (by default Windows-1252, CR LF line\n"
    "                          ends, two hint lines, header, one line per word; see\n"
    "                          --output-format) instead of listing on standard output;\n"
    "                          -o - writes those bytes to standard output.\n"
    "                          FILE is replaced only once the whole list is written\n"
    "  --format N              display format 0-9 (default 0: rank frequency word)\n"
    "  --order alpha|freq      alphabetical (default) or by frequency\n"
    "  --commas                comma-separated layout of the output file (-o)\n"
    "  --output-format KIND    the output file's kind: ansi (default; Windows-1252 text in the\n"
    "                          display format), csv, csv-bom (CSV, UTF-8 with a byte-order\n"
    "                          mark), tsv or json (UTF-8, columns rank, frequency, word)\n"
    "  --delimiter SEP         the CSV separator: , (default) or ; (then decimals have a\n"
    "                          comma; quote the ; for the shell)\n"
    "  --relative              add the columns percent, per million and cumulative percent\n"
    "                          (CSV, TSV, JSON and the listing on standard output)\n"
    "  --top N                 list only the N most frequent words (in the chosen order)\n"
    "  --stats                 the statistics on standard error\n"
    "Words:\n"
    "  --case                  upper/lower case significant\n"
    "  --hyphens, --no-hyphens allow hyphens inside words (default on)\n"
    "  --apostrophes           allow apostrophes inside words\n"
    "  --numerals              allow digits inside words\n"
    "  --plurals               count English plurals under their singular\n"
    "  --ascii-only            allow only 7-bit ASCII words\n"
    "  --keep-no-vowel         keep words with no vowel or 'y' (dropped by default)\n"
    "  --min-frequency N       ignore words with fewer than N occurrences (N 2-9)\n"
    "  --ignore \"WORDS\"        words to ignore, separated by spaces\n"
    "  --common-words WHICH    ignore common words: en, de, es, pt, it, fr, all, auto (by the\n"
    "                          input's language) or a file of words\n"
    "  Whatever the options, these are never counted: words of fewer than 3 or more than 80\n"
    "  characters; runs of one repeated character (\"aaa\"); words made only of the letters\n"
    "  of Roman numerals, i v x l c d m (\"xiv\", also \"mix\" and \"mild\"; dim, mid, vim, cid,\n"
    "  lid, livid, vivid, civil and dill are kept). In a web, XML or PHP file tags, scripts,\n"
    "  styles and comments are skipped and character entities decoded; in any other file\n"
    "  text from /* to */ and from // to the end of the line is skipped as a comment.\n"
    "Input:\n"
    "  --encoding auto|utf8|ansi  read the input as it looks (default), as UTF-8 or as ANSI\n"
    "                          (Windows-1252); it looks UTF-8 with a byte-order mark, a\n"
    "                          UTF-8 declaration, or when its first megabyte is valid UTF-8\n"
    "                          with at least one non-ASCII character\n"
    "  --lf-lines              accepted and ignored: CR LF, LF and CR each end a line\n"
    "  --settings FILE         take all options from a settings file; later options override\n"
    "Other:\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 when a list was produced (even an empty one), 1 when the input was refused\n"
    "or an error stopped the count (a write error on standard output or standard error too;\n"
    "a closed pipe ends the listing quietly), 2 for a usage error, and 130, 143 or 129 when\n"
    "SIGINT, SIGTERM or SIGHUP ended the run (nothing is left behind).\n";

namespace {

bool ParseNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && ptr == end;
}

}  // namespace

std::string ParseCountCommandOptions(const std::vector<std::string>& args,
                                     CountCommandOptions& options) {
    using Kind = SettingStep::Kind;
    static const std::map<std::string, Kind> flags = {{"--commas", Kind::Commas},
                                                      {"--case", Kind::Case},
                                                      {"--hyphens", Kind::Hyphens},
                                                      {"--no-hyphens", Kind::NoHyphens},
                                                      {"--apostrophes", Kind::Apostrophes},
                                                      {"--numerals", Kind::Numerals},
                                                      {"--plurals", Kind::Plurals},
                                                      {"--ascii-only", Kind::AsciiOnly},
                                                      {"--keep-no-vowel", Kind::KeepNoVowel},
                                                      {"--relative", Kind::Relative}};
    bool endOfOptions = false;
    std::vector<std::string> inputs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        if (auto flag = flags.find(name); flag != flags.end() && !inlineValue) {
            options.steps.push_back({flag->second, 0, {}});
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--stats" && !inlineValue) {
            options.stats = true;
        } else if (name == "--lf-lines" && !inlineValue) {
            // Every LF ends a line now; the option stays for the scripts that give it.
        } else {
            std::string text;
            if (name != "-o" && name != "--format" && name != "--order" &&
                name != "--min-frequency" && name != "--ignore" && name != "--common-words" &&
                name != "--encoding" && name != "--settings" && name != "--output-format" &&
                name != "--delimiter" && name != "--top") {
                return "unknown option " + arg;
            }
            if (!value(text)) return "option " + name + " needs a value";
            int number = 0;
            if (name == "-o") {
                if (text.empty()) return "option -o needs a file name";
                options.outputFile = text;
            } else if (name == "--format") {
                if (!ParseNumber(text, number) || number < 0 || number > 9) {
                    return "--format takes a number from 0 to 9, not '" + text + "'";
                }
                options.steps.push_back({Kind::Format, number, {}});
            } else if (name == "--order") {
                if (text != "alpha" && text != "freq") {
                    return "--order takes alpha or freq, not '" + text + "'";
                }
                options.steps.push_back({Kind::Order, text == "freq" ? 1 : 0, {}});
            } else if (name == "--min-frequency") {
                if (!ParseNumber(text, number) || number < 2 || number > 9) {
                    return "--min-frequency takes a number from 2 to 9, not '" + text + "'";
                }
                options.steps.push_back({Kind::MinFrequency, number, {}});
            } else if (name == "--ignore") {
                options.steps.push_back({Kind::Ignore, 0, text});
            } else if (name == "--common-words") {
                if (text.empty()) return "--common-words needs a language, auto or a file";
                options.steps.push_back({Kind::CommonWords, 0, text});
            } else if (name == "--encoding") {
                if (text == "auto") {
                    options.encoding = EncodingChoice::Auto;
                } else if (text == "utf8") {
                    options.encoding = EncodingChoice::Utf8;
                } else if (text == "ansi") {
                    options.encoding = EncodingChoice::Ansi;
                } else {
                    return "--encoding takes auto, utf8 or ansi, not '" + text + "'";
                }
            } else if (name == "--output-format") {
                std::optional<OutputFileKind> kind = OutputFileKindNamed(text);
                if (!kind) {
                    return "--output-format takes ansi, csv, csv-bom, tsv or json, not '" + text +
                           "'";
                }
                options.steps.push_back({Kind::OutputFormat, static_cast<int>(*kind), {}});
            } else if (name == "--delimiter") {
                if (text != "," && text != ";") {
                    return "--delimiter takes , or ;, not '" + text + "'";
                }
                options.steps.push_back({Kind::Delimiter, text[0], {}});
            } else if (name == "--top") {
                int64_t top = 0;
                const char* end = text.data() + text.size();
                auto [ptr, error] = std::from_chars(text.data(), end, top);
                if (error != std::errc() || ptr != end || top < 1) {
                    return "--top takes a whole number from 1 up, not '" + text + "'";
                }
                options.top = top;
            } else {  // --settings
                options.steps.push_back({Kind::SettingsFile, 0, text});
            }
        }
    }
    if (options.help || options.version) return {};
    if (inputs.empty()) return "no input file given";
    if (inputs.size() > 1) return "more than one input file given: '" + inputs[1] + "'";
    options.input = inputs[0];
    return {};
}

}  // namespace zqf
