// The clipboard source's limits, notices, control-character test and count.
#include "main_window/run/ClipboardCount.h"

#include "recognition/CharacterClasses.h"
#include "services/ErrorReport.h"
#include "services/NumberFormat.h"
#include "services/ProgramText.h"
#include "services/TextFunctions.h"

namespace zqf {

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

MessageBoxRequest ClipboardNotWordsNotice() {
    return {u"The text on the clipboard does not consist\r\nsolely of natural language words.",
            u"Invalid input", MsgIcon::Exclamation, MsgButtons::OK};
}

bool HasNoControlChars(std::u16string_view text, int32_t maxChars, bool allowLineControls,
                       bool wholeCode) {
    size_t examined = text.size();
    if (maxChars >= 1 && examined > static_cast<size_t>(maxChars)) {
        examined = static_cast<size_t>(maxChars);
    }
    for (size_t i = 0; i < examined; ++i) {
        const unsigned code = wholeCode ? text[i] : text[i] & 0xFFu;
        if (code >= 32) continue;
        const bool lineControl = code == 9 || code == 10 || code == 12 || code == 13;
        if (!allowLineControls || !lineControl) return false;
    }
    return true;
}

bool ClipboardTextAcceptable(std::u16string_view text, const WordScanner& scanner) {
    return HasNoControlChars(text, kClipboardCharsExamined, /*allowLineControls=*/true,
                             /*wholeCode=*/scanner.options.chkUnicodeWords);
}

SystemError CountClipboardText(std::u16string& text, WordScanner& scanner, WordTable& table) {
    scanner.Prepare(ScanSource::Clipboard);
    return TrapOutOfMemory([&] {
        table.Reset();
        scanner.run.ClearStop();
        if (text.empty()) return;
        // The Unicode word mode folds each word as it finds it, as for every source.
        if (!scanner.options.chkCaseSignificant && !scanner.options.chkUnicodeWords) {
            LowerCaseWithAccentsInPlace(text);
        }
        scanner.ScanLine(text);
    });
}

}  // namespace zqf
