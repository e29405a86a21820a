// The words shown as they are found: in the window, the sink of the word path between the
// filters and the table. The table counts every word; a word new to it is shown in the output
// box (the first replacing what the box held, each with one space after it) while the box holds
// at most lngTextBoxLimit - 100 characters; past that a notice is appended once and the display
// stops for the run (chkSuppressWords ticked). Every tenth new word brings the word-count label
// up to date, with the number of words read so far while a word list is read. A scan that shows
// nothing simply has no display in its path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recognition/WordSink.h"
#include "word_table/WordTable.h"

namespace zqf {

// What the display shows words through: the main window's output box and word-count label.
// Every hook does nothing by default.
class WordDisplayHooks {
  public:
    virtual ~WordDisplayHooks() = default;
    // Replaces the output box's text and puts the caret at its end.
    virtual void SetOutputText(std::u16string_view /*text*/) {}
    // Appends to the output box's text and puts the caret at its end.
    virtual void AppendOutputText(std::u16string_view /*text*/) {}
    virtual size_t OutputTextLength() const { return 0; }
    // lblNumberOfWords: a new caption (empty view = keep the caption), made visible and redrawn.
    virtual void ShowNumberOfWordsLabel(std::u16string_view /*caption*/) {}
    // chkSuppressWords is ticked by the display once the output box is full.
    virtual void CheckSuppressWords() {}
};

class WordsAsFoundDisplay final : public WordSink {
  public:
    // The words go on to table; both must outlive the display.
    WordsAsFoundDisplay(WordTable& table, WordDisplayHooks& hooks);
    WordsAsFoundDisplay(const WordsAsFoundDisplay&) = delete;
    WordsAsFoundDisplay& operator=(const WordsAsFoundDisplay&) = delete;

    // The table counts the word; a new one is shown. Words to count and words of a word list
    // alike: the filters are in front.
    void AddWordToList(std::u16string_view word) override;
    void GetWords2(std::u16string_view word) override { AddWordToList(word); }
    // Adds other's words to the table one by one, in other's order of discovery with their
    // counts, so that each new one is shown.
    void AddWordsOf(const WordTable& other);

    // A new run: no notice shown yet, counting (not reading a word list).
    void StartRun();
    // Words reached the table without passing here (the parts of a split scan): the label is
    // brought up to date, as every tenth new word brings it.
    void ShowNumberOfWords() { hooks_.ShowNumberOfWordsLabel({}); }
    // Each new word is shown: a scan through this display reads its text in order.
    bool ShowsEachWord() const { return !chkSuppressWords; }

    bool chkSuppressWords = false;      // "Don't display words as found"; ticked when the box fills
    int64_t lngTextBoxLimit = 65000;    // the most the output box is given
    bool blnDisplaySuppressed = false;  // the notice has been shown in this run
    bool blnReadingWords = false;       // a word list is being read (the label counts its words)

  private:
    void ShowNewWord(std::u16string_view word);

    WordTable& table_;
    WordDisplayHooks& hooks_;
    // Reused, so that a new word costs no allocation.
    std::u16string text_;
    std::u16string caption_;
};

}  // namespace zqf
