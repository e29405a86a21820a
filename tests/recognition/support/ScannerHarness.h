// A tokenizer set up as the program sets it up (WordScanner::Prepare) and given its lines as the
// program's readers give them, its words going to a recorder: the tests of word recognition
// drive the real set-up, never a copy of it.
#pragma once

#include <string>
#include <string_view>

#include "RecordingWordSink.h"
#include "recognition/CharacterClasses.h"
#include "recognition/WordScanner.h"
#include "services/RunControl.h"

namespace zqf::test {

// The set-up of a scanner for a file with this extension (lower case), for text without
// markup when extension is empty (the clipboard's), or for a word list; language is the
// chooser's last answer (0 English).
inline void PrepareScanner(WordScanner& scanner, const RecognitionOptions& options,
                           std::u16string_view extension, bool readingWords = false,
                           int language = 0) {
    scanner.intLanguageSelected = language;
    const ScanSource source = readingWords        ? ScanSource::WordList
                              : extension.empty() ? ScanSource::Clipboard
                                                  : ScanSource::File;
    scanner.Prepare(options, source, extension);
}

// A line as its reader hands it to the tokenizer: lower-cased unless case is significant (a word
// list always) or the Unicode word mode folds each word itself.
inline std::u16string AsReadersGiveIt(const WordScanner& scanner, std::u16string_view line) {
    std::u16string text(line);
    const bool lowerCase = scanner.blnReadingWords || !scanner.options.chkCaseSignificant;
    if (lowerCase && !scanner.options.chkUnicodeWords) LowerCaseWithAccentsInPlace(text);
    return text;
}

struct ScannerHarness {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner{sink, run};

    void Prepare(const RecognitionOptions& options, std::u16string_view extension,
                 bool readingWords = false, int language = 0) {
        PrepareScanner(scanner, options, extension, readingWords, language);
    }

    void Scan(std::u16string_view line) { scanner.ScanLine(AsReadersGiveIt(scanner, line)); }
};

}  // namespace zqf::test
