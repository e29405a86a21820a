// The clipboard source of a count run: the limits and notices of the check of the clipboard's
// text, the test that the text holds no control characters, and the count of the accepted text,
// which goes to the tokenizer whole, as one line, with no comment pairs and no entities.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recognition/WordScanner.h"
#include "services/NumberFormat.h"
#include "services/SystemError.h"
#include "services/base/MessageBoxService.h"
#include "word_table/WordTable.h"

namespace zqf {

// lngMaxClipboardChars: the longest clipboard text counted, in 16-bit characters.
inline constexpr int64_t kMaxClipboardChars = 100000;
// Only the start of the text is looked at for control characters.
inline constexpr int32_t kClipboardCharsExamined = 3000;
// The procedure name the errors of the clipboard count are reported under.
inline constexpr std::u16string_view kClipboardScanProcedure = u"DoItFromClipboard";

// "12,345 bytes on the clipboard." (the unit says bytes although characters are counted).
std::u16string ClipboardSizeText(int64_t length,
                                 const NumberSeparators& separators = UserNumberSeparators());

// "Clipboard is empty." ("Clipboard empty"; no icon, OK only).
MessageBoxRequest ClipboardEmptyNotice();
// The text of length characters is longer than maxChars ("Too much clipboard text"; no icon, OK
// only), both numbers with the locale's digit grouping.
MessageBoxRequest ClipboardTooLargeNotice(
    int64_t length, int64_t maxChars, const NumberSeparators& separators = UserNumberSeparators());
// An error while the clipboard's text was read or pasted into the output box: memory running out
// says the text is too much for the box (and, below the limit, that it may still be counted);
// any other error gives program text 34, its number, ": " and its description. Titled program
// text 34, with the exclamation icon.
MessageBoxRequest ClipboardErrorNotice(const SystemError& error, int64_t length, int64_t maxChars);
// The text holds control characters ("Invalid input"; exclamation icon, OK only). With
// otherScripts the refusal is only the default rules': the text would be counted in the
// Unicode word mode, which the notice then points to (kClipboardOtherScriptsHint).
MessageBoxRequest ClipboardNotWordsNotice(bool otherScripts = false);

// True when none of the first maxChars characters of text (all of them when maxChars is below
// 1) is a control character: one whose low eight bits are below 32, tab, line feed, form feed
// and carriage return excepted with allowLineControls. With wholeCode the whole 16-bit code is
// tested instead of its low eight bits, so that letters of other scripts (U+0410, U+4E00) pass.
bool HasNoControlChars(std::u16string_view text, int32_t maxChars, bool allowLineControls,
                       bool wholeCode = false);
// The test the clipboard count makes of its text: the first kClipboardCharsExamined characters,
// line controls allowed; the low eight bits of a character that Windows-1252 cannot hold (a
// character of Windows-1252, such as its quotes and dashes, by its own code), except in the
// Unicode word mode, which counts words of every script and tests every whole code.
bool ClipboardTextAcceptable(std::u16string_view text, const WordScanner& scanner);
// Whether the Unicode word mode's test accepts the text.
bool AcceptedInEveryScript(std::u16string_view text);

// The count of a clipboard text: its letters that the default rules cannot hold added to
// scanner.lngLettersOutsideAnsi (in those rules), the table emptied, the stop request cleared,
// the scanner prepared for text without comments or markup (ScanSource::Clipboard), text
// lower-cased in place unless case is significant or the Unicode word mode folds its words
// itself, then handed to the tokenizer whole; its line breaks separate words as any other
// non-word character does. A table that cannot grow ends the count with the words found so far,
// and its error is returned; none otherwise, also after a stop request. With numberedLines the
// text's lines (ended by CR LF, CR or LF) go to the tokenizer one by one, numbered from 1, for a
// sink that shows words in their lines: the same words, as nothing in clipboard text joins two
// lines.
SystemError CountClipboardText(std::u16string& text, WordScanner& scanner, WordTable& table,
                               bool numberedLines = false);

}  // namespace zqf
