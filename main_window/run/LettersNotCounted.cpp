// The texts of the letters a count did not count as letters.
#include "main_window/run/LettersNotCounted.h"

namespace zqf {

// One letter has a fixed text because noun and verb both change with the number; every other
// value, 0 included, takes the plural.
std::u16string LettersNotCountedText(int64_t letters, const NumberSeparators& separators) {
    if (letters == 1) return u"1 letter outside Windows-1252 was not counted as a letter";
    return FormatGroupedInteger(letters, separators) +
           u" letters outside Windows-1252 were not counted as letters";
}

MessageBoxRequest LettersNotCountedNotice(int64_t letters, const NumberSeparators& separators) {
    // The counted text carries no full stop of its own, so the notice adds it before the blank
    // line.
    return {LettersNotCountedText(letters, separators) +
                u".\r\n\r\nTo count words in every script, tick \"Words in every script "
                u"(Unicode)\" in the settings window.",
            u"Letters not counted", MsgIcon::Information, MsgButtons::OK};
}

}  // namespace zqf
