// Numbers in words.
#include "settings/NumberInWords.h"

#include <array>
#include <string_view>

#include "recognition/CharacterClasses.h"
#include "services/NumberFormat.h"

namespace zqf {

namespace {

// Indexed by the number itself, 0 to 20; zero reads "No" so that it fits before "common words".
constexpr std::array<std::u16string_view, 21> kUnits = {
    u"No",       u"One",     u"Two",     u"Three",     u"Four",     u"Five",     u"Six",
    u"Seven",    u"Eight",   u"Nine",    u"Ten",       u"Eleven",   u"Twelve",   u"Thirteen",
    u"Fourteen", u"Fifteen", u"Sixteen", u"Seventeen", u"Eighteen", u"Nineteen", u"Twenty"};
// Indexed by the tens digit; entries 0 and 1 stay empty because numbers up to 20 are taken from
// kUnits.
constexpr std::array<std::u16string_view, 10> kTens = {
    u"", u"", u"Twenty", u"Thirty", u"Forty", u"Fifty", u"Sixty", u"Seventy", u"Eighty", u"Ninety"};

}  // namespace

std::u16string NumberInWords(int64_t n) {
    // This also keeps the table indexes below within range.
    if (n < 0 || n >= 100) return FormatGroupedInteger(n);
    if (n <= 20) return std::u16string(kUnits[static_cast<size_t>(n)]);
    std::u16string text(kTens[static_cast<size_t>(n / 10)]);
    // 45 gives kTens[4] and the lower-cased kUnits[5], "Forty five"; 30 stops at "Thirty", as its
    // zero would add "no".
    if (n % 10 != 0) {
        text += u' ';
        text += LowerCaseWithAccents(kUnits[static_cast<size_t>(n % 10)]);
    }
    return text;
}

std::u16string CommonWordsLoadedMessage(int64_t lngNumCommonWords, std::u16string_view path) {
    // Only 1 takes the singular; 0 gives "No common words".
    std::u16string count = lngNumCommonWords == 1
                               ? std::u16string(u"One common word")
                               : NumberInWords(lngNumCommonWords) + u" common words";
    return count + u" loaded from " + std::u16string(path);
}

}  // namespace zqf
