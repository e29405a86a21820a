// Normalising and checking the words to ignore.
#include "settings/WordsToIgnore.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "recognition/UnicodeFolding.h"
#include "recognition/UnicodeWordFinder.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// Turns the text of the words-to-ignore box into a sorted list without duplicates, and finds the
// first character in such a list that may not occur in a word. Both jobs exist in a plain and a
// Unicode mode; the two modes share one template per job and differ in the function they pass to
// it. The options arrive as arguments and no state is kept between calls. Building a message and
// showing it are separate steps, so the message functions work without a message box.
const std::u16string_view strNeverWordChars = u"+;<>\"";

namespace {
constexpr size_t npos16 = std::u16string_view::npos;
}  // namespace

namespace {

// The words of the box with commas taken as spaces, each folded, without duplicates, sorted by
// character codes, one space between them.
template <typename Fold>
WordsToIgnore NormalizeWords(std::u16string_view boxText, Fold fold) {
    WordsToIgnore result;
    std::u16string_view trimmed = TrimSpaces(boxText);
    if (trimmed.empty()) {
        // A blank box keeps its text as typed, spaces included, and strWordsToIgnore stays empty;
        // carrying on would make it two spaces.
        result.boxText = std::u16string(boxText);
        return result;
    }
    std::u16string text(trimmed);
    std::replace(text.begin(), text.end(), u',', u' ');
    std::vector<std::u16string> words;
    std::unordered_set<std::u16string> seen;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u' ', start);
        // The last word has no space behind it; start then becomes text.size() + 1 and the loop
        // ends.
        if (end == std::u16string::npos) end = text.size();
        std::u16string word = fold(std::u16string_view(text).substr(start, end - start));
        // Duplicates are looked for after folding, and the empty pieces between neighbouring
        // spaces are dropped. In plain mode "The, the,A" gives "the", an empty piece, "the" again
        // and "a", so the sorted box text is "a the". The set keeps its own copy, so the word can
        // be moved afterwards.
        if (!word.empty() && seen.insert(word).second) words.push_back(std::move(word));
        start = end + 1;
    }
    // std::u16string compares by code unit: ascending order of character codes.
    std::sort(words.begin(), words.end());
    for (const std::u16string& word : words) {
        if (!result.boxText.empty()) result.boxText += u' ';
        result.boxText += word;
    }
    // With a space at both ends, the first and last words are enclosed like the others, so " he "
    // is not found in " the ".
    result.strWordsToIgnore = u" " + result.boxText + u" ";
    return result;
}

// The message for the first character of the text that allowed refuses; empty when none. With
// codePoints, a surrogate pair is tested and named as the one character it stands for.
template <typename Allowed>
std::u16string FirstDisallowedCharacterMessage(std::u16string_view wordsToIgnore, bool codePoints,
                                               Allowed allowed) {
    for (size_t i = 0; i < wordsToIgnore.size(); ++i) {
        char32_t c = wordsToIgnore[i];
        size_t units = 1;
        // The size test comes before the look at the next unit. A surrogate without its partner
        // stays one unit and is tested as it is.
        if (codePoints && c >= 0xD800 && c < 0xDC00 && i + 1 < wordsToIgnore.size() &&
            wordsToIgnore[i + 1] >= 0xDC00 && wordsToIgnore[i + 1] < 0xE000) {
            // For example D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400.
            c = 0x10000 + ((c - 0xD800) << 10) + (wordsToIgnore[i + 1] - 0xDC00);
            units = 2;
        }
        if (c == u' ' || allowed(c)) {
            // The loop adds one itself, so a pair moves i by two in all.
            i += units - 1;
            continue;
        }
        std::u16string message = u"The character ";
        message += wordsToIgnore.substr(i, units);
        message += u" occurs in some word to ignore\r\nbut is not ";
        // The words "currently set as" suggest that an option could help, so they are left out for
        // characters that no option allows. Testing the first unit is enough, as the list holds no
        // surrogates.
        if (strNeverWordChars.find(wordsToIgnore[i]) == std::u16string_view::npos) {
            message += u"currently set as ";
        }
        message += u"a character allowed in a word.";
        if (c == u',') {
            message += u"\r\n\r\nWords-to-ignore must be separated by a space, not by a comma.";
        }
        return message;
    }
    return {};
}

}  // namespace

WordsToIgnore NormalizeWordsToIgnore(std::u16string_view boxText) {
    // Lower-casing is one character for one, so the words may be lower-cased one by one.
    return NormalizeWords(boxText,
                          [](std::u16string_view word) { return LowerCaseWithAccents(word); });
}

WordsToIgnore NormalizeWordsToIgnoreForUnicodeWords(std::u16string_view boxText, bool turkic) {
    return NormalizeWords(
        boxText, [turkic](std::u16string_view word) { return FoldWordListEntry(word, turkic); });
}

std::u16string DisallowedCharacterMessage(std::u16string_view wordsToIgnore,
                                          std::u16string_view strExtraWordChars) {
    // The letters of the tokenizer: those of strAllLetters, and Ž and ž, the two letters that
    // Windows-1252 gained later.
    return FirstDisallowedCharacterMessage(wordsToIgnore, false, [&](char32_t c) {
        if (c >= 0x10000) return false;
        const auto unit = static_cast<char16_t>(c);
        return strAllLetters.find(unit) != npos16 || IsAnsiLetterAboveLatin1(unit) ||
               strExtraWordChars.find(unit) != npos16;
    });
}

std::u16string UnicodeDisallowedCharacterMessage(std::u16string_view wordsToIgnore,
                                                 std::u16string_view strExtraWordChars) {
    return FirstDisallowedCharacterMessage(wordsToIgnore, true, [&](char32_t c) {
        return IsUnicodeWordCharacter(c, strExtraWordChars);
    });
}

bool CheckAllowedExtraChars(std::u16string_view wordsToIgnore,
                            std::u16string_view strExtraWordChars, MessageBoxService& messages,
                            bool unicodeWords) {
    std::u16string message =
        unicodeWords ? UnicodeDisallowedCharacterMessage(wordsToIgnore, strExtraWordChars)
                     : DisallowedCharacterMessage(wordsToIgnore, strExtraWordChars);
    // An empty message means that nothing was refused, so an empty list passes too.
    if (message.empty()) return true;
    messages.Show(std::move(message), MsgIcon::Exclamation, MsgButtons::OK,
                  u"Character not allowed");
    return false;
}

}  // namespace zqf
