// The one tokenizer of the program: it turns a line of text into accepted, normalised words and
// hands them to the word path (the filters, then the table). It keeps the scan state between lines
// (an open comment carries over), the comment-marker pairs of the markup mode and the options it
// reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "recognition/WordCharacterTable.h"
#include "recognition/WordSink.h"
#include "services/RunControl.h"

namespace zqf {

// The check boxes word recognition reads, as the windows or the command line set them.
struct RecognitionOptions {
    bool chkCaseSignificant = false;
    bool chkAllowWordsWithHyphens = false;
    bool chkAllowWordsWithApostrophes = false;
    bool chkAllowWordsWithNumerals = false;
    bool chkDropFinalS = false;
    bool chkIgnoreNoVowel = false;
    // Words of every script: lines are taken as Unicode text, words are found by ICU's word
    // boundaries and folded with full Unicode case folding (UnicodeWordFinder). Off, the rules
    // above read the text one ANSI character at a time.
    bool chkUnicodeWords = false;
    // In that mode, I and İ fold as in Turkish and Azerbaijani (to ı and i).
    bool chkTurkicCaseFolding = false;
};

// The characters other than letters that the hyphen, apostrophe and numeral options allow
// inside words: "-", the apostrophe and the left single quotation mark (code 145), the digits.
std::u16string ExtraWordCharsOf(const RecognitionOptions& options);

class UnicodeWordFinder;

// What a scanner reads next, for WordScanner::Prepare.
enum class ScanSource {
    File,       // the lines of a file: comment pairs and character entities by its extension
    Clipboard,  // text without comments or markup, taken whole
    WordList,   // a common-words file: C comments, every extra word character
                // (strAllPossibleExtraChars), the words straight into the table
};

class WordScanner {
  public:
    // The words go to table, the first sink of the word path (in the program the word filters,
    // which hand them on towards the word table); run is looked at after each word (a stop
    // request ends the line)
    // and yielded to once start-up has completed.
    WordScanner(WordSink& table, RunControl& run);
    // A scanner for another sink and run control with the options, word characters, markers and
    // language of settings, no comment open and its own occurrence count at zero: one of the
    // scanners of a split scan.
    WordScanner(const WordScanner& settings, WordSink& table, RunControl& run);
    ~WordScanner();

    // Sets the scanner up for the text it reads next: these options and the characters they
    // allow inside words (SetExtraWordChars), the comments and markup of the source (a file's
    // by its extension, lower case, as SetMarkupMode takes it), no comment open. The second
    // form keeps the options the scanner has.
    void Prepare(const RecognitionOptions& scanOptions, ScanSource source,
                 std::u16string_view extension = {});
    void Prepare(ScanSource source, std::u16string_view extension = {});

    // Turns one piece of text into words and hands them on: a line of a file or of a word
    // list, or the clipboard's text, trimmed, decoded and lower-cased as its reader does it.
    // The text becomes strLine with the one space after it that the scan needs (it never starts
    // at the last character, and the comment handling takes a space there for the text's end).
    void ScanLine(std::u16string_view text) {
        strLine.assign(text);
        strLine.push_back(u' ');
        GetWordsFromLine();
    }
    // The same without a copy: the scanner takes text's buffer for strLine and leaves text
    // holding its previous one, so that a reading loop decoding every line into the same string
    // allocates only for a line longer than any before.
    void ScanLine(std::u16string&& text) {
        strLine.swap(text);
        strLine.push_back(u' ');
        GetWordsFromLine();
    }
    // A line that a reading loop leaves out as empty: a sequence end outside a comment.
    void ScanEmptyLine() {
        if (blnSequenceEnds && !blnReadingWords && intWithinComment == -1) table.EndSequence();
    }

    // Rebuilds strExtraWordChars from the options.
    void SetExtraWordChars();
    // Takes the run of word characters at lngLP, moves lngLP past it, returns the normalised
    // word (possibly empty).
    std::u16string GetNextWord();

    // Markup: pairs by the input file's extension (lower case), or by mode name.
    void SetMarkupMode(std::u16string_view extension);
    void SetCommentMarkers(std::u16string_view mode);  // "C", "XML", "HTML" or "PHP"
    int CommentMarkerAt() const;
    void SkipCommentText();
    // The comment state machine of GetWordsFromLine run over the whole of strLine, with every
    // character it skips replaced by a space: what is left is the text outside comments and
    // markup, at the same positions. The state carries over to the next line as it does there.
    void BlankCommentText();

    // State, named as the main window keeps it.
    std::u16string strLine;
    int64_t lngLP = 0;  // 1-based
    int intWithinComment = -1;
    bool blnCommentsPossible = false;
    int intNumCommentMarkers = 0;
    bool blnCharacterEntitiesPossible = false;
    bool blnReadingWords = false;
    int64_t lngTotalNumOccurrences = 0;
    // The letters Windows-1252 cannot hold that the default rules met in the text read (in
    // UTF-8 lines, character references, the clipboard) and so did not count as letters.
    int64_t lngLettersOutsideAnsi = 0;
    int intMaxPermittedWordLength = 80;
    std::u16string strExtraWordChars;
    std::array<std::u16string, 10> StartCommentMarkers;
    std::array<std::u16string, 10> EndCommentMarkers;
    int intLanguageSelected = 0;  // 0 English; -1 after the chooser was cancelled
    // The sink hears of every sequence end of the text (WordSink::EndSequence): a word the rules
    // drop, a sentence end or a digit between words (EndsSequence), an empty line, a block of
    // markup other than a tag of running text. Only the count of word sequences needs them.
    bool blnSequenceEnds = false;

    RecognitionOptions options;
    WordSink& table;  // the word path's first sink
    RunControl& run;  // not owned: the stop request and the yielding

  private:
    // The scan of strLine, which ends with one space.
    void GetWordsFromLine();
    // Trailing characters, plurals, apostrophe fragments and the vowel rule; the result views
    // the given run or scratchWord_. hasVowel tells whether the run holds a vowel (a letter of
    // strVowels), which the scan finds out on its way over the run.
    inline std::u16string_view NormaliseWord(std::u16string_view word, bool hasVowel);
    // NormaliseWord's plural step: the word, or its singular in scratchWord_. Apart, so that the
    // words of a count without that step pay nothing for it (no stack protection of its own).
    [[gnu::noinline]] std::u16string_view Singular(std::u16string_view word);
    // The end (0-based, at most limit) of the run of word characters that starts with the start
    // character at `at`, and in hasVowel whether the run holds a vowel.
    size_t FindRunEnd(const char16_t* text, size_t at, size_t limit, bool& hasVowel) const;
    // Rebuilds the word-character tables when strExtraWordChars has changed since.
    void PrepareWordCharacterTables();
    bool InXmlMode() const;
    // Which low bytes can begin a start marker in force, in either case; lets the scan pass
    // over most positions without trying every marker. Rebuilt when the pairs change.
    void PrepareMarkerFilter();
    int CommentMarkerAtIfPossible() const {
        const char16_t c = strLine[static_cast<size_t>(lngLP - 1)];
        return markerMayStart_[c & 0xFFu] ? CommentMarkerAt() : -1;
    }
    void YieldIfStarted() { run.YieldIfStarted(); }
    // At the start of the markup pair intWithinComment found at lngLP: a sequence end unless it
    // is a character entity or a tag of running text.
    bool MarkupEndsSequence() const;

    WordCharacterTable isWordChar_;   // letters and strExtraWordChars
    WordCharacterTable isStartChar_;  // letters and strExtraWordChars less the prohibited
    // The two tables and the vowels in one, for the scan's inner loop: kWordBit, kStartBit, and
    // kVowelBit for the vowels (all below U+0100), for every UTF-16 code unit. Above U+00FF
    // only the letters of Windows-1252 (Š Œ Ž š œ ž Ÿ) have bits, those of a word and start
    // character. One table for each set of extra characters, shared by the scanners.
    static constexpr uint8_t kWordBit = 1;
    static constexpr uint8_t kStartBit = 2;
    static constexpr uint8_t kVowelBit = 4;
    const uint8_t* classes_ = nullptr;
    std::u16string tablesBuiltFor_;
    bool tablesBuilt_ = false;
    std::u16string scratchWord_;
    std::array<bool, 256> markerMayStart_{};
    std::array<std::u16string, 10> filterBuiltFor_;
    int filterBuiltForCount_ = -1;
    std::unique_ptr<UnicodeWordFinder> unicodeWords_;  // made on the first line of that mode

  public:
    // Where the words stand, for a sink that shows them in their lines (a concordance): the line
    // of the input being scanned as its reading loop numbers it (1 for the first, 0 when the
    // loop numbers none), the comment state strLine began in, and the run of strLine (0-based,
    // first character and the one after the run) the word handed on last was taken from. (After
    // the scan's own state, whose place in memory the inner loop is tuned to.)
    int64_t lngLineNumber = 0;
    int intWithinCommentAtLineStart = -1;
    int64_t lngWordStart = 0;
    int64_t lngWordEnd = 0;
    // Whether c may begin a start marker of the pairs the last line was scanned with, in either
    // case (false: it begins none), by the scan's own filter.
    bool MayStartCommentMarker(char16_t c) const { return markerMayStart_[c & 0xFFu]; }
};

// "-'.:,()+": may continue a word, never start one.
inline constexpr std::u16string_view strProhibitedInitialOrFinalChars = u"-'.:,()+";
// "'0123456789-_@:/.\": the extra word characters while a common-words file is read.
inline constexpr std::u16string_view strAllPossibleExtraChars = u"'0123456789-_@:/.\\";

}  // namespace zqf
