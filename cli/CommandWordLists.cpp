// Words to ignore and common words for zqf-count.
#include "cli/CommandWordLists.h"

#include "cli/CountCommandMessages.h"
#include "services/CodePage.h"
#include "settings/CommonWordsLanguage.h"
#include "settings/CommonWordsReader.h"
#include "settings/NumberInWords.h"
#include "settings/WordsToIgnore.h"

namespace zqf {

// The fixed words are tested first, then a two-byte value is looked up as a language code, and
// whatever is left is taken as a file path. A two-byte value that is no known code therefore also
// becomes a path, while a file whose name equals a code has to be given with a folder: "./xx" is
// four bytes long and skips the lookup. An empty value ends in File(), which turns it into None.
CommonWordsChoice CommonWordsChoice::Parse(const std::string& value) {
    CommonWordsChoice choice;
    if (value == "all") {
        choice.kind = Kind::All;
        choice.languageIndex = kAllLanguagesIndex;
    } else if (value == "auto") {
        choice.kind = Kind::Auto;
    } else if (int index = value.size() == 2 ? LanguageIndexOfCode(Utf8ToUtf16(value)) : -1;
               index >= 0) {
        choice.kind = Kind::Language;
        choice.languageIndex = index;
    } else {
        choice = File(value);
    }
    return choice;
}

// An empty path means no common words at all. The kind is settled before the path is moved from,
// since the test needs its text.
CommonWordsChoice CommonWordsChoice::File(std::string path) {
    CommonWordsChoice choice;
    choice.kind = path.empty() ? Kind::None : Kind::File;
    choice.path = std::move(path);
    return choice;
}

// A failure returns at once with ok false, and the scanner and filters may by then be partly set
// up. languageSelected is set just for an explicit language or "all"; "auto" leaves it at its
// default, even when a file is found.
WordListsResult PrepareWordLists(const std::u16string& wordsToIgnore,
                                 const CommonWordsChoice& commonWords, const std::string& inputPath,
                                 bool inputReadAsUtf8, WordScanner& scanner, WordFilters& filters,
                                 WordTable& table, MessageBoxService& messages,
                                 std::string_view inputStart) {
    WordListsResult result;
    // In the Unicode word mode the words to ignore are folded as the counted words are, and may
    // hold the letters of every script; the common words are read through the mode as well.
    const bool unicodeWords = scanner.options.chkUnicodeWords;
    WordsToIgnore normalised = unicodeWords
                                   ? NormalizeWordsToIgnoreForUnicodeWords(
                                         wordsToIgnore, scanner.options.chkTurkicCaseFolding)
                                   : NormalizeWordsToIgnore(wordsToIgnore);
    // Comes before the check below, which is handed the scanner's extra word characters.
    scanner.SetExtraWordChars();
    if (!normalised.strWordsToIgnore.empty() &&
        !CheckAllowedExtraChars(normalised.boxText, scanner.strExtraWordChars, messages,
                                unicodeWords)) {
        result.ok = false;
        return result;
    }

    std::string path;
    switch (commonWords.kind) {
        case CommonWordsChoice::Kind::None:
            break;
        case CommonWordsChoice::Kind::Language:
        case CommonWordsChoice::Kind::All:
            path = CommonWordsFilePath(commonWords.languageIndex);
            result.languageSelected = commonWords.languageIndex;
            break;
        case CommonWordsChoice::Kind::Auto:
            // The start of the text decides only when there is no input path; with neither, the
            // empty path is passed on.
            path = inputPath.empty() && !inputStart.empty()
                       ? CommonWordsFileForText(inputStart, inputReadAsUtf8)
                       : CommonWordsFileForInput(inputPath, inputReadAsUtf8);
            // When detection names no file, the language at index 0 is used.
            if (path.empty()) path = CommonWordsFilePath(0);
            break;
        case CommonWordsChoice::Kind::File:
            path = commonWords.path;
            break;
    }
    if (!path.empty()) {
        std::u16string notAFile = WhyNotARegularFile(path, u"File for common words");
        if (!notAFile.empty()) {
            messages.Show(Utf8ToUtf16(path) + u": " + notAFile, MsgIcon::Exclamation,
                          MsgButtons::OK, u"File not found");
            result.ok = false;
            return result;
        }
        CommonWordsReader reader(scanner, filters, table, messages);
        std::u16string file = Utf8ToUtf16(path);
        const bool read = reader.ReadCommonWords(file);
        if (!read) {
            result.ok = false;
            return result;
        }
        // Switched on only after a successful read; with None the caller's setting stays.
        filters.options.chkIgnoreCommonWords = true;
        messages.Show(CommonWordsLoadedMessage(filters.lngNumCommonWords, file),
                      MsgIcon::Information, MsgButtons::OK, u"Common words loaded");
    }
    // Reached only on success, so an early return leaves the filter's previous words to ignore in
    // place.
    filters.strWordsToIgnore = normalised.strWordsToIgnore;
    return result;
}

}  // namespace zqf
