// The command line's word lists: the words to ignore given with --ignore (or a settings file)
// and the common words chosen with --common-words, prepared as the settings window would
// prepare them before a count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recognition/WordScanner.h"
#include "services/base/MessageBoxService.h"
#include "word_table/WordFilters.h"
#include "word_table/WordTable.h"

namespace zqf {

struct CommonWordsChoice {
    enum class Kind { None, Language, All, Auto, File };
    Kind kind = Kind::None;
    int languageIndex = 0;  // Language: 0 English … 5 French
    std::string path;       // File

    // en, de, es, pt, it, fr, all, auto, or a file's path.
    static CommonWordsChoice Parse(const std::string& value);
    static CommonWordsChoice File(std::string path);
};

struct WordListsResult {
    bool ok = true;
    // The language chooser's answer when a language (or all six) was chosen by name.
    std::optional<int> languageSelected;
};

// Normalises the words to ignore into filters.strWordsToIgnore and checks their characters
// against the scanner's options; reads the chosen common words (through table) into
// filters.CommonWords. Both follow the word mode the scanner, the filters and the table are set
// to (ConfigureScan comes first). Shows the
// notices the window would show; ok is false when the count must not start. inputReadAsUtf8:
// the count will read the input as UTF-8, and so does the language guess of "auto", which reads
// the input file's first lines, or for a stream (no path) its first bytes, inputStart.
WordListsResult PrepareWordLists(const std::u16string& wordsToIgnore,
                                 const CommonWordsChoice& commonWords, const std::string& inputPath,
                                 bool inputReadAsUtf8, WordScanner& scanner, WordFilters& filters,
                                 WordTable& table, MessageBoxService& messages,
                                 std::string_view inputStart = {});

}  // namespace zqf
