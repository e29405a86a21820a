// The letters a count did not count as letters: the default word rules read text as
// Windows-1252, and the letters it cannot hold (Polish ł, Czech ř, every Cyrillic or Greek
// letter…) end words instead. The count says so once, after its list, instead of losing them
// silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/NumberFormat.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

struct LettersNotCounted {
    std::string path;     // the file read; empty for the clipboard's text
    std::u16string name;  // what a corpus's notices call the file; empty: the front end names it
    int64_t letters = 0;  // more than 0
};

// "1,234 letters outside Windows-1252 were not counted as letters" (one letter: "1 letter
// outside Windows-1252 was not counted as a letter"), with the locale's digit grouping.
std::u16string LettersNotCountedText(int64_t letters,
                                     const NumberSeparators& separators = UserNumberSeparators());

// The window's notice after the count: how many letters, and the settings window's box that
// counts words in every script ("Letters not counted"; the information icon, OK).
MessageBoxRequest LettersNotCountedNotice(
    int64_t letters, const NumberSeparators& separators = UserNumberSeparators());

// What the clipboard's refusal adds when the text would be accepted in the Unicode word mode,
// which takes the letters of other scripts that the default test reads as control characters.
inline constexpr std::u16string_view kClipboardOtherScriptsHint =
    u"It holds letters that Windows-1252 cannot hold. To count words in every script, tick "
    u"\"Words in every script (Unicode)\" in the settings window.";

}  // namespace zqf
