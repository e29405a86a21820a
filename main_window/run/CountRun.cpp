// The count run's own steps and texts.
#include "main_window/run/CountRun.h"

#include "services/CodePage.h"
#include "services/TextFunctions.h"

namespace zqf {

std::optional<MessageBoxRequest> IncompatibleSettings(bool chkUTF8, bool chkOnly7bitASCII,
                                                      std::string_view documentExtension) {
    // Only the two settings together are refused; either alone passes.
    if (!chkUTF8 || !chkOnly7bitASCII) return std::nullopt;
    std::u16string text = u"Scanning as UTF-8 is not compatible with";
    if (!documentExtension.empty()) {
        // Picks the article by sound: "an 'odt'" and "an 'epub'", but "a 'docx'" and "a 'pdf'".
        const bool vowel = documentExtension == "odt" || documentExtension == "epub";
        text = (vowel ? u"Scanning an '" : u"Scanning a '") + Utf8ToUtf16(documentExtension) +
               u"' file is not compatible with";
    }
    return MessageBoxRequest{text + u"\r\nallowing only 7-bit ASCII characters.",
                             u"Incompatible setting", MsgIcon::Exclamation, MsgButtons::OK,
                             MsgDefault::First};
}

// Resets the scanner and the display only; the words in the table are left alone, so emptying it
// is not done here.
void StartCountRun(WordScanner& scanner, WordsAsFoundDisplay* display) {
    scanner.SetExtraWordChars();
    scanner.blnReadingWords = false;
    scanner.blnCharacterEntitiesPossible = false;
    scanner.lngTotalNumOccurrences = 0;
    // Read after a clipboard count to report letters left out; without the reset, the last run's
    // letters would be reported again.
    scanner.lngLettersOutsideAnsi = 0;
    // Null for a path without such a display, as a concordance's.
    if (display != nullptr) display->StartRun();
}

std::u16string StoppedWithText(int64_t lngNumWords) {
    // Only 1 takes the singular, so nothing found reads "Stopped with 0 words found."
    return u"Stopped with " + DecimalText(lngNumWords) + (lngNumWords == 1 ? u" word" : u" words") +
           u" found.";
}

MessageBoxRequest CountingInterruptedQuestion() {
    return {
        u"The operation was stopped before all words were counted.\r\n"
        u"Do you wish to list the words which were found?",
        u"Counting interrupted", MsgIcon::None, MsgButtons::YesNo, MsgDefault::First};
}

}  // namespace zqf
