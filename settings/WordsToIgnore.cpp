// Normalising and checking the words to ignore.
#include "settings/WordsToIgnore.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

const std::u16string_view strNeverWordChars = u"+;<>\"";

WordsToIgnore NormalizeWordsToIgnore(std::u16string_view boxText) {
    WordsToIgnore result;
    std::u16string_view trimmed = TrimSpaces(boxText);
    if (trimmed.empty()) {
        result.boxText = std::u16string(boxText);
        return result;
    }
    std::u16string text = LowerCaseWithAccents(trimmed);
    std::replace(text.begin(), text.end(), u',', u' ');
    std::vector<std::u16string> words;
    std::unordered_set<std::u16string> seen;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u' ', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string word = text.substr(start, end - start);
        if (!word.empty() && seen.insert(word).second) words.push_back(std::move(word));
        start = end + 1;
    }
    // std::u16string compares by code unit: ascending order of character codes.
    std::sort(words.begin(), words.end());
    for (const std::u16string& word : words) {
        if (!result.boxText.empty()) result.boxText += u' ';
        result.boxText += word;
    }
    result.strWordsToIgnore = u" " + result.boxText + u" ";
    return result;
}

std::u16string DisallowedCharacterMessage(std::u16string_view wordsToIgnore,
                                          std::u16string_view strExtraWordChars) {
    for (char16_t c : wordsToIgnore) {
        if (c == u' ' || strAllLetters.find(c) != std::u16string_view::npos ||
            strExtraWordChars.find(c) != std::u16string_view::npos) {
            continue;
        }
        std::u16string message = u"The character ";
        message += c;
        message += u" occurs in some word to ignore\r\nbut is not ";
        if (strNeverWordChars.find(c) == std::u16string_view::npos) message += u"currently set as ";
        message += u"a character allowed in a word.";
        if (c == u',') {
            message += u"\r\n\r\nWords-to-ignore must be separated by a space, not by a comma.";
        }
        return message;
    }
    return {};
}

bool CheckAllowedExtraChars(std::u16string_view wordsToIgnore,
                            std::u16string_view strExtraWordChars, MessageBoxService& messages) {
    std::u16string message = DisallowedCharacterMessage(wordsToIgnore, strExtraWordChars);
    if (message.empty()) return true;
    messages.Show(std::move(message), MsgIcon::Exclamation, MsgButtons::OK,
                  u"Character not allowed");
    return false;
}

}  // namespace zqf
