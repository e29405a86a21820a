// The clipboard source's limits, notices, control-character test and count.
#include "main_window/run/ClipboardCount.h"

#include "main_window/run/LettersNotCounted.h"
#include "recognition/CharacterClasses.h"
#include "recognition/LettersOutsideAnsi.h"
#include "recognition/SequenceEnds.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/NumberFormat.h"
#include "services/ProgramText.h"
#include "services/TextFunctions.h"

namespace zqf {

// Builds the notices for clipboard text, judges whether a text looks like words, and counts it.
// Nothing here reads the clipboard or shows a box: the text comes in as an argument and the
// notices go back as requests. CountClipboardText does not call the test itself, and it may change
// the text it is given, so a caller must test first. Both follow the scanner's chkUnicodeWords,
// which should stay the same from one to the other.
std::u16string ClipboardSizeText(int64_t length, const NumberSeparators& separators) {
    return FormatByteCount(static_cast<double>(length), /*capitalised=*/false, separators) +
           u" on the clipboard.";
}

MessageBoxRequest ClipboardEmptyNotice() {
    return {u"Clipboard is empty.", u"Clipboard empty", MsgIcon::None, MsgButtons::OK};
}

MessageBoxRequest ClipboardTooLargeNotice(int64_t length, int64_t maxChars,
                                          const NumberSeparators& separators) {
    return {u"There are " + FormatGroupedInteger(length, separators) +
                u" characters in the text on the clipboard.\r\nThe maximum permitted is " +
                FormatGroupedInteger(maxChars, separators) +
                u".  If possible,\r\ncount word frequencies for this text using an input file.",
            u"Too much clipboard text", MsgIcon::None, MsgButtons::OK};
}

// Running out of memory gets its own text, with the hint about counting only when length is below
// maxChars. Any other error is shown by its number and description.
MessageBoxRequest ClipboardErrorNotice(const SystemError& error, int64_t length, int64_t maxChars) {
    std::u16string text;
    if (error.number == kErrOutOfMemory) {
        text = u"There is too much text on the clipboard to paste into the textbox.";
        if (length < maxChars) {
            text += u"\r\nIt may, however, still be possible to count word frequencies.";
        }
    } else {
        text =
            GetProgramText(kTextErrorTitle) + DecimalText(error.number) + u": " + error.description;
    }
    return {text, GetProgramText(kTextErrorTitle), MsgIcon::Exclamation, MsgButtons::OK};
}

MessageBoxRequest ClipboardNotWordsNotice(bool otherScripts) {
    std::u16string text =
        u"The text on the clipboard does not consist\r\nsolely of natural language words.";
    if (otherScripts) {
        text += u"\r\n\r\n";
        text += kClipboardOtherScriptsHint;
    }
    return {text, u"Invalid input", MsgIcon::Exclamation, MsgButtons::OK};
}

// A maxChars below 1 means the whole text is examined, and an empty text passes.
bool HasNoControlChars(std::u16string_view text, int32_t maxChars, bool allowLineControls,
                       bool wholeCode) {
    size_t examined = text.size();
    if (maxChars >= 1 && examined > static_cast<size_t>(maxChars)) {
        examined = static_cast<size_t>(maxChars);
    }
    for (size_t i = 0; i < examined; ++i) {
        // By low byte, U+0113 is judged as 0x13, or 19, and fails; by whole code it is 275 and
        // passes.
        const unsigned code = wholeCode ? text[i] : text[i] & 0xFFu;
        if (code >= 32) continue;
        // Tab, line feed, form feed and carriage return.
        const bool lineControl = code == 9 || code == 10 || code == 12 || code == 13;
        if (!allowLineControls || !lineControl) return false;
    }
    return true;
}

bool ClipboardTextAcceptable(std::u16string_view text, const WordScanner& scanner) {
    if (scanner.options.chkUnicodeWords) return AcceptedInEveryScript(text);
    // A quote or dash of Windows-1252 (U+2018 to U+201E, low bytes 0x13 to 0x1E) is no control
    // character: only the characters it cannot hold are judged by their low byte.
    std::u16string judged(text.substr(0, kClipboardCharsExamined));
    // Works on a copy of the examined part, so the caller's text stays unchanged. The quote
    // U+201C, low byte 0x1C, becomes a letter and passes, while the Cyrillic U+0416, low byte
    // 0x16, stays and has the text refused.
    for (char16_t& c : judged) {
        if (c > 0xFF && IsAnsiCharacter(c)) c = u'a';
    }
    return HasNoControlChars(judged, kClipboardCharsExamined, /*allowLineControls=*/true);
}

bool AcceptedInEveryScript(std::u16string_view text) {
    return HasNoControlChars(text, kClipboardCharsExamined, /*allowLineControls=*/true,
                             /*wholeCode=*/true);
}

SystemError CountClipboardText(std::u16string& text, WordScanner& scanner, WordTable& table,
                               bool numberedLines) {
    scanner.Prepare(ScanSource::Clipboard);
    return TrapOutOfMemory([&] {
        // Done before the test for an empty text, so that an empty clipboard leaves an empty table
        // and not the last count.
        table.Reset();
        scanner.run.ClearStop();
        if (text.empty()) return;
        if (!scanner.options.chkUnicodeWords) {
            scanner.lngLettersOutsideAnsi += CountLettersOutsideAnsi(text);
        }
        // The Unicode word mode folds each word as it finds it, as for every source.
        if (!scanner.options.chkCaseSignificant && !scanner.options.chkUnicodeWords) {
            // Lowers the caller's own string, so the original letter case is lost to it.
            LowerCaseWithAccentsInPlace(text);
        }
        if (numberedLines) {
            const std::u16string_view whole = text;
            size_t start = 0;
            for (int64_t number = 1; start <= whole.size() && !scanner.run.StopRequested();
                 ++number) {
                size_t end = whole.find_first_of(u"\r\n", start);
                if (end == std::u16string_view::npos) end = whole.size();
                scanner.lngLineNumber = number;
                const std::u16string_view line = whole.substr(start, end - start);
                // An empty or blank line ends sequences of words, as in a file.
                if (line.find_first_not_of(u" \t") == std::u16string_view::npos) {
                    scanner.ScanEmptyLine();
                }
                scanner.ScanLine(line);
                if (end < whole.size() && whole[end] == u'\r' && end + 1 < whole.size() &&
                    whole[end + 1] == u'\n') {
                    ++end;
                }
                start = end + 1;
            }
            return;
        }
        // The text is taken whole: its empty lines are marked, as they end sequences of words.
        if (scanner.blnSequenceEnds) MarkEmptyLines(text);
        // One call takes the text with its line breaks, and lngLineNumber is not set on this path.
        scanner.ScanLine(text);
    });
}

}  // namespace zqf
