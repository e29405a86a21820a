// The count run's own steps and texts around its source and its ordering: the refusal of
// settings that cannot work together, the run state every run starts from, and the texts of an
// interrupted run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "main_window/run/WordsAsFoundDisplay.h"
#include "recognition/WordScanner.h"
#include "services/base/MessageBoxService.h"
#include "word_table/WordTable.h"

namespace zqf {

// The count command's refusal ("Incompatible setting") of UTF-8 with 7-bit ASCII only, worded
// for a document when the input is one (documentExtension: "docx", "odt", "epub" or "pdf";
// empty for a text file); nothing when the settings may be used.
std::optional<MessageBoxRequest> IncompatibleSettings(bool chkUTF8, bool chkOnly7bitASCII,
                                                      std::string_view documentExtension);

// The run state every count starts from, after the word lists are ready: the extra word
// characters of the options (a word list is read with others), not reading a word list, no
// character entities until the markup mode allows them, no occurrences counted; and the display
// of words as found, when the word path has one, not yet suppressed in this run.
void StartCountRun(WordScanner& scanner, WordsAsFoundDisplay* display = nullptr);

// "Stopped with 1 word found." / "Stopped with 25 words found.", after an interrupted scan.
std::u16string StoppedWithText(int64_t lngNumWords);
// The question after an interrupted scan (Yes lists the words found; Yes the default).
MessageBoxRequest CountingInterruptedQuestion();

}  // namespace zqf
