// The display of words as found.
#include "main_window/run/WordsAsFoundDisplay.h"

#include <string>
#include <vector>

namespace zqf {
namespace {

constexpr std::u16string_view kSuppressionNotice =
    u"\r\n\r\n[Suppressing display of words to avoid buffer overflow.]";
constexpr std::u16string_view kCommonWordsReadCaption = u"Number of common words read so far: ";

}  // namespace

WordsAsFoundDisplay::WordsAsFoundDisplay(WordTable& table, WordDisplayHooks& hooks)
    : table_(table), hooks_(hooks) {}

void WordsAsFoundDisplay::AddWordToList(std::u16string_view word) {
    // The table reports a new word only by its count: a repeated word leaves lngNumWords as it
    // was, and nothing is shown.
    const int64_t before = table_.lngNumWords;
    table_.AddWordToList(word);
    if (table_.lngNumWords != before) ShowNewWord(word);
}

void WordsAsFoundDisplay::AddWordsOf(const WordTable& other) {
    std::vector<WordEntryView> found(static_cast<size_t>(other.lngNumWords));
    for (int64_t i = 1; i <= other.lngNumWords; ++i) {
        // DiscoveryPlace counts from 1, so an entry i that was found first goes to found[0],
        // whatever its own index.
        found[static_cast<size_t>(other.DiscoveryPlace(i) - 1)] = other.Entry(i);
    }
    for (const WordEntryView& entry : found) {
        const int64_t before = table_.lngNumWords;
        table_.AddWordWithCount(entry.strWord, entry.lngFrequency);
        if (table_.lngNumWords != before) ShowNewWord(entry.strWord);
    }
}

// chkSuppressWords is not reset here, so a display stopped by a full box stays stopped until the
// box is unticked.
void WordsAsFoundDisplay::StartRun() {
    blnDisplaySuppressed = false;
    blnReadingWords = false;
}

void WordsAsFoundDisplay::ShowNewWord(std::u16string_view word) {
    const int64_t lngNumWords = table_.lngNumWords;
    text_.assign(word);
    text_.push_back(u' ');
    if (lngNumWords == 1) {
        if (!chkSuppressWords) hooks_.SetOutputText(text_);
        return;
    }
    if (lngNumWords % 10 == 0) {
        if (blnReadingWords) {
            caption_.assign(kCommonWordsReadCaption);
            for (char c : std::to_string(lngNumWords)) caption_.push_back(static_cast<char16_t>(c));
            hooks_.ShowNumberOfWordsLabel(caption_);
        } else {
            // An empty caption keeps the label's present text.
            hooks_.ShowNumberOfWordsLabel({});
        }
    }
    if (chkSuppressWords) return;
    // With the limit of 65000, a box holding 64900 characters still takes the word and one holding
    // 64901 does not. The cast keeps the comparison signed, so a limit under 100 refuses the word
    // instead of wrapping to a huge number.
    if (static_cast<int64_t>(hooks_.OutputTextLength()) <= lngTextBoxLimit - 100) {
        hooks_.AppendOutputText(text_);
        return;
    }
    // If the user unticks the box later in the run, the next new word ticks it again without a
    // second notice.
    if (!blnDisplaySuppressed) hooks_.AppendOutputText(kSuppressionNotice);
    blnDisplaySuppressed = true;
    // Set here as well as through the hook, because the hook does nothing by default.
    chkSuppressWords = true;
    hooks_.CheckSuppressWords();
}

}  // namespace zqf
