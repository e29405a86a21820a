// The tokenizer against a plain rendering of its rules: the same lines, options and markup modes
// through the tokenizer and through a scan written the simple way from the text operations
// (a character at a time, every test in full, no tables), which must hand on the same words
// through the same door and leave the same position, comment state and line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/MarkupSkipping.h"
#include "recognition/PluralToSingular.h"
#include "recognition/TextOperations.h"
#include "recognition/WordScanner.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"
#include "support/RecordingWordSink.h"
#include "support/ScannerHarness.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

using Entry = RecordingWordSink::Entry;
using Via = RecordingWordSink::Via;

// The word rules, one after the other.
std::u16string ReferenceNormalise(const WordScanner& s, std::u16string word) {
    // Done first, so that the later rules see the bare word: "word-" is judged as "word", and the
    // plural rule finds the real last letter.
    word = TrimTrailingChars(word, u"-\"");
    // The plural rule applies only to words of a text and only with language 0; entries of a word
    // list stay as written.
    if (s.options.chkDropFinalS && s.intLanguageSelected == 0 && !s.blnReadingWords) {
        word = PluralToSingular(TrimSpaces(word), s.options.chkCaseSignificant);
    }
    // With apostrophes as separators, "it's" and "didn't" leave the pieces "s", "didn" and "t",
    // which are not words. Clearing the word is enough to drop it, as an empty word fails the
    // length test in ReferenceAccepted.
    if (!s.options.chkAllowWordsWithApostrophes && !s.blnReadingWords) {
        const std::u16string lower = LowerCaseWithAccents(word);
        if (lower == u"s" || lower == u"t" || IsNegatedAuxiliaryStem(word)) word.clear();
    }
    // Comes after the plural rule, so it judges the singular form that would be handed on.
    if (s.options.chkIgnoreNoVowel && HasNoVowel(word)) word.clear();
    return word;
}

// Takes lengths from 3 up to and including the maximum. The length is tested first, so the two
// tests after it never see an empty word.
bool ReferenceAccepted(std::u16string_view word, int64_t maxLength) {
    const auto length = static_cast<int64_t>(word.size());
    return length >= 3 && length <= maxLength && !IsRepetitionOfOneChar(word) &&
           !IsRomanNumeral(word);
}

// GetWordsFromLine outside the Unicode mode, on the scanner's own state and comment handling.
void ReferenceGetWordsFromLine(WordScanner& s, std::vector<Entry>& out, bool stopAfterWord) {
    // The line is rewritten in place before any position in it is used, because these steps can
    // change its length. The callers compare the rewritten line with the tokenizer's as well.
    s.strLine = CleanLine(s.strLine, false);
    // A word list keeps its double hyphens.
    if (!s.blnReadingWords) s.strLine = ReplaceDoubleHyphens(s.strLine);
    // A word list can always have comments; a text only if its kind of file has at least one
    // comment marker.
    s.blnCommentsPossible = s.blnReadingWords || s.intNumCommentMarkers >= 1;
    if (!s.blnReadingWords && s.blnCharacterEntitiesPossible &&
        s.strLine.find(u'&') != std::u16string::npos) {
        s.strLine = DecodeCharacterEntities(s.strLine);
    }
    // Some extra characters may stand inside a word but not begin or end one. This reduced set
    // decides where a word starts, while GetWordLength below gets the full set.
    const std::u16string startChars =
        RemoveChars(s.strExtraWordChars, strProhibitedInitialOrFinalChars);
    // Positions count from 1, hence the subtraction of 1 wherever the line is indexed.
    s.lngLP = 1;
    // The last character is never examined as the start of a word: it is the space the caller
    // appended. For "ab " with size 3, only positions 1 and 2 are looked at.
    while (s.lngLP < static_cast<int64_t>(s.strLine.size())) {
        if (s.blnCommentsPossible) {
            // The value -1 means outside a comment. Only then is a marker looked for, as a comment
            // still open from the line before must keep its marker.
            if (s.intWithinComment == -1) s.intWithinComment = s.CommentMarkerAt();
            while (s.intWithinComment >= 0) {
                s.SkipCommentText();
                const auto size = static_cast<int64_t>(s.strLine.size());
                // The comment runs on past the end of the line. The state stays set, so the next
                // line begins inside it.
                if (s.lngLP > size) return;
                // Only the closing space is left after the comment, so the state is reset here and
                // the next line begins outside it.
                if (s.lngLP == size && s.strLine.back() == u' ') {
                    s.intWithinComment = -1;
                    return;
                }
                s.intWithinComment = s.CommentMarkerAt();
            }
        }
        // Taken anew in each turn, after the comment handling has moved the position.
        const std::u16string_view line = s.strLine;
        const std::u16string_view here = line.substr(static_cast<size_t>(s.lngLP - 1), 1);
        // No word starts here: step over this character and the spaces behind it in one go, then
        // return to the comment test at the new place.
        if (!IsWordCharacter(here, startChars)) {
            int64_t next = s.lngLP + 1;
            while (next <= static_cast<int64_t>(line.size()) &&
                   line[static_cast<size_t>(next - 1)] == u' ') {
                ++next;
            }
            // Returns without moving the position. For "the, " the scan stops at 4, on the comma,
            // and not at 6; the tests compare this position, so the difference matters.
            if (next > static_cast<int64_t>(line.size())) return;
            s.lngLP = next;
            continue;
        }
        const int64_t length = GetWordLength(line, s.lngLP, s.strExtraWordChars);
        std::u16string word(line.substr(static_cast<size_t>(s.lngLP - 1), length));
        // Advances by the length found in the line, before normalizing shortens the word.
        // Otherwise a trimmed hyphen would be scanned again.
        s.lngLP += length;
        word = ReferenceNormalise(s, word);
        if (ReferenceAccepted(word, s.intMaxPermittedWordLength)) {
            // Entries of a word list are handed on without being counted; only words of a text
            // raise the total.
            if (s.blnReadingWords) {
                out.push_back({Via::AddWordToList, word});
            } else {
                ++s.lngTotalNumOccurrences;
                out.push_back({Via::GetWords2, word});
            }
            // Only an accepted word ends the line early. The position is already behind it, where
            // a stopped tokenizer must be as well.
            if (stopAfterWord) return;
        }
    }
}

// Pieces that make words of every length around the eight-character blocks, the words the rules
// single out, and the characters the rules and the markup modes treat apart.
const std::vector<std::u16string>& Pieces() {
    // Built once, on the first call, and shared by the tests that draw from it.
    static const std::vector<std::u16string> pieces = [] {
        std::vector<std::u16string> p = {u"the",
                                         u"a",
                                         u"in",
                                         u"lord",
                                         u"And",
                                         u"THEE",
                                         u"isn",
                                         u"Didn",
                                         u"shouldn",
                                         u"weren",
                                         u"seven",
                                         u"then",
                                         u"xiv",
                                         u"MCM",
                                         u"civil",
                                         u"livid",
                                         u"dim",
                                         u"mix",
                                         u"aaa",
                                         u"sss",
                                         u"xx",
                                         u"rhythm",
                                         u"nth",
                                         u"tsk",
                                         u"cats",
                                         u"flies",
                                         u"glasses",
                                         u"boxes",
                                         u"wolves",
                                         u"men",
                                         u"e-mail",
                                         u"--",
                                         u"-",
                                         u"word-",
                                         u"\"quoted\"",
                                         u"it's",
                                         u"don't",
                                         u"'tis",
                                         u"o'er",
                                         u"1999",
                                         u"a1b2",
                                         u"x2",
                                         u"abcdefg",
                                         u"abcdefgh",
                                         u"abcdefghi",
                                         u"abcdefghijklmnop",
                                         u"bcdfghjklmnpqrstvwxz",
                                         u"/*",
                                         u"*/",
                                         u"//",
                                         u"<!--",
                                         u"-->",
                                         u"<b>",
                                         u"</p>",
                                         u"<?php",
                                         u"?>",
                                         u"<script>",
                                         u"</script>",
                                         u"&amp;",
                                         u"&eacute;",
                                         u"&#233;",
                                         u"&#x41;",
                                         u"<![CDATA[",
                                         u"]]>",
                                         u"<?xml",
                                         u" ",
                                         u"  ",
                                         u"\t",
                                         u",",
                                         u".",
                                         u";",
                                         u":",
                                         u"(",
                                         u")",
                                         u"+",
                                         u"?",
                                         u"!",
                                         U("\u00A0"),
                                         U("\u2018"),
                                         U("\u2019"),
                                         U("\u201C"),
                                         U("\u0153uvre"),
                                         U("\u0160koda"),
                                         U("\u0161a"),
                                         U("\u0161\u0161\u0161"),
                                         U("caf\u00E9"),
                                         U("\u00C9t\u00E9"),
                                         U("na\u00EFve"),
                                         U("\u00FF\u00FF"),
                                         U("stra\u00DFe"),
                                         U("\u0131i"),
                                         U("\u0100bc"),
                                         U("\u4E00\u4E01"),
                                         std::u16string(1, AnsiChr(145)),
                                         std::u16string(1, u'\b'),
                                         std::u16string(1, u'\r'),
                                         std::u16string(1, u'\n'),
                                         std::u16string(1, u'\f')};
        return p;
    }();
    return pieces;
}

// The tokenizer and the reference side by side, each with its own run control, so a stop requested
// for one does not reach the other. The sinks and run controls are declared before the scanners
// because members are initialized in that order and the scanners are built from them.
struct Pair {
    RecordingWordSink sink;
    RunControl run;
    WordScanner scanner{sink, run};
    RunControl referenceRun;
    // The reference scanner must be given a sink, but its words are collected in referenceWords by
    // the function above.
    RecordingWordSink unused;
    WordScanner reference{unused, referenceRun};
    std::vector<Entry> referenceWords;
};

// Must be called with the same arguments for both scanners of a pair, or the comparison means
// nothing.
void Prepare(WordScanner& s, const RecognitionOptions& options, std::u16string_view extension,
             bool readingWords, int language, int maxLength) {
    test::PrepareScanner(s, options, extension, readingWords, language);
    // Set last, so that the limit of the test holds whatever the helper above has put there.
    s.intMaxPermittedWordLength = maxLength;
}

// The line through the tokenizer, and the same line with its one space through the reference.
void ScanBoth(Pair& pair, std::u16string_view line, bool stopAfterWord) {
    const std::u16string text = test::AsReadersGiveIt(pair.scanner, line);
    // The reference needs the closing space in place, because its loop never starts a word at the
    // last character; ScanLine gets the text without it. The comment state is left alone, so it
    // carries over from the line before in both scanners.
    pair.reference.strLine = text + u' ';
    pair.scanner.ScanLine(text);
    ReferenceGetWordsFromLine(pair.reference, pair.referenceWords, stopAfterWord);
}

// Draws options, markup mode and lines at random and compares everything a scan leaves behind
// after each line. The first difference ends the test, since from there on the two states would no
// longer match.
TEST(TokenizerReference, RandomLinesGiveTheReferenceWordsAndState) {
    // A fixed seed, so that a failing line comes up again in the next run of the same build.
    std::mt19937 random(20270102);
    const auto& pieces = Pieces();
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 30);
    std::uniform_int_distribution<unsigned> bits(0, 1023);
    int64_t words = 0;
    for (const char16_t* extension : {u"txt", u"html", u"xml", u"php", u""}) {
        // One pair for each extension, prepared again in every round with new options.
        Pair pair;
        for (int round = 0; round < 1500; ++round) {
            // Each option takes one bit of this number, so the rules are also tried in combination
            // and not only one by one.
            const unsigned flags = bits(random);
            const RecognitionOptions options{.chkCaseSignificant = (flags & 1) != 0,
                                             .chkAllowWordsWithHyphens = (flags & 2) != 0,
                                             .chkAllowWordsWithApostrophes = (flags & 4) != 0,
                                             .chkAllowWordsWithNumerals = (flags & 8) != 0,
                                             .chkDropFinalS = (flags & 16) != 0,
                                             .chkIgnoreNoVowel = (flags & 32) != 0};
            const bool readingWords = (flags & 64) != 0;
            const int language = (flags & 128) != 0 ? 1 : 0;
            // The limit of 6 makes ordinary pieces such as "shouldn", with seven letters, too
            // long; with 80 they pass the length test.
            const int maxLength = (flags & 256) != 0 ? 6 : 80;
            Prepare(pair.scanner, options, extension, readingWords, language, maxLength);
            Prepare(pair.reference, options, extension, readingWords, language, maxLength);
            // Four lines without preparing again, so that a comment opened in one line has to be
            // carried into the next.
            for (int line = 0; line < 4; ++line) {
                std::u16string text;
                for (int i = count(random); i > 0; --i) {
                    text += pieces[pick(random)];
                    // About one piece in four is joined to the next without a space, which gives
                    // runs such as "lord--isn" and markers directly against words.
                    if ((bits(random) & 3) != 0) text += u' ';
                }
                // Only the collected words are cleared. The comment state and the totals go on
                // from line to line.
                pair.sink.entries.clear();
                pair.referenceWords.clear();
                ScanBoth(pair, text, false);
                SCOPED_TRACE(Utf16ToUtf8(text));
                // An entry holds the method that received the word as well as the word, so both
                // are compared.
                ASSERT_EQ(pair.sink.entries, pair.referenceWords);
                ASSERT_EQ(pair.scanner.lngLP, pair.reference.lngLP);
                // A difference here might not show in this line's words, but it would change what
                // the next line gives.
                ASSERT_EQ(pair.scanner.intWithinComment, pair.reference.intWithinComment);
                ASSERT_EQ(pair.scanner.strLine, pair.reference.strLine);
                ASSERT_EQ(pair.scanner.lngTotalNumOccurrences,
                          pair.reference.lngTotalNumOccurrences);
                words += static_cast<int64_t>(pair.referenceWords.size());
            }
        }
    }
    // Without this the test would also pass if both sides found no words at all in its 30000
    // lines.
    EXPECT_GT(words, 10000);  // the lines are not all rejected
}

// A stop request ends the line after the word that was handed on, at the same place.
TEST(TokenizerReference, StopAfterEachWordLeavesTheReferencePosition) {
    std::mt19937 random(7);
    const auto& pieces = Pieces();
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    Pair pair;
    // The tokenizer is stopped through its run control. The reference never looks at one and gets
    // the true passed to ScanBoth instead.
    pair.sink.afterEachWord = [&] { pair.run.RequestStop(); };
    Prepare(pair.scanner, {.chkAllowWordsWithHyphens = true, .chkIgnoreNoVowel = true}, u"txt",
            false, 0, 80);
    Prepare(pair.reference, {.chkAllowWordsWithHyphens = true, .chkIgnoreNoVowel = true}, u"txt",
            false, 0, 80);
    for (int line = 0; line < 2000; ++line) {
        std::u16string text;
        for (int i = 0; i < 12; ++i) text += pieces[pick(random)] + u" ";
        // The request from the line before would otherwise still be set when the next line begins.
        pair.run.ClearStop();
        pair.sink.entries.clear();
        pair.referenceWords.clear();
        ScanBoth(pair, text, true);
        SCOPED_TRACE(Utf16ToUtf8(text));
        ASSERT_EQ(pair.sink.entries, pair.referenceWords);
        // Only a line that handed on a word was stopped, so only there does this test compare the
        // positions.
        if (!pair.referenceWords.empty()) {
            ASSERT_EQ(pair.scanner.lngLP, pair.reference.lngLP);
        }
    }
}

// Runs of word characters longer than the tokenizer takes at once, and ending at the line's end.
TEST(TokenizerReference, LongRunsAndRunsAtTheEnd) {
    Pair pair;
    // The lengths lie around multiples of eight: 16 is two full blocks, 9 is one block and a
    // letter, and 12 letters "a" with a "b" differ only in the 13th place. The last text fills one
    // block and has its only character beyond Latin-1 at the end. The run of 70000 is far over the
    // limit of 80, yet "tail" behind it must still be found.
    for (const std::u16string& text :
         {std::u16string(70000, u'b') + u" tail", u"x" + std::u16string(65010, u'e'),
          std::u16string(12, u'a') + u"b", std::u16string(16, u'q'), std::u16string(9, u'z'),
          std::u16string(7, u'k') + U("\u0161")}) {
        // Both ways, as a word list looks for comments and hands its words to another method.
        for (bool readingWords : {false, true}) {
            Prepare(pair.scanner, {.chkIgnoreNoVowel = true}, u"txt", readingWords, 0, 80);
            Prepare(pair.reference, {.chkIgnoreNoVowel = true}, u"txt", readingWords, 0, 80);
            pair.sink.entries.clear();
            pair.referenceWords.clear();
            ScanBoth(pair, text, false);
            ASSERT_EQ(pair.sink.entries, pair.referenceWords);
            // A rejected run leaves no entry, so the position is what shows that it was passed
            // over in full.
            ASSERT_EQ(pair.scanner.lngLP, pair.reference.lngLP);
        }
    }
}

}  // namespace
}  // namespace zqf
